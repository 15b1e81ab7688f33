#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>

// Colours as the forms run time gives them: 0xBBGGRR, or a system colour 0x800000nn.
namespace VbColor {
constexpr qint64 kWindowBackground = 0x80000005LL;
constexpr qint64 kWindowText = 0x80000008LL;
QColor toColor(qint64 value);
qint64 fromColor(const QColor& c);
// The back colour of a control (its palette's Window role, filled).
void setBackColor(QWidget* w, const QColor& c);
void setForeColor(QWidget* w, const QColor& c);
}
