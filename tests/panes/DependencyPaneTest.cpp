// The dependency list pane in the real main window: the dependency grid and users lists of a
// fixture tree of small ELF files, the workspace's list file, the events and File menu, and the
// libraries of a real program checked against ldd.
#include "ResultPaneToolsFixture.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/EntryText.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "ui/FormsDirectory.h"
#include "files/cZappedFiles.h"
#include "panes/dependency/cDependencyDisplay.h"
#include "platform/LibraryPath.h"
#include "search/cFindFiles.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QScrollBar>
#include <QMenuBar>
#include <QAction>
#include <QWindow>
#include "support/ElfBuilder.h"
#include "support/widgets/Trigger.h"
#include "support/widgets/GridInput.h"
#include "ui/generic/frmGeneric.h"
#include "support/ToolsDialogDriver.h"
#include "ui/Forms.h"
#include "ui/tools/frmTools.h"
#include "ui/cPrintFunctions.h"
#include "shell/ProcessObjects.h"
#include <QPrinter>
#include <functional>

namespace DependencyPaneParts {
QByteArray dependencyElf(const QList<QByteArray>& needed, const QByteArray& runpath = QByteArray()) {
    return ElfBuilder::sharedObject(needed, runpath);
}

QStringList dependencyColumn(const GridView& grid, int col) {
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r) out << grid.TextMatrix(r, col);
    return out;
}

int dependencyHeader(const GridView& grid, const QString& header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header) return c;
    return -1;
}

// The users list shown: "folder/name" of each row, top to bottom.
QStringList usersShown(const GridView& files) {
    QStringList out;
    const int name = dependencyHeader(files, QStringLiteral("File Name"));
    const int folder = dependencyHeader(files, QStringLiteral("Folder Path"));
    for (int r = 1; r < files.Rows(); ++r) out << QDir(files.TextMatrix(r, folder)).filePath(files.TextMatrix(r, name));
    return out;
}

// A text viewer that reports each time it follows a new row ("OLD").
class ObservingTextViewer : public RecordingTool {
public:
    ObservingTextViewer(int number, QStringList* log, std::function<void()> seen)
        : RecordingTool(QStringLiteral("cTextViewer"), number, QStringLiteral("killTextReader"), log), m_seen(std::move(seen)) {}
    bool showText(const QString& request) override {
        if (request == QLatin1String("OLD")) m_seen();
        return RecordingTool::showText(request);
    }

private:
    std::function<void()> m_seen;
};

QStringList datLines() {
    QFile f(cDependencyDisplay::dependencyFile());
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<none>")};
    QStringList out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) out << EntryText::unescapePath(QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line));
    return out;
}
}
using namespace DependencyPaneParts;

class DependencyPaneTest : public ResultPaneToolsTest {
protected:
    void TearDown() override {
        LibraryPath::setRoot(QByteArray());
        ResultPaneToolsTest::TearDown();
    }
    // An executable fixture file.
    QString program(const QString& rel, const QByteArray& bytes) {
        dir.file(rel, bytes);
        const QString path = dir.path(rel);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return QFileInfo(path).canonicalFilePath();
    }
    cDependencyDisplay* dependencies(const QString& folder = QString()) {
        if (!searchFromPanel(QStringLiteral("Create a Dependency List"), folder)) return nullptr;
        return dynamic_cast<cDependencyDisplay*>(win->cDependencyDisplay.get());
    }
    void selectDependency(cDependencyDisplay* pane, int row) {
        GridView* deps = pane->dependencyGrid();
        deps->Select(row, 0, row, deps->Cols() - 1);
        deps->Row(row);
        QApplication::processEvents();
        pane->Grid_AfterSelChange(2);
    }
    // Two programs and a library beside them: app1 names libdepa twice and libdepb once, app2
    // names libdepa and a library that is nowhere.
    void smallTree() {
        libA = program(QStringLiteral("searched/lib/libdepa.so"), dependencyElf({}));
        libB = program(QStringLiteral("searched/lib/libdepb.so"), dependencyElf({"libdepa.so"}, "$ORIGIN"));
        app1 = program(QStringLiteral("searched/app1"), dependencyElf({"libdepa.so", "libdepb.so", "libdepa.so"}, "$ORIGIN/lib"));
        app2 = program(QStringLiteral("searched/app2"), dependencyElf({"libdepa.so", "libmissing.so.9"}, "$ORIGIN/lib"));
        dir.file("searched/notes.txt", "text");
    }
    QString libA, libB, app1, app2;
};

// Rows in the order the search met each library, each program counted once per library, the
// hidden users texts, the users lists sorted by name (descending, kept across dependencies), the
// counter, and the list file: N lines in "#" order, replaced by the next search.
TEST_F(DependencyPaneTest, RowsUsersAndListFile) {
    smallTree();
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* deps = pane->dependencyGrid();
    GridView* files = pane->grid();
    ASSERT_TRUE(deps && files);
    EXPECT_EQ(deps, win->Grid.at(2));
    EXPECT_EQ(files, win->Grid.at(1));
    EXPECT_EQ((QStringList{deps->TextMatrix(0, 0), deps->TextMatrix(0, 1), deps->TextMatrix(0, 2)}),
              (QStringList{"#", "Dependent", "Usage Count"}));
    EXPECT_TRUE(deps->ColHidden(3));
    int titles = 0;
    for (const AutoLabel* l : win->findChildren<AutoLabel*>())
        if (l->isVisible() && l->Caption() == QLatin1String("Files Found to be Dependencies")) ++titles;
    EXPECT_EQ(titles, 1);
    ASSERT_EQ(deps->Rows(), 3);
    EXPECT_EQ(dependencyColumn(*deps, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(dependencyColumn(*deps, 1), (QStringList{libA, libB}));
    EXPECT_EQ(pane->records().size(), 3u);
    EXPECT_TRUE(pane->records().back().path.isEmpty());
    // libdepa: app1 (named twice), app2 and libdepb; libdepb: app1.
    EXPECT_EQ(dependencyColumn(*deps, 2), (QStringList{"3", "1"}));
    EXPECT_EQ(pane->dependencyCountLabel()->Caption(), QStringLiteral("2 Dependencies"));
    EXPECT_EQ(datLines(), (QStringList{libA, libB}));
    {
        QFile dat(cDependencyDisplay::dependencyFile());
        ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
        EXPECT_EQ(dat.readAll(), QFile::encodeName(libA) + "\r\n" + QFile::encodeName(libB) + "\r\n");
    }

    EXPECT_EQ(usersShown(*files), (QStringList{libB, app2, app1}));
    // The users list never has the "Compressed" column.
    QStringList headers;
    for (int c = 0; c < files->Cols(); ++c) headers << files->TextMatrix(0, c);
    EXPECT_EQ(headers.join(QLatin1Char('|')),
              QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes"));
    // The menu bar offers only the pane's four top menus.
    QStringList menus;
    for (QAction* top : win->menuBar()->actions())
        if (top->isVisible()) menus << top->text();
    EXPECT_EQ(menus, (QStringList{"&Program Functions", "&File Tools", "&List Functions", "&Help"}));
    selectDependency(pane, 2);
    EXPECT_EQ(usersShown(*files), (QStringList{app1}));
    EXPECT_EQ(pane->engine()->lastSortCol(), QStringLiteral("File Name"));
    EXPECT_EQ(files->Rows(), 2);

    // The dependency grid sorted: the rows keep their numbers and their users.
    int order = 1;
    selectDependency(pane, 2);
    pane->Grid_Sort(2, QStringLiteral("Usage Count"), order);
    deps->Sort(2, order);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Sorting Complete on Usage Count"));
    EXPECT_EQ(deps->Row(), 1);
    selectDependency(pane, 1);
    EXPECT_EQ(deps->TextMatrix(1, 1), libB);
    EXPECT_EQ(deps->TextMatrix(1, 0), QStringLiteral("2"));
    EXPECT_EQ(usersShown(*files), (QStringList{app1}));
    selectDependency(pane, 2);
    EXPECT_EQ(usersShown(*files), (QStringList{libB, app2, app1}));

    // A second search with one library replaces the list file. Close Results, pressed as a user
    // does, goes home first.
    ASSERT_TRUE(press(*win, QStringLiteral("        Close Results")));
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cDependencyDisplay);
    QFile::remove(libB);
    QFile::remove(app1);
    pane = dependencies();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->dependencyCountLabel()->Caption(), QStringLiteral("1 Dependencies"));
    EXPECT_EQ(datLines(), (QStringList{libA}));
}

// A stop that arrives once the results are shown (the main window closing) only sets the flag:
// the display stays, and the home screen is not called.
TEST_F(DependencyPaneTest, AStopAfterTheDisplayKeepsTheResults) {
    smallTree();
    bool stopped = false;
    setDoEventsHook([&] {
        auto* shown = dynamic_cast<cDependencyDisplay*>(win->cDependencyDisplay.get());
        if (!stopped && shown && shown->dependencyGrid() && shown->dependencyGrid()->Rows() > 1) {
            shown->abortSearch();
            stopped = true;
        }
    });
    cDependencyDisplay* pane = dependencies();
    setDoEventsHook({});
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->results());
    EXPECT_TRUE(pane->results()->StopNow());
    EXPECT_FALSE(win->QSpecialTimer->isActive());
    EXPECT_EQ(pane->dependencyGrid()->Rows(), 3);
}

// While the programs are read the progress bar fills: at the 50th of 61 files it stands at 50 of 60.
TEST_F(DependencyPaneTest, TheBarFillsAsTheProgramsAreRead) {
    libA = program(QStringLiteral("searched/lib/libdepa.so"), dependencyElf({}));
    for (int i = 0; i < 60; ++i)
        program(QStringLiteral("searched/app%1").arg(i, 2, 10, QLatin1Char('0')), dependencyElf({"libdepa.so"}, "$ORIGIN/lib"));
    const DoEventsSliceOverride everyYield(0);
    QList<int> shown;
    setDoEventsHook([&] {
        for (const QProgressBar* bar : win->findChildren<QProgressBar*>())
            if (bar->isVisible() && bar->maximum() == 60 && (shown.isEmpty() || shown.last() != bar->value())) shown << bar->value();
    });
    cDependencyDisplay* pane = dependencies();
    setDoEventsHook({});
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->dependencyGrid()->Rows(), 2);
    ASSERT_FALSE(shown.isEmpty());
    QString seen;
    for (int v : shown) seen += QString::number(v) + QLatin1Char(' ');
    EXPECT_EQ(shown.last(), 50) << seen.toStdString();
}

// A search that finds nothing shows the engine's message and nothing else; a list file that cannot
// be replaced shows the error box and the previous list stays whole.
TEST_F(DependencyPaneTest, NothingFoundAndFailingWriteKeepOldList) {
    QFile old(cDependencyDisplay::dependencyFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("/old/lib.so\r\n");
    old.close();
    TestEnv::answer(QStringLiteral("No files were found using the search parameters supplied."), QStringLiteral("OK"));
    cDependencyDisplay* empty = dependencies();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->dependencyGrid(), nullptr);
    EXPECT_EQ(datLines(), (QStringList{"/old/lib.so"}));
    // The home timer releases the pane that showed nothing.
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cDependencyDisplay);

    // The list file's folder entry is taken by a folder: the write fails.
    ASSERT_TRUE(QFile::remove(cDependencyDisplay::dependencyFile()));
    ASSERT_TRUE(QDir().mkpath(cDependencyDisplay::dependencyFile()));
    smallTree();
    TestEnv::answer(QStringLiteral("Dependency.dat"), QStringLiteral("Ignore"));
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    EXPECT_TRUE(QFileInfo(cDependencyDisplay::dependencyFile()).isDir());
    EXPECT_EQ(pane->dependencyGrid()->Rows(), 3);
    QDir(cDependencyDisplay::dependencyFile()).removeRecursively();
}

// Each found program's users lists equal the libraries ldd resolves for its NEEDED names, each
// listed, and written to the list file, under the path ldd prints (the name imported, not the
// file its link leads to); a library ldd does not find is absent.
TEST_F(DependencyPaneTest, LibrariesOfARealProgramMatchLdd) {
    if (QStandardPaths::findExecutable(QStringLiteral("ldd")).isEmpty()) GTEST_SKIP() << "no ldd";
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/ls"), dir.path("searched/ls")));
    program(QStringLiteral("searched/app1"), dependencyElf({"libc.so.6", "libnowhere.so.3"}));
    const QString ls = QFileInfo(dir.path("searched/ls")).canonicalFilePath();
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* deps = pane->dependencyGrid();
    // The libraries whose users lists name ls.
    QStringList listed;
    for (int r = 1; r < deps->Rows(); ++r) {
        selectDependency(pane, r);
        if (usersShown(*pane->grid()).contains(ls)) listed << deps->TextMatrix(r, 1);
    }
    QProcess ldd;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    ldd.setProcessEnvironment(env);
    ldd.start(QStringLiteral("ldd"), {ls});
    ASSERT_TRUE(ldd.waitForFinished(-1));
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), ls});
    ASSERT_TRUE(readelf.waitForFinished(-1));
    QStringList needed;
    const QRegularExpression neededLine(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (const QString& line : QString::fromUtf8(readelf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = neededLine.match(line);
        if (m.hasMatch()) needed << m.captured(1);
    }
    ASSERT_FALSE(needed.isEmpty());
    QStringList expected;
    const QRegularExpression resolved(QStringLiteral(R"(^\s*(\S+) => (/\S+))"));
    for (const QString& line : QString::fromUtf8(ldd.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = resolved.match(line);
        if (m.hasMatch() && needed.contains(m.captured(1))) expected << m.captured(2);
    }
    ASSERT_FALSE(expected.isEmpty());
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    // The list file names them the same way.
    const QStringList written = datLines();
    for (const QString& e : expected) EXPECT_TRUE(written.contains(e)) << e.toStdString();
    for (int r = 1; r < deps->Rows(); ++r) EXPECT_FALSE(deps->TextMatrix(r, 1).contains(QStringLiteral("libnowhere")));
}

// Keys, presses and double clicks on the dependency grid never reach the file commands; the File
// menu answers its own captions exactly; other button indexes are not programmed.
TEST_F(DependencyPaneTest, EventsAndMenuCaptions) {
    smallTree();
    registerTools({{"frmFileInfo", "KillFileInfo"}, {"cFileInfoForm", "KillFileInfo"}});
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    DialogService::instance().clearHistory();
    log.clear();

    pane->Grid_KeyDown(2, 46);
    pane->Grid_DblClick(2);
    pane->Grid_MouseDown(2, 2, 10, 10);
    EXPECT_EQ(pending.zapCount(), 0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    // The note box of the users list: hidden until a "[...]" cell is pressed, under its caption.
    ASSERT_TRUE(win->LabelCtl.at(6) && win->pic.at(2));
    EXPECT_EQ(win->LabelCtl.at(6)->text(), QStringLiteral("All Type Definitions"));
    EXPECT_EQ(win->LabelCtl.at(6)->parentWidget(), win->pic.at(2));
    EXPECT_FALSE(win->pic.at(2)->isVisible());

    // A held arrow rebuilds the users list once, on its release; Home rebuilds without holding.
    const int before = pane->rebuildCount();
    pane->Grid_KeyDown(2, 40);
    selectDependency(pane, 2);
    selectDependency(pane, 1);
    EXPECT_EQ(pane->rebuildCount(), before);
    pane->Grid_KeyUp(2, 40);
    EXPECT_EQ(pane->rebuildCount(), before + 1);
    pane->Grid_KeyDown(2, 36);
    pane->Grid_KeyUp(2, 36);
    EXPECT_EQ(pane->rebuildCount(), before + 2);

    // Previous and Next stop at the edges.
    ASSERT_EQ(files->Rows(), 4);
    pane->MenuClick(QStringLiteral("Select Previous Item"));
    EXPECT_EQ(files->Row(), 1);
    pane->MenuClick(QStringLiteral("Select Next Item"));
    pane->MenuClick(QStringLiteral("Select Next Item"));
    pane->MenuClick(QStringLiteral("Select Next Item"));
    EXPECT_EQ(files->Row(), 3);

    struct Box {
        const char* caption;
        const char* box;
    };
    const Box boxes[] = {
        {"view text", "not programmed File Menu Click:view text"},
        {"Rename Multiple Files", "not programmed File Menu Click:Rename Multiple Files"},
        {"Show Pending Deletes", "There are no Pending Deletes in the List"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.caption);
        DialogService::instance().clearHistory();
        TestEnv::answer(QString::fromLatin1(b.box), QStringLiteral("OK"));
        pane->MenuClick(QString::fromLatin1(b.caption));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_EQ(DialogService::instance().history().size(), 1);
    }
    TestEnv::answer(QStringLiteral("Not ProgrammedcDependencyDisplayuseCommandControl: 2"), QStringLiteral("OK"));
    pane->useCommandControl(2);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(win->cDependencyDisplay.get(), pane);
    cZappedFiles::current(nullptr);
}

// A rename handed back reaches the whole result set: selecting the dependency again shows the new
// name. Close Results goes home and releases the pane.
TEST_F(DependencyPaneTest, RenameSurvivesReselectionAndClose) {
    smallTree();
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(usersShown(*files).value(2), app1);
    const qint32 entry = pane->engine()->usePointer(2);
    const QString renamed = QFileInfo(app1).absolutePath() + QStringLiteral("/zapp1");
    // Renamed on disk by the main window, which hands the new name to the pane: the row shows
    // the file's new name alone, folder and all else unchanged.
    const int name = dependencyHeader(*files, QStringLiteral("File Name"));
    const int folder = dependencyHeader(*files, QStringLiteral("Folder Path"));
    const QString folderShown = files->TextMatrix(3, folder);
    EXPECT_TRUE(win->renameFile(app1, renamed, entry, false));
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_EQ(files->TextMatrix(3, name), QStringLiteral("Renamed to: zapp1"));
    EXPECT_EQ(files->TextMatrix(3, folder), folderShown);
    selectDependency(pane, 2);
    EXPECT_EQ(files->TextMatrix(1, name), QStringLiteral("zapp1"));
    EXPECT_EQ(usersShown(*files), (QStringList{renamed}));
    selectDependency(pane, 1);
    EXPECT_EQ(usersShown(*files).value(0), renamed);
    closeResults();
    EXPECT_FALSE(win->cDependencyDisplay);
}

// Layout in twips: dependency grid 0, 500, 3900 wide and the area's height less 1000; the split
// drag stops 90 short of either edge and the next layout restores 3900.
TEST_F(DependencyPaneTest, LayoutAndSplitDrag) {
    smallTree();
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* deps = pane->dependencyGrid();
    GridView* files = pane->grid();
    PictureBox* area = win->QWinChild;
    const int w = pixelsToTwips(area->contentsRect().width());
    const int h = pixelsToTwips(area->contentsRect().height());
    const int split = 3900;
    EXPECT_EQ(leftTw(deps), 0);
    EXPECT_NEAR(topTw(deps), 500, 15);
    EXPECT_NEAR(widthTw(deps), split, 15);
    EXPECT_NEAR(heightTw(deps), h - 1000, 15);
    EXPECT_NEAR(leftTw(files), split + 90, 15);
    EXPECT_NEAR(widthTw(files), w - split - 90, 15);
    // The usage counts, right-aligned, stand in sight beside a long path.
    QApplication::processEvents();
    const int count = dependencyHeader(*deps, QStringLiteral("Usage Count"));
    EXPECT_LE(deps->columnViewportPosition(count) + deps->columnWidth(count), deps->viewport()->width());
    EXPECT_EQ(deps->horizontalScrollBar()->value(), 0);
    EXPECT_NEAR(topTw(pane->dependencyCountLabel()), topTw(deps) + heightTw(deps) + 100, 15);

    const int inner = pane->split().innerWidth();
    struct Drag {
        double x;      // from the bar's left
        int expected;  // the border afterwards; -1: where it was
    };
    for (const Drag& d : {Drag{50.0 - split, -1}, Drag{1000, split + 1000}, Drag{1.0e6, inner - 90}}) {
        SCOPED_TRACE(d.x);
        const int bar = leftTw(win->SplitBar.at(1));
        win->SplitBar_MouseDown(1, 1, 0, d.x, 0);
        win->SplitBar_MouseMove(1, 1, 0, d.x, 0);
        win->SplitBar_MouseUp(1, 1, 0, d.x, 0);
        const int want = d.expected < 0 ? bar : d.expected;
        EXPECT_NEAR(widthTw(deps), want, 15);
        EXPECT_NEAR(leftTw(files), want + 90, 15);
    }
    pane->widgetsSet();
    EXPECT_NEAR(widthTw(deps), split, 15);

}

// The grid chooser of "Export Selected Results": the left side named by its file types, the
// right side preset, "Continue" 300 below the right-hand choice. The export dialog, covering the
// file list whichever side was named, says where it exports from and opens at 3000, 3500,
// 7500 x 8000.
TEST_F(DependencyPaneTest, ChooserAndExportDialogStandWhereThePaneSays) {
    smallTree();
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    QStringList shown;
    int continueBelow = 0;
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            if (d.Tag() != QLatin1String("WhichGrid")) return;
            for (int i = 0; i <= d.Opt.UBound(); ++i) shown << d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("*") : QString());
            continueBelow = topTw(d.CommandCtl(0)) - topTw(d.Opt(1));
            d.Opt(0)->click();
            d.CommandCtl(0)->click();
        });
        pane->MenuClick(QStringLiteral("Export Selected Results"));
        EXPECT_EQ(driver.captions.value(0), QStringLiteral("Select Grid to Print"));
    }
    EXPECT_EQ(shown, (QStringList{"Left Side (File Types)", "Right Side (Found Files)*"}));
    EXPECT_NEAR(continueBelow, 300, 15);
    frmTools* dialog = pane->exportWindow();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->exportSelectionSet, QStringLiteral("Files"));
    EXPECT_EQ(dialog->exportFrom, QStringLiteral("Kavrix Files from Dependency Display"));
    EXPECT_EQ(dialog->exportSelection, QStringLiteral("Exporting: ALL"));
    EXPECT_NEAR(Forms::Left(dialog), 3000, 15);
    EXPECT_NEAR(Forms::Top(dialog), 3500, 15);
    EXPECT_NEAR(Forms::Width(dialog), 7500, 15);
    EXPECT_NEAR(Forms::Height(dialog), 8000, 15);
    dialog->close();
    QApplication::processEvents();
}

// "Print Grid" prints the grid the chooser names: closed without Continue, the first time the
// dependency grid; after an export that chose the right side, the file list, each named on the
// status line.
TEST_F(DependencyPaneTest, PrintGridTakesTheGridChosenLast) {
    smallTree();
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    auto& printing = ProcessObjects::instance().printFunctions;
    printing = std::make_unique<cPrintFunctions>();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.path("grid.pdf"));
    printing->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
    printing->deviceCheck([](const QString&) { return true; });

    TestEnv::answer(QStringLiteral("Select Grid to Print"), QStringLiteral("Close"));
    pane->MenuClick(QStringLiteral("Print Grid"));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Report Sent to: Test PDF"));

    {
        ToolsDialogDriver driver([&](frmTools& d) {
            if (d.Tag() == QLatin1String("WhichGrid")) d.CommandCtl(0)->click();
        });
        pane->MenuClick(QStringLiteral("Export Selected Results"));
    }
    if (frmTools* dialog = pane->exportWindow()) dialog->close();
    QApplication::processEvents();
    win->QlblProgramStatus->Caption(QString());
    TestEnv::answer(QStringLiteral("Select Grid to Print"), QStringLiteral("Close"));
    pane->MenuClick(QStringLiteral("Print Grid"));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Found Files Report Sent to: Test PDF"));
    printing.reset();
    cPrintFunctions::overridePrinters(std::nullopt);
}

// A viewer the pane keeps is let go when its window reports its closing through the main window
// by name; the next command makes a new one.
TEST_F(DependencyPaneTest, KeptViewersGoWhenTheirWindowsClose) {
    smallTree();
    // A hex dump that takes every file it is given.
    class TakingHexDump : public RecordingTool {
    public:
        TakingHexDump(int number, QStringList* log) : RecordingTool(QStringLiteral("cHexdump"), number, QStringLiteral("killHexDump"), log) {}
        bool fileName(const QString&, const QString&, const QString&, qint64) override { return true; }
    };
    scoped.emplace_back(QStringLiteral("cHexdump"), [this] { return std::make_shared<TakingHexDump>(++made[QStringLiteral("cHexdump")], &log); });
    registerTools({{"cAudioViewer", "killMP3"}, {"cTextViewer", "killTextReader"}, {"cImageViewer", "killImageViewer"}});
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    const struct {
        const char* caption;
        const char* closer;
        cResultPane::Owned owned;
    } viewers[] = {{"View Hex Dump", "killHexDump", cResultPane::Owned::Hex},
                   {"Play Audio", "killMP3", cResultPane::Owned::Audio},
                   {"View Text", "killTextReader", cResultPane::Owned::Text},
                   {"View Image", "killImageViewer", cResultPane::Owned::Image}};
    for (const auto& v : viewers) {
        SCOPED_TRACE(v.caption);
        pane->MenuClick(QString::fromLatin1(v.caption));
        PaneTool* first = pane->owned(v.owned);
        ASSERT_TRUE(first);
        win->handBackByName(QString::fromLatin1(v.closer));
        EXPECT_FALSE(pane->owned(v.owned));
    }
}

// While the open viewers follow a new row of the file list, neither grid takes a click; both
// are usable again afterwards.
TEST_F(DependencyPaneTest, BothGridsRestWhileTheViewersFollow) {
    smallTree();
    struct Seen {
        QPointer<GridView> deps, files;
        QList<std::pair<bool, bool>> enabled;  // (dependency grid, file list) at each refresh
    };
    // Shared with the viewer, which may outlive the test's own variables.
    const auto seen = std::make_shared<Seen>();
    scoped.emplace_back(QStringLiteral("cTextViewer"), [this, seen] {
        return std::make_shared<ObservingTextViewer>(++made[QStringLiteral("cTextViewer")], &log, [seen] {
            if (seen->deps && seen->files) seen->enabled << std::pair{seen->deps->isEnabled(), seen->files->isEnabled()};
        });
    });
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    seen->deps = pane->dependencyGrid();
    seen->files = pane->grid();
    GridView* files = pane->grid();
    GridView* deps = pane->dependencyGrid();
    ASSERT_GE(files->Rows(), 3);
    GridInput::click(*files, 1);
    pane->MenuClick(QStringLiteral("View Text"));
    ASSERT_TRUE(pane->owned(cResultPane::Owned::Text));
    seen->enabled.clear();
    GridInput::click(*files, 2);
    QApplication::processEvents();
    ASSERT_FALSE(seen->enabled.isEmpty());
    EXPECT_EQ(seen->enabled.back(), std::pair(false, false));
    EXPECT_TRUE(deps->isEnabled());
    EXPECT_TRUE(files->isEnabled());
    closeResults();
}

// "View Files by Folder": with one row selected every user of the dependency, with two just
// those; a second view closes the first; closing the window releases its list.
TEST_F(DependencyPaneTest, FilesByFolderTakeEveryUserOrTheSelection) {
    smallTree();
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(usersShown(*files), (QStringList{libB, app2, app1}));
    auto folderViews = [] {
        QList<QPointer<frmGeneric>> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w);
                g && !g->closing() && g->isVisible() && g->Caption() == QLatin1String("Folder View of Selected Files"))
                out << g;
        return out;
    };
    auto listed = [&] {
        QStringList out;
        cFindFiles* list = pane->treeList();
        for (qint32 i = 0; list && i < list->filesFound(); ++i) {
            list->filePointer(i);
            out << list->completeFileName();
        }
        out.sort();
        return out;
    };
    QStringList all{libB, app2, app1};
    all.sort();
    GridInput::click(*files, 2);
    // The status line when the window takes its caption, before it builds its outline.
    struct ShownStatus : QObject {
        AutoLabel* status = nullptr;
        QString seen;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::WindowTitleChange && seen.isEmpty())
                if (auto* g = qobject_cast<frmGeneric*>(o); g && g->windowTitle() == QLatin1String("Folder View of Selected Files"))
                    seen = status->text().trimmed();
            return false;
        }
    } shownStatus;
    shownStatus.status = win->QlblProgramStatus;
    qApp->installEventFilter(&shownStatus);
    // The command comes from the main window's menu: the main window is the active one.
    QApplication::setActiveWindow(win.get());
    pane->MenuClick(QStringLiteral("View Files by Folder"));
    QApplication::processEvents();
    qApp->removeEventFilter(&shownStatus);
    EXPECT_EQ(shownStatus.seen, QStringLiteral("Preparing Tree View of Files"));
    const QList<QPointer<frmGeneric>> first = folderViews();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(listed(), all);
    // Owned by the main window: the window manager keeps it above it.
    EXPECT_EQ(first[0]->windowType(), Qt::Dialog);
    ASSERT_TRUE(first[0]->windowHandle());
    EXPECT_EQ(first[0]->windowHandle()->transientParent(), win->windowHandle());
    EXPECT_TRUE(win->QlblProgramStatus->text().trimmed().isEmpty());

    GridInput::click(*files, 1);
    GridInput::click(*files, 3, 1, Qt::ControlModifier);
    ASSERT_EQ(files->SelectedRows(), 2);
    // The command comes from the main window's menu: the main window is the active one.
    QApplication::setActiveWindow(win.get());
    pane->MenuClick(QStringLiteral("View Files by Folder"));
    QApplication::processEvents();
    EXPECT_TRUE(first[0].isNull() || first[0]->closing() || !first[0]->isVisible());
    const QList<QPointer<frmGeneric>> second = folderViews();
    ASSERT_EQ(second.size(), 1);
    QStringList two{libB, app1};
    two.sort();
    EXPECT_EQ(listed(), two);

    second[0]->Unload();
    QApplication::processEvents();
    EXPECT_FALSE(pane->treeList());
    EXPECT_EQ(usersShown(*files).size(), 3);
}

// The comparison of the selected users: one row compares nothing and says nothing; above 1000
// rows the warning comes, and every selected file is compared after it.
TEST_F(DependencyPaneTest, CompareWarnsAboveAThousandAndComparesThemAll) {
    program(QStringLiteral("searched/lib/libcmp.so"), dependencyElf({}));
    const QByteArray user = dependencyElf({"libcmp.so"}, "$ORIGIN/lib");
    for (int i = 1; i <= 1001; ++i) program(QStringLiteral("searched/p%1").arg(i, 4, 10, QLatin1Char('0')), user);
    registerTools({{"cCompareForm", "killCompare"}});
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 1002);
    GridInput::click(*files, 1);
    DialogService::instance().clearHistory();
    EXPECT_TRUE(trigger(*win, QStringLiteral("Compare Files bit by bit")));
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(made[QStringLiteral("cCompareForm")], 0);

    GridInput::click(*files, 1001, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 1001);
    TestEnv::answer(QStringLiteral("You have selected over 1000 files to be compared.  This exceeds the abilities provided by this "
                                   "program.  Please reduce the number of files you wish to compare."),
                    QStringLiteral("OK"));
    EXPECT_TRUE(trigger(*win, QStringLiteral("Compare Files bit by bit")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    ASSERT_EQ(made[QStringLiteral("cCompareForm")], 1);
    const QStringList passed = log.filter(QStringLiteral("cCompareForm#1.passFile:NEW:"));
    ASSERT_EQ(passed.size(), 1);
    QStringList names = passed[0].mid(QStringLiteral("cCompareForm#1.passFile:NEW:").size()).split(QLatin1Char('|'));
    ASSERT_EQ(names.size(), 1002);
    EXPECT_EQ(names.takeLast(), QString());
    QStringList shown = usersShown(*files).mid(0, 1001);
    names.sort();
    shown.sort();
    EXPECT_EQ(names, shown);
    closeResults();
}

// "View INI File as Outline" asked again closes the outline open before: one window, on the file
// of the second request.
TEST_F(DependencyPaneTest, AnOutlineAskedAgainReplacesTheOpenOne) {
    // Two users whose names the File Tools take for INI files.
    program(QStringLiteral("searched/lib/libini.so"), dependencyElf({}));
    for (const char* name : {"searched/a.ini", "searched/b.ini"}) program(QString::fromLatin1(name), dependencyElf({"libini.so"}, "$ORIGIN/lib"));
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 3);
    auto outlines = [] {
        QList<frmGeneric*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = dynamic_cast<frmGeneric*>(w); g && g->isVisible() && g->Tag() == QLatin1String("Outline View of INI File")) out << g;
        return out;
    };
    GridInput::click(*files, 1);
    EXPECT_TRUE(trigger(*win, QStringLiteral("View INI File as Outline")));
    QApplication::processEvents();
    ASSERT_EQ(outlines().size(), 1);
    const QPointer<frmGeneric> first = outlines().value(0);
    // The second request, from the main window's menu as the user chooses it.
    win->activateWindow();
    GridInput::click(*files, 2);
    EXPECT_TRUE(trigger(*win, QStringLiteral("View INI File as Outline")));
    QApplication::processEvents();
    const QList<frmGeneric*> open = outlines();
    ASSERT_EQ(open.size(), 1);
    EXPECT_NE(open[0], first.data());
    EXPECT_EQ(open[0]->QlblSelected->Caption().trimmed(), QFileInfo(usersShown(*files).value(1)).fileName());
    closeResults();
}

// Delete on three selected users: three entries on the pending-deletes list with the display's
// reason, the files still on disk, each row marked, the status line counting 3.
TEST_F(DependencyPaneTest, DeleteMarksTheSelectedUsersForTheDependencyDisplay) {
    smallTree();
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    FormsDirectory windowsDirectory;
    cFormUtil cautions{&windowsDirectory};
    cDependencyDisplay* pane = dependencies();
    ASSERT_TRUE(pane);
    ScopedPublish<cFormUtil> publishedCautions{&cautions};
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 4);
    const QStringList users = usersShown(*files);
    GridInput::click(*files, 1);
    GridInput::click(*files, 3, 1, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), files);
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    QFile list(cZappedFiles::listFile());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray expected;
    for (const QString& u : users) expected += u.toUtf8() + "\tManual Delete [ Dependency Display ]|\r\n";
    EXPECT_EQ(list.readAll(), expected);
    for (const QString& u : users) EXPECT_TRUE(QFileInfo::exists(u)) << u.toStdString();
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(files->TextMatrix(r, dependencyHeader(*files, QStringLiteral("File Name"))).startsWith(QStringLiteral("Deleted: ")));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("3 ") + StringTable::text(336).trimmed());
    closeResults();
    cZappedFiles::current(nullptr);
}
