#include "platform/BoundedImageReader.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <mutex>

namespace {
const QByteArray kPngSignature("\x89PNG\r\n\x1A\n", 8);

quint32 be32(const QByteArray& b, qsizetype at) {
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 | quint32(uchar(b[at + 2])) << 8 | uchar(b[at + 3]);
}
quint32 le32(const QByteArray& b, qsizetype at) {
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 | quint32(uchar(b[at + 3])) << 24;
}

QByteArray readAt(QIODevice& d, qint64 at, qint64 n) {
    if (!d.seek(at)) return {};
    return d.read(n);
}

// Whether every chunk of the PNG that starts at `start` fits before `end`: a chunk that claims
// more bytes than follow it is refused. A file that ends inside a chunk header claims nothing more.
bool pngFits(QIODevice& d, qint64 start, qint64 end) {
    qint64 at = start + kPngSignature.size();
    while (at + 8 <= end) {
        const QByteArray head = readAt(d, at, 8);
        if (head.size() < 8) return true;
        const qint64 length = be32(head, 0);
        if (length > 0x7FFFFFFF || at + 12 + length > end) return false;
        if (head.mid(4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return true;
}

// An icon's or cursor's images: each inside the file, a PNG among them checked as one.
bool iconFits(QIODevice& d, qint64 size) {
    const QByteArray head = readAt(d, 0, 6);
    const int count = uchar(head[4]) | uchar(head[5]) << 8;
    const QByteArray entries = readAt(d, 6, qint64(count) * 16);
    for (qsizetype e = 0; e + 16 <= entries.size(); e += 16) {
        const qint64 bytes = le32(entries, e + 8), offset = le32(entries, e + 12);
        if (offset + bytes > size) return false;
        if (readAt(d, offset, 8) == kPngSignature && !pngFits(d, offset, offset + bytes)) return false;
    }
    return true;
}

bool declaredSizesFit(QIODevice& d) {
    const qint64 size = d.size();
    const QByteArray head = readAt(d, 0, 8);
    if (head == kPngSignature) return pngFits(d, 0, size);
    if (head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0) return iconFits(d, size);
    return true;
}

void limitAllocations() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(int(BoundedImageReader::kMostPixelBytes / (1024 * 1024))); });
}
}  // namespace

BoundedImageReader::BoundedImageReader(const QString& fileName, const QByteArray& format) : m_reader(fileName, format) {
    limitAllocations();
    // Regular files only: a FIFO or a device is never opened.
    if (!QFileInfo(fileName).isFile()) m_fits = 0;
}

BoundedImageReader::BoundedImageReader(QIODevice* device, const QByteArray& format) : m_reader(device, format) {
    limitAllocations();
}

bool BoundedImageReader::fits() {
    if (m_fits >= 0) return m_fits == 1;
    m_fits = 0;
    QIODevice* d = m_reader.device();
    if (!d) return false;
    const bool wasOpen = d->isOpen();
    if (!wasOpen && !d->open(QIODevice::ReadOnly)) return false;
    if (!d->isSequential()) {
        const qint64 pos = d->pos();
        const bool fit = declaredSizesFit(*d);
        d->seek(pos);
        if (!fit) {
            if (!wasOpen) d->close();
            return false;
        }
    }
    if (!wasOpen) d->close();
    // The declared sizes hold: the header may be read.
    const QSize s = m_reader.size();
    if (s.isValid() && qint64(s.width()) * s.height() * 4 > kMostPixelBytes) {
        m_tooLarge = true;
        return false;
    }
    m_fits = 1;
    return true;
}

QSize BoundedImageReader::size() { return fits() ? m_reader.size() : QSize(); }

bool BoundedImageReader::read(QImage* image) {
    if (!fits()) return false;
    return m_reader.read(image);
}

QImage BoundedImageReader::read() {
    QImage image;
    read(&image);
    return image;
}

QString BoundedImageReader::errorString() const {
    if (m_tooLarge) return QStringLiteral("The image is too large");
    if (m_fits == 0) return QStringLiteral("The picture declares more than its file holds");
    return m_reader.errorString();
}

QImage BoundedImageReader::fromData(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    BoundedImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    return reader.read();
}
