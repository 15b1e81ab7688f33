#pragma once
// The user's hand on a grid: clicks on a cell, keys, the mouse wheel, each delivered to the widget
// that receives it on screen, and what the grid then shows.
#include "ui/controls/GridView.h"
#include <QApplication>
#include <QList>
#include <QTest>
#include <QWheelEvent>

namespace GridInput {

// The cell's middle on the viewport; the row scrolled into view first, as a user would. A hidden
// column gives way to the first one shown.
inline QPoint cellPoint(GridView& g, int row, int col) {
    for (int c = 0; g.isColumnHidden(col) && c < g.Cols(); ++c) col = c;
    const QModelIndex at = g.model()->index(row - 1, col);
    g.scrollTo(at);
    return g.visualRect(at).center();
}

inline void click(GridView& g, int row, int col = 1, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, modifiers, cellPoint(g, row, col));
    QApplication::processEvents();
}

// A key pressed and released with the grid focused.
inline void key(GridView& g, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    g.setFocus();
    QTest::keyClick(&g, k, modifiers);
    QApplication::processEvents();
}

// One notch of the wheel over the viewport's middle: negative `notches` scroll down.
inline void wheel(GridView& g, int notches) {
    const QPointF at = QRectF(g.viewport()->rect()).center();
    QWheelEvent e(at, g.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &e);
    QApplication::processEvents();
}

inline QList<int> selected(const GridView& g) {
    QList<int> rows;
    for (int i = 0; i < g.SelectedRows(); ++i) rows << g.SelectedRow(i);
    return rows;
}

// The screen line a data row's top edge is drawn on.
inline int rowTopOnScreen(const GridView& g, int row) {
    return g.viewport()->mapToGlobal(g.visualRect(g.model()->index(row - 1, 0)).topLeft()).y();
}

}  // namespace GridInput
