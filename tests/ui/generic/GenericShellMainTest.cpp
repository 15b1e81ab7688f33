#include "shell/MainWindowFixture.h"
#include "platform/DialogService.h"
#include "ui/Forms.h"
#include "ui/generic/frmGeneric.h"
#include <QPointer>

namespace GenericShellMainTestParts {

// A result pane that opened a hex dump window and keeps it until the window says it has closed.
class GenericShellPane : public cFunctionObject {
public:
    GenericShellPane() : cFunctionObject(QStringLiteral("cFoundFiles")) {
        addMember(QStringLiteral("killHexDump"), [this](const QVariantList&) {
            hexDumpWindow = nullptr;
            return QVariant();
        });
    }
    QPointer<frmGeneric> hexDumpWindow;
};

}  // namespace GenericShellMainTestParts
using namespace GenericShellMainTestParts;

TEST_F(MainWindowTest, GenericWindowClosedEmptiesThePanesReference) {
    auto pane = std::make_shared<GenericShellPane>();
    pane->regClass(QStringLiteral("cFoundFiles"), QStringLiteral("frmMain"));
    win->cFoundFiles = pane;
    const int forms = Forms::count();
    pane->hexDumpWindow = new frmGeneric;
    QPointer<frmGeneric> w = pane->hexDumpWindow;
    w->myDaddy(win.get());
    w->Tag(QStringLiteral("Hex Dump"));
    w->Caption(QStringLiteral("Hex Dump"));
    w->DesignForm(QStringLiteral("Hex Dump"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Forms::count(), forms + 1);
    w->close();
    EXPECT_EQ(pane->hexDumpWindow, nullptr);
    // Gone once control is back in the event loop: no window and no registered form is left.
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Forms::count(), forms);
    win->cFoundFiles.reset();
}

// A pane without the member: the main window's pass raises 438 into the closing window's guard;
// Ignore, and the window still goes.
TEST_F(MainWindowTest, GenericWindowClosedPastAPaneLackingItsMember) {
    auto pane = std::make_shared<cFunctionObject>(QStringLiteral("cFoundFiles"));
    win->cFoundFiles = pane;
    QPointer<frmGeneric> w = new frmGeneric;
    w->myDaddy(win.get());
    w->Tag(QStringLiteral("Hex Dump"));
    TestEnv::answer(QStringLiteral("doesn't support"), QStringLiteral("Ignore"));
    w->close();
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    win->cFoundFiles.reset();
}
