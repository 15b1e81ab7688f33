#pragma once
#include <QLabel>

// The forms' label: a caption whose change is announced (the status line reacts to it), an
// AutoSize that fits the control to its caption (growing downward when the words wrap), a
// transparent or opaque ground and an optional single border.
class AutoLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool transparentBack READ transparentBack WRITE setTransparentBack)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    explicit AutoLabel(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& text);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool transparentBack() const { return !autoFillBackground(); }
    void setTransparentBack(bool on) { setAutoFillBackground(!on); }
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // Bold and size in points, as the forms set them one at a time.
    void setBold(bool on);
    void setPointSize(double points);
    void setWordWrapOn(bool on);
    void fit();

Q_SIGNALS:
    void captionChanged();
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool m_autoSize = false;
    int m_borderStyle = 0;
};
