#include "platform/DialogService.h"
#include "platform/widgets/InteractiveDialogs.h"
#include "support/TestDir.h"
#include "support/TestMain.h"
#include <QApplication>
#include <memory>

// The windows' test programs: a widget application, with the real boxes behind the dialog service
// for the tests that switch it to its interactive mode, as the program does.
int main(int argc, char** argv) {
    const auto home = TestMain::prepare();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    DialogService::instance().installInteractive(std::make_unique<InteractiveDialogs>());
    return TestMain::run(argc, argv);
}
