#include "ui/controls/ImageList.h"
#include "core/AppError.h"
#include <QImage>

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::Create() {
    m_images.clear();
    m_keys.clear();
}

bool ImageList::AddFromFile(const QString& fileName) {
    // The reader's text is simplified (line breaks become blanks); the image keeps it as written.
    QImage strip(fileName);
    const QStringList keys = strip.text(QStringLiteral("Keys")).split(QLatin1Char('\n'));
    if (strip.isNull() || m_width <= 0 || m_height <= 0) return false;
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    // Below 32 bits there is no alpha channel: such a list keeps a mask beside its colours, so a
    // pixel is either drawn or left out (never drawn black where the icon is clear).
    if (m_depth < 32) {
        for (int y = 0; y < strip.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x)
                line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xff000000u) : 0u;
        }
    }
    for (int x = 0, i = 0; x + m_width <= strip.width(); x += m_width, ++i) {
        m_images.append(QPixmap::fromImage(strip.copy(x, 0, m_width, m_height)));
        m_keys.append(keys.value(i));
    }
    return true;
}

QPixmap ImageList::image(int index) const {
    return index >= 1 && index <= m_images.size() ? m_images.at(index - 1) : QPixmap();
}

int ImageList::ItemIndex(const QString& key) const {
    // A list whose strip could not be loaded has no keys to miss: its users go without pictures.
    if (m_keys.isEmpty()) return -1;
    for (int i = 0; i < m_keys.size(); ++i)
        if (!m_keys[i].isEmpty() && m_keys[i].compare(key, Qt::CaseInsensitive) == 0) return i;
    throw AppError(35601, QStringLiteral("Element not found"), objectName());
}
