#include "ui/ImageList.h"
#include <QImage>

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::Create() { m_images.clear(); }

bool ImageList::AddFromFile(const QString& fileName) {
    QImage strip(fileName);
    if (strip.isNull() || m_width <= 0 || m_height <= 0) return false;
    // Below 32 bits there is no alpha channel: the icons are flattened as such a list would hold them.
    strip = strip.convertToFormat(m_depth >= 32 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    for (int x = 0; x + m_width <= strip.width(); x += m_width)
        m_images.append(QPixmap::fromImage(strip.copy(x, 0, m_width, m_height)));
    return true;
}

QPixmap ImageList::image(int index) const {
    return index >= 1 && index <= m_images.size() ? m_images.at(index - 1) : QPixmap();
}
