#pragma once
// The user's hand on a grid: clicks on a cell, keys, the mouse wheel, each delivered to the widget
// that receives it on screen, and what the grid then shows.
#include "ui/controls/GridView.h"
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTest>
#include <QVariant>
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

// The pixels a cell needs to show `text` whole, as the style draws an item's text: the text in
// the grid's font as it is laid out, in fractions of a pixel (a text a fraction wider than its
// room is cut), the style's text margin (its focus-frame margin and one pixel) on either side,
// and the grid line.
inline int wholeWidth(const GridView& g, const QString& text, const QFont& font) {
    const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2 * margin + (g.showGrid() ? 1 : 0);
}
inline int wholeWidth(const GridView& g, const QString& text) { return wholeWidth(g, text, g.font()); }

// The font a data cell is drawn in: the grid's, with what the cell's own font (a bold group
// heading among the rows) changes of it, as the item view's delegate takes it.
inline QFont cellFont(const GridView& g, int row, int col) {
    const QVariant own = g.model()->index(row - 1, col).data(Qt::FontRole);
    return own.isValid() ? qvariant_cast<QFont>(own).resolve(g.font()) : g.font();
}

// The pixels a heading needs to show whole: its text in the heading's font made bold, as a
// column holding the selection draws it, and the style's header margin on either side.
inline int wholeHeadingWidth(const GridView& g, const QString& heading) {
    const QHeaderView* h = g.horizontalHeader();
    QFont bold = h->font();
    bold.setBold(true);
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    return static_cast<int>(std::ceil(QFontMetricsF(bold).horizontalAdvance(heading))) + 2 * margin;
}

// The headings of the shown columns whose heading or widest cell, as the grid shows them, is cut.
inline QStringList cutColumns(const GridView& g) {
    QStringList cut;
    for (int c = 0; c < g.Cols(); ++c) {
        if (g.isColumnHidden(c)) continue;
        int widest = g.Rows() > 0 ? wholeHeadingWidth(g, g.TextMatrix(0, c)) : 0;
        for (int r = 1; r < g.Rows(); ++r) widest = std::max(widest, wholeWidth(g, g.displayText(r, c), cellFont(g, r, c)));
        if (widest > g.columnWidth(c)) cut << g.TextMatrix(0, c);
    }
    return cut;
}

// The shown columns' widths in pixels, by heading.
inline QStringList shownWidths(const GridView& g) {
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.isColumnHidden(c)) out << g.TextMatrix(0, c) + QLatin1Char('=') + QString::number(g.columnWidth(c));
    return out;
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

// The text the grid draws in a data cell, caught from the style while the grid paints its rows
// (the row scrolled into view first); the grid's own style is back afterwards.
inline QString paintedText(GridView& g, int row, int col) {
    class Recorder : public QProxyStyle {
    public:
        Recorder(int row, int col) : m_row(row), m_col(col) {}
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override {
            if (element == CE_ItemViewItem)
                if (const auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(option);
                    v && v->index.row() == m_row && v->index.column() == m_col)
                    text = v->text;
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        mutable QString text;

    private:
        int m_row, m_col;
    };
    cellPoint(g, row, col);
    Recorder recorder(row - 1, col);
    g.setStyle(&recorder);
    g.viewport()->grab();
    const QString text = recorder.text;
    g.setStyle(nullptr);
    return text;
}

}  // namespace GridInput
