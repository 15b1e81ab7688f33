// Closing the pending-deletes window cancels a move or archive run under way through the
// process-wide engine reference, as the move/copy dialog's own close does.
#include "files/cZappedFiles.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmPending.h"
#include "support/TestEnv.h"
#include <QPointer>
#include <gtest/gtest.h>

namespace PendingCloseCancelsRunParts {
class RecordingRun : public frmGeneric::MoveCopyRun {
public:
    void processCancelled(bool on) override { cancelled = on; }
    void processWaiting(bool on) override { waiting = on; }
    bool cancelled = false;
    bool waiting = true;
};
}  // namespace PendingCloseCancelsRunParts
using namespace PendingCloseCancelsRunParts;

TEST(PendingCloseCancelsRun, TheRunIsCancelledAndTheReferenceEmptied) {
    // The window's load styles its menus, which registers its helpers with the trace.
    TestEnv::Workspace ws;
    auto run = std::make_shared<RecordingRun>();
    frmGeneric::moveCopyRun() = run;
    QPointer<frmPending> window = new frmPending;
    window->close();
    EXPECT_TRUE(run->cancelled);
    EXPECT_FALSE(run->waiting);
    EXPECT_FALSE(frmGeneric::moveCopyRun());
    if (window) delete window.data();
}
