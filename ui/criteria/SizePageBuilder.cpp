/*
 * Builds the size page inside picSize: one frame holds the unit options, the other the range
 * options with their entry boxes and labels. The frames are made in the first step because the
 * later steps re-parent their controls into them. Positions and sizes are in twips.
 */
#include "ui/criteria/SizePageBuilder.h"
#include "core/Proc.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"

void SizePageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    b.proc.step([&] {
        c.picSize->setBorderStyle(1);
        c.picSize->show();
        moveTw(c.picSizeUnits, 150, 150, 6700);
        c.picSizeUnits->setBorderStyle(1);
        moveTw(c.picSizeUnits, leftTw(c.picSizeUnits), topTw(c.picSizeUnits), widthTw(c.picSizeUnits), 850);
        c.picSizeUnits->setParent(c.picSize);
        c.picSizeUnits->show();
        moveTw(c.picSizeRange, 150, 1200, 5300, 1600);
        c.picSizeRange->setBorderStyle(1);
        c.picSizeRange->setParent(c.picSize);
        c.picSizeRange->show();
        AutoLabel* heading = c.lblSizeUnits;
        heading->setCaption(QStringLiteral("Indicate size measure as Bytes, KBytes, or MBytes"));
        heading->setBold(true);
        moveTw(heading, 145, 145, 4800);
        heading->setParent(c.picSizeUnits);
        heading->show();
    });
    b.proc.step(23, [&] {
        const char* captions[] = {"Bytes (1 Character)", "KBytes (1,024 bytes)", "MBytes (1,048,576 bytes)"};
        const int widths[] = {1850, 1850, 2650};
        int left = 145;
        // Captions and widths are read by position, so optSizeUnit must not hold more than three
        // options. left runs 145, then 2115 (145 + 1850 + 120), then 4085.
        for (size_t i = 0; i < c.optSizeUnit.size(); ++i) {
            QRadioButton* option = c.optSizeUnit[i];
            option->setText(QString::fromLatin1(captions[i]));
            moveTw(option, left, 475, widths[i]);
            left += widths[i] + 120;
            option->setParent(c.picSizeUnits);
            option->show();
        }
        c.optSizeUnit[1]->setChecked(true);
    });
    b.proc.step(24, [&] {
        const char* captions[] = {"All Files Regardless of Size", "Files Larger Than: ", "Files Smaller Than: ", "Files Between: "};
        const int widths[] = {2700, 1800, 1800, 1600};
        for (size_t i = 0; i < c.optSizeRange.size(); ++i) {
            QRadioButton* option = c.optSizeRange[i];
            option->setText(QString::fromLatin1(captions[i]));
            // The rows fall at 125, 475, 825 and 1175, inside a frame 1600 high; a fifth row would
            // need a taller frame.
            moveTw(option, 145, 125 + 350 * static_cast<int>(i), widths[i]);
            // Qt makes radio buttons exclusive among siblings, so the ranges need a parent other
            // than the units' frame; in a shared one, choosing a range would clear the unit.
            // setParent also hides the widget, hence the show() after it.
            option->setParent(c.picSizeRange);
            option->show();
        }
        c.optSizeRange[0]->setChecked(true);
        // The boxes and their labels are only prepared here, not shown; cSelectOps::placeSizeBoxes
        // positions and shows them once a range is chosen.
        for (QLineEdit* box : {c.txtSizeFrom.data(), c.txtSizeTo.data()}) {
            box->clear();
            box->setMaxLength(10);
            box->setParent(c.picSizeRange);
        }
        c.lblSizeUnit->setParent(c.picSizeRange);
        c.lblSizeTo->setCaption(QStringLiteral(" to "));
        c.lblSizeTo->setParent(c.picSizeRange);
    });
}
