#pragma once
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QStringList>

// An image list: square icons of one size and colour depth, loaded from a bitmap strip that
// holds them side by side, each under the key the strip's "Keys" text gives it (one key a line,
// in strip order). Callers find a key's position and take the picture at that position + 1.
class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr);

    int IconSizeX() const { return m_width; }
    int IconSizeY() const { return m_height; }
    void IconSizeX(int pixels) { m_width = pixels; }
    void IconSizeY(int pixels) { m_height = pixels; }
    int ColourDepth() const { return m_depth; }
    void ColourDepth(int bits) { m_depth = bits; }
    // Empties the list (its size and depth stay).
    void Create();
    // Appends the icons of a strip: as many as whole icon widths fit; false when the file holds no picture.
    bool AddFromFile(const QString& fileName);
    int ImageCount() const { return static_cast<int>(m_images.size()); }
    // Icon 1 to ImageCount; an empty picture outside that range.
    QPixmap image(int index) const;
    // The position (from 0) of the icon stored under `key`, compared without case; error 35601
    // when no icon has that key. An empty list (nothing loaded) gives -1, so no picture.
    int ItemIndex(const QString& key) const;
    QString ItemKey(int index) const { return m_keys.value(index - 1); }
    // The picture of a key: the picture at the key's position + 1.
    QPixmap picture(const QString& key) const { return image(ItemIndex(key) + 1); }

private:
    int m_width = 16;
    int m_height = 16;
    int m_depth = 24;
    QList<QPixmap> m_images;
    QStringList m_keys;
};
