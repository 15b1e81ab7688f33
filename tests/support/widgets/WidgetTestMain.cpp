#include "platform/DialogService.h"
#include "platform/widgets/InteractiveDialogs.h"
#include "support/TestDir.h"
#include "support/TestMain.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <QTest>
#include <memory>

namespace {
// A test leaves nothing behind for the next one. No window: every window made during a test (a
// top-level widget without a parent; menus and dialogs with one go with it) is gone once the test
// has ended and the windows it closed are settled; what is left fails the test and is closed, so
// the next test cannot take it for its own. No key held: the modifiers of a test's last input
// event stay in the application's state (a Ctrl-click leaves Ctrl down), where the next test's
// selections would read them; they are let go.
class NothingLeftBehind : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        m_before.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) m_before << w;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (QGuiApplication::keyboardModifiers() != Qt::NoModifier) {
            QWidget hand;
            QTest::keyRelease(&hand, Qt::Key_Control);
        }
        QList<QPointer<QWidget>> left;
        QStringList named;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->parentWidget() || m_before.contains(w)) continue;
            left << w;
            named << QStringLiteral("%1 \"%2\"%3").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                                                     w->isVisible() ? QStringLiteral(" (shown)") : QString());
        }
        if (left.isEmpty()) return;
        ADD_FAILURE() << "the test left " << left.size() << " window(s) behind: " << named.join(QStringLiteral(", ")).toStdString();
        for (const QPointer<QWidget>& w : left)
            if (w) w->close();
        QApplication::processEvents();
    }
    QList<QPointer<QWidget>> m_before;
};
}  // namespace

// The windows' test programs: a widget application, with the real boxes behind the dialog service
// for the tests that switch it to its interactive mode, as the program does.
int main(int argc, char** argv) {
    const auto home = TestMain::prepare();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    DialogService::instance().installInteractive(std::make_unique<InteractiveDialogs>());
    return TestMain::run(argc, argv, new NothingLeftBehind);
}
