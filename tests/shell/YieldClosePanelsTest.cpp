// Viewers, panels and search panes closed at each yield of their own work, run through the real
// main window: once the close is seen the work stops (nothing further is read or shown), and
// nothing is freed under it (the sanitizer build reports any use of freed memory).
#include "YieldCloseFixture.h"
#include "core/AppState.h"
#include "panes/cFoundFiles.h"
#include "platform/DpkgDatabase.h"
#include "platform/MountTable.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include "ui/controls/GridView.h"
#include "panes/cleanup/cWastedSpace.h"
#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace YieldClosePanelsParts {

// Whether a file is opened from a moment on (the kernel's notice of each open).
class OpenWatch {
public:
    explicit OpenWatch(const QString& file) : m_file(QFile::encodeName(file)) {}
    ~OpenWatch() { stop(); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    void start() {
        stop();
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0) inotify_add_watch(m_fd, m_file.constData(), IN_OPEN | IN_ACCESS);
    }
    bool started() const { return m_fd >= 0; }
    // Whether the file was opened or read since start() or the last call.
    bool touched() const {
        if (m_fd < 0) return false;
        alignas(inotify_event) char buf[4096];
        bool any = false;
        while (read(m_fd, buf, sizeof buf) > 0) any = true;
        return any;
    }
    void stop() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }

private:
    QByteArray m_file;
    int m_fd = -1;
};

}  // namespace YieldClosePanelsParts
using namespace YieldClosePanelsParts;

class YieldClosePanels : public YieldClose {};

// The viewers of the File Tools on a found file big enough for their loading to yield.
struct PanelViewer {
    const char* file;
    const char* command;
};

class YieldClosePanelViewer : public YieldClosePanels, public ::testing::WithParamInterface<PanelViewer> {};

// Closed at each yield while it loads (its own window, then the main window): after the yield
// that saw the close the viewer reads nothing more of its file, shows no window and writes
// nothing.
TEST_P(YieldClosePanelViewer, StopsAtTheYieldThatSawTheClose) {
    // The zip viewer yields once a member while it lists them: a dozen are enough.
    viewerFiles(12);
    const QString file = QString::fromLatin1(GetParam().file);
    OpenWatch watch(dir.path("searched/" + file));
    Command c;
    c.prepare = [&] {
        fresh();
        runSearch(QStringLiteral("File Finder"));
        selectNamed(file);
        mark();
        watch.start();
        ASSERT_TRUE(watch.started());
    };
    c.run = [&] {
        if (!HasFailure()) win->menuProcess(QString::fromLatin1(GetParam().command));
    };
    // The windows shown when the close came: a main window's close leaves them to the user.
    QStringList shownAtClose;
    std::string diskAtClose, workspaceAtClose;
    c.stopped = [&] {
        EXPECT_FALSE(watch.touched()) << "read after the close";
        EXPECT_EQ(written(diskAtClose, diskState(dir.path())), "") << "written after the close";
        // The main window's return home writes its trace to the log, nothing else.
        for (const QString& line : QString::fromStdString(written(workspaceAtClose, diskState(AppState::workspaceFolder))).split(QLatin1Char('\n')))
            EXPECT_TRUE(line.isEmpty() || line.startsWith(AppState::workspaceFolder + QStringLiteral("/Logs/")))
                << "written after the close: " << line.toStdString();
        QStringList later = newWindows();
        for (const QString& w : shownAtClose) later.removeOne(w);
        EXPECT_EQ(later.join(QLatin1Char('|')).toStdString(), "") << "shown after the close";
    };
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own window" : "main window");
        c.closeOwn = [&, own] {
            // What was read and shown up to the close is the command's; from here on nothing is.
            watch.touched();
            shownAtClose = own ? QStringList() : newWindows();
            diskAtClose = diskState(dir.path());
            workspaceAtClose = diskState(AppState::workspaceFolder);
            if (own) closeOwn();
            else win->Unload(frmMain::vbFormControlMenu);
        };
        const int yields = everyYield(c, Closed::OwnWindow);
        EXPECT_GE(yields, 1);
        RecordProperty(own ? "OwnWindowYields" : "MainWindowYields", yields);
    }
}

INSTANTIATE_TEST_SUITE_P(Viewers, YieldClosePanelViewer,
                         ::testing::Values(PanelViewer{"long.txt", "View Text"}, PanelViewer{"picture.png", "View Image"},
                                           PanelViewer{"long.txt", "View Hex Dump"},
                                           PanelViewer{"outline.xml", "View XML File as Outline"},
                                           PanelViewer{"settings.ini", "View INI File as Outline"},
                                           PanelViewer{"archive.zip", "Show Zipped File Contents"}),
                         [](const ::testing::TestParamInfo<PanelViewer>& info) { return "v" + std::to_string(info.index); });

// A search paused by its "Pause Activity" button waits for "Resume Activity", yielding; a close
// of the main window at any yield of that wait ends it, and the search then stops.
TEST_F(YieldClosePanels, PausedSearchEndsWhenTheMainWindowCloses) {
    tree(6, 10);
    // Keeps the wait's sleep short whatever else is pending.
    QTimer tick;
    tick.start(5);
    const auto button = [&](const char* caption) -> QPushButton* {
        for (QPushButton* b : win->findChildren<QPushButton*>())
            if (b->text() == QLatin1String(caption) && b->isVisible()) return b;
        return nullptr;
    };
    for (int k = 1; k <= 4 && !HasFailure(); ++k) {
        SCOPED_TRACE("closed at yield " + std::to_string(k) + " of the pause");
        fresh();
        int inPause = 0;
        bool paused = false;
        bool closed = false;
        setDoEventsHook([&] {
            if (!paused) {
                if (QPushButton* pause = button("Pause Activity")) {
                    paused = true;
                    pause->click();
                }
                return;
            }
            ++inPause;
            if (inPause == k) {
                closed = true;
                closedYet = true;
                win->Unload(frmMain::vbFormControlMenu);
            } else if (inPause >= k + 200) {
                // The wait would go on for good: the test resumes it.
                if (inPause == k + 200) ADD_FAILURE() << "still paused after the main window's close";
                for (QPushButton* b : win->findChildren<QPushButton*>())
                    if (b->text() == QLatin1String("Resume Activity")) b->click();
            }
        });
        runSearch(QStringLiteral("File Finder"));
        setDoEventsHook({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(paused && closed);
        EXPECT_LT(inPause, k + 200);
        EXPECT_FALSE(win->cFoundFiles) << "the search went on to its results";
    }
}

// The panels' own commands closed at each yield: by the panel's own close button and by the
// main window. A closed panel's command does nothing further (its question answered Yes or not).
struct PanelCommand {
    const char* caption;
    int command;
    int closeButton;
    // The box the command waits on, answered as the user would.
    const char* box;
    const char* reply;
    // What the command starts once it is answered, with no close: shows the run reached its work.
    const char* starts = nullptr;
};

class YieldClosePanelCommand : public YieldClosePanels, public ::testing::WithParamInterface<PanelCommand> {
protected:
    void SetUp() override {
        YieldClosePanels::SetUp();
        // The package database of Remove Applications: one application the system can do without.
        system.file("var/lib/dpkg/status", "Package: zed-editor\nStatus: install ok installed\nVersion: 1.2\n\n");
        system.file("var/lib/dpkg/info/zed-editor.list", "/usr/share/applications\n/usr/share/applications/zed.desktop\n");
        system.file("usr/share/applications/zed.desktop", "[Desktop Entry]\nType=Application\nName=Zed Editor\nExec=zed\n");
        // The wasted-space tool's one drive is the test's folder, never the machine's own.
        const QByteArray drive = QFile::encodeName(dir.folder("drive"));
        MountTable::setSource([drive] { return QByteArray("36 1 8:1 / ") + drive + " rw,relatime shared:1 - ext4 /dev/sda1 rw\n"; });
    }
    void TearDown() override {
        MountTable::setSource(nullptr);
        YieldClosePanels::TearDown();
    }
    TestDir system;
    DpkgDatabase packages{system.path()};
    ScopedPublish<DpkgDatabase> packagesPublished{&packages};
};

TEST_P(YieldClosePanelCommand, ClosedAtEachYield) {
    const PanelCommand pc = GetParam();
    boxes.replies[QString::fromLatin1(pc.box)] = QString::fromLatin1(pc.reply);
    for (int i = 0; i < 30; ++i) dir.file(QStringLiteral("drive/d%1/f%2.tmp").arg(i % 3).arg(i), "x", QDateTime(QDate(2008, 7, 1), QTime(12, 0)));
    Command c;
    c.prepare = [&] {
        fresh();
        common.RegDB_SetValue(QStringLiteral("DeletedStuff"), QStringLiteral("3,300"));
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(pc.caption));
        if (auto* wasted = dynamic_cast<cWastedSpace*>(win->cWastedSpace.get())) wasted->box(cWastedSpace::TmpBox)->setChecked(true);
        boxes.texts.clear();
    };
    c.run = [&] {
        if (!HasFailure()) win->CommandCtl_Click(pc.command);
    };
    c.closeOwn = [&] { win->CommandCtl_Click(pc.closeButton); };
    qsizetype startedAtClose = 0;
    c.atClose = [&] { startedAtClose = TestEnv::processes().calls.size(); };
    c.stopped = [&] {
        // Nothing is started once the panel or the main window is closing (the removal command
        // above all).
        EXPECT_EQ(TestEnv::processes().calls.size(), startedAtClose) << "started after the close";
        // A close while the question was open resets nothing; after the close no box shows.
        const bool atQuestion = boxesAtClose > 0 && boxes.texts[boxesAtClose - 1].contains(QString::fromLatin1(pc.box));
        if (atQuestion) EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("DeletedStuff"), QString()), QStringLiteral("3,300"));
        for (qsizetype i = boxesAtClose; i < boxes.texts.size(); ++i)
            ADD_FAILURE() << "a box after the close: " << boxes.texts[i].toStdString();
    };
    const qsizetype startedBefore = TestEnv::processes().calls.size();
    both(c, 1);
    if (!pc.starts) return;
    // The last run of each pass (own window, main window), which no close reached, started the
    // command once (never unasked: it was answered Yes).
    const QList<QStringList>& calls = TestEnv::processes().calls;
    ASSERT_EQ(calls.size(), startedBefore + 2);
    for (qsizetype i = startedBefore; i < calls.size(); ++i)
        EXPECT_NE(calls[i].join(QLatin1Char(' ')).toStdString().find(pc.starts), std::string::npos) << calls[i].join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Panels, YieldClosePanelCommand,
    ::testing::Values(PanelCommand{"Application Statistics", 2, 3, "Are you sure you want to reset your statistics?", "Yes"},
                      PanelCommand{"Set Program Options", 11, 3, "All settings will be set back", "Yes"},
                      PanelCommand{"Cleanup Common Wasted Space", 1, 2, "Wasted Space Cleanup", "OK"},
                      PanelCommand{"Remove Applications", 2, 4, "Are you sure you want to remove", "Yes", "apt-get remove zed-editor"}),
    [](const ::testing::TestParamInfo<PanelCommand>& info) { return "p" + std::to_string(info.index); });

// Each kind of search with its own result pane closed by its Close Results at each yield once
// the pane has it (the main window's close is in the search rows of the yield-close test): after
// the close no result is shown.
struct PaneSearch {
    const char* caption;
    // Text looked for in the files' contents, for the content search.
    const char* text = nullptr;
    // Yields that come while the pane has its Close Results (the empty-folders pane is built
    // whole without one).
    int atLeast = 1;
};

class YieldClosePaneSearch : public YieldClosePanels, public ::testing::WithParamInterface<PaneSearch> {};

TEST_P(YieldClosePaneSearch, ClosedAtEachYield) {
    const PaneSearch ps = GetParam();
    tree(3, 3, "same bytes");
    dir.folder("searched/empty/inner");
    // A file of other text: the content search leaves it out, as it reads what each file holds.
    dir.file("searched/other.txt", "something else");
    OpenWatch read(dir.path("searched/other.txt"));
    Command c;
    c.prepare = [&] { fresh(); };
    c.run = [&] {
        if (HasFailure()) return;
        runSearch(QString::fromLatin1(ps.caption), [&](const SelectOpsControls& k) {
            if (ps.text) k.txtSearchText[0]->setText(QString::fromLatin1(ps.text));
        });
    };
    // Whether the pane had its Close Results when the yield came.
    bool closed = false;
    int closes = 0;
    c.closeOwn = [&] {
        closed = false;
        for (QPushButton* b : win->findChildren<QPushButton*>())
            if (b->text().trimmed() == QLatin1String("Close Results") && b->isEnabled()) {
                closed = true;
                ++closes;
                return b->click();
            }
    };
    c.stopped = [&] {
        const bool shown = closed && win->Grid.exists(1) && win->Grid(1)->isVisible();
        EXPECT_FALSE(shown) << "a result shown after the close";
    };
    RecordProperty("Yields", everyYield(c, Closed::OwnWindow));
    EXPECT_GE(closes, ps.atLeast) << "no yield came while the pane was there";
    RecordProperty("PaneClosedAtYields", closes);
    if (!ps.text) return;
    // The last run, which no close reached, searched the files' contents: it read the file of
    // other text and found only the files that hold the text.
    read.start();
    ASSERT_TRUE(read.started());
    c.prepare();
    c.run();
    EXPECT_TRUE(read.touched()) << "the search did not read the files";
    auto* pane = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
    ASSERT_TRUE(pane);
    QStringList found;
    for (int r = 1; r < pane->grid()->Rows(); ++r) found << pane->grid()->TextMatrix(r, 1);
    found.sort();
    EXPECT_EQ(found.join(QLatin1Char(' ')).toStdString(), "f0.txt f0.txt f0.txt f1.txt f1.txt f1.txt f2.txt f2.txt f2.txt");
}

INSTANTIATE_TEST_SUITE_P(Searches, YieldClosePaneSearch,
                         ::testing::Values(PaneSearch{"File Finder"}, PaneSearch{"File Finder", "bytes"},
                                           PaneSearch{"Find Duplicate Files"}, PaneSearch{"Find Files by Type"},
                                           PaneSearch{"Display Folder Structure with Storage Totals"},
                                           PaneSearch{"Find Empty Folders", nullptr, 0}),
                         [](const ::testing::TestParamInfo<PaneSearch>& info) { return "s" + std::to_string(info.index); });
