/*
 * Holds one pixmap and paints it at its own size from the top left corner, or scaled to the widget
 * when stretching. Outside stretch mode, setting a picture or turning stretch off also resizes the
 * widget.
 */
#include "ui/controls/ImageBox.h"
#include "ui/controls/Twips.h"
#include <QPainter>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::setPicture(const QPixmap& p) {
    m_picture = p;
    // A null picture leaves the size alone.
    if (!m_stretch && !p.isNull()) resize(p.size());
    update();
}

void ImageBox::setStretch(bool on) {
    m_stretch = on;
    if (!on && !m_picture.isNull()) resize(m_picture.size());
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter p(this);
    if (m_stretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_picture);
    } else {
        p.drawPixmap(0, 0, m_picture);
    }
}

ImageBox* ImageBox::bandPicture(QWidget* parent) {
    auto* image = new ImageBox(parent);
    image->setStretch(true);
    backdrop(image);
    return image;
}
