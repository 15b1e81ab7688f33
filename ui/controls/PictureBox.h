#pragma once
#include <QImage>
#include <QPixmap>
#include <QWidget>

// The forms' picture box: a container with a back colour, an optional picture drawn unscaled at
// its top-left corner, an optional single border, and a drawing surface that keeps what was
// drawn on it (AutoRedraw) until it is cleared. With AutoSize it takes its picture's size.
class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& p);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    QColor backColor() const;
    void setBackColor(const QColor& c);

    // The kept drawing, as large as the box; drawn over the picture.
    QImage& canvas();
    // Clears the kept drawing to the back colour (Cls).
    void cls();
    // Inner size (without the border), in pixels.
    QSize innerSize() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void fitToPicture();
    QPixmap m_picture;
    QImage m_canvas;
    bool m_autoSize = false;
    int m_borderStyle = 0;
};
