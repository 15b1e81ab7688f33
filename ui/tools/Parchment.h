#pragma once
#include <QColor>
#include <QString>

// The session's parchment choice (0 to 5): the bitmap the home screen and the about box show,
// and the label colour that reads on it.
struct Parchment {
    // The bitmap's resource name; none outside 0 to 5.
    static QString name(int parchmentImage);
    static QColor labelColor(int parchmentImage);
};
