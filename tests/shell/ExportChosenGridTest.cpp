// "Export Selected Results" of the two-grid panes through the real main window: the grid the
// chooser named is the one written, with its own columns.
#include "panes/ByTypeFixture.h"
#include "panes/DuplicateToolsFixture.h"
#include "RealExportFixture.h"
#include "panes/SyncPaneFixture.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include "ui/generic/frmGeneric.h"

namespace ExportChosenGridTestParts {
// Exports the grid `which` (0 the left, 1 the right) of the pane as comma-delimited text.
template <class Pane>
QByteArray exportChosen(Pane* pane, int which) {
    pane->setActiveGrid(which);
    // The chooser closed by its frame keeps the choice.
    TestEnv::answer(QStringLiteral("Select Grid to Print"), QStringLiteral("Close"));
    if (QFile::exists(AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV")))
        TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    frmTools* dialog = exportDialog();
    if (!dialog) return "<no dialog>";
    dialog->doCommand();
    QApplication::processEvents();
    dialog->close();
    // The text display goes too, so the next chooser is owned by the main window again.
    QList<QPointer<frmGeneric>> displays;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Caption() == QLatin1String("Text Display")) displays << g;
    for (const QPointer<frmGeneric>& g : displays) g->Unload();
    waitFor([&] { return std::all_of(displays.begin(), displays.end(), [](const QPointer<frmGeneric>& g) { return g.isNull(); }); });
    return exportedCsv();
}
}  // namespace ExportChosenGridTestParts
using namespace ExportChosenGridTestParts;

TEST_F(ByTypePaneTest, ExportWritesTheChosenGrid) {
    RealExportMaker maker;
    dir.file("searched/a.txt", "aa");
    dir.file("searched/b.txt", "b");
    dir.file("searched/c.bin", "ccc");
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    ASSERT_EQ(types->Rows(), 3);
    const QByteArray typeRows = "\"Extension\",\"Files\",\"Size\",\"Type\"\r\n" +
                                csvLineOf(*types, 1, 1, {"Files", "Size"}) + csvLineOf(*types, 2, 1, {"Files", "Size"}) + "\r\n";
    EXPECT_EQ(exportChosen(pane, 0), typeRows);

    selectTypes(pane, {byTypeRowOf(*types, QStringLiteral(".txt"))});
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 3);
    const QByteArray fileRows = exportChosen(pane, 1);
    EXPECT_TRUE(fileRows.startsWith("\"File Name\",\"Folder Path\",\"Extension\"")) << fileRows.constData();
    EXPECT_EQ(fileRows.mid(fileRows.indexOf("\r\n") + 2), csvLineOf(*files, 1, 1, {"Size"}) + csvLineOf(*files, 2, 1, {"Size"}) + "\r\n");
    EXPECT_TRUE(fileRows.contains("\"a.txt\",\"" + dir.path("searched").toUtf8() + "/\""));
    // The left side again: the type table, whatever the file list shows.
    EXPECT_EQ(exportChosen(pane, 0), typeRows);
}

TEST_F(DuplicateToolsTest, ExportWritesTheChosenGrid) {
    RealExportMaker maker;
    file("a.txt", "same");
    file("sub/a.txt", "same");
    file("x.bin", "other");
    file("sub/x.bin", "other");
    cDuplicates* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    ASSERT_EQ(sets->Rows(), 3);
    const QByteArray setsCsv = exportChosen(pane, 0);
    EXPECT_EQ(pane->exportObject() ? 1 : 0, 1);
    // Row 0 is the visible header of the sets grid; every set follows.
    EXPECT_EQ(setsCsv.count("\r\n"), 1 + 2 + 1) << setsCsv.constData();

    GridView* files = pane->grid();
    files->Select(1, 0, 1, files->Cols() - 1);
    const QByteArray filesCsv = exportChosen(pane, 1);
    QList<QByteArray> lines = filesCsv.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("\"File Name\",\"Folder Path\"")) << filesCsv.constData();
    EXPECT_EQ(filesCsv.count("\r\n"), 1 + (files->Rows() - 1) + 1) << filesCsv.constData();
    EXPECT_EQ(lines[1] + "\n", csvLineOf(*files, 1, 1, {"Size", "Dup Set"}));
    EXPECT_NE(setsCsv, filesCsv);
}

// With an earlier export's text display open and active, the chooser still reports its closing
// to the main window (told to the display, the closer is unknown there).
TEST_F(DuplicateToolsTest, ChooserClosesToTheMainWindowWhileADisplayIsActive) {
    RealExportMaker maker;
    file("a.txt", "same");
    file("sub/a.txt", "same");
    cDuplicates* pane = search(2);
    ASSERT_TRUE(pane);
    TestEnv::answer(QStringLiteral("Select Grid to Print"), QStringLiteral("Close"));
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    frmTools* dialog = exportDialog();
    ASSERT_TRUE(dialog);
    dialog->doCommand();
    QApplication::processEvents();
    dialog->close();
    frmGeneric* display = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Caption() == QLatin1String("Text Display")) display = g;
    ASSERT_TRUE(display);
    display->activateWindow();
    QApplication::setActiveWindow(display);
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Select Grid to Print"), QStringLiteral("Close"));
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    EXPECT_FALSE(DialogService::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("438")))
        << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    if (frmTools* again = exportDialog()) again->close();
    display->Unload();
}

// The synchronisation pane exports its active side: a row whose other side has no entry settles it.
TEST_F(SyncPaneTest, ExportWritesTheActiveSide) {
    RealExportMaker maker;
    side("L/left.txt", "a");
    side("R/right.txt", "bb");
    cSynchronize* pane = synchronize();
    ASSERT_TRUE(pane);
    for (int which : {1, 0}) {
        SCOPED_TRACE(which);
        GridView* shown = which == 0 ? pane->leftGrid() : pane->rightGrid();
        GridView* other = which == 0 ? pane->rightGrid() : pane->leftGrid();
        int row = 1;
        while (row < other->Rows() && other->TextMatrix(row, 1) != QLatin1String("<NO ENTRY>")) ++row;
        ASSERT_LT(row, other->Rows());
        click(other, row);
        // The header names the columns as the grid heads them on screen.
        QByteArray expected;
        for (int c = 1; c < shown->Cols(); ++c)
            if (!shown->ColHidden(c))
                expected += (c > 1 ? ",\"" : "\"") + shown->model()->headerData(c, Qt::Horizontal).toString().toUtf8() + "\"";
        expected += "\r\n";
        for (int r = 1; r < shown->Rows(); ++r) expected += csvLineOf(*shown, r, 1, {"Size"});
        expected += "\r\n";
        TestEnv::answer(QStringLiteral("Exports are created using"), QStringLiteral("OK"));
        if (QFile::exists(AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV")))
            TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
        pane->MenuClick(QStringLiteral("Export Selected Results"));
        EXPECT_EQ(pane->activeGrid(), which);
        frmTools* dialog = exportDialog();
        ASSERT_TRUE(dialog);
        dialog->doCommand();
        QApplication::processEvents();
        dialog->close();
        EXPECT_EQ(exportedCsv().toStdString(), expected.toStdString());
    }
    // The result displays the exports opened go with the test, as a user would close them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Caption() == QLatin1String("Text Display")) g->Unload();
    QApplication::processEvents();
}
