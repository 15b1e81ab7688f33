#include "ui/criteria/DuplicatePageBuilder.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/Toolbox.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"

QString DuplicatePageBuilder::savedResultsFile() { return AppState::sub(QStringLiteral("DupSave/DUPSAVE.DAT")); }

namespace DuplicatePageBuilderParts {
void hint(AutoLabel* label, const QString& caption, QWidget* container, bool visible) {
    label->setCaption(caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrapOn(true);
    label->setBorderStyle(0);
    label->setAutoSize(true);
    label->setPointSize(10);
    label->setParent(container);
    label->setVisible(visible);
}
}
using DuplicatePageBuilderParts::hint;

void DuplicatePageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    b.proc.step([&] {
        c.picDuplicates->setBorderStyle(1);
        c.picDuplicates->show();
        c.picDupProtocols->show();
        moveTw(c.picDupProtocols, 150, 150, 2300, 1600);
        c.picDupProtocols->setBorderStyle(1);
        c.picDupProtocols->setParent(c.picDuplicates);
        c.picDupProtocols->show();
        // The pattern page's container, filled later in the pass.
        c.picFileTypes->setBorderStyle(1);
        moveTw(c.picFileTypes, leftTw(c.picFileTypes), topTw(c.picFileTypes), widthTw(c.picFileTypes), 4000);
        c.picFileTypes->show();
    });
    const int framesBottom = topTw(c.picDupProtocols) + heightTw(c.picDupProtocols);
    b.proc.step([&] {
        QPushButton* info = c.cmdDupInfo;
        info->setText(QStringLiteral("Duplicate File Information"));
        moveTw(info, 1000, framesBottom + 350, 3000, 600);
        info->setParent(c.picDuplicates);
        info->setIcon(b.icon(24, QStringLiteral("bluehelp")));
        info->show();
    });
    bool reload = false;
    b.proc.step([&] {
        QPushButton* button = c.cmdReloadSearch;
        button->setText(QStringLiteral("Reload Previous Search"));
        moveTw(button, 1000, framesBottom + 1200, 3000, 1100);
        button->setParent(c.picDuplicates);
        button->setIcon(b.icon(24, QStringLiteral("disk")));
        reload = stamFileExists(savedResultsFile()) != 0;
        button->setVisible(reload);
    });
    b.proc.step(21, [&] {
        AutoLabel* note = c.lblDupNote[0];
        moveTw(note, leftTw(c.picDupProtocols) + widthTw(c.picDupProtocols) + 75, 90, 7300);
        hint(note, cSelectOps::setDupLabelText(0), c.picDuplicates, true);
        const QString text436 = StringTable::text(436);
        QPushButton* info = c.cmdDupInfo;
        moveTw(c.lblDupNote[1], leftTw(info) + widthTw(info) + 200, topTw(info), 5200);
        hint(c.lblDupNote[1], text436, c.picDuplicates, true);
        QPushButton* button = c.cmdReloadSearch;
        moveTw(c.lblDupNote[2], leftTw(button) + widthTw(button) + 200, topTw(button), 5200);
        hint(c.lblDupNote[2], text436, c.picDuplicates, reload);
    });
    b.proc.step([&] {
        int top = 90;
        for (size_t i = 0; i < c.optDupProtocol.size(); ++i) {
            QRadioButton* option = c.optDupProtocol[i];
            moveTw(option, 75, top, 2000);
            top += 350;
            // In its own frame before it is chosen, so the group is exclusive by itself.
            option->setParent(c.picDupProtocols);
            option->show();
        }
        c.optDupProtocol[0]->setChecked(true);
    });
    b.proc.step(22, [&] {
        const char* captions[] = {"Identical File Names", "Exact Duplicates", "Identical Content", "non-Type Specific"};
        for (size_t i = 0; i < c.optDupProtocol.size(); ++i) c.optDupProtocol[i]->setText(QString::fromLatin1(captions[i]));
    });
}
