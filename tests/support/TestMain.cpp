#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    // Set before anything reads them: test discovery runs this binary outside CTest's environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "C.UTF-8");
    qputenv("TZ", "UTC");
    const TestDir home;
    TestEnv::pointHomeAt(home.path());
    Q_INIT_RESOURCE(kavrix);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    TestEnv::installServices();
    return RUN_ALL_TESTS();
}
