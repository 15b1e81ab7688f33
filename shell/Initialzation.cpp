#include "shell/Initialzation.h"
#include "core/Proc.h"
#include "shell/frmMain.h"
#include "ui/controls/HandPointer.h"
#include <QPushButton>

namespace Initialzation {

void AdjustSplit(QWidget* container, QWidget* leftPane, QWidget* rightPane, QPushButton* splitBar, QPushButton* dragLine) {
    frmMain* m = frmMain::instance();
    Proc p(QStringLiteral("INITIALIZATION=>AdjustSplit Op=") + numberText(m ? m->currentOperation() : Operation::None));
    p.step(1, [&] {
        const int innerW = widthTw(container);
        if (leftTw(splitBar) + widthTw(splitBar) > innerW) return;
        splitBar->setCursor(Qt::SizeHorCursor);
        moveTw(splitBar, leftTw(dragLine), topTw(splitBar));
        const int barLeft = leftTw(splitBar);
        moveTw(leftPane, leftTw(leftPane), topTw(leftPane), barLeft, heightTw(leftPane));
        const int rightWidth = barLeft + 90 > innerW ? 10 : innerW - (barLeft + 90);
        moveTw(rightPane, barLeft + 90, topTw(leftPane), rightWidth, heightTw(rightPane));
        dragLine->hide();
        rightPane->update();
    });
}

void SetPointer(QWidget* form) { HandPointer::SetPointer(form); }

}
