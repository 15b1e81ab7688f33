/*
 * Paints two layers inside an optional one-pixel frame: the picture first, then a kept drawing
 * that callers change through canvas(). Changing the picture, the border or the auto-size switch
 * refits the box when auto-size is on. The drawing is resized only when canvas() is called, not
 * when the box is.
 */
#include "ui/controls/PictureBox.h"
#include "ui/controls/VbColor.h"
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void PictureBox::setPicture(const QPixmap& p) {
    m_picture = p;
    if (m_autoSize) fitToPicture();
    update();
}

void PictureBox::setAutoSize(bool on) {
    m_autoSize = on;
    if (on) fitToPicture();
}

void PictureBox::setBorderStyle(int style) {
    m_borderStyle = style;
    if (m_autoSize) fitToPicture();
    update();
}

QColor PictureBox::backColor() const { return palette().color(QPalette::Window); }

void PictureBox::setBackColor(const QColor& c) {
    VbColor::setBackColor(this, c);
    update();
}

void PictureBox::fitToPicture() {
    if (m_picture.isNull()) return;
    // The border takes one pixel on each side: a 32 by 32 picture makes a 34 by 34 box, whose
    // inner size is 32 by 32 again.
    const int b = m_borderStyle ? 2 : 0;
    resize(m_picture.width() + b, m_picture.height() + b);
}

QSize PictureBox::innerSize() const {
    const int b = m_borderStyle ? 2 : 0;
    return QSize(std::max(0, width() - b), std::max(0, height() - b));
}

QImage& PictureBox::canvas() {
    const QSize s = innerSize();
    if (m_canvas.size() != s) {
        QImage fresh(s.isEmpty() ? QSize(1, 1) : s, QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        // The old drawing is copied unscaled to the top-left corner: growing adds transparent
        // space, shrinking cuts off the right and bottom.
        if (!m_canvas.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, m_canvas);
        }
        m_canvas = fresh;
    }
    return m_canvas;
}

void PictureBox::cls() {
    canvas().fill(backColor());
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int b = m_borderStyle ? 1 : 0;
    if (!m_picture.isNull()) p.drawPixmap(b, b, m_picture);
    if (!m_canvas.isNull()) p.drawImage(b, b, m_canvas);
    if (m_borderStyle) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
