/*
 * Builds the compressed files page: a frame with two options and four boxes, and a note to its
 * right. Positions are chained, the boxes starting below the second option and the note beside the
 * frame, so the steps depend on their order. The panel's controls must already be loaded and
 * assigned in b.c.
 */
#include "ui/criteria/CompressedPageBuilder.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cString.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"

void CompressedPageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    b.proc.step(31, [&] {
        PictureBox* page = c.picCompressed;
        // Only the height changes, to 2730; left, top and width are read back and passed
        // unchanged.
        moveTw(page, leftTw(page), topTw(page), widthTw(page), 2730);
        page->setBorderStyle(1);
        page->show();
        PictureBox* frame = c.picCompressedChoices;
        frame->setBorderStyle(1);
        moveTw(frame, 90, 250, 3000, 2200);
        frame->setParent(page);
        frame->show();
    });
    b.proc.step(32, [&] {
        int top = 90;
        for (size_t i = 0; i < c.optZipSearch.size(); ++i) {
            QRadioButton* option = c.optZipSearch[i];
            moveTw(option, 75, top, 2800);
            top += 350;
            // Reparented before being checked, because Qt's automatic exclusivity works among
            // radio buttons of one parent.
            option->setParent(c.picCompressedChoices);
            option->setChecked(i == 0);
            option->show();
        }
        // With the second option at 440 the boxes start at 790 and the fourth stands at 1840,
        // indented 300 further than the options.
        top = topTw(c.optZipSearch[1]) + 350;
        for (QCheckBox* box : c.chkCompressed) {
            moveTw(box, 375, top, 2800);
            top += 350;
            box->setParent(c.picCompressedChoices);
            box->setEnabled(false);
            box->show();
        }
        c.optZipSearch[0]->setText(QStringLiteral("Don't Search Within"));
        c.optZipSearch[1]->setText(QStringLiteral("Search Within"));
        const char* captions[] = {"Include Zip (Archive) Files", "Include Exe (Setup) Files", "Include Cab (Installation) Files",
                                  "Exclude non-Compressed Files"};
        for (size_t i = 0; i < c.chkCompressed.size(); ++i) c.chkCompressed[i]->setText(QString::fromLatin1(captions[i]));
    });
    b.proc.step(33, [&] {
        cString note;
        note.append(StringTable::text(322) + QStringLiteral("\r\n\r\n"));
        note.append(StringTable::text(323) + QStringLiteral("\r\n\r\n"));
        note.append(StringTable::text(324));
        AutoLabel* label = c.lblCompressedNote;
        PictureBox* frame = c.picCompressedChoices;
        // About 90 + 3000 + 700 = 3790 from the left; no width is given here.
        moveTw(label, leftTw(frame) + widthTw(frame) + 700, 75);
        label->setCaption(note.finalString());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrapOn(true);
        label->setBorderStyle(0);
        label->setAutoSize(true);
        label->setPointSize(10);
        label->setParent(c.picCompressed);
        label->show();
    });
}
