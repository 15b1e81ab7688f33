/*
 * Each setter here that can change the size the label needs ends in fitToText(), which does
 * nothing while automatic size is off.
 */
#include "ui/CaptionLabel.h"

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void CaptionLabel::Caption(const QString& caption) {
    setText(caption);
    fitToText();
    // Sent after the fit, so a handler that reads the label's geometry sees the new size.
    Q_EMIT Change();
}

void CaptionLabel::AutoSize(bool on) {
    m_autoSize = on;
    fitToText();
}

void CaptionLabel::WordWrap(bool on) {
    setWordWrap(on);
    fitToText();
}

void CaptionLabel::fitToText() {
    if (!m_autoSize) return;
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        resize(sizeHint());
}
