#include "TestDir.h"
#include "TestMain.h"
#include <QGuiApplication>

// The engines' test programs: no widget library is loaded, as the engines see none.
int main(int argc, char** argv) {
    const auto home = TestMain::prepare();
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return TestMain::run(argc, argv);
}
