// The files-by-type pane's commands through the real main window: the grid chooser before a print
// or an export, the compare of rows or of whole types, deletion and move of archive members, the
// hand-backs of renamed, moved and closed windows.
#include "ByTypeFixture.h"
#include "shell/FileInfoWindows.h"
#include "core/StringTable.h"
#include "files/cZappedFiles.h"
#include "platform/ArchiveMaker.h"
#include "platform/widgets/FolderTreeView.h"
#include "search/cFindFiles.h"
#include "shell/ProcessObjects.h"
#include "shell/RealExportFixture.h"
#include "support/PeBuilder.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/PaintedTexts.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/cPrintFunctions.h"
#include "ui/criteria/cSelectOps.h"
#include "ui/tools/frmTools.h"
#include "ui/Forms.h"
#include "ui/generic/frmGeneric.h"
#include "ui/host/FormHost.h"
#include "ui/controls/Twips.h"
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

namespace ByTypeCommandsTestParts {
// A hex dump that writes the file it is given into the log.
class RecordingHexDump : public RecordingTool {
public:
    RecordingHexDump(int number, QStringList* log) : RecordingTool(QStringLiteral("cHexdump"), number, QStringLiteral("killHexDump"), log) {}
    bool fileName(const QString& file, const QString& request, const QString&, qint64) override {
        note(QStringLiteral("fileName:") + request + QLatin1Char(':') + file);
        return true;
    }
};

QStringList logLines(const QStringList& log, const QString& prefix) {
    QStringList out;
    for (const QString& line : log)
        if (line.startsWith(prefix)) out << line;
    return out;
}

void selectFileRows(GridView* files, int first, int last) {
    if (last < first) {
        files->clearSelection();
        return;
    }
    files->Row(first);
    files->Select(first, 0, last, files->Cols() - 1);
}
// A generic window that writes its set-up into the log, in the order it is asked, and the main
// window's status line as it reads while the window is being shown.
class RecordingGeneric : public RecordingTool {
public:
    RecordingGeneric(int number, QStringList* log) : RecordingTool(QStringLiteral("frmGeneric"), number, QStringLiteral("killSpecialGrid"), log) {}
    void Show(bool modal, QWidget* owner) override {
        if (FormHost* h = FormHost::main(); h && h->QlblProgramStatus) statusWhileShown = h->QlblProgramStatus->text().trimmed();
        RecordingTool::Show(modal, owner);
    }
    QString statusWhileShown;
    void Caption(const QString& caption) override { note(QStringLiteral("Caption:") + caption); }
    void DesignForm(const QString& kind) override { note(QStringLiteral("DesignForm:") + kind); }
    void Move(int, int, int width, int height) override { note(QStringLiteral("Move:%1x%2").arg(width).arg(height)); }
    void grid_triggerSelChange(int index, int oldRow, int oldCol, int newRow, int newCol) override {
        note(QStringLiteral("grid_triggerSelChange:%1,%2,%3,%4,%5").arg(index).arg(oldRow).arg(oldCol).arg(newRow).arg(newCol));
    }
};
}
using namespace ByTypeCommandsTestParts;

// Print Grid asks which grid: the preset right side prints the file list, the left side the type
// table, each named on the status line; an export after a chooser closed by its frame keeps the
// last choice; the export's selection line counts the chosen grid's rows.
TEST_F(ByTypePaneTest, ChooserPrintAndExportLabels) {
    for (int i = 0; i < 1234; ++i) dir.file(QStringLiteral("searched/f%1.bin").arg(i, 4, 10, QLatin1Char('0')), "b");
    dir.file("searched/one.txt", "t");
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->activeGrid(), 0);

    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    auto& printing = ProcessObjects::instance().printFunctions;
    printing = std::make_unique<cPrintFunctions>();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(ws->path() + QStringLiteral("/grid.pdf"));
    printing->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
    printing->deviceCheck([](const QString&) { return true; });
    struct Choice {
        int option;  // -1 keeps the preset
        const char* status;
        int active;
    };
    // Where the chooser puts its parts, in twips: the dialog; the question; each choice (left,
    // top below the question's bottom, width); "Continue" (left, top below the right-hand choice).
    QList<int> placed;
    for (const Choice& c : {Choice{-1, "Found Files Report Sent to: Test PDF", 1}, Choice{0, "File Types Report Sent to: Test PDF", 0}}) {
        QStringList shown;
        {
            ToolsDialogDriver driver([&](frmTools& d) {
                if (d.Tag() != QLatin1String("WhichGrid")) return;
                EXPECT_FALSE(win->Qmatte->isEnabled());
                if (placed.isEmpty()) {
                    const int below = topTw(d.Label(0)) + heightTw(d.Label(0));
                    placed = {Forms::Left(&d), Forms::Top(&d), Forms::Width(&d), Forms::Height(&d),
                              leftTw(d.Label(0)), topTw(d.Label(0)), widthTw(d.Label(0)),
                              leftTw(d.Opt(0)), topTw(d.Opt(0)) - below, widthTw(d.Opt(0)),
                              leftTw(d.Opt(1)), topTw(d.Opt(1)) - below, widthTw(d.Opt(1)),
                              leftTw(d.CommandCtl(0)), topTw(d.CommandCtl(0)) - topTw(d.Opt(1))};
                    EXPECT_EQ(d.Label(0)->Caption(), QStringLiteral("In order to process this operation, you need to verify which grid display is to be "
                                                                     "used for the desired function.\r\n\r\nPlease select either the Left Side or "
                                                                     "the Right Side and press Continue."));
                }
                for (int i = 0; i <= d.Opt.UBound(); ++i) shown << d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("*") : QString());
                if (c.option >= 0) d.Opt(c.option)->click();
                d.CommandCtl(0)->click();
            });
            pane->MenuClick(QStringLiteral("Print Grid"));
            EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Select Grid to Print")});
        }
        EXPECT_EQ(shown, (QStringList{"Left Side (File Types)", "Right Side (Found Files)*"}));
        EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QString::fromLatin1(c.status));
        const QList<int> want{2000, 2000, 6500, 5200, 500, 1000, 5000, 1000, 100, 3500, 1000, 600, 3500, 5000, 500};
        ASSERT_EQ(placed.size(), want.size());
        for (int i = 0; i < want.size(); ++i) EXPECT_NEAR(placed[i], want[i], 15) << i;
        EXPECT_EQ(pane->activeGrid(), c.active);
        EXPECT_TRUE(win->Qmatte->isEnabled());
    }
    printing.reset();
    cPrintFunctions::overridePrinters(std::nullopt);

    // The chooser closed by its frame (the unattended answer) keeps the left side: "Group".
    ScopedExportMaker maker([this] { return std::make_shared<RecordingExport>(&log); });
    TestEnv::answer(QStringLiteral("Select Grid to Print"), QStringLiteral("Close"));
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    ASSERT_TRUE(pane->exportWindow());
    EXPECT_EQ(pane->activeGrid(), 0);
    EXPECT_EQ(pane->exportWindow()->exportFrom, QStringLiteral("Kavrix Files by Type List"));
    EXPECT_EQ(pane->exportWindow()->exportSelectionSet, QStringLiteral("Group"));
    EXPECT_EQ(pane->exportWindow()->exportSelection, QStringLiteral("Exporting: ALL"));
    EXPECT_EQ((QList<int>{Forms::Left(pane->exportWindow()), Forms::Top(pane->exportWindow()), Forms::Width(pane->exportWindow()),
                          Forms::Height(pane->exportWindow())}),
              (QList<int>{3500, 1500, 7500, 8000}));
    pane->exportWindow()->close();

    // The right side, chosen once, stays through closed choosers; the label by selected rows.
    pane->setActiveGrid(1);
    GridView* files = pane->grid();
    selectTypes(pane, {byTypeRowOf(*pane->typeGrid(), QStringLiteral(".bin"))});
    ASSERT_EQ(files->Rows(), 1235);
    struct Label {
        int rows;
        const char* text;
    };
    for (const Label& l : {Label{0, "Exporting: ALL"}, Label{1, "Exporting: ALL"}, Label{1234, "Exporting: 1,234 Items"}}) {
        selectFileRows(files, 1, l.rows);
        TestEnv::answer(QStringLiteral("Select Grid to Print"), QStringLiteral("Close"));
        pane->MenuClick(QStringLiteral("Export Selected Results"));
        ASSERT_TRUE(pane->exportWindow());
        EXPECT_EQ(pane->activeGrid(), 1);
        EXPECT_EQ(pane->exportWindow()->exportSelectionSet, QStringLiteral("Files"));
        EXPECT_EQ(pane->exportWindow()->exportSelection, QString::fromLatin1(l.text)) << l.rows;
        pane->exportWindow()->close();
    }
    // A text window's closing drops the export object the pane made.
    log.clear();
    win->killTextReader();
    EXPECT_EQ(log, QStringList{QStringLiteral("cExport.clearClass")});
    EXPECT_FALSE(pane->exportObject());
}

// The compare: 49 rows go without a question, 50 ask and No stops, 1,001 warn and are compared
// all the same; one file row with three types selected compares every file of the three, type by
// type in the table's order; a delete of 1,200 rows reports the count without separators.
TEST_F(ByTypePaneTest, CompareAndDeleteCounts) {
    for (int i = 0; i < 1200; ++i) dir.file(QStringLiteral("searched/f%1.bin").arg(i, 4, 10, QLatin1Char('0')), "b");
    dir.file("searched/a.txt", "1");
    dir.file("searched/b.txt", "22");
    dir.file("searched/c.doc", "333");
    dir.file("searched/d.pdf", "4444");
    dir.file("searched/e.pdf", "55555");
    registerTools({{"cCompareForm", "killCompare"}});
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    selectTypes(pane, {byTypeRowOf(*types, QStringLiteral(".bin"))});
    ASSERT_EQ(files->Rows(), 1201);

    struct Case {
        int rows;
        const char* answer;  // the box expected, answered
        bool compared;
    };
    const Case cases[] = {{49, nullptr, true}, {50, "selected over 50 files", false}, {1001, "selected over 1000 files", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        log.clear();
        DialogService::instance().clearHistory();
        if (c.answer) TestEnv::answer(QString::fromLatin1(c.answer), c.rows == 50 ? QStringLiteral("No") : QStringLiteral("OK"));
        selectFileRows(files, 1, c.rows);
        pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_EQ(DialogService::instance().history().size(), c.answer ? 1 : 0);
        const QStringList made = logLines(log, QStringLiteral("cCompareForm"));
        EXPECT_EQ(made.size(), c.compared ? 1 : 0);
        if (c.compared) EXPECT_EQ(made.value(0).count(QLatin1Char('|')), c.rows);
        if (pane->owned(cResultPane::Owned::Compare)) win->killCompare();
    }

    // Three types, one file row: their files by the table's row order.
    const int txt = byTypeRowOf(*types, QStringLiteral(".txt"));
    const int doc = byTypeRowOf(*types, QStringLiteral(".doc"));
    const int pdf = byTypeRowOf(*types, QStringLiteral(".pdf"));
    selectTypes(pane, {txt, doc, pdf});
    selectFileRows(files, 1, 1);
    log.clear();
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
    std::vector<int> rows{txt, doc, pdf};
    std::sort(rows.begin(), rows.end());
    QStringList expected;
    for (int r : rows) {
        if (r == txt) expected << dir.path("searched/a.txt") << dir.path("searched/b.txt");
        if (r == doc) expected << dir.path("searched/c.doc");
        if (r == pdf) expected << dir.path("searched/d.pdf") << dir.path("searched/e.pdf");
    }
    EXPECT_EQ(logLines(log, QStringLiteral("cCompareForm")),
              QStringList{QStringLiteral("cCompareForm#3.passFile:NEW:") + expected.join(QLatin1Char('|')) + QLatin1Char('|')});
    win->killCompare();

    // Fewer than two rows in both grids: nothing, silently.
    selectTypes(pane, {txt});
    selectFileRows(files, 1, 1);
    log.clear();
    DialogService::instance().clearHistory();
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(DialogService::instance().history().isEmpty());

    selectTypes(pane, {byTypeRowOf(*types, QStringLiteral(".bin"))});
    selectFileRows(files, 1, 1200);
    pane->Grid_KeyDown(1, 46);
    EXPECT_EQ(pending.zapCount(), 1200);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("1200 ") + StringTable::text(336).trimmed());
    // Delete on the type table does nothing.
    pane->Grid_KeyDown(2, 46);
    EXPECT_EQ(pending.zapCount(), 1200);
    cZappedFiles::current(nullptr);
}

// Archive members: a cabinet member offered for deletion is refused by the list with its box,
// and its row stays unmarked with no count; a move of zip members only says 503, then 504, and opens no window; a move of a
// plain file with a member says 503 and opens the window with the plain file.
TEST_F(ByTypePaneTest, ArchiveMembersDeleteAndMove) {
    const QString cab = dir.path("searched/set.cab");
    ASSERT_TRUE(ArchiveMaker::writeCabinet(cab, {{"cabnote.txt", "note"}}));
    const QString zip = dir.path("searched/pack.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(zip, {{"in/zipped.txt", "zipped"}}));
    dir.file("searched/plain.txt", "plain");
    registerTools({{"frmMoveCopy", "killMoveCopy"}});
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cExtensions* pane = byType(true);
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    EXPECT_EQ(files->TextMatrix(0, 2), QStringLiteral("Compressed"));
    selectTypes(pane, {byTypeRowOf(*types, QStringLiteral(".txt"))});
    ASSERT_EQ(files->Rows(), 4) << byTypeCells(*files, QStringLiteral("File Name")).join(QLatin1Char(',')).toStdString() << " | "
                                << byTypeCells(*types, QStringLiteral("Extension")).join(QLatin1Char(',')).toStdString();
    auto rowOf = [&](const char* name) {
        for (int r = 1; r < files->Rows(); ++r)
            if (files->TextMatrix(r, 1) == QLatin1String(name)) return r;
        return 0;
    };
    const int cabRow = rowOf("cabnote.txt");
    const int zipRow = rowOf("zipped.txt");
    const int plainRow = rowOf("plain.txt");
    ASSERT_TRUE(cabRow && zipRow && plainRow);

    selectFileRows(files, cabRow, cabRow);
    TestEnv::answer(QStringLiteral("failure to load: ") + cab + QStringLiteral("\\cabnote.txt"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("Delete Selected File"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(QFile::exists(cZappedFiles::listFile()));
    EXPECT_EQ(pending.zapCount(), 0);
    EXPECT_FALSE(files->TextMatrix(cabRow, 1).startsWith(QStringLiteral("Deleted: ")));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("0 ") + StringTable::text(336).trimmed());

    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("files contained within Zip Files"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("No files were found for this operation"), QStringLiteral("OK"));
    selectFileRows(files, zipRow, zipRow);
    pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    ASSERT_EQ(DialogService::instance().history().size(), 2);
    EXPECT_TRUE(DialogService::instance().history()[0].contains(StringTable::text(503)));
    EXPECT_TRUE(DialogService::instance().history()[1].contains(StringTable::text(504)));
    EXPECT_EQ(made[QStringLiteral("frmMoveCopy")], 0);

    TestEnv::answer(QStringLiteral("files contained within Zip Files"), QStringLiteral("OK"));
    files->Select(std::min(zipRow, plainRow), 0, std::min(zipRow, plainRow), files->Cols() - 1);
    files->selectionModel()->select(files->model()->index(std::max(zipRow, plainRow) - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(made[QStringLiteral("frmMoveCopy")], 1);
    cZappedFiles::current(nullptr);
}

// The hand-backs: a rename reported as -999 changes nothing; a rename and a move survive the
// rebuild of the list when the type is selected again; the folder view's closing releases its
// list and rebuilds the file list from the types selected then.
TEST_F(ByTypePaneTest, HandBacksSurviveRebuilds) {
    dir.file("searched/a.txt", "1");
    dir.file("searched/b.txt", "22");
    dir.file("searched/c.doc", "333");
    registerTools({{"frmGeneric", "killFileTree"}});
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    const int txt = byTypeRowOf(*types, QStringLiteral(".txt"));
    const int doc = byTypeRowOf(*types, QStringLiteral(".doc"));
    selectTypes(pane, {txt});
    ASSERT_EQ(byTypeCells(*files, QStringLiteral("File Name")), (QStringList{"b.txt", "a.txt"}));

    pane->renameFile(-999, dir.path("searched/zz.txt"));
    EXPECT_EQ(byTypeCells(*files, QStringLiteral("File Name")), (QStringList{"b.txt", "a.txt"}));
    pane->renameFile(pane->engine()->usePointer(0), dir.path("searched/renamed.txt"));
    win->moveFile(pane->engine()->usePointer(1));
    selectTypes(pane, {doc});
    selectTypes(pane, {txt});
    const QStringList names = byTypeCells(*files, QStringLiteral("File Name"));
    EXPECT_TRUE(names.contains(QStringLiteral("renamed.txt"))) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Moved: a.txt"))) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("b.txt")));

    pane->MenuClick(QStringLiteral("View Files by Folder"));
    ASSERT_TRUE(pane->treeList());
    EXPECT_EQ(pane->treeList()->filesFound(), 2);
    // The type selection changes while the folder view is open, without a rebuild.
    pane->Grid_KeyDown(2, 40);
    selectTypes(pane, {doc});
    const int before = pane->rebuildCount();
    win->killFileTree();
    EXPECT_FALSE(pane->treeList());
    EXPECT_GT(pane->rebuildCount(), before);
    EXPECT_EQ(byTypeCells(*files, QStringLiteral("File Name")), QStringList{QStringLiteral("c.doc")});
    pane->Grid_KeyUp(2, 40);
}

// A File Information window the user closed stays closed when the two grids refresh: on "Select
// All Files" and on another type.
TEST_F(ByTypePaneTest, ClosedFileInformationStaysClosed) {
    dir.file("searched/a.txt", "aaa");
    dir.file("searched/b.dat", "bb");
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    win->menuProcess(QStringLiteral("File Information"));
    QApplication::processEvents();
    ASSERT_EQ(FileInfoWindows::shown().size(), 1);
    FileInfoWindows::close();
    ASSERT_TRUE(FileInfoWindows::shown().isEmpty());
    win->menuProcess(QStringLiteral("Select All Files"));
    QApplication::processEvents();
    EXPECT_TRUE(FileInfoWindows::shown().isEmpty());
    selectTypes(pane, {2});
    EXPECT_TRUE(FileInfoWindows::shown().isEmpty());
}

// With three rows selected by a click on the last and a Shift-click on the first, "View Hex Dump"
// opens the last selected row's file, the one the summary left current, not the cursor row's;
// "View File with QuikView Plus" looks at that file's size too; after "Select All Files" the hex
// dump takes the last row. "File Information" takes the cursor row.
TEST_F(ByTypePaneTest, HexDumpAndQuickViewTakeTheLastSelectedRow) {
    dir.file("searched/a.txt", QByteArray());
    dir.file("searched/b.txt", "bb");
    dir.file("searched/c.txt", "ccc");
    dir.file("searched/d.txt", "dddd");
    scoped.emplace_back(QStringLiteral("cHexdump"), [this] { return std::make_shared<RecordingHexDump>(++made[QStringLiteral("cHexdump")], &log); });
    registerTools({{"cFileInfoForm", "KillFileInfo"}});
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    // The first list runs down by name.
    ASSERT_EQ(byTypeCells(*files, QStringLiteral("File Name")), (QStringList{"d.txt", "c.txt", "b.txt", "a.txt"}));
    win->show();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    GridInput::click(*files, 4);
    GridInput::click(*files, 2, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 3);
    ASSERT_EQ(files->Row(), 2);
    auto hexShown = [&] {
        log.clear();
        win->menuProcess(QStringLiteral("View Hex Dump"));
        return logLines(log, QStringLiteral("cHexdump")).join(QLatin1Char('\n')).section(QLatin1Char(':'), 2).toStdString();
    };
    EXPECT_EQ(hexShown(), dir.path("searched/a.txt").toStdString());

    DialogService::instance().clearHistory();
    TestEnv::answer(StringTable::text(353) + QStringLiteral(" Launched."), QStringLiteral("OK"));
    win->menuProcess(QStringLiteral("View File with QuikView Plus"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(DialogService::instance().history().size(), 1) << DialogService::instance().history().join('\n').toStdString();

    // A command of the current row reads the cursor row.
    win->menuProcess(QStringLiteral("File Information"));
    ASSERT_TRUE(pane->owned(cResultPane::Owned::FileInfo));
    EXPECT_EQ(pane->engine()->completeFileName(), dir.path("searched/c.txt"));

    // "Select All Files" says what it does while it selects, then the count; the labels sum all.
    GridInput::click(*files, 3);
    PaintedTexts painted(win->QlblProgramStatus);
    win->menuProcess(QStringLiteral("Select All Files"));
    EXPECT_TRUE(painted.texts.contains(QStringLiteral("Selecting Items"))) << painted.texts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("4 Items Selected"));
    EXPECT_EQ(win->LabelCtl.at(3)->text(), QStringLiteral("4 Files\r\n9 Bytes"));
    ASSERT_EQ(files->SelectedRows(), 4);
    ASSERT_NE(files->Row(), 4);
    EXPECT_EQ(hexShown(), dir.path("searched/a.txt").toStdString());
}

// A grid handed over by the export opens in a special-grid window that has processed a selection
// of row 1 before it is shown, the screen's width less 100 twips wide and 9000 high, while the
// status line reads "Preparing SpecialGrid"; its closing marks the whole result set, and the
// file list shows the marks once it is built again from the type table.
TEST_F(ByTypePaneTest, PassedGridOpensTheSpecialGridAndItsClosingShowsMarks) {
    dir.file("searched/a.txt", "1");
    dir.file("searched/b.txt", "22");
    std::shared_ptr<RecordingGeneric> special;
    scoped.emplace_back(QStringLiteral("frmGeneric"), [this, &special] {
        special = std::make_shared<RecordingGeneric>(++made[QStringLiteral("frmGeneric")], &log);
        return special;
    });
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    log.clear();
    win->passGrid();
    ASSERT_TRUE(special);
    const QString kind = QStringLiteral("Special Grid of Exported Files");
    const int width = pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width()) - 100;
    EXPECT_EQ(logLines(log, QStringLiteral("frmGeneric")).join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("frmGeneric#1.Tag:") + kind, QStringLiteral("frmGeneric#1.receiveGrid"),
                           QStringLiteral("frmGeneric#1.Caption:") + kind, QStringLiteral("frmGeneric#1.DesignForm:") + kind,
                           QStringLiteral("frmGeneric#1.Move:%1x9000").arg(width), QStringLiteral("frmGeneric#1.grid_triggerSelChange:0,0,0,1,0"),
                           QStringLiteral("frmGeneric#1.Show")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(special->statusWhileShown, QStringLiteral("Preparing SpecialGrid"));
    EXPECT_TRUE(win->QlblProgramStatus->text().trimmed().isEmpty());
    special.reset();

    GridView* files = pane->grid();
    auto markedInResults = [&](const QString& fullName) {
        cFindFiles* all = pane->results();
        for (qint32 i = 0; i < all->filesFound(); ++i) {
            all->filePointer(i);
            if (all->completeFileName() == fullName) return all->fileDeleted();
        }
        ADD_FAILURE() << "not in the result set: " << fullName.toStdString();
        return false;
    };
    ASSERT_TRUE(pending.zapFile(dir.path("searched/b.txt"), QStringLiteral("test"), QString()));
    win->killSpecialGrid();
    EXPECT_FALSE(pane->window(cResultPane::Window::SpecialGrid));
    EXPECT_TRUE(markedInResults(dir.path("searched/b.txt")));
    auto shown = [&] {
        QStringList names = byTypeCells(*files, QStringLiteral("File Name"));
        names.sort();
        return names;
    };
    EXPECT_EQ(shown(), (QStringList{"a.txt", "b.txt"}));
    selectTypes(pane, {1});
    EXPECT_EQ(shown(), (QStringList{"Deleted: b.txt", "a.txt"}));
    cZappedFiles::current(nullptr);
}


// "View Embedded Icons" on a program of 51 group icons: while the icon viewer is being laid out,
// its "Loading..." panel stands centred in the window; the viewer hides it again once it is laid out.
TEST_F(ByTypePaneTest, ManyIconsShowTheLoadingPanelCentred) {
    PeBuilder program;
    for (uint16_t i = 1; i <= 51; ++i) program.resources.append({14, i, {}, 0x409, "grp"});
    dir.file("searched/icons.exe", program.build());
    // Where the panel stood, in twips of its window's inner area, each time it was shown, with
    // the height of the window's menu bar, which came after the panel was placed.
    class PanelShown : public QObject {
    public:
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* panel = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Show && panel && panel->objectName() == QLatin1String("pic") && panel->property("Index").toInt() == 99 &&
                panel->parentWidget()) {
                // The inner area's top is where the menu bar ends.
                const int bar = panel->parentWidget()->y();
                seen.append({leftTw(panel), topTw(panel), widthTw(panel), heightTw(panel), pixelsToTwips(panel->parentWidget()->width()),
                             pixelsToTwips(panel->parentWidget()->height()), pixelsToTwips(bar)});
            }
            return false;
        }
        QList<QList<int>> seen;
    } shown;
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 2);
    GridInput::click(*files, 1);
    qApp->installEventFilter(&shown);
    win->menuProcess(QStringLiteral("View Embedded Icons"));
    qApp->removeEventFilter(&shown);
    ASSERT_EQ(shown.seen.size(), 1);
    const QList<int>& at = shown.seen.first();
    EXPECT_GT(at[2], 0);
    EXPECT_NEAR(at[0], (at[4] - at[2]) / 2, 15);
    // The menu bar took its height from the top of the area the panel was centred in.
    EXPECT_NEAR(at[1], (at[5] + at[6] - at[3]) / 2, 15);
    frmGeneric* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Tag() == QLatin1String("Icon Viewer") && g->isVisible()) viewer = g;
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->pic(99)->isHidden());
    viewer->Unload();
    QApplication::processEvents();
}
