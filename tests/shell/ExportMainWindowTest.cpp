// "Export Selected Results" on the real main window: the found-files pane's grid through the
// export dialog into "EXPORTED.CSV" and its text display.
#include <QApplication>
#include "FoundFilesFixture.h"
#include "core/AppState.h"
#include "ui/frmGeneric.h"
#include "ui/frmTools.h"

namespace ExportMainWindowTestParts {
frmTools* exportDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<frmTools*>(w); t && t->Tag() == QLatin1String("Export") && t->isVisible()) return t;
    return nullptr;
}
frmGeneric* textDisplay() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Caption() == QLatin1String("Text Display") && g->isVisible()) return g;
    return nullptr;
}
QByteArray exported() {
    QFile f(AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace ExportMainWindowTestParts
using namespace ExportMainWindowTestParts;

TEST_F(FoundFilesPaneTest, ExportSelectedResultsWritesTheGridsRows) {
    dir.file("searched/b.txt", "bb");
    dir.file("searched/a,\"q\".txt", "a");
    dir.file("searched/c.txt", "ccc");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    int order = 2;
    pane->Grid_Sort(1, QStringLiteral("File Name"), order);
    QApplication::processEvents();
    ASSERT_EQ(grid->Rows(), 4);
    // The expected lines from the grid's own cells: texts quoted with quotes doubled, sizes bare.
    auto line = [&](int r) {
        QStringList f;
        for (int c = 1; c < grid->Cols(); ++c) {
            QString t = grid->TextMatrix(r, c);
            if (grid->TextMatrix(0, c) == QLatin1String("Size")) f << t.remove(QLatin1Char(','));
            else f << QLatin1Char('"') + t.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        }
        return f.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    const QByteArray head = "\"File Name\",\"Folder Path\",\"Extension\",\"File Type\",\"Size\",\"Modified\",\"Accessed\","
                            "\"Created\",\"Attributes\",\"NT Owner\"\r\n";
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("c.txt"));

    // One row selected: every row, in the grid's order.
    grid->Select(2, 0, 2, grid->Cols() - 1);
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    frmTools* dialog = exportDialog();
    ASSERT_TRUE(dialog);
    dialog->doCommand();
    QApplication::processEvents();
    EXPECT_EQ(exported(), head + line(1) + line(2) + line(3) + "\r\n");
    frmGeneric* display = textDisplay();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->RTF(0)->toPlainText().toUtf8(), QString::fromUtf8(exported()).toUtf8().replace("\r\n", "\n"));
    EXPECT_TRUE(display->RTF(0)->isReadOnly());
    EXPECT_EQ(frmGeneric::twips(display), QRect(2500, 2000, 8000, 8000));

    // Two rows selected: just those, the overwrite question answered first.
    grid->Select(1, 0, 2, grid->Cols() - 1);
    ASSERT_EQ(grid->SelectedRows(), 2);
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    dialog = exportDialog();
    ASSERT_TRUE(dialog);
    dialog->doCommand();
    QApplication::processEvents();
    EXPECT_EQ(exported(), head + line(grid->SelectedRow(0)) + line(grid->SelectedRow(1)) + "\r\n");
    EXPECT_EQ(exported(), head + line(1) + line(2) + "\r\n");
}
