/*
 * Goes once through the widgets below a form and sets the hand cursor on those that qualify by
 * type, tag or object name. Widgets created afterwards are not covered until SetPointer is called
 * again.
 */
#include "ui/controls/HandPointer.h"
#include "core/Proc.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/PictureBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace HandPointer {

// The form is used at once and must not be null; its own cursor is left alone, since findChildren
// returns only descendants.
void SetPointer(QWidget* form) {
    traceLine(QStringLiteral("INITIALIZATION=>SetPointer:") + form->objectName());
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QString tag = ControlTag::tag(w);
        const QString name = w->objectName();
        const bool splitter = name == QLatin1String("SplitBar") || name == QLatin1String("DragLine") || name == QLatin1String("QSplitBar") ||
                              name == QLatin1String("QDragLine");
        // The split bar names exempt push buttons only, and tags must match in case.
        const bool hand = (qobject_cast<QPushButton*>(w) && !splitter) || (qobject_cast<PictureBox*>(w) && tag == QLatin1String("button")) ||
                          qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
                          (qobject_cast<QLabel*>(w) && tag == QLatin1String("FINGER"));
        if (hand) w->setCursor(Qt::PointingHandCursor);
    }
}

}  // namespace HandPointer
