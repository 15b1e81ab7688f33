#include "shell/Initialzation.h"
#include "core/Proc.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/PictureBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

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

void SetPointer(QWidget* form) {
    traceLine(QStringLiteral("INITIALIZATION=>SetPointer:") + form->objectName());
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QString tag = ControlTag::tag(w);
        // The split bars keep their sizing pointer: they are plain buttons, not the program's buttons.
        const bool splitter = w->objectName() == QLatin1String("SplitBar") || w->objectName() == QLatin1String("DragLine");
        const bool hand = (qobject_cast<QPushButton*>(w) && !splitter) ||
                          (qobject_cast<PictureBox*>(w) && tag == QLatin1String("button")) ||
                          qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
                          (qobject_cast<QLabel*>(w) && tag == QLatin1String("FINGER"));
        if (hand) w->setCursor(Qt::PointingHandCursor);
    }
}

}
