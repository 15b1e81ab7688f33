#pragma once
#include <QPixmap>
#include <QWidget>

// The forms' image control: shows a picture on a transparent ground, at its natural size (the
// control then takes the picture's size) or stretched over the control.
class ImageBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    explicit ImageBox(QWidget* parent = nullptr);
    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& p);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    // A band's picture: stretched over the band, under the controls that stand on it.
    static ImageBox* bandPicture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_picture;
    bool m_stretch = false;
};
