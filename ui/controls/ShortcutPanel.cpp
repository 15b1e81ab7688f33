#include "ui/controls/ShortcutPanel.h"
#include "ui/controls/VbColor.h"
#include <QChildEvent>
#include <QPainter>

ShortcutPanel::ShortcutPanel(QWidget* parent)
    : QWidget(parent), m_backColor(static_cast<qint32>(0x8000000Fu)), m_foreColor(VbColor::kWindowText) {}

void ShortcutPanel::Caption(const QString& caption) {
    m_caption = caption;
    update();
}
void ShortcutPanel::BackColor(int colour) {
    m_backColor = colour;
    update();
}
void ShortcutPanel::ForeColor(int colour) {
    m_foreColor = colour;
    update();
}
void ShortcutPanel::Style(int style) {
    m_style = style;
    update();
}

// Tall enough for every button placed in it, so a full panel scrolls to the lowest one. The
// width is left to the bar: a hint that followed the panel's own width (or its buttons', which
// follow it) would keep the panel from ever narrowing.
QSize ShortcutPanel::sizeHint() const { return QSize(0, contentHeight()); }

QSize ShortcutPanel::minimumSizeHint() const { return QSize(0, contentHeight()); }

int ShortcutPanel::contentHeight() const {
    int bottom = 40;
    for (const QObject* o : children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && !w->isHidden()) bottom = std::max(bottom, w->geometry().bottom() + 1);
    return bottom + 10;
}

void ShortcutPanel::childEvent(QChildEvent* e) {
    QWidget::childEvent(e);
    if (e->added() || e->removed()) updateGeometry();
}

void ShortcutPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), VbColor::toColor(m_backColor));
    if (m_caption.isEmpty()) return;
    p.setPen(VbColor::toColor(m_foreColor));
    p.drawText(rect().adjusted(6, 8, -6, 0), Qt::AlignHCenter | Qt::AlignTop, m_caption);
}
