/*
 * Draws button captions wrapped over several lines. One shared style object serves the buttons it
 * is set on: drawControl takes over their label elements and hands the rest to QProxyStyle.
 * captionRect gives the caption's room both to the drawing here and to the measuring in Twips.cpp,
 * so a button is widened for the room its caption is drawn in.
 */
#include "ui/controls/WrappedButtonStyle.h"
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionButton>

namespace WrappedButtonStyleDetail {
constexpr int kIconGap = 4;
}
using namespace WrappedButtonStyleDetail;

WrappedButtonStyle* WrappedButtonStyle::instance() {
    static WrappedButtonStyle* style = nullptr;
    if (!style) {
        style = new WrappedButtonStyle;
        // The application owns the style, as QWidget::setStyle does not take ownership.
        style->setParent(qApp);
    }
    return style;
}

QRect WrappedButtonStyle::captionRect(const QRect& contents, const QSize& iconSize, bool hasIcon) {
    // An icon 16 pixels wide moves the left edge in by 20; the right edge stays, so the caption
    // narrows.
    return hasIcon ? contents.adjusted(iconSize.width() + kIconGap, 0, 0, 0) : contents;
}

void WrappedButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
    // A check box or option button that has an icon goes on to the base style instead.
    if ((element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) && b && b->icon.isNull()) {
        // Beside the box or the round button, from the left, over as many lines as it is tall.
        proxy()->drawItemText(painter, b->rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, b->palette,
                              b->state & State_Enabled, b->text, QPalette::WindowText);
        return;
    }
    if (element != CE_PushButtonLabel || !b) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool enabled = b->state & State_Enabled;
    const bool hasIcon = !b->icon.isNull();
    if (hasIcon) {
        const QPixmap pic = b->icon.pixmap(b->iconSize, enabled ? QIcon::Normal : QIcon::Disabled);
        const QRect at(QPoint(b->rect.left(), b->rect.center().y() - b->iconSize.height() / 2), b->iconSize);
        painter->drawPixmap(at, pic);
    }
    proxy()->drawItemText(painter, captionRect(b->rect, b->iconSize, hasIcon), kCaptionFlags, b->palette, enabled, b->text,
                          QPalette::ButtonText);
}
