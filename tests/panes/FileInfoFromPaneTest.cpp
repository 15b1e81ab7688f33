// The file-information report as a user reaches it: a double click on a found file in the real
// main window, a row change refilling it, and its close leaving no object of its behind.
#include "FoundFilesFixture.h"
#include "core/cStackTrace.h"
#include "ui/viewers/cFileInfoForm.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QMimeDatabase>
#include <QPointer>
#include <QTest>

namespace FileInfoFromPaneTestParts {

frmGeneric* reportWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->isVisible() && g->Caption() == QLatin1String("File Information"))
            return g;
    return nullptr;
}

QString reportValue(frmGeneric* w, const QString& label) {
    GridView* g = w->Grid(0);
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == label) return g->TextMatrix(r, 1);
    return QStringLiteral("<none>");
}

}  // namespace FileInfoFromPaneTestParts
using namespace FileInfoFromPaneTestParts;

TEST_F(FoundFilesPaneTest, FileInformationFromARow) {
    dir.file("searched/a.txt", QByteArray(1536, 'a'));
    dir.file("searched/b.txt", QByteArray(99, 'b'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    grid->setFocus();
    grid->Row(1);
    const QString first = grid->TextMatrix(1, 1), second = grid->TextMatrix(2, 1);
    const QPoint cell(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(0) + grid->rowHeight(0) / 2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QPointer<frmGeneric> w = reportWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(reportValue(w, QStringLiteral("Name: ")), first);
    EXPECT_EQ(reportValue(w, QStringLiteral("Path: ")), dir.path("searched") + QLatin1Char('/'));
    auto registered = [&](const QString& className) {
        for (const QString& entry : ws->trace().debugActiveClasses()->items())
            if (entry.split(QChar(cStackTrace::kFieldSep)).value(1) == className) return true;
        return false;
    };
    EXPECT_TRUE(registered(QStringLiteral("cFileInfoForm")));

    // The next row refills the same window.
    QTest::keyPress(grid, Qt::Key_Down);
    QTest::keyRelease(grid, Qt::Key_Down);
    ASSERT_TRUE(w);
    EXPECT_EQ(reportWindow(), w.data());
    EXPECT_EQ(reportValue(w, QStringLiteral("Name: ")), second);
    EXPECT_EQ(reportValue(w, QStringLiteral("Size: ")), QStringLiteral("  99 Bytes"));

    // Closing reaches the pane through the main window: the report goes, and with it every object it held.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w);
    for (const char* name : {"cFileInfoForm", "cLinkInfo", "cImageProperties", "cIsPEInfo", "cID3v1", "cID3v2"})
        EXPECT_FALSE(registered(QString::fromLatin1(name))) << name;
    // A second double click opens a fresh report.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(reportWindow());
    reportWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A program file on Linux has no extension to name its type: the report's "File Type: " row names
// an ELF program as the system's type database does; a file without extension that is no program
// still shows no such row.
TEST_F(FoundFilesPaneTest, FileInformationOnAProgramNamesItsType) {
    // An ELF header: 64-bit, little-endian, an executable (e_type 2) for x86-64.
    QByteArray elf("\x7F" "ELF\x02\x01\x01", 7);
    elf += QByteArray(9, '\0');
    elf += QByteArray("\x02\x00\x3E\x00\x01\x00\x00\x00", 8);
    elf += QByteArray(200, '\0');
    dir.file("searched/tool", elf);
    dir.file("searched/notes", "plain words, no program");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    grid->setFocus();
    const QString program = QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-executable")).comment();
    ASSERT_FALSE(program.isEmpty());
    for (const auto& [name, type] : {std::pair<QString, QString>{QStringLiteral("tool"), program}, {QStringLiteral("notes"), QStringLiteral("<none>")}}) {
        SCOPED_TRACE(name.toStdString());
        int row = 0;
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == name) row = r;
        ASSERT_GT(row, 0);
        const QPoint cell(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1) / 2);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QPointer<frmGeneric> w = reportWindow();
        ASSERT_TRUE(w);
        EXPECT_EQ(reportValue(w, QStringLiteral("Name: ")), name);
        EXPECT_EQ(reportValue(w, QStringLiteral("File Type: ")), type);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
