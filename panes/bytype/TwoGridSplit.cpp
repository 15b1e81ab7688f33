#include "panes/bytype/TwoGridSplit.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

void TwoGridSplit::attach(PictureBox* area, GridView* left, GridView* right, QPushButton* splitBar, QPushButton* dragLine) {
    m_area = area;
    m_left = left;
    m_right = right;
    m_bar = splitBar;
    m_line = dragLine;
    m_dragging = false;
    for (QPushButton* b : {splitBar, dragLine}) {
        if (!b) continue;
        b->setParent(area);
        b->setCursor(Qt::SizeHorCursor);
        b->hide();
    }
}

int TwoGridSplit::innerWidth() const { return m_area ? pixelsToTwips(m_area->contentsRect().width()) : 0; }

void TwoGridSplit::place(int top, int leftWidth, int height, const QColor& back) {
    if (!attached()) return;
    height = std::max(0, height);
    moveTw(m_left, 0, top, leftWidth, height);
    m_left->show();
    const int border = widthTw(m_left);
    moveTw(m_bar, border, top, kBarWidth, height);
    VbColor::setBackColor(m_bar, back);
    m_bar->show();
    m_bar->raise();
    moveTw(m_line, border, top, kBarWidth, height);
    VbColor::setBackColor(m_line, back);
    m_line->hide();
    moveTw(m_right, border + kBarWidth, top, std::max(0, innerWidth() - (border + kBarWidth)), height);
    m_right->show();
}

int TwoGridSplit::leftWidthShowing(const GridView& left, int lastColumn, int least, int inner) {
    // Our fonts are wider than the ones the fixed width was made for: the totals would sit past the edge.
    if (!left.model()) return least;
    int pixels = 2 * left.frameWidth() + left.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, left.verticalScrollBar());
    if (left.verticalHeader()->isVisible()) pixels += left.verticalHeader()->width();
    for (int c = 0; c <= lastColumn && c < left.model()->columnCount(); ++c)
        if (!left.isColumnHidden(c)) pixels += left.columnWidth(c);
    const int most = inner - least - kBarWidth;
    return std::max(least, std::min(pixelsToTwips(pixels), most));
}

void TwoGridSplit::mouseDown(double x) {
    if (!attached()) return;
    m_dragging = true;
    m_line->show();
    m_line->raise();
    moveTw(m_line, leftTw(m_bar) + static_cast<int>(x), topTw(m_right), kBarWidth, heightTw(m_right));
}

void TwoGridSplit::mouseMove(double x) {
    if (!m_dragging || !attached()) return;
    const int inner = innerWidth();
    const int at = leftTw(m_bar) + static_cast<int>(x);
    // Too near the left edge: back to the bar itself; too near the right edge: stops short of it.
    const int left = at < kBarWidth ? leftTw(m_bar) : at > inner - kBarWidth ? inner - kBarWidth : at;
    moveTw(m_line, left, topTw(m_line));
}

void TwoGridSplit::mouseUp(bool focusLeft) {
    if (attached()) {
        const int inner = innerWidth();
        const int left = leftTw(m_line);
        moveTw(m_bar, left, topTw(m_bar));
        moveTw(m_left, leftTw(m_left), topTw(m_left), left);
        moveTw(m_right, left + kBarWidth, topTw(m_left), std::max(0, inner - (left + kBarWidth)));
        m_line->hide();
        if (focusLeft && m_left->isVisible()) m_left->setFocus();
    }
    m_dragging = false;
}
