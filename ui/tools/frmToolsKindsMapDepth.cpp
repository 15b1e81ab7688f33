/*
 * Asks how many folder levels the map should show and gives the answer to the main window.
 * buildMapDepthChoices creates the six options, which mapDepthClick reads back by position, so the
 * order of the captions is also the order of the depths.
 */
#include "ui/tools/frmTools.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"

void frmTools::buildMapDepthChoices() {
    setWindowTitle(QStringLiteral("Select Desired Depth for the Display"));
    if (FormHost* main = FormHost::main())
        Forms::Move(this, (main->ScaleWidth() - 6500) / 2, (main->ScaleHeight() - 5200) / 2, 6500, 5200);
    else
        Forms::Move(this, Forms::Left(this), Forms::Top(this), 6500, 5200);
    const char* captions[] = {"1 Level", "2 Levels", "3 Levels", "4 Levels", "5 Levels", "Show All Levels"};
    for (int i = 0; i < 6; ++i) {
        QRadioButton* option = i == 0 ? Opt(0) : Opt.load(i);
        option->setText(QString::fromLatin1(captions[i]));
        moveTw(option, 1000, 1200 + 300 * i, 3500, 255);
        option->setVisible(i > 0);  // one level is no map worth showing
    }
    // Three levels is the preset, so Continue has a depth to hand over even without a click.
    Opt(2)->setChecked(true);
    QPushButton* go = CommandCtl(0);
    go->setText(QStringLiteral("Continue"));
    moveTw(go, 5000, pixelsToTwips(Opt(5)->y()) + 800);
    go->show();
}

void frmTools::designMapDepthForm() {
    QpicBanner->hide();
    pic(0)->hide();
    QlblProgramStatus->Caption(QStringLiteral("Set Folder Structure Depth"));
}

// Every selected option hands its depth over; all levels is 99.
void frmTools::mapDepthClick() {
    FormHost* main = FormHost::main();
    for (int i = 0; i < 6; ++i) {
        QRadioButton* option = Opt.at(i);
        // Position 2 gives depth 3. Without a main window the dialog merely closes.
        if (main && option && option->isChecked()) main->setDepth(i < 5 ? i + 1 : 99);
    }
    selfClose();
}
