#pragma once
// The harness of the yield-close tests: a command run through the real main window with a window
// closed at its 1st, 2nd, ... yield, boxes answered after a pass of the message loop.
#include "RealExportFixture.h"
#include "panes/ResultPaneToolsFixture.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/cFile.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "files/BackupSet.h"
#include "files/cZappedFiles.h"
#include "panes/sync/cSynchronize.h"
#include "platform/AtomicFile.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "shell/ProcessObjects.h"
#include "support/ProcessContextOverride.h"
#include "support/widgets/Trigger.h"
#include "support/WaitFor.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "panes/attributes/cAttributes.h"
#include "ui/windows/cCompareForm.h"
#include "ui/windows/frmBackup.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/windows/frmPending.h"
#include "ui/tools/frmTools.h"
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

namespace YieldCloseTestParts {

// Answers every box with its safe answer, or with the reply given for a part of its text, after
// a pass of the message loop: a box open on screen lets the user act as a yield does.
class YieldingBoxes : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override {
        texts << request.text;
        DoEvents();
        if (request.kind == DialogRequest::Kind::Window && onWindow) {
            // The user's steps in a modal window, while it is shown.
            QPointer<QDialog> window(qobject_cast<QDialog*>(request.dialog));
            if (window) onWindow(*window);
        }
        for (const auto& [part, reply] : replies)
            if (request.text.contains(part)) return reply;
        if (request.safeAnswer.isEmpty()) return std::nullopt;
        return request.safeAnswer;
    }
    bool showsWindows() const override { return false; }

    std::map<QString, QString> replies;
    QStringList texts;
    std::function<void(QDialog&)> onWindow;
};

// Counts the yields of one run of a command and performs the close at the k-th.
class YieldCounter {
public:
    YieldCounter(int at, std::function<void()> close) : m_at(at), m_close(std::move(close)) {
        setDoEventsHook([this] {
            if (++m_count != m_at) return;
            m_reached = true;
            m_close();
        });
    }
    ~YieldCounter() { setDoEventsHook({}); }
    YieldCounter(const YieldCounter&) = delete;
    YieldCounter& operator=(const YieldCounter&) = delete;
    bool reached() const { return m_reached; }

private:
    int m_at;
    int m_count = 0;
    bool m_reached = false;
    std::function<void()> m_close;
};

enum class Closed { OwnWindow, MainWindow };

// One command: what it needs before it starts, the command itself, and the close of its own
// window (none for a command whose window is the main window's work area).
struct Command {
    std::function<void()> prepare;
    std::function<void()> run;
    std::function<void()> closeOwn;
    // Checked after a run that reached the close: the work stopped instead of going on.
    std::function<void()> stopped;
    // Called at the close, just before it: what the check afterwards compares with.
    std::function<void()> atClose;
};

constexpr int kMostYields = 60;

}
using namespace YieldCloseTestParts;

class YieldClose : public ResultPaneToolsTest {
protected:
    void SetUp() override {
        ResultPaneToolsTest::SetUp();
        m_slice.emplace(0);
        win->startUpInProgress(false);
        m_boxes.emplace(boxes);
    }
    void TearDown() override {
        setDoEventsHook({});
        m_slice.reset();
        m_boxes.reset();
        for (QWidget* w : Forms::all())
            if (w != win.get()) delete w;
        ResultPaneToolsTest::TearDown();
    }
    // Back to the home screen from whatever the main window shows.
    // Back to the home screen from whatever a command left on the main window, by the user's
    // close (nothing before the first command).
    void home() {
        if (win->cAppWaiting || !m_commandRan) return;
        win->Unload(frmMain::vbFormControlMenu);
        QApplication::processEvents();
    }

    // Runs the command with the close at yield 1, 2, ... until a run ends without reaching it;
    // the number of runs that reached their close.
    int everyYield(const Command& c, Closed closed) {
        for (int k = 1; k <= kMostYields; ++k) {
            // The steps of a run are the user's until its close.
            closedYet = false;
            closedWindow = closed;
            if (c.prepare) c.prepare();
            bool reached = false;
            {
                YieldCounter counter(k, [&] {
                    closedYet = true;
                    boxesAtClose = boxes.texts.size();
                    if (c.atClose) c.atClose();
                    if (closed == Closed::MainWindow) win->Unload(frmMain::vbFormControlMenu);
                    else c.closeOwn();
                });
                c.run();
                m_commandRan = true;
                reached = counter.reached();
            }
            // What was closed goes once control is back in the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!reached) return k - 1;
            SCOPED_TRACE((closed == Closed::MainWindow ? "main" : "own") + std::string(" window closed at yield ") + std::to_string(k));
            if (c.stopped) c.stopped();
            if (::testing::Test::HasFailure()) return k;
        }
        ADD_FAILURE() << "still yielding after " << kMostYields << " yields";
        return kMostYields;
    }

    void both(const Command& c, int atLeast) {
        if (c.closeOwn) {
            const int own = everyYield(c, Closed::OwnWindow);
            EXPECT_GE(own, atLeast) << "own window";
            RecordProperty("OwnWindowYields", own);
        }
        const int main = everyYield(c, Closed::MainWindow);
        EXPECT_GE(main, atLeast) << "main window";
        RecordProperty("MainWindowYields", main);
    }

    // The Backup Sets window opened from the menu with the fixture's "searched" folder ticked;
    // none when it did not open or the folder could not be ticked.
    frmBackup* backupSetsOnFixture() {
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Backup Sets"));
        auto* window = qobject_cast<frmBackup*>(Forms::byName(QStringLiteral("frmBackup")));
        if (!window) {
            ADD_FAILURE() << "no Backup Sets window";
            return nullptr;
        }
        if (!window->FV->setChecked(dir.path("searched"), true)) {
            ADD_FAILURE() << "the fixture folder could not be ticked";
            return nullptr;
        }
        window->FV_NodeCheck();
        return window;
    }

    // A few folders of a few files under "searched".
    void tree(int folders, int files, const QByteArray& bytes = "data") {
        for (int f = 0; f < folders; ++f)
            for (int i = 0; i < files; ++i) dir.file(QStringLiteral("searched/d%1/f%2.txt").arg(f).arg(i), bytes);
    }

    // Each entry under `root`, a file with its size and modification time: what a run changed on
    // disk (a folder's own time moves with the temporaries of a close, which leave nothing).
    static std::string diskState(const QString& root) {
        QStringList out;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            if (f.isDir() && !f.isSymLink()) out << f.filePath() + QLatin1Char('/');
            else
                out << f.filePath() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ') +
                           QString::number(f.lastModified().toMSecsSinceEpoch());
        }
        out.sort();
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // The entries of `after` that `before` (both of diskState) did not hold as they are: what was
    // written in between.
    static std::string written(const std::string& before, const std::string& after) {
        const QStringList was = QString::fromStdString(before).split(QLatin1Char('\n'));
        QStringList out;
        for (const QString& line : QString::fromStdString(after).split(QLatin1Char('\n')))
            if (!line.isEmpty() && !was.contains(line)) out << line;
        return out.join(QLatin1Char('\n')).toStdString();
    }

    // What a write closed mid-way may not leave in a folder: a temporary of an atomic write.
    static void noTemporaries(const QString& folder) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_FALSE(AtomicFile::isTemporaryName(QFile::encodeName(name))) << "left behind: " << name.toStdString();
    }
    // The found-files pane of a search of the fixture folder with its rows selected.
    cFoundFiles* foundAndSelected() {
        home();
        runSearch(QStringLiteral("File Finder"));
        auto* pane = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
        if (!pane) return nullptr;
        win->menuProcess(QStringLiteral("Select All Files"));
        boxes.texts.clear();
        return pane;
    }

    // The user's steps in the move, copy and archive dialog while it is shown: the target, the
    // function (0: the kind's own), the panels the run waits on answered as they show, Process,
    // then the dialog's close. Nothing once the close came, unless it was of the main window and
    // `outlivesMain` (a window of its own, which the main window's return home leaves open).
    void runMoveCopy(frmMoveCopy& w, const QString& target, int option, QPointer<frmMoveCopy>& window, bool outlivesMain = false) {
        const auto stepsEnded = [this, outlivesMain] { return closedYet && !(outlivesMain && closedWindow == Closed::MainWindow); };
        if (stepsEnded()) return;
        window = &w;
        w.EX_OnAfterNodeSelect(target);
        if (option > 0) w.Opt[option]->click();
        QTimer answerer;
        // An answer at the first pass of each wait: every pass of a wait is a yield.
        answerer.setInterval(0);
        QObject::connect(&answerer, &QTimer::timeout, &w, [&] {
            if (!window || stepsEnded()) return;
            if (!window->pic[4]->isHidden()) {
                window->Opt[7]->click();
                window->CommandCtl_Click(3);
            } else if (!window->pic[6]->isHidden() && window->TextCtl[0]->isEnabled()) {
                window->TextCtl[0]->setText(QStringLiteral("packed"));
                window->CommandCtl_Click(4);
            }
        });
        answerer.start();
        w.CommandCtl_Click(0);
        answerer.stop();
        if (window && !stepsEnded()) window->close();
    }

    YieldingBoxes boxes;
    // How many boxes had opened when the close came.
    qsizetype boxesAtClose = 0;
    // Whether the close came in this run: a user does not go on with a closed window's steps.
    bool closedYet = false;
    // Which window the close of the current pass is of.
    Closed closedWindow = Closed::OwnWindow;

    // A search of a criteria panel as the user runs it, by its command's caption, with what the
    // user types in the panel (`set`); the steps stop where the close came.
    void runSearch(const QString& caption, const std::function<void(const SelectOpsControls&)>& set = {}) {
        win->allowNoMenuClick(false);
        win->menuProcess(caption);
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (closedYet || !panel) return;
        FolderTreeView* tree = panel->controls().folderTree1;
        ASSERT_TRUE(tree);
        EXPECT_TRUE(tree->selectFolder(dir.path("searched")));
        EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        if (set) set(panel->controls());
        if (closedYet) return;
        win->CommandCtl_Click(8);
        if (closedYet) return;
        win->QTimerCtl->stop();
        win->beginSearch();
    }
    // Remembers the windows open before a command, so its own can be told apart.
    void mark() {
        m_before.clear();
        for (QWidget* w : Forms::all()) m_before.insert(w);
    }
    // Windows shown since mark().
    QStringList newWindows() const {
        QStringList shown;
        for (QWidget* w : Forms::all())
            if (w != win.get() && !m_before.contains(w) && w->isVisible()) shown << w->windowTitle();
        return shown;
    }
    // The user's close of the command's own window: the windows it opened, or where it opened
    // none yet, the pane it runs in.
    void closeOwn() {
        bool closed = false;
        for (QWidget* w : Forms::all())
            if (w != win.get() && !m_before.contains(w) && w->isVisible()) {
                w->close();
                closed = true;
            }
        if (!closed) win->CommandCtl_Click(1);
    }
    // Makes the grid row that holds `name` in a column current, as a click does.
    void selectNamed(const QString& name) {
        GridView* grid = win->Grid.exists(1) ? win->Grid(1) : nullptr;
        ASSERT_TRUE(grid);
        for (int r = 1; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                if (grid->TextMatrix(r, c) == name) return selectRow(grid, r);
        QStringList rows;
        for (int r = 1; r < grid->Rows(); ++r) rows << grid->TextMatrix(r, 1);
        FAIL() << "no row " << name.toStdString() << " in " << rows.join(QLatin1Char('|')).toStdString();
    }
    // The steps before a command are the user's, whatever the last run's close was.
    void fresh() {
        ASSERT_FALSE(AppState::exitFlag) << "the program ended";
        // A pane's close returns to the home screen on the main window's timer.
        if (win->QSpecialTimer->isActive()) win->QSpecialTimer_Timer();
        home();
        boxes.texts.clear();
        closedYet = false;
    }
    QSet<QWidget*> m_before;

    // Files big enough for the File Tools' viewers to yield while they load: a long text, a
    // picture, an archive of `members` members, outlines of many nodes.
    void viewerFiles(int members) {
        QByteArray text;
        for (int i = 0; i < 20000; ++i) text += "line " + QByteArray::number(i) + " of the quick brown fox\n";
        dir.file("searched/long.txt", text);
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(dir.path("searched/picture.png"), "PNG");
        QByteArray xml = "<?xml version=\"1.0\"?>\n<root>";
        QByteArray ini;
        for (int i = 0; i < 300; ++i) {
            xml += "<item name=\"n" + QByteArray::number(i) + "\"><sub>" + QByteArray::number(i) + "</sub></item>";
            ini += "[Section" + QByteArray::number(i) + "]\r\nKey=" + QByteArray::number(i) + "\r\nOther=value\r\n";
        }
        dir.file("searched/outline.xml", xml + "</root>\n");
        dir.file("searched/settings.ini", ini);
        QStringList names;
        for (int i = 0; i < members; ++i) names << dir.file(QStringLiteral("members/m%1.txt").arg(i), "member");
        QProcess zip;
        zip.setWorkingDirectory(dir.path("members"));
        QStringList args{QStringLiteral("-q"), dir.path("searched") + QStringLiteral("/archive.zip")};
        for (const QString& m : names) args << QFileInfo(m).fileName();
        zip.start(QStringLiteral("zip"), args);
        ASSERT_TRUE(zip.waitForFinished(30000));
        ASSERT_TRUE(QFileInfo::exists(dir.path("searched/archive.zip")));
    }
    std::optional<DoEventsSliceOverride> m_slice;

private:
    std::optional<DialogService::BackendOverride> m_boxes;
    bool m_commandRan = false;
};
