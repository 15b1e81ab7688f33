#include "TestMain.h"
#include "TestDir.h"
#include "TestEnv.h"
#include "platform/PathText.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QtGlobal>

namespace {
// Windows a test closed inside a yield are deleted from the event loop, later: that happens at the
// end of their own test, so they never turn up in the next one (as a parent or an active window).
class SettleAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
}

static void initResources() { Q_INIT_RESOURCE(kavrix); }

std::unique_ptr<TestDir> TestMain::prepare() {
    // Set before anything reads them: test discovery runs this binary outside CTest's environment.
    // The pictures taken under a window manager (scripts/shots.sh --wm) and the tests run under
    // one (ManagedDisplay) keep the display given.
    if (!qEnvironmentVariableIsSet("KAVRIX_SHOTS_WM") && !qEnvironmentVariableIsSet("KAVRIX_TEST_WM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "C.UTF-8");
    qputenv("TZ", "UTC");
    // Players record what they are asked instead of playing.
    qputenv("KAVRIX4_MEDIA", "silent");
    // The one test of Qt's own player finds no sound server here, so GStreamer's automatic sink
    // would go on to try JACK, whose failed client ends a thread set for asynchronous cancelling
    // while the player's state change waits on it: on a loaded machine that wait now and then
    // never ends. No test plays through JACK; the other sinks refuse at once.
    QByteArray ranks = qgetenv("GST_PLUGIN_FEATURE_RANK");
    if (!ranks.isEmpty()) ranks += ',';
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks + "jackaudiosink:NONE,jackaudiosrc:NONE");
    // A death-test child runs this program again and leaves through _Exit, so it makes its home
    // inside its parent's, which the parent removes.
    auto home = std::make_unique<TestDir>(qEnvironmentVariable("KAVRIX_TEST_HOME"));
    qputenv("KAVRIX_TEST_HOME", home->root());
    TestEnv::pointHomeAt(home->path());
    // The tests' MIME data is there from the start, after the system's data folders.
    QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = "/usr/local/share/:/usr/share/";
    qputenv("XDG_DATA_DIRS", dataDirs + ':' + PathText::encode(TestEnv::mimeDataFolders()));
    initResources();
    return home;
}

int TestMain::run(int& argc, char** argv, ::testing::TestEventListener* afterSettle) {
    ::testing::InitGoogleTest(&argc, argv);
    TestEnv::installServices();
    // Test ends reach the listeners last appended first: the settling comes before the check.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (afterSettle) listeners.Append(afterSettle);
    listeners.Append(new SettleAfterEachTest);
    return RUN_ALL_TESTS();
}
