#pragma once
#include <QLabel>

// A label as the forms know it: a caption, automatic size and a change event. With automatic
// size on, a word-wrapped label keeps its width and grows downwards; any other grows sideways.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void Caption(const QString& caption);
    bool AutoSize() const { return m_autoSize; }
    void AutoSize(bool on);
    bool WordWrap() const { return wordWrap(); }
    void WordWrap(bool on);

Q_SIGNALS:
    // Every time a caller sets the caption, even to the same text.
    void Change();

private:
    void fitToText();
    bool m_autoSize = false;
};
