// What an export of the duplicates pane tells the user, through the real main window: a set field
// without its column, the count of rows written, the text display in front, and a grid chooser left without Continue.
#include "panes/DuplicateToolsFixture.h"
#include "RealExportFixture.h"
#include "support/TestEnv.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include <QFile>
#include <QTest>
#include <QWindow>
#include <functional>
#include <set>

namespace ExportReportsTestParts {

void clickGridRow(GridView* g, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, modifiers, cell.center());
    QApplication::processEvents();
}

// The text displays on screen.
QList<QPointer<frmGeneric>> openTextDisplays() {
    QList<QPointer<frmGeneric>> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && !g->closing() && g->Caption() == QLatin1String("Text Display")) out << g;
    return out;
}

// "Export Selected Results" with the chooser answered by `chooser`; the export dialog, if one opened.
frmTools* openExportDialog(const std::function<void(frmTools&)>& chooser, const std::function<void(const QString&)>& menu) {
    ToolsDialogDriver driver(chooser);
    menu(QStringLiteral("Export Selected Results"));
    return exportDialog();
}

void pressChooserContinue(frmTools& d) { QTest::mouseClick(d.CommandCtl.at(0), Qt::LeftButton); }

// Presses "Process Export" with the named fields ticked besides those the grid shows.
void pressProcessExport(frmTools* dialog, const QStringList& ticked) {
    GridView* fields = dialog->Grid(0);
    for (int r = 1; r < fields->Rows(); ++r)
        if (ticked.contains(fields->TextMatrix(r, 1))) fields->TextMatrix(r, 0, QStringLiteral("True"));
    QTest::mouseClick(dialog->CommandCtl(0), Qt::LeftButton);
    QApplication::processEvents();
}

}  // namespace ExportReportsTestParts
using namespace ExportReportsTestParts;

// Two sets chosen on the left: the right grid's export with "Dup Set" ticked, a field the files
// grid has no column for and the file cannot give, leaves it empty on every file's row; the status
// line counts a selection's first row as 0.
TEST_F(DuplicateToolsTest, FilesExportLeavesASetWithoutItsColumnEmptyAndCountsTheRows) {
    RealExportMaker maker;
    cDuplicates* pane = fiveSets();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    clickGridRow(sets, 2);
    clickGridRow(sets, 4, Qt::ControlModifier);
    ASSERT_EQ(sets->SelectedRows(), 2);
    GridView* files = pane->grid();
    // The pane lists the files of both sets (as other tests of it, asked directly: its following
    // of a multiple selection is the grids' own matter).
    pane->triggerUpdate(QStringLiteral("test"));
    ASSERT_EQ(files->Rows(), 5);
    // The name each set's copies share.
    std::set<QString> names;
    for (int r : {2, 4}) {
        cFindFiles* results = pane->results();
        results->filePointer(results->usePointer(sets->TextMatrix(r, sets->Cols() - 2).toInt()));
        names.insert(results->fileName());
    }
    const auto menuOf = [this](const QString& caption) { menu(caption); };
    frmTools* dialog = openExportDialog(pressChooserContinue, menuOf);
    ASSERT_TRUE(dialog);
    pressProcessExport(dialog, {QStringLiteral("Dup Set")});
    const QList<QByteArray> lines = exportedCsv().split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].trimmed().endsWith(",\"Dup Set\"")) << lines[0].constData();
    for (int i = 1; i <= 4; ++i) {
        const QList<QByteArray> cells = lines[i].trimmed().split(',');
        const QString name = QString::fromUtf8(cells.front()).remove(QLatin1Char('"'));
        ASSERT_TRUE(names.count(name)) << lines[i].constData();
        EXPECT_EQ(QByteArray(cells.back()).replace('"', ""), QByteArray()) << lines[i].constData();
    }
    // Four rows reach no multiple of 400, and the end adds no count.
    EXPECT_FALSE(win->QlblProgramStatus->text().trimmed().startsWith(QLatin1String("Exported ")));

    // Two of the files selected: two rows; the line counts the first as 0 and says no more.
    clickGridRow(files, 1);
    clickGridRow(files, 3, Qt::ControlModifier);
    ASSERT_EQ(files->SelectedRows(), 2);
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    dialog = openExportDialog(pressChooserContinue, menuOf);
    ASSERT_TRUE(dialog);
    pressProcessExport(dialog, {});
    EXPECT_EQ(exportedCsv().count("\r\n"), 1 + 2 + 1);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Exported 0 Rows"));
    for (const QPointer<frmGeneric>& g : openTextDisplays()) g->Unload();
}

// The written file's window stays in front once the export dialog has closed itself: it is owned
// by the main window and has the focus.
TEST_F(DuplicateToolsTest, TextDisplayOpensInFrontOfTheMainWindow) {
    RealExportMaker maker;
    cDuplicates* pane = oneSetIn({"one", "two"});
    ASSERT_TRUE(pane);
    frmTools* dialog = openExportDialog(pressChooserContinue, [this](const QString& caption) { menu(caption); });
    ASSERT_TRUE(dialog);
    QPointer<frmTools> closing(dialog);
    // The user presses the dialog's button: the dialog is the active window then.
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    ASSERT_EQ(QApplication::activeWindow(), dialog);
    // Its closing brings the main window forward, as a window manager does with its owner.
    QObject::connect(dialog, &frmTools::unloaded, win.get(), [this] { QApplication::setActiveWindow(win.get()); });
    pressProcessExport(dialog, {});
    waitFor([&] { return closing.isNull() || !closing->isVisible(); });
    QApplication::processEvents();
    const QList<QPointer<frmGeneric>> displays = openTextDisplays();
    ASSERT_EQ(displays.size(), 1);
    frmGeneric* display = displays.front();
    ASSERT_TRUE(display->windowHandle());
    EXPECT_EQ(display->windowHandle()->transientParent(), win->windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), display);
    display->Unload();
}

// The grid chooser left without Continue, by Escape or by its close box, with the right side shown
// chosen and the left grid exported last: the export goes on with the left grid, as before.
TEST_F(DuplicateToolsTest, GridChooserLeftWithoutContinueKeepsTheGridChosenLast) {
    RealExportMaker maker;
    cDuplicates* pane = fiveSets();
    ASSERT_TRUE(pane);
    const auto menuOf = [this](const QString& caption) { menu(caption); };
    frmTools* dialog = openExportDialog(
        [](frmTools& d) {
            QTest::mouseClick(d.Opt.at(0), Qt::LeftButton);
            pressChooserContinue(d);
        },
        menuOf);
    ASSERT_TRUE(dialog);
    pressProcessExport(dialog, {});
    const QByteArray sets = exportedCsv();
    ASSERT_EQ(sets.count("\r\n"), 1 + 5 + 1);

    const struct {
        const char* name;
        std::function<void(frmTools&)> leave;
    } ways[] = {{"Escape", [](frmTools& d) { QTest::keyClick(&d, Qt::Key_Escape); }}, {"close box", [](frmTools& d) { d.close(); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        for (const QPointer<frmGeneric>& g : openTextDisplays()) g->Unload();
        waitFor([] { return !exportDialog(); });
        QFile::remove(AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV"));
        bool rightShown = false;
        dialog = openExportDialog(
            [&](frmTools& d) {
                rightShown = d.Opt.at(1)->isChecked();
                way.leave(d);
            },
            menuOf);
        EXPECT_TRUE(rightShown);
        ASSERT_TRUE(dialog);
        pressProcessExport(dialog, {});
        EXPECT_EQ(exportedCsv(), sets);
        EXPECT_TRUE(win->Qmatte->isEnabled());
    }
    for (const QPointer<frmGeneric>& g : openTextDisplays()) g->Unload();
}
