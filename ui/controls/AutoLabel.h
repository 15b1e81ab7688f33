#pragma once
#include <QLabel>

// The forms' label: a plain-text caption whose every setting is announced (the status lines
// react to it), an AutoSize that fits the control to its caption (a word-wrapped label keeps its
// width and grows downward, any other takes its text's size), a transparent or opaque ground and
// an optional single border. Both spellings are offered: the forms' property names
// (Caption, AutoSize, WordWrap) and the setter names the main window uses.
class AutoLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool transparentBack READ transparentBack WRITE setTransparentBack)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    explicit AutoLabel(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& text);
    QString Caption() const { return caption(); }
    void Caption(const QString& text) { setCaption(text); }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool AutoSize() const { return m_autoSize; }
    void AutoSize(bool on) { setAutoSize(on); }
    bool WordWrap() const { return wordWrap(); }
    void WordWrap(bool on) { setWordWrapOn(on); }
    void setWordWrapOn(bool on);
    bool transparentBack() const { return !autoFillBackground(); }
    void setTransparentBack(bool on) { setAutoFillBackground(!on); }
    // 1 while the label has a frame, whichever way it got it.
    int borderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorderStyle(int style);
    // Bold and size in points, as the forms set them one at a time.
    void setBold(bool on);
    void setPointSize(double points);
    // Fits the label to its caption now, whatever AutoSize says.
    void fit();
    // The height a word-wrapped label fits itself to at `width`.
    int fittedHeight(int width) const;
    // The status lines' answer to a new caption: shown with two blanks on each side, or hidden
    // when blank. True when shown; the change it causes itself answers false.
    bool showPadded();

Q_SIGNALS:
    // Every time a caller sets the caption, even to the same text (the forms' Change event).
    void captionChanged();
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool m_autoSize = false;
    bool m_padding = false;
};
