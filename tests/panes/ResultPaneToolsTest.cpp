#include "shell/RealExportFixture.h"
#include "ResultPaneToolsFixture.h"
#include "core/StringTable.h"
#include "core/cStackTrace.h"
#include "core/AppState.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "support/ProcessContextOverride.h"
#include <QDir>
#include "files/cZappedFiles.h"
#include "search/cFindFiles.h"
#include "ui/host/PaneTool.h"
#include "ui/cPrintFunctions.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/cCompareForm.h"
#include "support/WaitFor.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/MediaPlayerControl.h"
#include "ui/controls/PowerButton.h"
#include "ui/viewers/frmMediaPlayer.h"
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include "files/SelectedFilesList.h"
#include "ui/controls/Twips.h"
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace ResultPaneToolsTestParts {
QStringList entriesOf(const QStringList& log, const QString& prefix) {
    QStringList out;
    for (const QString& line : log)
        if (line.startsWith(prefix)) out << line;
    return out;
}
}
using namespace ResultPaneToolsTestParts;

// The open viewers follow the selected row: one text viewer through ten moves shows the last
// file; the zip viewer closes with its message on a plain file; the font viewer closes on a
// file that is no font, silently; a zip viewer replaced by a second request keeps the second
// through the first one's closing report.
TEST_F(ResultPaneToolsTest, ViewersFollowThePreview) {
    for (int i = 0; i < 12; ++i) dir.file(QStringLiteral("searched/f%1.txt").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i + 1, 'x'));
    registerTools({{"cTextViewer", "killTextReader"}, {"cZipViewer", "killZipViewer"}, {"cFontViewer", "killFontDisplay"}});
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    pane->MenuClick(QStringLiteral("View Text"));
    EXPECT_EQ(entriesOf(log, QStringLiteral("cTextViewer")), QStringList{QStringLiteral("cTextViewer#1.showText:NEW:") + grid->TextMatrix(1, 1)});
    for (int row = 2; row <= 11; ++row) selectRow(grid, row);
    EXPECT_EQ(made[QStringLiteral("cTextViewer")], 1);
    EXPECT_EQ(entriesOf(log, QStringLiteral("cTextViewer")).last(), QStringLiteral("cTextViewer#1.showText:OLD:") + grid->TextMatrix(11, 1));
    EXPECT_EQ(entriesOf(log, QStringLiteral("cTextViewer#1.showText:NEW")).size(), 1);

    pane->MenuClick(QStringLiteral("Show Zipped File Contents"));
    pane->MenuClick(QStringLiteral("Show Zipped File Contents"));
    ASSERT_EQ(made[QStringLiteral("cZipViewer")], 2);
    auto* zip = dynamic_cast<RecordingTool*>(pane->owned(cResultPane::Owned::Zip));
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->number(), 2);
    pane->MenuClick(QStringLiteral("Show Font"));
    ASSERT_TRUE(pane->owned(cResultPane::Owned::Font));
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("has no zipped files within it"), QStringLiteral("OK"));
    selectRow(grid, 3);
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Zip));
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Font));
    EXPECT_TRUE(pane->owned(cResultPane::Owned::Text));
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("File ") + dir.path("searched/") + grid->TextMatrix(3, 1) +
                                  QStringLiteral(" has no zipped files within it.  The Zip Viewer has Closed.")));
    win->killTextReader();
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Text));
}

// An open font viewer follows a clicked TrueType file whatever the case of its extension, in the
// viewer it holds, and closes, silently, on a font of another kind.
TEST_F(ResultPaneToolsTest, FontViewerFollowsTrueTypeFilesOfEitherCase) {
    dir.file("searched/a.ttf", "a");
    dir.file("searched/B.TTF", "b");
    dir.file("searched/c.fon", "c");
    registerTools({{"cFontViewer", "killFontDisplay"}});
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    auto rowOf = [&](const QString& name) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == name) return r;
        ADD_FAILURE() << "no row " << name.toStdString();
        return 1;
    };
    GridInput::click(*grid, rowOf(QStringLiteral("a.ttf")));
    pane->MenuClick(QStringLiteral("Show Font"));
    const QString shown = QStringLiteral("cFontViewer#1.processFontItemClick");
    EXPECT_EQ(entriesOf(log, QStringLiteral("cFontViewer")), QStringList{shown});
    DialogService::instance().clearHistory();
    GridInput::click(*grid, rowOf(QStringLiteral("B.TTF")));
    EXPECT_EQ(made[QStringLiteral("cFontViewer")], 1);
    EXPECT_EQ(entriesOf(log, QStringLiteral("cFontViewer")), (QStringList{shown, shown}));
    EXPECT_TRUE(pane->owned(cResultPane::Owned::Font));
    GridInput::click(*grid, rowOf(QStringLiteral("c.fon")));
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Font));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

// The hand-backs: a rename with -999 changes nothing and one to another folder stores the name
// only; a move marks its entry whatever row is current; the compare list names the files, not
// the cells; closing the compare window re-checks the marks only once files were deleted; the
// text window's closing releases only an export object this pane made; after "Close Results"
// no object of the pane is left alive.
TEST_F(ResultPaneToolsTest, HandBacksAndOwnedObjects) {
    const QString a = dir.file("searched/a.txt", "aa");
    const QString b = dir.file("searched/b.txt", "bbb");
    const QString c = dir.file("searched/c.txt", "cccc");
    registerTools({{"cCompareForm", "killCompare"}});
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    cFindFiles* set = pane->engine();
    const qint32 first = set->usePointer(0);
    const QString firstName = grid->TextMatrix(1, 1);

    pane->renameFile(-999, dir.path("searched/zz.txt"));
    EXPECT_EQ(grid->TextMatrix(1, 1), firstName);
    pane->renameFile(first, QStringLiteral("/elsewhere/new name.txt"));
    set->filePointer(first);
    EXPECT_EQ(set->fileName(), QStringLiteral("new name.txt"));
    EXPECT_EQ(set->FilePath(), dir.path("searched/"));

    selectRow(grid, 1);
    win->moveFile(set->usePointer(2));
    EXPECT_TRUE(grid->TextMatrix(3, 1).startsWith(QStringLiteral("Moved: ")));
    EXPECT_FALSE(grid->TextMatrix(2, 1).startsWith(QStringLiteral("Moved: ")));
    EXPECT_EQ(grid->Row(), 1);

    // Row 3 was marked moved: the compare still gets its file's real name.
    grid->Select(2, 0, 3, grid->Cols() - 1);
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
    set->filePointer(set->usePointer(1));
    const QString second = set->completeFileName();
    set->filePointer(set->usePointer(2));
    const QString third = set->completeFileName();
    EXPECT_EQ(entriesOf(log, QStringLiteral("cCompareForm")),
              QStringList{QStringLiteral("cCompareForm#1.passFile:NEW:") + second + QLatin1Char('|') + third + QLatin1Char('|')});
    ASSERT_TRUE(pending.zapFile(b, QStringLiteral("elsewhere"), QString()));
    win->killCompare();
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Compare));
    auto deletedRows = [&] {
        int n = 0;
        for (int r = 1; r < grid->Rows(); ++r) n += grid->TextMatrix(r, 1).startsWith(QStringLiteral("Deleted: "));
        return n;
    };
    EXPECT_EQ(deletedRows(), 0);
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
    win->updateApplied();
    win->killCompare();
    EXPECT_EQ(deletedRows(), 1);

    // An export object the pane did not make stays; the one it made goes with a text window.
    std::optional<ScopedExportMaker> maker;
    maker.emplace([this] { return std::make_shared<RecordingExport>(&log); });
    log.clear();
    win->killTextReader();
    EXPECT_TRUE(log.isEmpty());
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    ASSERT_TRUE(pane->exportObject());
    win->killTextReader();
    EXPECT_EQ(log, QStringList{QStringLiteral("cExport.clearClass")});
    EXPECT_FALSE(pane->exportObject());
    maker.reset();

    win->CommandCtl_Click(1);
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cFoundFiles);
    for (const QString& live : ProcessContext::trace()->debugActiveClasses()->items()) {
        EXPECT_FALSE(live.contains(QStringLiteral("cFoundFiles"))) << live.toStdString();
        EXPECT_FALSE(live.contains(QStringLiteral("cFindFiles"))) << live.toStdString();
    }
    cZappedFiles::current(nullptr);
    (void)a, (void)c;
}

// The compare thresholds on rows marked "Deleted: ": 1 does nothing, 49 compares without a
// question, 50 and 1,000 ask (No compares nothing), 1,001 warns and compares nothing; the names
// compared are the files', never the marked cells'.
TEST_F(ResultPaneToolsTest, CompareThresholds) {
    for (int i = 0; i < 1001; ++i) dir.file(QStringLiteral("searched/c%1.txt").arg(i, 4, 10, QLatin1Char('0')), "x");
    registerTools({{"cCompareForm", "killCompare"}});
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    pane->MenuClick(QStringLiteral("Select All Files"));
    pane->MenuClick(QStringLiteral("Delete Selected File(s)"));
    ASSERT_TRUE(grid->TextMatrix(1, 1).startsWith(QStringLiteral("Deleted: ")));
    struct Case {
        int rows;
        const char* box;  // the box expected, answered No or OK
        bool compared;
    };
    const Case cases[] = {{1, nullptr, false}, {49, nullptr, true}, {50, "You have selected over 50 files", false},
                          {1000, "You have selected over 50 files", false}, {1001, "You have selected over 1000 files", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rows);
        log.clear();
        DialogService::instance().clearHistory();
        if (k.box) TestEnv::answer(QString::fromLatin1(k.box), k.rows == 1001 ? QStringLiteral("OK") : QStringLiteral("No"));
        grid->Select(1, 0, k.rows, grid->Cols() - 1);
        pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
        EXPECT_EQ(DialogService::instance().history().size(), k.box ? 1 : 0);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        const QStringList compared = entriesOf(log, QStringLiteral("cCompareForm"));
        ASSERT_EQ(compared.size(), k.compared ? 1 : 0);
        if (k.compared) {
            const QStringList names = compared[0].section(QLatin1Char(':'), 2).split(QLatin1Char('|'));
            ASSERT_EQ(names.size(), k.rows + 1);
            EXPECT_TRUE(names.last().isEmpty());
            for (int i = 0; i < k.rows; ++i) EXPECT_TRUE(QFileInfo::exists(names[i])) << names[i].toStdString();
        }
    }
    // Closing releases the compare tool while the main window can still hear its window close.
    win->CommandCtl_Click(1);
    win->QSpecialTimer->stop();
    cZappedFiles::current(nullptr);
}

// "Re-Process" returns home and runs the last search again into a new pane; "Print Grid" sends
// the grid to the printer and names it on the status line.
TEST_F(ResultPaneToolsTest, ReProcessAndPrintGrid) {
    dir.file("searched/one.txt", "1");
    dir.file("searched/two.txt", "22");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    auto& printing = ProcessObjects::instance().printFunctions;
    printing = std::make_unique<cPrintFunctions>();
    const QString pdf = ws->path() + QStringLiteral("/grid.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printing->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
    printing->deviceCheck([](const QString&) { return true; });
    pane->MenuClick(QStringLiteral("Print Grid"));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Report Sent to: Test PDF"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    printing.reset();
    cPrintFunctions::overridePrinters(std::nullopt);

    const qint32 oldId = pane->objectId();
    // "Re-Process" pressed where the user sees it.
    QPushButton* again0 = win->CommandCtl.at(2);
    ASSERT_EQ(again0->text(), QStringLiteral("Re-Process"));
    EXPECT_EQ(again0->toolTip(), QStringLiteral("Reprocess search using the same parameters"));
    QTest::mouseClick(again0, Qt::LeftButton);
    EXPECT_TRUE(win->noShowAppWaiting());
    win->QSpecialTimer->stop();
    win->callStart();
    if (ControlTag::tag(win->QTimerCtl) == QLatin1String("BeginSearch")) {
        win->QTimerCtl->stop();
        win->beginSearch();
    }
    auto* again = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
    ASSERT_TRUE(again);
    EXPECT_NE(again->objectId(), oldId);
    EXPECT_EQ(again->grid()->Rows(), 3);
}

// The grid hand-over: the hidden grid numbered in a new first column and saved, then unloaded;
// the result panes told in their order; the found files pane opens the special-grid window.
TEST_F(ResultPaneToolsTest, PassGridWritesTheHandOverFile) {
    registerTools({{"frmGeneric", "killSpecialGrid"}});
    const QString file = ws->path() + QStringLiteral("/~passGrid.dat");
    struct Case {
        int rows;
        const char* last;
    };
    for (const Case& k : {Case{3, "3"}, Case{1500, "1,500"}}) {
        SCOPED_TRACE(k.rows);
        GridView* hidden = win->Grid.load(99);
        hidden->Cols(3);
        hidden->Rows(1);
        hidden->FixedRows(1);
        hidden->TextMatrix(0, 0, QStringLiteral("File Name"));
        hidden->TextMatrix(0, 1, QStringLiteral("Folder Path"));
        hidden->TextMatrix(0, 2, QStringLiteral("Size"));
        for (int r = 1; r <= k.rows; ++r) hidden->AddItem(QStringLiteral("f%1.txt\t/data/\t%1").arg(r));
        QStringList order;
        win->cFoundFiles = fake(QStringLiteral("cFoundFiles"), &order);
        win->cMapFiles = fake(QStringLiteral("cMapFiles"), &order);
        win->cExplorer = fake(QStringLiteral("cExplorer"), &order);
        win->cDuplicates = fake(QStringLiteral("cDuplicates"), &order);
        win->passGrid();
        EXPECT_FALSE(win->Grid.exists(99));
        EXPECT_EQ(order, (QStringList{"cExplorer.passedGrid", "cMapFiles.passedGrid", "cFoundFiles.passedGrid", "cDuplicates.passedGrid"}));
        GridView saved;
        saved.LoadGrid(file);
        ASSERT_EQ(saved.Rows(), k.rows + 1);
        ASSERT_EQ(saved.Cols(), 4);
        EXPECT_EQ(saved.TextMatrix(0, 0), QStringLiteral("#"));
        EXPECT_EQ(saved.TextMatrix(0, 1), QStringLiteral("File Name"));
        EXPECT_EQ(saved.TextMatrix(1, 0), QStringLiteral("1"));
        EXPECT_EQ(saved.TextMatrix(1, 1), QStringLiteral("f1.txt"));
        EXPECT_EQ(saved.TextMatrix(k.rows, 0), QString::fromLatin1(k.last));
        win->cFoundFiles.reset();
        win->cMapFiles.reset();
        win->cExplorer.reset();
        win->cDuplicates.reset();
    }
    dir.file("searched/one.txt", "1");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    win->Grid.load(99)->Cols(1);
    win->passGrid();
    EXPECT_EQ(log, (QStringList{"frmGeneric#1.Tag:Special Grid of Exported Files", "frmGeneric#1.receiveGrid", "frmGeneric#1.Show"}));
    EXPECT_TRUE(pane->window(cResultPane::Window::SpecialGrid));
    win->killSpecialGrid();
    EXPECT_FALSE(pane->window(cResultPane::Window::SpecialGrid));
}

namespace ResultPaneToolsTestParts {
// A tool window that writes what it is told, and the status line as it is shown, into a log.
class ToolWindowRecorder : public PaneTool {
public:
    ToolWindowRecorder(const QString& cls, QStringList* log) : PaneTool(cls), m_log(log) {}
    void clearClass() override {}
    void Tag(const QString& kind) override { m_log->append(QStringLiteral("Tag:") + kind); }
    void DesignForm(const QString& kind) override { m_log->append(QStringLiteral("DesignForm:") + kind); }
    void Move(int left, int top, int width, int height) override {
        m_log->append(QStringLiteral("Move:%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height));
    }
    void Show(bool modal, QWidget*) override {
        m_log->append(QStringLiteral("Show:") + (modal ? QStringLiteral("modal") : QStringLiteral("modeless")) + QLatin1Char(':') +
                      FormHost::main()->QlblProgramStatus->text().trimmed());
    }

private:
    QStringList* m_log;
};
}

// "Rename Multiple Files" and "Move, Copy, or Archive Selected File(s)" hand the selected files
// to the main window's list and open their window as each command's table says: its kind and
// design, at 1000, 1500 across the screen less 2000 twips, 9000 or 7000 high, modal, the preparing
// text on the status line while it is open and cleared afterwards.
TEST_F(ResultPaneToolsTest, BulkRenameAndMoveCopyOpenTheirWindowsOnTheSelection) {
    dir.file("searched/a.txt", "a");
    dir.file("searched/b.txt", "bb");
    dir.file("searched/c.txt", "ccc");
    QStringList calls;
    std::list<FunctionFactory::Scoped> tools;
    for (const char* cls : {"frmRename", "frmMoveCopy"}) {
        const QString name = QString::fromLatin1(cls);
        tools.emplace_back(name, [name, &calls] { return std::make_shared<ToolWindowRecorder>(name, &calls); });
    }
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    GridInput::click(*grid, 1);
    GridInput::click(*grid, 3, 1, Qt::ControlModifier);
    ASSERT_EQ(grid->SelectedRows(), 2);
    const int screenWidth = pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
    struct Case {
        const char* caption;
        QStringList expected;
    };
    const Case cases[] = {
        {"Rename Multiple Files",
         {"Tag:Bulk Rename", "DesignForm:", QStringLiteral("Move:1000,1500,%1,9000").arg(screenWidth - 2000),
          "Show:modal:Preparing Bulk Renaming Tool"}},
        {"Move, Copy, or Archive Selected File(s)",
         {"Tag:MoveCopy", "DesignForm:MoveCopy", QStringLiteral("Move:1000,1500,%1,7000").arg(screenWidth - 2000),
          "Show:modal:Preparing Move, Copy, Archive Tool"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        calls.clear();
        pane->MenuClick(QString::fromLatin1(k.caption));
        EXPECT_EQ(calls, k.expected);
        EXPECT_TRUE(win->QlblProgramStatus->text().trimmed().isEmpty());
        const SelectedFilesList& list = win->selectedFiles();
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.record(0).fullName(), dir.path("searched/").toUtf8() + grid->TextMatrix(1, 1).toUtf8());
        EXPECT_EQ(list.record(1).fullName(), dir.path("searched/").toUtf8() + grid->TextMatrix(3, 1).toUtf8());
    }
}

// "Show Search Criteria" shows the last search's summary in a window of its own each time, both
// from the one text viewer.
TEST_F(ResultPaneToolsTest, SearchCriteriaTwiceOpensTwoWindowsFromOneViewer) {
    dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    const QByteArray summary = [] {
        QFile f(AppState::sub(QStringLiteral("Searches/LastSearch.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(summary.isEmpty());
    pane->MenuClick(QStringLiteral("Show Search Criteria"));
    PaneTool* viewer = pane->owned(cResultPane::Owned::Text);
    ASSERT_TRUE(viewer);
    pane->MenuClick(QStringLiteral("Show Search Criteria"));
    EXPECT_EQ(pane->owned(cResultPane::Owned::Text), viewer);
    QList<frmGeneric*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<frmGeneric*>(w); g && g->isVisible() && g->Tag() == QLatin1String("Current Search Criteria")) shown << g;
    ASSERT_EQ(shown.size(), 2);
    for (frmGeneric* g : shown) EXPECT_EQ(g->RTF(0)->toPlainText().toUtf8(), QString::fromUtf8(summary).remove(QLatin1Char('\r')).toUtf8());
}

// The left bar of the text windows: the criteria window opens its operations, "Print Text" and
// "Set Display Font", and has no Navigation menu; the text window opens its navigation.
TEST_F(ResultPaneToolsTest, TextWindowsOpenTheirLeftBarPanels) {
    dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    auto shownButtons = [](frmGeneric& w) {
        QStringList shown;
        for (int i : w.QBarButton.indices())
            if (w.QBarButton(i)->isVisibleTo(&w)) shown << w.QBarButton(i)->Caption();
        return shown;
    };
    auto windowOf = [](const char* tag) -> frmGeneric* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = dynamic_cast<frmGeneric*>(w); g && g->isVisible() && g->Tag() == QLatin1String(tag)) return g;
        return nullptr;
    };
    ASSERT_TRUE(trigger(*win, QStringLiteral("Show Search Criteria")));
    QApplication::processEvents();
    QPointer<frmGeneric> criteria = windowOf("Current Search Criteria");
    ASSERT_TRUE(criteria);
    EXPECT_EQ(shownButtons(*criteria), (QStringList{"Print Text", "Set Display Font"}));
    EXPECT_FALSE(criteria->QGenericMenu[3]->menuAction()->isVisible());
    criteria->Unload();
    QApplication::processEvents();
    ASSERT_TRUE(trigger(*win, QStringLiteral("View Text")));
    QApplication::processEvents();
    QPointer<frmGeneric> text = windowOf("Text Display");
    ASSERT_TRUE(text);
    EXPECT_EQ(shownButtons(*text), (QStringList{"Select Previous Item", "Select Next Item"}));
    EXPECT_TRUE(text->QGenericMenu[3]->menuAction()->isVisible());
    text->Unload();
    QApplication::processEvents();
}

// "Play Audio" twice on a WAV file: the open "WAV Player" does not refuse the second, which the
// pane's viewer holds from then on; closing the first dialog releases the viewer, and with it the
// second dialog closes too.
TEST_F(ResultPaneToolsTest, ClosingTheFirstAudioDialogClosesTheSecond) {
    dir.file("searched/a.wav", "RIFF");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    auto players = [] {
        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("WAV Player")) shown << w;
        return shown;
    };
    ASSERT_TRUE(trigger(*win, QStringLiteral("Play Audio")));
    QApplication::processEvents();
    ASSERT_EQ(players().size(), 1);
    QPointer<QWidget> first = players().first();
    ASSERT_TRUE(trigger(*win, QStringLiteral("Play Audio")));
    QApplication::processEvents();
    const QList<QPointer<QWidget>> both = players();
    ASSERT_EQ(both.size(), 2);
    QPointer<QWidget> second = both.first() == first ? both.last() : both.first();
    EXPECT_TRUE(pane->owned(cResultPane::Owned::Audio));
    first->close();
    EXPECT_TRUE(waitFor([&] { return (first.isNull() || !first->isVisible()) && (second.isNull() || !second->isVisible()); }));
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Audio));
}

// "Play Media" again replaces the pane's video viewer: the old viewer's window closes and the
// new one plays, held by the pane through the old window's close; its own close drops the viewer.
TEST_F(ResultPaneToolsTest, PlayMediaAgainReplacesTheWindow) {
    dir.file("searched/clip.avi", "not much of a film");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    auto players = [] {
        QList<QPointer<frmMediaPlayer>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMediaPlayer*>(w); m && m->isVisible()) shown << m;
        return shown;
    };
    ASSERT_TRUE(trigger(*win, QStringLiteral("Play Media")));
    QApplication::processEvents();
    ASSERT_EQ(players().size(), 1);
    QPointer<frmMediaPlayer> first = players().first();
    ASSERT_TRUE(trigger(*win, QStringLiteral("Play Media")));
    EXPECT_TRUE(waitFor([&] { return first.isNull() || !first->isVisible(); }));
    ASSERT_EQ(players().size(), 1);
    QPointer<frmMediaPlayer> second = players().first();
    EXPECT_NE(second.data(), first.data());
    EXPECT_EQ(second->QMediaPlayer->fileName(), dir.path("searched/clip.avi"));
    EXPECT_TRUE(pane->owned(cResultPane::Owned::Video));
    second->close();
    EXPECT_TRUE(waitFor([&] { return second.isNull() || !second->isVisible(); }));
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Video));
}

// "Rename File" opens the tools dialog of that kind for the current row, modally, and its
// button reaches the main window's rename with the row's entry: the unchanged name exists, so
// the rename is refused with its message and the file stays.
TEST_F(ResultPaneToolsTest, RenameFileCaptionOpensTheRenameDialog) {
    const QString file = dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    TestEnv::answer(QStringLiteral("Rename File: ") + file, QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("A file by this name alreadys exists"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("Rename File"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(pane->grid()->TextMatrix(1, 1), QStringLiteral("a.txt"));
}

// In the archive layout a zip member is compared as its copy, extracted from the archive that
// holds it into the work area named after that archive, over an earlier copy; the files beside it
// are compared as they stand.
TEST_F(ResultPaneToolsTest, CompareExtractsZipMembersFromTheirArchive) {
    const QString archive = dir.path("searched/pack.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(archive, {{"in/x.txt", "zipped"}}));
    const QString plain = dir.file("searched/plain.txt", "plain");
    registerTools({{"cCompareForm", "killCompare"}});
    cZipWork zipWork;
    ScopedPublish<cZipWork> publishedZip(&zipWork);
    const QString copy = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/pack.zip/in/x.txt");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    {
        QFile earlier(copy);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier copy");
    }
    cFoundFiles* pane = search(2, [](const SelectOpsControls& c) {
        c.optZipSearch[1]->click();
        c.chkCompressed[0]->setChecked(true);
    });
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Compressed"));
    ASSERT_EQ(grid->Rows(), 4);
    grid->Select(1, 0, 3, grid->Cols() - 1);
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
    const QStringList compared = entriesOf(log, QStringLiteral("cCompareForm"));
    ASSERT_EQ(compared.size(), 1);
    QStringList names = compared[0].section(QLatin1Char(':'), 2).split(QLatin1Char('|'));
    ASSERT_EQ(names.size(), 4);
    EXPECT_TRUE(names.takeLast().isEmpty());
    QStringList want{copy, archive, plain};
    want.sort();
    names.sort();
    EXPECT_EQ(names, want);
    QFile extracted(copy);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), QByteArray("zipped"));
    extracted.close();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    win->killCompare();

    // The same through the real comparison window: the user clicks the first row, shift-clicks
    // the last and picks the command; every file is listed, the member with its copy's bytes.
    scoped.clear();
    win->activateWindow();
    GridInput::click(*grid, 1);
    GridInput::click(*grid, 3, 1, Qt::ShiftModifier);
    ASSERT_EQ(GridInput::selected(*grid), (QList<int>{1, 2, 3}));
    win->menuProcess(QStringLiteral("Compare Files bit by bit"));
    auto* tool = dynamic_cast<cCompareForm*>(pane->owned(cResultPane::Owned::Compare));
    ASSERT_TRUE(tool && tool->window());
    frmGeneric* shown = tool->window();
    EXPECT_TRUE(shown->isVisible());
    GridView* results = shown->Grid(0);
    ASSERT_EQ(results->Rows(), 4);
    QMap<QString, int> rowOf;
    for (int r = 1; r < results->Rows(); ++r) {
        rowOf[results->TextMatrix(r, 3)] = r;
        EXPECT_FALSE(results->TextMatrix(r, 1).isEmpty()) << r;
    }
    EXPECT_EQ(rowOf.keys(), (QStringList{"pack.zip", "plain.txt", "x.txt"}));
    const int member = rowOf.value(QStringLiteral("x.txt"));
    EXPECT_EQ(results->TextMatrix(member, 4), QFileInfo(copy).path() + QLatin1Char('/'));
    EXPECT_EQ(results->TextMatrix(member, 5), QStringLiteral("6"));
    EXPECT_TRUE(results->TextMatrix(member, 6).startsWith(QStringLiteral("0000:0000|zipped"))) << results->TextMatrix(member, 6).toStdString();
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pane->owned(cResultPane::Owned::Compare));
}
