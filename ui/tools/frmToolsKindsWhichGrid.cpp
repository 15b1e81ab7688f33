#include "ui/tools/frmTools.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"

void frmTools::buildWhichGridChoices(const QString& caption, const QString& left, const QString& right, int continueBelow) {
    setWindowTitle(caption);
    Forms::Move(this, 2000, 2000, 6500, 5200);
    AutoLabel* ask = showQuestion(QStringLiteral("In order to process this operation, you need to verify which grid display is to be used for "
                                "the desired function.\r\n\r\nPlease select either the Left Side or the Right Side and press "
                                "Continue."), 5000);
    const int below = pixelsToTwips(ask->y() + ask->height());
    QRadioButton* leftGrid = Opt(0);
    leftGrid->setText(left);
    moveTw(leftGrid, 1000, below + 100, 3500, 255);
    leftGrid->show();
    QRadioButton* rightGrid = Opt.load(1);
    rightGrid->setText(right);
    moveTw(rightGrid, 1000, below + 600, 3500, 255);
    rightGrid->show();
    rightGrid->setChecked(true);
    QPushButton* go = CommandCtl(0);
    go->setText(QStringLiteral("Continue"));
    moveTw(go, 5000, pixelsToTwips(rightGrid->y()) + continueBelow);
    go->show();
}

void frmTools::designWhichGridForm() {
    QpicBanner->hide();
    pic(0)->hide();
    QlblProgramStatus->Caption(QStringLiteral("Grid Selection Required"));
}

void frmTools::whichGridClick() {
    if (FormHost* main = FormHost::main()) main->setActiveGrid(Opt(0)->isChecked() ? 0 : 1);
    selfClose();
}
