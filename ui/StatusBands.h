#pragma once
#include "ui/controls/ControlArray.h"

class AutoLabel;
class ImageBox;
class QFont;
class QWidget;

// A tool window's two gold bands, across its top and its bottom, with the status line on the
// bottom one: each status text is shown whole, and traced once the user sees it.
class StatusBands {
public:
    // Where a window's status line differs from the tool windows' own.
    struct Line {
        int topTwips = 120;  // its top on the bottom band
        bool framed = true;  // a single border
        // Each text is shown with two blanks on each side (hidden when blank) and traced; off, the
        // line is a fixed caption.
        bool status = true;
    };
    // Makes both bands and the status line ("Status Information" until the first status) in `parent`.
    static StatusBands make(QWidget* parent);
    static StatusBands make(QWidget* parent, const Line& line);
    // The same on bands the window made itself (of its own widget kind); the status line takes
    // `font` as its own when one is given (else the window's, in bold).
    static StatusBands on(QWidget* top, QWidget* bottom, const QFont* font = nullptr);
    // The main window's bar picture under the status line, across both bands.
    void cover() const;
    // The same through the window's own bar-picture array: its elements 0 and 1, one on each band.
    void cover(ControlArray<ImageBox>& bars) const;
    // Both bands across the parent (`topTwips` high at its top, `bottomTwips` at its bottom) with
    // their pictures; the status line keeps its height on the band.
    void layOut(int topTwips = 405, int bottomTwips = 450) const;

    QWidget* top = nullptr;
    QWidget* bottom = nullptr;
    AutoLabel* status = nullptr;

private:
    static StatusBands build(QWidget* top, QWidget* bottom, const QFont* font, const Line& line);
};
