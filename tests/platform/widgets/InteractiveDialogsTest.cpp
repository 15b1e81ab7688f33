// The real boxes behind the dialog service: what the user types and sees, and a session end
// while a box is up.
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>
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
