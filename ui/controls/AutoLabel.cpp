#include "ui/controls/AutoLabel.h"
#include <QMouseEvent>

// A caption is shown as it stands: a file name that looks like markup is still a file name.
AutoLabel::AutoLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void AutoLabel::setCaption(const QString& t) {
    setText(t);
    if (m_autoSize) fit();
    Q_EMIT captionChanged();
}

bool AutoLabel::showPadded() {
    if (m_padding) return false;
    if (caption().trimmed().isEmpty()) {
        hide();
        return false;
    }
    m_padding = true;
    setCaption(QStringLiteral("  ") + caption() + QStringLiteral("  "));
    show();
    repaint();
    m_padding = false;
    return true;
}

void AutoLabel::setAutoSize(bool on) {
    m_autoSize = on;
    if (on) fit();
}

void AutoLabel::setBorderStyle(int style) {
    // A frame the label already has stays as it is drawn (a clone copies its template's frame
    // before its border style).
    if ((style != 0) != (borderStyle() != 0)) setFrameShape(style ? QFrame::Box : QFrame::NoFrame);
    if (m_autoSize) fit();
}

void AutoLabel::setBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
    if (m_autoSize) fit();
}

void AutoLabel::setPointSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    if (m_autoSize) fit();
}

void AutoLabel::setWordWrapOn(bool on) {
    setWordWrap(on);
    if (m_autoSize) fit();
}

void AutoLabel::fit() {
    if (wordWrap()) {
        const int w = std::max(width(), 1);
        resize(w, fittedHeight(w));
    } else {
        resize(sizeHint());
    }
}

int AutoLabel::fittedHeight(int width) const {
    // A label with no width yet, or with no text to measure, still keeps a line's height.
    const int h = heightForWidth(std::max(width, 1));
    return h > 0 ? h : sizeHint().height();
}

void AutoLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

void AutoLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    Q_EMIT doubleClicked();
}
