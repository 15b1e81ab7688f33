// Windows the user opens from a finished search in the real main window: each stays above the
// window it belongs to under a window manager, and the unzip-target window takes the user's
// clicks while the command that opened it waits, without keeping a core busy.
#include "DuplicateSearchRun.h"
#include "shell/LeftBarFixture.h"
#include "core/ProcessContext.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "panes/cFoundFiles.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/ScriptedDialogs.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/widgets/HelpWindow.h"
#include "shell/ProcessObjects.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/WaitFor.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/Forms.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/windows/frmMoveCopy.h"
#include <QApplication>
#include <QAbstractEventDispatcher>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <functional>
#include <optional>

namespace OwnedWindowsTestParts {

// What a window manager is told: the window names its owner's window as its transient parent,
// and is of the dialog type, the only type X11 hears the owner of (WM_TRANSIENT_FOR).
QString ownerTold(const QWidget* w, const QWidget* owner) {
    if (w->windowType() != Qt::Dialog) return QStringLiteral("not a dialog-type window");
    const QWindow* parent = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    if (!parent) return QStringLiteral("no transient parent");
    if (parent != owner->windowHandle()) return QStringLiteral("transient for another window");
    return QStringLiteral("kept above");
}

PowerButton* button(QWidget* window, const QString& caption) {
    for (PowerButton* b : window->findChildren<PowerButton*>())
        if (b->isVisible() && b->Caption() == caption) return b;
    return nullptr;
}

QList<QWidget*> shownWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) out << w;
    return out;
}

// Shows each modal window the program runs, as the interactive service would, notes what the
// window manager is told of its owner, and closes it.
class ShowModal : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override {
        auto* dialog = qobject_cast<QWidget*>(request.dialog);
        if (request.kind != DialogRequest::Kind::Window || !dialog) return std::nullopt;
        dialog->show();
        QApplication::processEvents();
        seen << dialog->windowTitle() + QStringLiteral(": ") + ownerTold(dialog, owner);
        dialog->hide();
        return QStringLiteral("close");
    }
    bool showsWindows() const override { return false; }
    QWidget* owner = nullptr;
    QStringList seen;
};

// The program's pending-deletes list, made for the test when the program has none yet.
struct PendingList {
    std::unique_ptr<cZappedFiles>& list = ProcessObjects::instance().zappedFiles;
    const bool made = !list;
    cZappedFiles* const published = cZappedFiles::current();
    PendingList() {
        if (made) list = std::make_unique<cZappedFiles>();
        cZappedFiles::current(list.get());
    }
    ~PendingList() {
        cZappedFiles::current(published);
        if (made) list.reset();
    }
};

// Runs each modal window for real, as the program's own service does, so that it waits for the
// user's clicks and keys; every box is answered from the test's script.
class RealWindows : public DialogBackend {
public:
    RealWindows() {
        boxes.setUnexpectedHandler([](const QString& kind, const QString& text) {
            ADD_FAILURE() << "unexpected " << kind.toStdString() << ": " << text.toStdString();
        });
    }
    std::optional<QString> answer(const DialogRequest& request) override {
        if (request.kind != DialogRequest::Kind::Window) return boxes.answer(request);
        auto* dialog = qobject_cast<QDialog*>(request.dialog);
        if (!dialog || dialog->exec() != QDialog::Accepted) return std::nullopt;
        return QStringLiteral("OK");
    }
    bool showsWindows() const override { return true; }
    ScriptedDialogs boxes;
};

// Hands each window that comes up (modal or not) to `act`, once, while it lives.
class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void(QWidget*)> act) : m_act(std::move(act)) {
        for (QWidget* w : shownWindows()) m_seen << w;
        startTimer(10);
    }

protected:
    void timerEvent(QTimerEvent*) override {
        for (QWidget* w : shownWindows()) {
            if (m_seen.contains(w)) continue;
            m_seen << w;
            m_act(w);
            return;
        }
    }

private:
    std::function<void(QWidget*)> m_act;
    QList<QPointer<QWidget>> m_seen;
};

// The user's Escape in a window: a click on its list (without one, on its first control that
// takes the focus on a click), then the key, which goes to the control that has the focus.
void clickThenEscape(QWidget* window) {
    bool clicked = false;
    for (GridView* grid : window->findChildren<GridView*>())
        if (grid->isVisible() && grid->Rows() > 1) {
            GridInput::click(*grid, 1);
            clicked = true;
            break;
        }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (clicked) break;
        if (!w->isVisible() || !(w->focusPolicy() & Qt::ClickFocus) || qobject_cast<QAbstractButton*>(w)) continue;
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        QWidget* at = area ? area->viewport() : w;
        QTest::mouseClick(at, Qt::LeftButton, {}, at->rect().center());
        clicked = true;
    }
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
}

// The user's Escape as a window opens, to the control that has the focus.
void escapeAsItOpens(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
}

}  // namespace OwnedWindowsTestParts
using namespace OwnedWindowsTestParts;

class OwnedWindows : public LeftBarTest {
protected:
    void SetUp() override {
        LeftBarTest::SetUp();
        dir.folder("searched");
        sessionOptions().defaultFolderPath(dir.path());
        load();
        home();
        if (!ProcessContext::zipWork()) zipPublished.emplace(&zip);
        cZipWork::loadZipMessages();
        DialogService::instance().clearHistory();
    }
    void TearDown() override {
        for (QWidget* w : shownWindows())
            if (w != win.get()) w->close();
        QApplication::processEvents();
        if (win && win->cFoundFiles) DuplicateSearchRun::closeResults(*win);
        zipPublished.reset();
        LeftBarTest::TearDown();
    }
    // The File Finder over the fixture folder, with the named file's row clicked.
    cFoundFiles* findAndClick(const QString& name) {
        DuplicateSearchRun::search(*win, QStringLiteral("File Finder"), dir.path("searched"), -1);
        QApplication::processEvents();
        auto* pane = dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
        if (!pane || !pane->grid()) return nullptr;
        for (int r = 1; r < pane->grid()->Rows(); ++r)
            if (pane->grid()->TextMatrix(r, 1) == name) GridInput::click(*pane->grid(), r);
        return pane;
    }
    // A command of the main window's menus, chosen as the user does.
    void choose(const QString& caption) {
        ASSERT_TRUE(trigger(*win, caption));
        QApplication::processEvents();
    }
    TestDir dir;
    cZipWork zip;
    std::optional<ScopedPublish<cZipWork>> zipPublished;
};

// File Tools > Unzip File on a found zip: the target window comes up usable and above the main
// window, whose own controls wait; the wait sleeps between events; the window's buttons work by
// click: its unzip writes the members into the folder picked in its tree and its Close ends the
// wait, or its Cancel Operation ends it with nothing written; the main window is usable again.
TEST_F(OwnedWindows, UnzipWindowTakesClicksWhileTheUnzipWaits) {
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/pack.zip"), {{"a.txt", "alpha"}, {"sub/b.txt", "beta"}}));
    const QString target = dir.folder("out");
    // The clicks on the shown window, once it has waited a while.
    using Clicks = std::function<void(frmMoveCopy*)>;
    const Clicks unzipThenClose = [&](frmMoveCopy* shown) {
        ASSERT_TRUE(shown->ex->selectFolder(target));
        QTest::mouseClick(shown->ex->viewport(), Qt::LeftButton, {}, shown->ex->visualRect(shown->ex->currentIndex()).center());
        EXPECT_EQ(shown->selectedTargetFolder(), target);
        PowerButton* process = button(shown, QStringLiteral("Process Unzip"));
        ASSERT_TRUE(process);
        QTest::mouseClick(process, Qt::LeftButton);
        PowerButton* close = button(shown, QStringLiteral("Close"));
        ASSERT_TRUE(close);
        QTest::mouseClick(close, Qt::LeftButton);
    };
    const Clicks cancel = [&](frmMoveCopy* shown) {
        PowerButton* cancelButton = button(shown, QStringLiteral("Cancel Operation"));
        ASSERT_TRUE(cancelButton);
        QTest::mouseClick(cancelButton, Qt::LeftButton);
    };
    const struct {
        const char* name;
        const Clicks& clicks;
        QByteArray written;
    } cases[] = {{"Process Unzip, then Close", unzipThenClose, "alpha"}, {"Cancel Operation", cancel, QByteArray()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.path("out/a.txt"));
        ASSERT_TRUE(findAndClick(QStringLiteral("pack.zip")));
        QPointer<frmMoveCopy> shown;
        int wakes = -1;
        QStringList seen;
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        QMetaObject::Connection counting;
        // The timers go with the case. Whatever fails, the window is closed, which ends the wait.
        QTimer look;
        auto act = [&] {
            QObject::disconnect(counting);
            if (shown) c.clicks(shown);
            QTimer::singleShot(2000, &look, [&] {
                if (shown && shown->isVisible()) shown->close();
            });
        };
        QElapsedTimer looking;
        looking.start();
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* w : shownWindows())
                if (auto* d = qobject_cast<frmMoveCopy*>(w); d && d->windowTitle() == QLatin1String("Select Target Folder for Unzip Operation"))
                    shown = d;
            if (!shown) {
                if (looking.elapsed() > 10000) look.stop();
                return;
            }
            look.stop();
            seen << ownerTold(shown, win.get());
            // The tree, the labels and the check box take input; the main window's controls wait.
            EXPECT_TRUE(shown->isEnabled());
            EXPECT_TRUE(shown->ex->isEnabled());
            EXPECT_TRUE(shown->Check1[0]->isEnabled());
            EXPECT_TRUE(shown->Label[3]->isEnabled());
            EXPECT_FALSE(win->centralWidget()->isEnabled());
            wakes = 0;
            counting = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakes; });
            QTimer::singleShot(300, &look, act);
        });
        look.start();
        choose(QStringLiteral("Unzip File"));
        look.stop();
        QObject::disconnect(counting);
        ASSERT_TRUE(seen.size() == 1) << "no unzip window came up";
        EXPECT_EQ(seen.first(), QStringLiteral("kept above"));
        // Idle for 300 ms the wait woke for the timers alone, not on every turn of the loop.
        EXPECT_GE(wakes, 0);
        EXPECT_LE(wakes, 50);
        EXPECT_EQ(QFile::exists(dir.path("out/a.txt")), !c.written.isEmpty());
        EXPECT_EQ(dir.read("out/a.txt"), c.written);
        EXPECT_TRUE(win->centralWidget()->isEnabled());
        EXPECT_TRUE(win->isEnabled());
        EXPECT_TRUE(shown.isNull() || !shown->isVisible());
        DuplicateSearchRun::closeResults(*win);
        QApplication::processEvents();
    }
    EXPECT_EQ(dir.read("out/sub/b.txt"), "beta");
}

// Each kind of window the main window's commands open stays above the main window: on a found
// file the generic windows (file information, text, hex dump), a tools dialog (About), and the
// rename and move/copy dialogs (modal); from the home screen the pending-deletes window (modal).
TEST_F(OwnedWindows, EachKindStaysAboveTheMainWindow) {
    dir.file("searched/notes.txt", "some notes of a text file\n");
    ShowModal modal;
    modal.owner = win.get();
    DialogService::BackendOverride over(modal);
    // A command opens one window, and the window manager is told the main window owns it; a
    // modeless one is closed again.
    auto keptAbove = [&](const QString& caption) {
        SCOPED_TRACE(caption.toStdString());
        QList<QPointer<QWidget>> before;
        for (QWidget* w : shownWindows()) before << w;
        modal.seen.clear();
        choose(caption);
        QStringList told = modal.seen;
        for (QWidget* w : shownWindows()) {
            if (before.contains(w)) continue;
            told << w->windowTitle() + QStringLiteral(": ") + ownerTold(w, win.get());
            w->close();
        }
        QApplication::processEvents();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told.first().endsWith(QStringLiteral(": kept above"))) << told.first().toStdString();
    };
    ASSERT_TRUE(findAndClick(QStringLiteral("notes.txt")));
    for (const char* caption : {"File Information", "View Text", "View Hex Dump", "About Kavrix 4", "Rename File",
                                "Move, Copy, or Archive Selected File(s)"})
        keptAbove(QString::fromLatin1(caption));
    DuplicateSearchRun::closeResults(*win);
    QApplication::processEvents();
    // The pending-deletes window, over a list of one file.
    PendingList pending;
    ASSERT_TRUE(pending.list->zapFile(dir.file("marked.txt", "on the list"), QStringLiteral("Manual Delete"), QString()));
    keptAbove(QStringLiteral("Show Pending Deletes"));
}

// Escape in the pending-deletes window, after a click on its list, closes it as its Close Display
// button does: the main window shows its home screen again and takes commands, so F7 opens the
// window once more.
TEST_F(OwnedWindows, EscapeInThePendingDeletesWindowLeavesTheMainWindowWorking) {
    PendingList pending;
    ASSERT_TRUE(pending.list->zapFile(dir.file("marked.txt", "on the list"), QStringLiteral("Manual Delete"), QString()));
    pending.list->persistZappedFiles();
    RealWindows real;
    DialogService::BackendOverride over(real);
    QList<QPointer<QWidget>> opened;
    WhenShown driver([&](QWidget* w) {
        if (!w->inherits("frmPending")) return;
        opened << w;
        if (opened.size() == 1) {
            clickThenEscape(w);
        } else {
            PowerButton* close = nullptr;
            for (PowerButton* b : w->findChildren<PowerButton*>())
                if (b->isVisible() && b->Caption().trimmed() == QLatin1String("Close Display")) close = b;
            ASSERT_TRUE(close);
            QTest::mouseClick(close, Qt::LeftButton);
        }
    });
    choose(QStringLiteral("Show Pending Deletes"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(waitFor([&] { return opened.first().isNull(); }));
    EXPECT_FALSE(win->pendingForm);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed().toStdString(), "The Program is Awaiting Your Command");
    EXPECT_EQ(win->QlblZapCount->caption().toStdString(), " 1 Pending Deletes ");

    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : win.get(), Qt::Key_F7);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(waitFor([&] { return opened.last().isNull(); }));
    EXPECT_FALSE(win->pendingForm);
    EXPECT_TRUE(win->centralWidget()->isEnabled());
}

// The Backup Sets window ends alike by Escape (as it opens, and after a click in its tree), by
// its title bar's close and by its Close button: each time the main window, which keeps its work
// area empty meanwhile, shows its home screen again and takes commands, so the window opens anew.
// While open it stays above the main window.
TEST_F(OwnedWindows, BackupSetsEndsAlikeByEscapeTitleBarAndCloseButton) {
    const QString home = QStringLiteral("The Program is Awaiting Your Command");
    using End = std::function<void(QWidget*)>;
    const struct {
        const char* how;
        End end;
    } cases[] = {{"Escape as it opens", escapeAsItOpens},
                 {"Escape after a click", [](QWidget* w) { clickThenEscape(w); }},
                 {"title bar's close", [](QWidget* w) { w->close(); }},
                 {"Close button", [](QWidget* w) {
                      PowerButton* close = button(w, QStringLiteral("Close"));
                      ASSERT_TRUE(close);
                      QTest::mouseClick(close, Qt::LeftButton);
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(win->QlblProgramStatus->caption().trimmed(), home);
        choose(QStringLiteral("Backup Sets"));
        QPointer<QWidget> w = Forms::byName(QStringLiteral("frmBackup"));
        ASSERT_TRUE(w && w->isVisible());
        // Above the main window, which a click would otherwise raise over it as a blank area.
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), win->windowHandle());
        EXPECT_NE(win->QlblProgramStatus->caption().trimmed(), home);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        c.end(w);
        EXPECT_TRUE(waitFor([&] { return w.isNull(); })) << "the window stayed";
        EXPECT_TRUE(waitFor([&] { return win->QlblProgramStatus->caption().trimmed() == home; }))
            << win->QlblProgramStatus->caption().toStdString();
    }
}

// The help window ends alike by Escape (as it opens, and after a click in its text) and by its
// title bar's close; F1 in the main window opens it again each time.
TEST_F(OwnedWindows, HelpWindowEndsAlikeByEscapeAndTitleBar) {
    const QString home = QStringLiteral("The Program is Awaiting Your Command");
    RealWindows real;
    DialogService::BackendOverride over(real);
    using End = std::function<void(QWidget*)>;
    const struct {
        const char* how;
        End end;
    } cases[] = {{"Escape as it opens", escapeAsItOpens},
                 {"Escape after a click", [](QWidget* w) { clickThenEscape(w); }},
                 {"title bar's close", [](QWidget* w) { w->close(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : win.get(), Qt::Key_F1);
        QPointer<QWidget> help = HelpWindow::current();
        ASSERT_TRUE(help && help->isVisible());
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Kavrix 4 Help"));
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        c.end(help);
        EXPECT_TRUE(waitFor([&] { return help.isNull(); })) << "the help window stayed";
        // The main window is back at its home screen, ready for the next F1.
        EXPECT_TRUE(waitFor([&] { return win->QlblProgramStatus->caption().trimmed() == home; }))
            << win->QlblProgramStatus->caption().toStdString();
    }
}

// Escape ends each window a found file's commands open as its title bar's close does: after a
// click in it, the key closes the window, which tells its owner and goes, and the main window
// takes input again. The two tools of the selected files leave no "Preparing" text on the
// status line once they are gone.
TEST_F(OwnedWindows, EscapeEndsEachWindowAsItsCloseDoes) {
    dir.file("searched/notes.txt", "some notes of a text file\n");
    dir.file("searched/clip.avi", "not much of a film");
    RealWindows real;
    DialogService::BackendOverride over(real);
    const struct {
        const char* file;
        const char* caption;
        bool clearsStatus;
    } cases[] = {{"notes.txt", "Rename Multiple Files", true}, {"notes.txt", "Move, Copy, or Archive Selected File(s)", true},
                 {"notes.txt", "About Kavrix 4", false},       {"notes.txt", "View Text", false},
                 {"notes.txt", "File Information", false},     {"clip.avi", "Play Media", false}};
    cFoundFiles* found = findAndClick(QStringLiteral("notes.txt"));
    ASSERT_TRUE(found);
    GridView& list = *found->grid();
    for (const auto& [file, caption, clearsStatus] : cases) {
        SCOPED_TRACE(caption);
        if (list.TextMatrix(list.Row(), 1) != QLatin1String(file)) {
            win->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
            for (int r = 1; r < list.Rows(); ++r)
                if (list.TextMatrix(r, 1) == QLatin1String(file)) GridInput::click(list, r);
        }
        QPointer<QWidget> shown;
        QString title;
        WhenShown driver([&](QWidget* w) {
            if (!title.isEmpty()) return;
            shown = w;
            title = w->windowTitle();
            clickThenEscape(w);
        });
        choose(QString::fromLatin1(caption));
        ASSERT_TRUE(waitFor([&] { return !title.isEmpty(); })) << "no window came up";
        EXPECT_TRUE(waitFor([&] { return shown.isNull(); })) << title.toStdString() << " stayed";
        EXPECT_TRUE(win->centralWidget()->isEnabled());
        if (clearsStatus) {
            EXPECT_EQ(win->QlblProgramStatus->caption().trimmed().toStdString(), "");
            EXPECT_FALSE(win->QlblProgramStatus->isVisible());
        }
        if (shown) shown->close();
    }
}

// The tools dialog has a fixed border: the size its opener gave it is its only one. A window
// manager reads equal least and largest sizes and offers no minimise or maximise button, so the
// About box keeps its 7000 by 7000 twips, whatever the user drags or a manager asks.
TEST_F(OwnedWindows, TheToolsDialogKeepsTheSizeItsOpenerGave) {
    QList<QPointer<QWidget>> before;
    for (QWidget* w : shownWindows()) before << w;
    choose(QStringLiteral("About Kavrix 4"));
    QPointer<QWidget> about;
    for (QWidget* w : shownWindows())
        if (!before.contains(w) && w->windowTitle() == QLatin1String("About Kavrix 4")) about = w;
    ASSERT_TRUE(about);
    const QSize given(twipsToPixels(7000), twipsToPixels(7000));
    EXPECT_EQ(about->size(), given);
    EXPECT_EQ(about->minimumSize(), given);
    EXPECT_EQ(about->maximumSize(), given);
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    about->resize(1600, 981);
    EXPECT_EQ(about->size(), given);
    about->close();
}
