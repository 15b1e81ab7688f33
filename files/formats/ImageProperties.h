#pragma once
#include "core/cObject.h"
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <memory>

class FileSource;

// What can be told about one image file: pixel size, resolution and pixel format through Qt's
// image readers (decoding under Qt's allocation limit) and the file's own header, and the TIFF,
// EXIF, GPS and interoperability tags it carries, each as display text: a JPEG's or PNG's EXIF
// block through libexif, a TIFF file's directories read where they lie in the file.
class ImageProperties : public cObject {
public:
    ImageProperties();
    ~ImageProperties() override;

    int32_t count() const { return int32_t(m_ids.size()); }
    int32_t Height() const { return m_readable && m_open ? m_height : 0; }
    int32_t Width() const { return m_readable && m_open ? m_width : 0; }
    float HorizontalResolution() const { return m_readable && m_open ? m_dpiX : 0.f; }
    float VerticalResolution() const { return m_readable && m_open ? m_dpiY : 0.f; }
    bool isReadable() const { return m_readable; }

    void clearAll();
    void clearClass() override;
    void CloseImage();
    // The value of property item `id` as text; empty when the image has none (or of type UNDEFINED).
    QString GetItem(uint32_t id) const;
    QString GetPixelFormat() const;
    static QPixmap HandleToPicture(const QImage& image);
    QPixmap LoadFile2GDIPlus(const QString& path);
    // Keeps the path for an outside viewer; nothing is run.
    void LoadImage(const QString& path, const QString& purpose);
    static QPixmap LoadPicturePlus(const QString& path);
    const QList<uint32_t>& NewEnum() const { return m_ids; }
    QPixmap CreateThumbnail(const QString& path, int32_t width, int32_t height);
    void OpenImage(const QString& path);

    const QString& outsideImage() const { return m_outsidePath; }
    // The property items of an EXIF block or a JPEG (the second directory is a thumbnail's), or
    // of a whole TIFF file (the fuzz entry).
    void loadPropertyBytes(const QByteArray& bytes, bool tiffFile = false);
    // The description of a decoded image format, "" when it has none.
    static QString pixelFormatText(QImage::Format format);

private:
    struct Item {
        uint32_t id;
        uint16_t type;
        QByteArray value;
        bool bigEndian;
    };
    void LoadPropertyIds(const QString& path);
    void ownResolution(const QString& path);
    void ownPixelFormat(const QString& path);
    void loadTiffDirectories(const FileSource& src);
    static QString formatCodeText(uint32_t code);

    bool m_readable = false;
    bool m_open = false;
    int32_t m_width = 0, m_height = 0;
    float m_dpiX = 0, m_dpiY = 0;
    uint32_t m_formatCode = 0;
    QList<uint32_t> m_ids;
    QList<Item> m_items;
    QImage m_loaded;
    QString m_outsidePath;
};
