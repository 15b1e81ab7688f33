#pragma once
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include <QPushButton>
#include <QPointer>

class QColor;

// The two grids of a two-grid pane side by side in the pane's area, with the split bar between
// them and the drag line that follows the pointer while the bar is dragged. It owns none of the
// controls (they are elements of the main window's arrays); it only places them.
class TwoGridSplit {
public:
    static constexpr int kBarWidth = 90;

    void attach(PictureBox* area, GridView* left, GridView* right, QPushButton* splitBar, QPushButton* dragLine);
    bool attached() const { return m_area && m_left && m_right && m_bar && m_line; }

    // The left grid at (0, top) leftWidth wide, the bar at its right edge, the right grid over
    // the rest of the area's inner width; both grids `height` high. Every layout puts the border
    // back at leftWidth, whatever the user dragged.
    void place(int top, int leftWidth, int height, const QColor& back);

    // The left grid's width at layout: `least`, or wider so that its shown columns up to
    // `lastColumn` are in view at once, as long as the right side keeps `least` of `inner`.
    static int leftWidthShowing(const GridView& left, int lastColumn, int least, int inner);

    // The drag: the line follows the pointer within kBarWidth of both edges; the release moves the
    // bar there, gives each grid its side and, unless told otherwise, the left grid the focus.
    void mouseDown(double x);
    void mouseMove(double x);
    void mouseUp(bool focusLeft = true);
    bool dragging() const { return m_dragging; }
    QPushButton* bar() const { return m_bar; }
    QPushButton* line() const { return m_line; }

    int innerWidth() const;

private:
    QPointer<PictureBox> m_area;
    QPointer<GridView> m_left;
    QPointer<GridView> m_right;
    QPointer<QPushButton> m_bar;
    QPointer<QPushButton> m_line;
    bool m_dragging = false;
};
