/*
 * Offers the synchronization operations as radio buttons and starts the chosen one through the
 * main window. buildSyncChoices creates only the options that SyncRun allows for the selection and
 * stacks them under the question; designSyncForm then hides the arrow until it is needed. A click
 * on an option enables Continue and moves the arrow beside it. syncClick finds the checked option
 * and passes its position on, so the order of the captions is the meaning of the number.
 */
#include "ui/tools/frmTools.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "platform/widgets/HelpWindow.h"
#include "search/sync/SyncRun.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include <algorithm>

namespace frmToolsKindsSynchDetail {
// The direction arrow beside the chosen option: its side in pixels and its rise above the option.
constexpr int kArrowSide = 32;
constexpr int kArrowRiseTw = 90;
}
using namespace frmToolsKindsSynchDetail;

void frmTools::buildSyncChoices(bool severalSelected, bool onlyIdentical) {
    setWindowTitle(QStringLiteral("Synchronization Options"));
    if (FormHost* main = FormHost::main())
        Forms::Move(this, (main->ScaleWidth() - 6500) / 2, (main->ScaleHeight() - Forms::Height(this)) / 2, 6500, 8200);
    else
        Forms::Move(this, Forms::Left(this), Forms::Top(this), 6500, 8200);

    AutoLabel* ask = showQuestion(QStringLiteral("Select Desired Option and press Continue."), 6000, true);

    const char* captions[] = {"Copy Missing Files from Left Side to Right Side",
                              "Copy Missing Files from Right Side to Left Side",
                              "Copy Missing Files from both sides",
                              "Replace Right Side Files when Left Side is Newer [*]",
                              "Replace Left Side Files when Right Side is Newer [*]",
                              "Synchronize Both Sides Depending Upon Which Side is Newer [*]",
                              "Copy Selected Files from Left Side to Right Side",
                              "Copy Selected Files from Right Side to Left Side",
                              "Delete Selected Files from Left Side",
                              "Delete Selected Files from Right Side"};
    // The run's rule counts the left grid's selected rows: two stand for several.
    const int offered = SyncRun::offeredOptions(severalSelected ? 2 : 1, onlyIdentical);
    // Follows the bottom edge of the last control placed. Each option starts 100 twips below the
    // real, pixel-rounded end of the one before, so a question that wraps onto more lines pushes
    // them all down.
    int below = pixelsToTwips(ask->y() + ask->height());
    for (int i = 0; i < offered; ++i) {
        QRadioButton* option = i == 0 ? Opt(0) : Opt.load(i);
        option->setText(QString::fromLatin1(captions[i]));
        moveTw(option, 800, below + 100, 5000, 255);
        option->setChecked(false);
        option->show();
        below = pixelsToTwips(option->y() + option->height());
    }

    QPushButton* go = CommandCtl(0);
    go->setText(QStringLiteral("Continue"));
    moveTw(go, 3500, 5400);
    go->setEnabled(false);  // until an option is chosen
    go->show();
    QPushButton* cancel = CommandCtl.load(1);
    cancel->setText(QStringLiteral("Cancel"));
    moveTw(cancel, 5000, 6000);
    cancel->setEnabled(true);
    cancel->show();
    PowerButton* help = CommandCtl.load(2);
    help->setText(QStringLiteral("Help with Synchronization"));
    help->Picture(mainListPicture(24, QStringLiteral("bluehelp")));
    help->PictureHAlignment(PowerButton::Near);
    moveTw(help, 100, 6000, 2800, 500);
    help->setEnabled(true);
    help->show();
    QProgressBar* bar = ProgressBar(0);
    bar->setFormat(QStringLiteral("Progress"));
    // The run shows its bar while the options and the arrow beside the chosen one stay on screen:
    // at its designed top when that is clear of them, else under them, else under the buttons.
    const int barHeight = pixelsToTwips(bar->height());
    // With no options there is no Opt(offered - 1) to ask, so the bottom edge stands in.
    const int lastTop = offered > 0 ? pixelsToTwips(Opt(offered - 1)->y()) : below;
    // At 15 twips to the pixel, a last option at 4000 ends at 4255 and asks for 4355, but the
    // arrow beside it ends at 4000 - 90 + 480 = 4390 and asks for 4405, so the bar goes to 4405.
    int barTop = std::max({1500, below + 100, lastTop - kArrowRiseTw + pixelsToTwips(kArrowSide) + 15});
    // A bar that would reach into the Continue button goes below the help button instead, at about
    // 6000 + 500 + 100 = 6600.
    if (barTop + barHeight > pixelsToTwips(go->y())) barTop = pixelsToTwips(help->y() + help->height()) + 100;
    moveTw(bar, 500, barTop);
    // Only the width changes; the height has to stay what the position was worked out with.
    bar->resize(twipsToPixels(5500), bar->height());
    bar->hide();
}

void frmTools::designSyncForm() {
    QLabel* arrow = pic(0);
    arrow->setFrameStyle(QFrame::NoFrame);
    arrow->clear();
    // Reads the place of the first option, so the options must already be laid out.
    arrow->move(twipsToPixels(100), Opt(0)->y());
    arrow->hide();
    QpicBanner->hide();
    QlblProgramStatus->Caption(QStringLiteral("Choose Synchronization Tool"));
}

// The arrow beside the chosen option shows which way its files go.
void frmTools::syncOptionClick(int index) {
    CommandCtl(0)->setEnabled(true);
    // Runs parallel to the captions in buildSyncChoices. For the two deletions the arrow points at
    // the side that loses files: left for 8, right for 9.
    static const char* const arrows[] = {"arrowright", "arrowleft", "arrowsboth", "arrowright", "arrowleft",
                                         "arrowsboth", "arrowright", "arrowleft", "arrowleft", "arrowright"};
    if (index < 0 || index > 9) return;
    QLabel* arrow = pic(0);
    // Without resources the arrow gets no new picture, but its name property and position are
    // still updated.
    if (ProcessContext::res()) {
        const QIcon icon = ProcessContext::res()->resourceIcon(QString::fromLatin1(arrows[index]));
        arrow->setPixmap(icon.pixmap(kArrowSide, kArrowSide));
        arrow->adjustSize();
    }
    arrow->setProperty("arrow", QString::fromLatin1(arrows[index]));
    arrow->move(twipsToPixels(100), Opt(index)->y() - twipsToPixels(kArrowRiseTw));
    arrow->show();
    arrow->raise();
}

void frmTools::syncClick(int index) {
    if (index == 0) {
        // The operation runs inside this click and may close the dialog before it returns; the
        // button stays disabled meanwhile.
        int choice = -1;
        // Rounds the number of loaded options up to one of the three list lengths: 10 for more
        // than 8, 8 for 7 or 8, otherwise 6. Positions without a button are skipped by the null
        // test below.
        const int tested = Opt.count() > 8 ? 10 : Opt.count() > 6 ? 8 : 6;
        for (int i = 0; i < tested; ++i)
            if (Opt.at(i) && Opt.at(i)->isChecked()) choice = i;
        // Has to stay the last step of this branch: the dialog may be closed when setCopyOps
        // returns, so its controls must not be used afterwards. With nothing checked, no operation
        // starts.
        if (choice >= 0)
            if (FormHost* main = FormHost::main()) main->setCopyOps(choice);
    } else if (index == 1) {
        selfClose();
    } else if (index == 2) {
        m_hwndHelp = HelpWindow::HtmlHelp(Forms::byName(QStringLiteral("frmMain")), HelpWindow::programHelpFile(),
                                          HelpWindow::HH_HELP_CONTEXT, 1010);
        // The dialog stays open beside the help, so the button the click disabled is enabled for
        // another use.
        CommandCtl(2)->setEnabled(true);
    }
}
