#pragma once
#include <QColor>
#include <QWidget>

// Colours as the forms give them: 0x00BBGGRR, or a system colour 0x800000nn.
namespace VbColor {
constexpr qint32 kWindowBackground = static_cast<qint32>(0x80000005u);
constexpr qint32 kWindowText = static_cast<qint32>(0x80000008u);
QColor toColor(qint32 value);
qint32 fromColor(const QColor& c);
// The back colour of a control (its palette's window, button and base roles, filled).
void setBackColor(QWidget* w, const QColor& c);
void setForeColor(QWidget* w, const QColor& c);
}
