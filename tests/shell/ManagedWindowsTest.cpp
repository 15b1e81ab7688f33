// The windows of a fixed border under a real window manager (openbox on a virtual screen): the
// manager neither draws nor offers a minimise or maximise button or a resize, a minimise request
// leaves the window and the main window on screen, and the window has the focus as it comes up.
// The checks run in a second run of this program on that screen; here they are passed over.
#include "LeftBarFixture.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "shell/frmDiag.h"
#include "support/ManagedDisplay.h"
#include "support/widgets/Trigger.h"
#include "ui/FormsDirectory.h"
#include "ui/tools/frmTools.h"
#include "ui/windows/frmBackupSets.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>

namespace ManagedWindowsTestParts {

// What the manager makes of a shown window of a fixed border, as faults; none when it is right.
QStringList faults(QWidget* window, QWidget* main) {
    QStringList out;
    const quint64 id = window->winId();
    // The manager writes what it offers once it manages the window.
    QStringList offered;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            offered = ManagedDisplay::atoms(id, "_NET_WM_ALLOWED_ACTIONS");
            return !offered.isEmpty();
        },
        5000));
    if (!offered.contains(QLatin1String("_NET_WM_ACTION_CLOSE"))) out << QStringLiteral("no close button");
    for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_RESIZE"})
        if (offered.contains(QLatin1String(action))) out << QStringLiteral("offers ") + QLatin1String(action);
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 3000))
        out << QStringLiteral("no focus as it came up");
    // A minimise request, as a title bar's button or the manager's window menu makes it.
    window->windowHandle()->showMinimized();
    QTest::qWait(500);
    if (ManagedDisplay::state(id) != QLatin1String("Normal")) out << QStringLiteral("minimised");
    if (ManagedDisplay::state(main->winId()) != QLatin1String("Normal")) out << QStringLiteral("minimised the main window with it");
    window->windowHandle()->showNormal();
    return out;
}

QList<QWidget*> shownWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out << w;
    return out;
}

// Shows each modal window the program runs, has it checked and closes it.
class CheckModal : public DialogBackend {
public:
    explicit CheckModal(std::function<void(QWidget*)> check) : m_check(std::move(check)) {}
    std::optional<QString> answer(const DialogRequest& request) override {
        auto* dialog = qobject_cast<QWidget*>(request.dialog);
        if (request.kind != DialogRequest::Kind::Window || !dialog) return std::nullopt;
        dialog->show();
        QApplication::processEvents();
        m_check(dialog);
        dialog->hide();
        return QStringLiteral("close");
    }
    bool showsWindows() const override { return false; }

private:
    std::function<void(QWidget*)> m_check;
};

}  // namespace ManagedWindowsTestParts
using namespace ManagedWindowsTestParts;

class ManagedWindows : public LeftBarTest {
protected:
    void SetUp() override {
        LeftBarTest::SetUp();
        if (!ManagedDisplay::underManager()) GTEST_SKIP() << "run on a managed screen by ManagedWindowsRun";
        load();
        home();
        // The manager has mapped the main window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ManagedDisplay::state(win->winId()) == QLatin1String("Normal"); }, 5000));
    }
    void TearDown() override {
        for (QWidget* w : shownWindows())
            if (w != win.get()) w->close();
        QApplication::processEvents();
        LeftBarTest::TearDown();
    }
    void expectRight(QWidget* window, const QString& name) {
        ASSERT_TRUE(window) << name.toStdString();
        const QStringList found = faults(window, win.get());
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ": " << found.join(QStringLiteral(", ")).toStdString();
    }
};

// The tools dialog's kinds, as their openers show them: the about box from the menu, the folder
// statistics modeless over the main window, the program tip modally.
TEST_F(ManagedWindows, ToolsDialogsOfferNoMinimiseOrMaximise) {
    QList<QWidget*> before = shownWindows();
    ASSERT_TRUE(trigger(*win, QStringLiteral("About Kavrix 4")));
    QPointer<QWidget> about;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : shownWindows())
                if (!before.contains(w) && w->windowTitle() == QLatin1String("About Kavrix 4")) about = w;
            return !about.isNull();
        },
        5000));
    expectRight(about, QStringLiteral("About Kavrix 4"));
    about->close();
    QApplication::processEvents();

    QPointer<frmTools> stats = new frmTools;
    stats->Tag(QStringLiteral("Folder Statistics"));
    stats->setWindowTitle(QStringLiteral("Folder Statistics"));
    stats->myDaddy(win.get());
    stats->buildFolderStats(12, 4096, 3);
    stats->DesignForm(QStringLiteral("Folder Statistics"));
    stats->Show(win.get());
    expectRight(stats, QStringLiteral("Folder Statistics"));
    stats->close();
    QApplication::processEvents();

    int checked = 0;
    CheckModal backend([&](QWidget* shown) {
        ++checked;
        expectRight(shown, shown->windowTitle());
    });
    DialogService::BackendOverride over(backend);
    FormsDirectory forms;
    forms.showCaution(QStringLiteral("BrellumMsg001"), QStringLiteral("A program tip."), -99, 0);
    EXPECT_EQ(checked, 1);
}

// The other windows of a fixed dialog border: the backup set's save dialog and a diagnostic form.
TEST_F(ManagedWindows, FixedDialogsOfferNoMinimiseOrMaximise) {
    QPointer<frmBackupSets> save = new frmBackupSets(win.get());
    save->show();
    expectRight(save, QStringLiteral("Save Backup Set"));
    delete save.data();
    QPointer<frmDiag> diag = new frmDiag(1);
    diag->show();
    expectRight(diag, QStringLiteral("Diagnostic Form 1"));
    delete diag.data();
}

// The checks above, run on a virtual screen under openbox; passed over where Xvfb, openbox or
// xprop is not installed.
TEST(ManagedWindowsRun, UnderOpenbox) {
    if (ManagedDisplay::underManager()) GTEST_SKIP() << "the run on the managed screen";
    ManagedDisplay display;
    if (!display.ready()) GTEST_SKIP() << display.why().toStdString();
    QString output;
    EXPECT_EQ(display.runTests(QStringLiteral("ManagedWindows.*"), &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 2 tests"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("SKIPPED"))) << output.toStdString();
}
