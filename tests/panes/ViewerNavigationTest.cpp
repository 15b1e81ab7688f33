// A viewer opened from the found files, walked through the list with its own "Select Next Item"
// and "Select Previous Item": the main window's labels name the row now selected, the viewer
// shows that row's file and keeps its size, and the windows made anew for each row belong to the
// main window.
#include "DuplicateSearchRun.h"
#include "files/cZipWork.h"
#include "FoundFilesFixture.h"
#include "platform/ArchiveMaker.h"
#include "platform/ImageLibrary.h"
#include "support/CabBuilder.h"
#include "support/SfntBuilder.h"
#include "support/ProcessContextOverride.h"
#include "support/SpawnedRun.h"
#include "support/widgets/GridInput.h"
#include "ui/Forms.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/HexDumpView.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <map>
#include <string>
#include <tuple>

namespace ViewerNavigationTestParts {

int columnNamed(const GridView& g, const QString& header) {
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == header) return c;
    return -1;
}

// The one viewer window shown besides the main window.
frmGeneric* shownViewer(QWidget* main) {
    frmGeneric* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<frmGeneric*>(w); g && w != main && w->isVisible()) {
            if (found) return nullptr;
            found = g;
        }
    return found;
}

std::string sized(qint64 bytes) { return QLocale(QLocale::English).toString(bytes).toStdString() + " Bytes"; }

}  // namespace ViewerNavigationTestParts
using namespace ViewerNavigationTestParts;

class ViewerNavigationTest : public FoundFilesPaneTest {
protected:
    // Runs the search, clicks the first row and opens the viewer by its menu caption.
    frmGeneric* openOnFirstRow(const QString& caption) {
        cFoundFiles* pane = search(2);
        if (!pane) return nullptr;
        grid = pane->grid();
        EXPECT_EQ(grid->Rows(), 4);
        GridInput::click(*grid, 1);
        EXPECT_TRUE(trigger(*win, caption));
        QApplication::processEvents();
        return shownViewer(win.get());
    }
    // Presses the viewer's command with a click on its left bar's button.
    frmGeneric* step(frmGeneric* viewer, const char* caption) {
        EXPECT_TRUE(press(*viewer, QString::fromLatin1(caption)));
        QApplication::processEvents();
        return shownViewer(win.get());
    }
    QString nameOfRow(int row) const { return grid->TextMatrix(row, columnNamed(*grid, QStringLiteral("File Name"))); }
    // Both labels describe the selected row: its number and size, and a selection of one file.
    void labelsDescribe(int row) {
        EXPECT_EQ(grid->Row(), row);
        const qint64 size = QFileInfo(dir.path(QStringLiteral("searched/") + nameOfRow(row))).size();
        EXPECT_EQ(win->LabelCtl.at(2)->text().toStdString(), "Item #: " + std::to_string(row) + "\r\n" + sized(size));
        EXPECT_EQ(win->LabelCtl.at(3)->text().toStdString(), "1 Files\r\n" + sized(size));
    }
    GridView* grid = nullptr;
};

// Next, next, previous from each viewer that keeps one window: the labels follow the row, the
// window shows the row's file at the size it opened with.
TEST_F(ViewerNavigationTest, LabelsAndWindowFollowTheRow) {
    ImageLibrary images;
    ScopedPublish<ImageLibrary> imagesPublished{&images};
    struct Case {
        const char* caption;
        const char* extension;
    };
    const Case cases[] = {{"View Hex Dump", "bin"}, {"View Text", "txt"}, {"File Information", "bin"}, {"View Image", "png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(QDir(dir.path("searched")).removeRecursively());
        dir.folder("searched");
        // Three sizes, so that a label left on another row shows.
        int n = 0;
        for (const QSize s : {QSize(4, 3), QSize(60, 40), QSize(300, 200)}) {
            const QString name = QStringLiteral("searched/f%1.%2").arg(n).arg(QLatin1String(c.extension));
            if (QLatin1String(c.extension) == QLatin1String("png")) {
                QImage picture(s, QImage::Format_RGB32);
                picture.fill(qRgb(40 * n, 90, 200));
                ASSERT_TRUE(picture.save(dir.path(name)));
            } else {
                dir.file(name, QByteArray(s.width() * s.height() + n, char('a' + n)));
            }
            ++n;
        }
        QPointer<frmGeneric> viewer = openOnFirstRow(QString::fromLatin1(c.caption));
        ASSERT_TRUE(viewer);
        const QSize opened = viewer->size();
        labelsDescribe(1);
        for (const auto& [command, row] : {std::pair{"Select Next Item", 2}, std::pair{"Select Next Item", 3},
                                           std::pair{"Select Previous Item", 2}}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(step(viewer, command), viewer.data());
            labelsDescribe(row);
            EXPECT_EQ(viewer->QlblSelected->Caption().trimmed(), nameOfRow(row));
            EXPECT_EQ(viewer->size(), opened);
        }
        viewer->Unload();
        QApplication::processEvents();
        DuplicateSearchRun::closeResults(*win);
    }
}

// The archive viewers show each row in the window they hold: moved by the user, the window stays
// where it was put through next and previous, keeps the caption of its first show, lists the
// row's archive and names its file; the zip viewer's status line then shows the folder alone.
TEST_F(ViewerNavigationTest, ArchiveViewersFollowTheRowInTheirWindow) {
    struct Case {
        const char* caption;
        const char* extension;
    };
    for (const Case& c : {Case{"Show Zipped File Contents", "zip"}, Case{"Show Cabinet File Contents", "cab"}}) {
        SCOPED_TRACE(c.caption);
        const bool zip = QLatin1String(c.extension) == QLatin1String("zip");
        ASSERT_TRUE(QDir(dir.path("searched")).removeRecursively());
        dir.folder("searched");
        for (int n = 1; n <= 3; ++n) {
            const QString path = dir.path(QStringLiteral("searched/a%1.%2").arg(n).arg(QLatin1String(c.extension)));
            if (zip) {
                QList<ArchiveMaker::Member> members;
                for (int k = 0; k < n; ++k) members << ArchiveMaker::Member{"m" + QByteArray::number(k) + ".txt", QByteArray(100 * n, 'x')};
                ASSERT_TRUE(ArchiveMaker::writeZip(path, members));
            } else {
                CabBuilder cab;
                for (int k = 0; k < n; ++k) cab.add("m" + QByteArray::number(k) + ".txt", QByteArray(100 * n, 'x'));
                cab.write(path);
            }
        }
        QPointer<frmGeneric> viewer = openOnFirstRow(QString::fromLatin1(c.caption));
        ASSERT_TRUE(viewer);
        const QString caption = viewer->windowTitle();
        if (zip)
            EXPECT_EQ(viewer->QlblProgramStatus->Caption().trimmed().toStdString(),
                      (QStringLiteral("[Temp Location Only]   ") + dir.path("searched/")).toStdString());
        viewer->move(viewer->pos() + QPoint(70, 40));
        QApplication::processEvents();
        const QPoint placed = viewer->pos();
        for (const auto& [command, row] : {std::pair{"Select Next Item", 2}, std::pair{"Select Next Item", 3},
                                           std::pair{"Select Previous Item", 2}, std::pair{"Select Previous Item", 1}}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(step(viewer, command), viewer.data());
            ASSERT_TRUE(viewer);
            labelsDescribe(row);
            EXPECT_EQ(viewer->QlblSelected->Caption().trimmed(), nameOfRow(row));
            EXPECT_EQ(viewer->Grid(0)->Rows(), nameOfRow(row).mid(1, 1).toInt() + 1);
            EXPECT_EQ(viewer->pos(), placed);
            EXPECT_EQ(viewer->windowTitle(), caption);
            EXPECT_EQ(viewer->QlblProgramStatus->Caption().trimmed().toStdString(), dir.path("searched/").toStdString());
        }
        viewer->Unload();
        QApplication::processEvents();
        DuplicateSearchRun::closeResults(*win);
    }
}

// The cabinet window's rows as the cabinet stores them: the date and time, the date alone at
// midnight, the time alone for a date that cannot be read; the row's next cabinet, one without
// members, leaves the header alone in the same window.
TEST_F(ViewerNavigationTest, CabinetWindowShowsStoredDatesAndAnEmptyCabinet) {
    const quint16 may14 = (26 << 9) | (5 << 5) | 14;
    CabBuilder cab;
    cab.add({"when.txt", "12345", may14, (13 << 11) | (45 << 5) | 10});
    cab.add({"sub\\midnight.txt", QByteArray(1234567, 'm'), may14, 0});
    cab.add({"unreadable.txt", "u", 0, 0});
    cab.write(dir.path("searched/a1.cab"));
    CabBuilder().write(dir.path("searched/a2.cab"));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 3);
    GridInput::click(*grid, 1);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Show Cabinet File Contents")));
    QApplication::processEvents();
    QPointer<frmGeneric> viewer = shownViewer(win.get());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Cabinet File Viewer"));
    const GridView& members = *viewer->Grid(0);
    QStringList rows;
    for (int r = 0; r < members.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < members.Cols(); ++c) cells << members.TextMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    // The general date form of the tests' locale ("C").
    EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(),
              "#|File Name|File Date|Size|Install Path\n1|when.txt|14 May 2006 13:45:20|5|\n"
              "2|midnight.txt|14 May 2006|1,234,567|sub\\\n3|unreadable.txt|00:00:00|1|");
    GridInput::click(*grid, 2);
    QApplication::processEvents();
    EXPECT_EQ(shownViewer(win.get()), viewer.data());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->QlblSelected->Caption().trimmed(), QStringLiteral("a2.cab"));
    EXPECT_EQ(members.Rows(), 1);
    EXPECT_EQ(members.TextMatrix(0, 2), QStringLiteral("File Date"));
    viewer->Unload();
    QApplication::processEvents();
}

// A second font row shows in the font window already open: where the user moved it, with the
// caption of its first show, the new file's name and the new font's names.
TEST_F(ViewerNavigationTest, FontWindowShowsTheNextFontInPlace) {
    for (const char* face : {"Alpha Sans", "Beta Serif"}) {
        SfntBuilder font;
        font.names = {SfntBuilder::ms(1, QLatin1String(face)), SfntBuilder::ms(4, QLatin1String(face) + QStringLiteral(" Regular"))};
        dir.file(QStringLiteral("searched/%1.ttf").arg(QLatin1String(face).left(1)), font.build());
    }
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 3);
    GridInput::click(*grid, 1);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Show Font")));
    QApplication::processEvents();
    QPointer<frmGeneric> viewer = shownViewer(win.get());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Font Display"));
    EXPECT_EQ(viewer->Grid(0)->TextMatrix(4, 0), QStringLiteral("Full Name: "));
    EXPECT_EQ(viewer->Grid(0)->TextMatrix(4, 1), QStringLiteral("Alpha Sans Regular"));
    viewer->move(viewer->pos() + QPoint(70, 40));
    QApplication::processEvents();
    const QPoint placed = viewer->pos();
    GridInput::click(*grid, 2);
    QApplication::processEvents();
    EXPECT_EQ(shownViewer(win.get()), viewer.data());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->pos(), placed);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Font Display"));
    EXPECT_EQ(viewer->QlblSelected->Caption().trimmed(), QStringLiteral("B.ttf"));
    EXPECT_EQ(viewer->Grid(0)->Rows(), 11);
    EXPECT_EQ(viewer->Grid(0)->TextMatrix(4, 1), QStringLiteral("Beta Serif Regular"));
    viewer->Unload();
    QApplication::processEvents();
}

// A member picked in the zip viewer is the one its commands act on: "View Text" shows the member
// at the archive's root (its folder cell empty) and the one in a folder, each its own text.
TEST_F(ViewerNavigationTest, ZipViewerMembersAtTheRootAndInAFolder) {
    // The zip helper the program makes at start-up.
    cZipWork zipWork;
    ScopedPublish<cZipWork> publishedZip(&zipWork);
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/pack.zip"), {ArchiveMaker::Member{"top.txt", "This member lies at the root.\n"},
                                                                       ArchiveMaker::Member{"docs/in.txt", "This member lies in a folder.\n"}}));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Show Zipped File Contents")));
    QApplication::processEvents();
    const QPointer<frmGeneric> viewer = shownViewer(win.get());
    ASSERT_TRUE(viewer);
    GridView& members = *viewer->Grid(0);
    const int name = columnNamed(members, QStringLiteral("File Name"));
    const int folder = columnNamed(members, QStringLiteral("Folder Path"));
    auto textWindow = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = dynamic_cast<frmGeneric*>(w); g && g->isVisible() && g->Tag() == QLatin1String("Text Display")) return g;
        return static_cast<frmGeneric*>(nullptr);
    };
    for (const auto& [member, inFolder, text] : {std::tuple{"top.txt", "", "This member lies at the root."}, std::tuple{"in.txt", "docs", "This member lies in a folder."}}) {
        SCOPED_TRACE(member);
        int row = 0;
        for (int r = 1; r < members.Rows(); ++r)
            if (members.TextMatrix(r, name) == QLatin1String(member)) row = r;
        ASSERT_GT(row, 0);
        EXPECT_EQ(members.TextMatrix(row, folder), QLatin1String(inFolder));
        // The other member first: a click on the row already current changes nothing.
        GridInput::click(members, row == 1 ? 2 : 1);
        GridInput::click(members, row);
        ASSERT_TRUE(trigger(*viewer, QStringLiteral("View Text")));
        QApplication::processEvents();
        frmGeneric* shown = textWindow();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->RTF(0)->toPlainText().trimmed(), QLatin1String(text));
        shown->Unload();
        QApplication::processEvents();
    }
    viewer->Unload();
    QApplication::processEvents();
}

// Run by the next test in a program of its own, on a screen as wide as a desktop's: the hex dump
// shows whole rows (offset, bytes and characters) when it opens, after each step through the list
// and when it opens again, at one width throughout.
TEST_F(ViewerNavigationTest, DISABLED_HexDumpRowsStayWholeOnThisScreen) {
    ASSERT_GE(win->screen()->availableGeometry().width(), 1900);
    dir.file("searched/a.bin", QByteArray(843, 'a'));
    dir.file("searched/b.bin", QByteArray(1430, 'b'));
    dir.file("searched/c.bin", QByteArray(100, 'c'));
    QPointer<frmGeneric> hex = openOnFirstRow(QStringLiteral("View Hex Dump"));
    ASSERT_TRUE(hex);
    const int width = hex->width();
    // The first row of the file shown: the offset, 16 bytes and the 16 characters the view draws
    // after the "Row #" column.
    const auto rowWhole = [&](int row) {
        auto* view = dynamic_cast<HexDumpView*>(hex->hexDumpView.data());
        if (!view || !view->source()) return ::testing::AssertionFailure() << "no dump";
        const QString text = view->source()->GetData(1, 0);
        const char letter = char('a' + row - 1);
        if (!text.endsWith(QString(16, QLatin1Char(letter)))) return ::testing::AssertionFailure() << "row text " << text.toStdString();
        const int need = view->firstColumnWidth() + 4 + view->fontMetrics().horizontalAdvance(text);
        if (need > view->viewport()->width())
            return ::testing::AssertionFailure() << "cut: needs " << need << " px, has " << view->viewport()->width();
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(rowWhole(1));
    for (const auto& [command, row] : {std::pair{"Select Next Item", 2}, std::pair{"Select Next Item", 3},
                                       std::pair{"Select Previous Item", 2}}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(step(hex, command), hex.data());
        EXPECT_EQ(hex->width(), width);
        EXPECT_TRUE(rowWhole(row));
    }
    hex->Unload();
    QApplication::processEvents();
    ASSERT_TRUE(trigger(*win, QStringLiteral("View Hex Dump")));
    QApplication::processEvents();
    hex = shownViewer(win.get());
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex->width(), width);
    EXPECT_TRUE(rowWhole(2));
    hex->Unload();
}

TEST(ViewerNavigation, HexDumpRowsStayWholeOnAWideScreen) {
    const SpawnedRun run = rerunOnWideScreen("ViewerNavigationTest.DISABLED_HexDumpRowsStayWholeOnThisScreen");
    EXPECT_TRUE(run.exitedWithZero) << run.output.toStdString();
}
