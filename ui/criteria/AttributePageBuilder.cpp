/*
 * Fills the attribute page and, for Word duplicates, places an information button on the folder
 * page. Both functions work on existing controls, reached through b.c without null tests, so the
 * panel's frame has to be built first. build() lays out in dependent order: the two options, the
 * picture, the frame of boxes under the second option, the captions, and last the note, whose left
 * edge is measured from that frame. Qt hides a widget when its parent changes, so each control
 * given a parent here is shown afterwards.
 */
#include "ui/criteria/AttributePageBuilder.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cResource.h"
#include "core/cString.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"

namespace AttributePageBuilderParts {
// Straight from the program's resources: no file in "Temp" to write and remove.
QPixmap attributePicture() {
    // Stays a null pixmap when customResource throws, and the page is then built with an empty
    // image.
    QPixmap p;
    try {
        p.loadFromData(cResource::customResource(QStringLiteral("ATTRIBUTEIMAGE")));
    } catch (const AppError&) {
        // The page is whole without its picture.
    }
    return p;
}
}

void AttributePageBuilder::buildWordDuplicatesButton(CriteriaBuild& b) {
    if (b.operation != 9) return;
    b.proc.step(29, [&] {
        QPushButton* info = b.c.cmdDupInfo;
        info->setText(QStringLiteral("About MS Word Duplicates"));
        moveTw(info, kWordInfoLeft, kWordInfoTop, 3400);
        info->setParent(b.c.picFolderSelection);
        info->show();
    });
}

void AttributePageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    b.proc.step([&] {
        QRadioButton* all = c.optAttributesAll;
        all->setText(QStringLiteral("All Files"));
        moveTw(all, 145, 125, 2350);
        // In their box before one is chosen, so the pair is a group of its own.
        all->setParent(c.picAttributes);
        all->setChecked(true);
        all->show();
        QRadioButton* select = c.optAttributesSelect;
        select->setText(QStringLiteral("Select Specific Attributes..."));
        // Placed from the first option's real height: with a height of 300 it lands at 125 + 300 +
        // 200 = 625.
        moveTw(select, 145, topTw(all) + heightTw(all) + 200, 2350);
        select->setParent(c.picAttributes);
        select->setChecked(false);
        select->show();
    });
    b.proc.step(30, [&] {
        ImageBox* image = c.imgAttributes;
        image->setStretch(false);
        image->setPicture(AttributePageBuilderParts::attributePicture());
        image->setStretch(true);
        moveTw(image, leftTw(image), 200);
        image->setParent(c.picAttributes);
        image->show();
    });
    b.proc.step([&] {
        c.picAttributes->setBorderStyle(1);
        c.picAttributes->show();
        PictureBox* frame = c.picAttributeChecks;
        frame->setBorderStyle(1);
        moveTw(frame, 90, topTw(c.optAttributesSelect) + 300, 2200, 3400);
        frame->setParent(c.picAttributes);
        frame->show();
        // Qt keeps a child disabled if it was disabled itself, so enabling this frame later is not
        // enough: each box below has to be enabled too.
        frame->setEnabled(false);
        int top = 90;
        for (QCheckBox* box : c.chkAttribute) {
            // Tops run 90, 440, 790 and so on, the ninth at 2890 inside the frame's 3400.
            moveTw(box, 75, top, 2100);
            top += 350;
            box->setParent(frame);
            box->setEnabled(false);
            box->show();
        }
    });
    b.proc.step(31, [&] {
        const char* captions[] = {"Normal",           "Hidden",           "System",           "Read Only",         "Archive",
                                  "Compressed", "Temporary (tmpfs)", "Encrypted (fscrypt)", "Sparce File"};
        // Matched by index with the boxes and with kLetters, so the three orders must change
        // together; a tenth box would read past the captions.
        for (size_t i = 0; i < c.chkAttribute.size(); ++i) c.chkAttribute[i]->setText(QString::fromLatin1(captions[i]));
    });
    b.proc.step([&] {
        cString note;
        for (int t = 318; t <= 321; ++t) {
            note.append(StringTable::text(t));
            // Breaks go between the four texts only, none after 321.
            if (t < 321) note.append(QStringLiteral("\r\n\r\n"));
        }
        AutoLabel* label = c.lblAttributesNote;
        PictureBox* frame = c.picAttributeChecks;
        moveTw(label, leftTw(frame) + widthTw(frame) + 500, 75, 5200);
        label->setCaption(note.finalString());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrapOn(true);
        label->setBorderStyle(0);
        label->setAutoSize(true);
        label->setPointSize(10);
        label->setParent(c.picAttributes);
        label->show();
    });
}
