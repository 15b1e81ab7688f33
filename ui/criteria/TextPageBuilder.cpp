/*
 * Builds the text search page, which serves both the text search and, for operation 32, the
 * folder-name search; only the introduction and the advice note differ between the two. The steps
 * run in a fixed order: the word boxes are placed first, because the labels and options of the
 * later steps derive their positions from them.
 */
#include "ui/criteria/TextPageBuilder.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cString.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/FolderNamePageBuilder.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"

namespace TextPageBuilderParts {
// Gives a label its text and look and moves it into box. Re-parenting hides a widget, so callers
// call show() or hide() afterwards.
void textLabel(AutoLabel* label, const QString& caption, Qt::Alignment align, bool wrap, double points, QWidget* box) {
    label->setCaption(caption);
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrapOn(wrap);
    label->setBorderStyle(0);
    label->setAutoSize(true);
    label->setPointSize(points);
    label->setParent(box);
}

// Empties a word box, limits it, and shows it after the re-parenting. The width is fixed at 2000
// twips, which the spacing of the AND row relies on.
void wordBox(QLineEdit* box, int left, int top, QWidget* page) {
    box->clear();
    box->setMaxLength(35);
    moveTw(box, left, top, 2000);
    box->setParent(page);
    box->show();
}
}
using namespace TextPageBuilderParts;

void TextPageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    PictureBox* page = c.picTextSearch;
    const bool folderNames = b.operation == 32;
    b.proc.step(33, [&] {
        page->setBorderStyle(1);
        moveTw(page, leftTw(page), topTw(page), widthTw(page), 3900);
        page->show();
        int top = 1240;
        // The joiners stand at 1240, 1640, 2040 and 2440, each 50 twips above the top of the box
        // it precedes (1290 to 2490). They end at 525, just before the boxes' left edge at 570.
        for (size_t i = 0; i < 4; ++i, top += 400) {
            AutoLabel* joiner = c.lblTextSearch[i];
            moveTw(joiner, 200, top, 325);
            textLabel(joiner, QStringLiteral("OR"), Qt::AlignHCenter, false, 10, page);
            joiner->show();
        }
    });
    b.proc.step(34, [&] {
        AutoLabel* intro = c.lblTextSearch[5];
        moveTw(intro, 270, 45, 7000, 175);
        textLabel(intro, folderNames ? FolderNamePageBuilder::introduction() : StringTable::text(325), Qt::AlignLeft, true, 10,
                  page);
        intro->show();
    });
    // Called for every operation, not just for 32.
    FolderNamePageBuilder::buildExactBox(b);
    b.proc.step([&] {
        int top = 890;
        for (size_t i = 0; i < 5; ++i, top += 400) wordBox(c.txtSearchText[i], 570, top, page);
        // The AND row shares its top, 890, with the first OR box. That box ends at 2570, the "AND"
        // label fills 2740 to 3040, the second box runs from 3170 to 5170, and the third starts at
        // 6300; the gap between the last two takes the AND/Within options.
        wordBox(c.txtSearchText[5], 3170, 890, page);
        wordBox(c.txtSearchText[6], 6300, 890, page);
        AutoLabel* andJoiner = c.lblTextSearch[6];
        moveTw(andJoiner, 2740, 820, 300);
        textLabel(andJoiner, QStringLiteral("AND"), Qt::AlignHCenter, false, 10, page);
        andJoiner->show();
    });
    b.proc.step(35, [&] {
        cString note;
        if (folderNames) {
            note.append(FolderNamePageBuilder::exampleNote());
        } else {
            // Each of the first two texts ends with a blank line, so the three read as paragraphs
            // of one label.
            note.append(StringTable::text(326) + QStringLiteral("\r\n\r\n"));
            note.append(StringTable::text(327) + QStringLiteral("\r\n\r\n"));
            note.append(StringTable::text(328));
        }
        AutoLabel* advice = c.lblTextSearch[7];
        moveTw(advice, 2740, 1460, 5800);
        textLabel(advice, note.finalString(), Qt::AlignLeft, true, 10, page);
        advice->show();
        AutoLabel* unit = c.lblTextSearch[8];
        QLineEdit* third = c.txtSearchText[6];
        // Placed from the third box's actual geometry: 6300 + 2000 + 75 gives about 8375.
        moveTw(unit, leftTw(third) + widthTw(third) + 75, 860, 700);
        textLabel(unit, QStringLiteral("Characters"), Qt::AlignLeft, false, 10, page);
        // Stays hidden while "AND" is chosen; cSelectOps::useOptCtl switches it with options 30
        // and 31.
        unit->hide();
        AutoLabel* warning = c.lblTextSearch[9];
        QLineEdit* fifth = c.txtSearchText[4];
        // The warning goes 100 twips below the last OR box, using the box's real height, so it
        // follows a change of font or style.
        moveTw(warning, 90, topTw(fifth) + heightTw(fifth) + 100, 2400);
        textLabel(warning, StringTable::text(329), Qt::AlignLeft, true, 8, page);
        VbColor::setForeColor(warning, QColor(255, 0, 0));
        warning->show();
    });
    b.proc.step(36, [&] {
        QLineEdit* second = c.txtSearchText[5];
        // About 5170 + 150 = 5320; with a width of 800 the options end near 6120, short of the
        // third box at 6300.
        const int left = leftTw(second) + widthTw(second) + 150;
        QRadioButton* andOption = c.optTextAnd;
        andOption->setText(QStringLiteral("AND"));
        moveTw(andOption, left, 700, 800);
        andOption->setParent(page);
        andOption->setChecked(true);
        andOption->show();
        QRadioButton* within = c.optTextWithin;
        within->setText(QStringLiteral("Within"));
        moveTw(within, left, 1000, 800);
        within->setParent(page);
        within->setChecked(false);
        within->show();
    });
}
