/*
 * Shows a Source's records as a scrolling two-column list and can print them. The vertical scroll
 * bar's value is the index of the top row, and painting, mouse hits and scrolling are all worked
 * out from it. Mouse and keyboard both go through selectRow, which updates the anchor, the ranges
 * and the current row, then scrolls and repaints. A current row or anchor of -1 means that nothing
 * has been selected since the source was set.
 */
#include "ui/controls/HexDumpView.h"
#include "ui/controls/Twips.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <climits>

HexDumpView::HexDumpView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("HexDumpView"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(9);
    setFont(mono);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
}

// The view keeps only the pointer and does not delete it, so the source must live until another
// one, or null, is set. The selection is dropped because its row numbers belong to the previous
// source.
void HexDumpView::setSource(Source* source) {
    m_source = source;
    m_ranges.clear();
    m_current = m_anchor = -1;
    updateScroll();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// Capped at INT_MAX because scroll bar positions are ints; the casts in updateScroll and
// scrollToRow rely on it.
qint64 HexDumpView::rowCount() const { return m_source ? qMin<qint64>(m_source->GetRecordCount(), INT_MAX) : 0; }

int HexDumpView::rowHeight() const { return fontMetrics().height() + 2; }

int HexDumpView::firstColumnWidth() const {
    if (m_firstColumnTwips > 0) return twipsToPixels(m_firstColumnTwips);
    return fontMetrics().horizontalAdvance(QStringLiteral("  2,147,483,647  "));
}

int HexDumpView::wholeRowWidth(int chars) const {
    // The row text starts 4 past the first column; 4 more keep its last character off the edge.
    return firstColumnWidth() + 4 + fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 4 +
           verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

// One row height goes to the header: a viewport of 200 pixels with 16-pixel rows shows (200 - 16)
// / 16 = 11 whole rows. The minimum of 1 keeps the page step usable in a very low window.
int HexDumpView::visibleRows() const { return qMax(1, (viewport()->height() - rowHeight()) / rowHeight()); }

qint64 HexDumpView::topRow() const { return verticalScrollBar()->value(); }

void HexDumpView::updateScroll() {
    const qint64 rows = rowCount();
    // The largest value puts the last record on the bottom line: 100 rows with 11 visible scroll
    // to 89 at most, showing rows 89 to 99.
    verticalScrollBar()->setRange(0, int(qMax<qint64>(0, rows - visibleRows())));
    verticalScrollBar()->setPageStep(visibleRows());
}

// Scrolls no further than needed: a row above the view becomes the top one, a row below it the
// last whole one. With 11 visible rows, going down to row 30 sets the top to 20. The repaint is
// requested even without scrolling, since selectRow depends on it to show a changed selection.
void HexDumpView::scrollToRow(qint64 row) {
    if (row < topRow()) verticalScrollBar()->setValue(int(row));
    else if (row >= topRow() + visibleRows()) verticalScrollBar()->setValue(int(row - visibleRows() + 1));
    viewport()->update();
}

bool HexDumpView::isSelected(qint64 row) const {
    // A range runs from the anchor to the current row and may be stored backwards, hence the qMin
    // and qMax.
    for (const auto& r : m_ranges)
        if (row >= qMin(r.first, r.second) && row <= qMax(r.first, r.second)) return true;
    return false;
}

void HexDumpView::selectRow(qint64 row, bool extend, bool add) {
    const qint64 rows = rowCount();
    if (rows == 0) return;
    row = qBound<qint64>(0, row, rows - 1);
    // Extending moves the end of the last range and leaves the anchor and earlier ranges as they
    // are: from anchor 5, extending to 9 and then to 2 stores {5, 9}, then {5, 2}. It takes
    // precedence over add when both are set.
    if (extend && m_anchor >= 0) {
        if (m_ranges.isEmpty()) m_ranges.append({m_anchor, row});
        else m_ranges.last() = {m_anchor, row};
    } else if (add) {
        m_anchor = row;
        m_ranges.append({row, row});
    } else {
        m_anchor = row;
        m_ranges = {{row, row}};
    }
    m_current = row;
    scrollToRow(row);
}

void HexDumpView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QPalette pal = palette();
    p.fillRect(viewport()->rect(), pal.base());
    const int h = rowHeight();
    const int w0 = firstColumnWidth();
    const int width = viewport()->width();
    p.fillRect(QRect(0, 0, width, h), pal.button());
    p.setPen(pal.buttonText().color());
    if (m_source) {
        p.drawText(QRect(0, 0, w0, h), Qt::AlignCenter, m_source->GetFieldName(0));
        p.drawText(QRect(w0 + 4, 0, width - w0 - 4, h), Qt::AlignLeft | Qt::AlignVCenter, m_source->GetFieldName(1));
        // Called before rowCount() is read below, so a record count that the source changes here
        // already counts for this paint.
        m_source->beforePaint();
    }
    p.drawLine(w0, 0, w0, viewport()->height());
    if (!m_source) return;
    const qint64 top = topRow();
    // One row more than fits whole, so that a partly visible last line is drawn too.
    const qint64 end = qMin(rowCount(), top + visibleRows() + 1);
    int y = h;
    for (qint64 r = top; r < end; ++r, y += h) {
        const bool sel = isSelected(r);
        if (sel) p.fillRect(QRect(0, y, width, h), pal.highlight());
        p.setPen(sel ? pal.highlightedText().color() : pal.text().color());
        p.drawText(QRect(0, y, w0, h), Qt::AlignCenter, m_source->GetData(0, r));
        p.drawText(QRect(w0 + 4, y, width - w0 - 4, h), Qt::AlignLeft | Qt::AlignVCenter, m_source->GetData(1, r));
    }
}

void HexDumpView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScroll();
}

void HexDumpView::mousePressEvent(QMouseEvent* e) {
    const int y = int(e->position().y());
    if (y < rowHeight()) return;
    // With the top row at 20 and 16-pixel rows, a click at y = 50 gives 20 + (50 - 16) / 16 = row
    // 22.
    const qint64 row = topRow() + (y - rowHeight()) / rowHeight();
    if (row >= rowCount()) return;
    selectRow(row, e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier);
}

void HexDumpView::keyPressEvent(QKeyEvent* e) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const qint64 at = qMax<qint64>(0, m_current);
    // Targets may lie beyond either end; selectRow clamps them, and does nothing when there are no
    // rows.
    switch (e->key()) {
    case Qt::Key_Down: selectRow(at + 1, shift); break;
    case Qt::Key_Up: selectRow(at - 1, shift); break;
    case Qt::Key_PageDown: selectRow(at + visibleRows(), shift); break;
    case Qt::Key_PageUp: selectRow(at - visibleRows(), shift); break;
    case Qt::Key_Home: selectRow(0, shift); break;
    case Qt::Key_End: selectRow(rowCount() - 1, shift); break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
}

qint64 HexDumpView::print(QPagedPaintDevice& device, bool selectedOnly) {
    if (!m_source) return 0;
    QPainter p;
    if (!p.begin(&device)) return -1;
    QFont mono = font();
    p.setFont(mono);
    // Measured through the painter, so the sizes follow the device's resolution and not the
    // screen's. The first column's width comes from the sample number here, whatever width is set
    // for the screen.
    const int h = p.fontMetrics().height();
    const int w0 = p.fontMetrics().horizontalAdvance(QStringLiteral("  2,147,483,647  "));
    const int pageHeight = p.viewport().height();
    int y = 0;
    qint64 printed = 0;
    auto header = [&] {
        p.drawText(QRect(0, 0, w0, h), Qt::AlignCenter, m_source->GetFieldName(0));
        p.drawText(w0 + 4, h - p.fontMetrics().descent(), m_source->GetFieldName(1));
        // Rows start two lines down, leaving a blank line under the header.
        y = h * 2;
    };
    header();
    const qint64 rows = rowCount();
    for (qint64 r = 0; r < rows; ++r) {
        if (selectedOnly && !isSelected(r)) continue;
        // The break comes before a row that would cross the bottom edge, so no page is opened
        // until a row needs it.
        if (y + h > pageHeight) {
            device.newPage();
            header();
        }
        p.drawText(QRect(0, y, w0, h), Qt::AlignCenter, m_source->GetData(0, r));
        p.drawText(w0 + 4, y + h - p.fontMetrics().descent(), m_source->GetData(1, r));
        y += h;
        ++printed;
    }
    p.end();
    return printed;
}
