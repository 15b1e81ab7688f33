// The real boxes behind the dialog service: what the user types and sees, and a session end
// while a box is up.
#include "core/DoEvents.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// Shows real dialogs for one test and goes back to the script afterwards.
struct RealDialogs {
    RealDialogs() { DialogService::instance().setMode(DialogService::Mode::Interactive); }
    ~RealDialogs() { DialogService::instance().setMode(DialogService::Mode::Scripted); }
};

// Hands the first visible input box to `act` once the event loop runs; a box that never comes
// is given up after many turns of the loop rather than waited for.
class InputBoxDriver {
public:
    explicit InputBoxDriver(std::function<void(QInputDialog&)> act) {
        QObject::connect(&m_poll, &QTimer::timeout, [this, act] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QInputDialog*>(w);
                if (!box || !box->isVisible()) continue;
                m_poll.stop();
                act(*box);
                return;
            }
            if (++m_turns > 100000) m_poll.stop();
        });
        m_poll.start(0);
    }

private:
    QTimer m_poll;
    int m_turns = 0;
};

// Clicks the box's button that shows `caption`, as the user would.
void clickButton(QDialog& box, const QString& caption) {
    for (QAbstractButton* b : box.findChildren<QAbstractButton*>()) {
        if (b->text().remove(QLatin1Char('&')) != caption || !b->isVisible()) continue;
        QTest::mouseClick(b, Qt::LeftButton);
        return;
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Presses a key where the box has its focus (on the box itself when nothing in it has).
void pressKey(QDialog& box, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && box.isAncestorOf(focus) ? focus : &box, key);
}

}  // namespace

TEST(InteractiveDialogs, APasswordIsTypedUnseenAndNeverLogged) {
    TestEnv::Workspace ws;
    RealDialogs real;
    DialogService& d = DialogService::instance();
    const struct {
        DialogService::Echo echo;
        QLineEdit::EchoMode shown;
        const char* logged;
    } cases[] = {{DialogService::Echo::Normal, QLineEdit::Normal, "hunter2"}, {DialogService::Echo::Password, QLineEdit::Password, "***"}};
    for (const auto& c : cases) {
        QLineEdit::EchoMode seen = QLineEdit::NoEcho;
        InputBoxDriver driver([&](QInputDialog& box) {
            seen = box.textEchoMode();
            box.setTextValue(QStringLiteral("hunter2"));
            box.accept();
        });
        bool ok = false;
        EXPECT_EQ(d.inputBox(QStringLiteral("Zip password:"), QString(), QString(), &ok, c.echo), QStringLiteral("hunter2"));
        EXPECT_TRUE(ok);
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(d.history().last(), QStringLiteral("INPUTBOX\tKavrix 4\tOK|Cancel\tZip password:\t") + QLatin1String(c.logged));
    }
}

// A session end while a real box is up: whatever kind it is, it closes and its caller gets the
// safe answer; a box asked afterwards is not shown and takes its safe answer too.
TEST(InteractiveDialogs, ASessionEndClosesEveryKindOfOpenBox) {
    TestEnv::Workspace ws;
    DialogService& d = DialogService::instance();
    QDialog options;
    QFont font(QStringLiteral("Serif"), 9);
    QPrinter printer;
    const struct {
        const char* kind;
        std::function<QString()> box;  // the box's result as text
        QString safe;
    } cases[] = {
        {"message", [&] { return QString::number(d.msgBox(QStringLiteral("Keep?"), Vb::vbYesNo)); }, QString::number(Vb::vbNo)},
        {"error", [&] { return QString::number(d.msgBox(QStringLiteral("Disk"), Vb::vbAbortRetryIgnore)); }, QString::number(Vb::vbIgnore)},
        {"input",
         [&] {
             bool ok = true;
             const QString typed = d.inputBox(QStringLiteral("Name:"), QString(), QStringLiteral("x"), &ok);
             return typed + QString::number(ok);
         },
         QStringLiteral("0")},
        {"folder", [&] { return d.pickFolder(QStringLiteral("Choose"), ws.path()); }, QString()},
        {"open", [&] { return d.pickOpenFile(QStringLiteral("Open")); }, QString()},
        {"save", [&] { return d.pickSaveFile(QStringLiteral("Save")); }, QString()},
        {"colour", [&] { return QString::number(d.pickColor(5)); }, QStringLiteral("-1")},
        {"font", [&] { return d.pickFont(font) ? QStringLiteral("chosen") : QString::number(font.pointSize()); }, QStringLiteral("9")},
        {"print", [&] { return !d.pickPrinter(&printer).isEmpty() ? QStringLiteral("chosen") : QStringLiteral("cancelled"); }, QStringLiteral("cancelled")},
        {"window", [&] { return d.execWindow(&options, QStringLiteral("Options")); }, QStringLiteral("close")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RealDialogs real;
        // The end comes once the box's own loop runs; a box still up long after it is closed by
        // the test, so that the failure shows instead of a hang.
        QTimer end;
        int shownTicks = 0;
        QObject::connect(&end, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (++shownTicks == 1) d.endSession();
            if (shownTicks == 100 && qobject_cast<QDialog*>(modal)) qobject_cast<QDialog*>(modal)->reject();
        });
        end.start(10);
        EXPECT_EQ(c.box(), c.safe);
        end.stop();
        EXPECT_EQ(shownTicks, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(d.sessionEnded());
        EXPECT_TRUE(d.showsNothing());
        EXPECT_EQ(c.box(), c.safe);
    }
    EXPECT_FALSE(d.sessionEnded());
}

// The window a box opens over may be released while the box is up: closed by the user or by its
// own work, its deferred delete runs in the box's loop (at once, or held until a yield ended).
// The box is not released with it: it stays up and modal, above the window's own owner, and its
// caller gets what the user answers.
TEST(InteractiveDialogs, ABoxOutlivesTheWindowItWasOpenedOver) {
    TestEnv::Workspace ws;
    DialogService& d = DialogService::instance();
    QWidget main;
    main.setWindowTitle(QStringLiteral("Main"));
    main.resize(600, 400);
    main.show();
    QFont font(QStringLiteral("Serif"), 9);
    QPrinter printer;
    const auto escape = [](QDialog& box) { pressKey(box, Qt::Key_Escape); };
    const struct {
        const char* kind;
        bool heldByAYield;  // released after a yield that closed it, rather than from inside the box
        std::function<QString()> box;  // the box's result as text
        std::function<void(QDialog&)> answer;
        QString expected;
    } cases[] = {
        {"message", false, [&] { return QString::number(d.msgBox(QStringLiteral("Delete the folder?"), Vb::vbYesNo | Vb::vbQuestion)); },
         [](QDialog& box) { clickButton(box, QStringLiteral("Yes")); }, QString::number(Vb::vbYes)},
        {"message after a yield", true, [&] { return QString::number(d.msgBox(QStringLiteral("Delete the folder?"), Vb::vbYesNo)); },
         [](QDialog& box) { clickButton(box, QStringLiteral("Yes")); }, QString::number(Vb::vbYes)},
        {"input", false, [&] { return d.inputBox(QStringLiteral("Name:")); },
         [](QDialog& box) {
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kept"));
             clickButton(box, QStringLiteral("OK"));
         },
         QStringLiteral("kept")},
        {"folder", false, [&] { return d.pickFolder(QStringLiteral("Choose"), ws.path()); }, escape, QString()},
        {"open", false, [&] { return d.pickOpenFile(QStringLiteral("Open"), ws.path()); }, escape, QString()},
        {"save", true, [&] { return d.pickSaveFile(QStringLiteral("Save"), ws.path()); }, escape, QString()},
        {"colour", false, [&] { return QString::number(d.pickColor(5)); }, escape, QStringLiteral("-1")},
        {"font", false, [&] { return d.pickFont(font) ? QStringLiteral("chosen") : QString::number(font.pointSize()); }, escape, QStringLiteral("9")},
        {"print", false, [&] { return d.pickPrinter(&printer).isEmpty() ? QStringLiteral("cancelled") : QStringLiteral("chosen"); }, escape,
         QStringLiteral("cancelled")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RealDialogs real;
        // A window the main window owns, active when the box is asked for.
        QPointer<QWidget> owner = new QWidget(&main, Qt::Dialog);
        owner->setWindowTitle(QStringLiteral("Progress"));
        owner->setGeometry(250, 250, 300, 200);
        owner->show();
        owner->activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == owner; }));
        const QWindow* ownerWindow = owner->windowHandle();
        const QRect ownerPlace = owner->frameGeometry();
        const QWindow* aboveAtFirst = nullptr;
        const QWindow* aboveAfter = nullptr;
        bool centred = false;
        bool stayedModal = false;
        QPointer<QDialog> shown;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (!shown) {
                shown = box;
                aboveAtFirst = box->windowHandle()->transientParent();
                centred = ownerPlace.contains(box->frameGeometry().center());
                if (owner) owner->deleteLater();
                return;
            }
            // The owner is released on a later turn of the box's own loop.
            if (owner) return;
            user.stop();
            aboveAfter = box->windowHandle()->transientParent();
            stayedModal = box == shown && box->isModal();
            c.answer(*box);
        });
        user.start(10);
        if (c.heldByAYield) {
            // Closed during a yield: the delete is held until the yield returns, then runs once
            // control is back in an event loop: the box's.
            setDoEventsHook([&] { owner->deleteLater(); });
            DoEvents();
            setDoEventsHook({});
            ASSERT_TRUE(owner);
        }
        EXPECT_EQ(c.box(), c.expected);
        user.stop();
        EXPECT_FALSE(owner);
        EXPECT_FALSE(shown);
        if (!c.heldByAYield) {
            EXPECT_EQ(aboveAtFirst, ownerWindow);
            EXPECT_TRUE(centred);
        }
        EXPECT_EQ(aboveAfter, main.windowHandle());
        EXPECT_TRUE(stayedModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}
