#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    // Set before anything reads them: test discovery runs this binary outside CTest's environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "C.UTF-8");
    qputenv("TZ", "UTC");
    // Players record what they are asked instead of playing.
    qputenv("KAVRIX4_MEDIA", "silent");
    // A death-test child runs this program again and leaves through _Exit, so it makes its home
    // inside its parent's, which the parent removes.
    const TestDir home(qEnvironmentVariable("KAVRIX_TEST_HOME"));
    qputenv("KAVRIX_TEST_HOME", home.root());
    TestEnv::pointHomeAt(home.path());
    Q_INIT_RESOURCE(kavrix);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    TestEnv::installServices();
    return RUN_ALL_TESTS();
}
