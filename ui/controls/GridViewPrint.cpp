/*
 * Prints the grid over as many sheets as it needs: rows are split into pages, columns into bands,
 * and each page of rows is painted band by band before the next page starts. PrintGrid measures
 * the paper in twips and hands the size to printPages and printColumnBands, which return only row
 * and column indexes; row heights and column widths are read again while painting. Splitting the
 * rows emits signals, so a handler can repeat a header row or move a break. Both lists are
 * complete before the painter opens.
 */
#include "core/AppError.h"
#include "core/ErrorNumbers.h"
#include "ui/controls/GridView.h"
#include "ui/controls/Twips.h"
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

// The grid is painted in twips: the painter is scaled from the printer's dots, and the font is
// sized in twips (points x 20) so text keeps its size at any printer resolution.

int GridView::printRowHeight() const { return pixelsToTwips(verticalHeader()->defaultSectionSize()); }

// The loop below tests at its end, so a grid without printable body rows still gives one page
// holding the fixed rows.
std::vector<std::vector<int>> GridView::printPages(int pageHeightTwips, int marginTopBottom) {
    marginTopBottom = std::max(marginTopBottom, 0);
    // rowH divides the usable height further down, so it must not be 0.
    const int rowH = std::max(printRowHeight(), 1);
    const int fixed = FixedRows();
    std::vector<int> body;
    for (int r = fixed; r < Rows(); ++r) {
        // Rows the screen does not show (hidden or under a closed node) are not printed.
        if (isRowHidden(r - offset())) continue;
        body.push_back(r);
    }
    std::vector<std::vector<int>> pages;
    const int usable = pageHeightTwips - 2 * marginTopBottom;
    size_t i = 0;
    do {
        std::vector<int> page;
        for (int r = 0; r < fixed; ++r) page.push_back(r);
        if (i < body.size()) {
            int headerRow = -1;
            // A handler may name a row to repeat above this page's body; leaving -1 means none.
            // The page's own first row is refused, as it would print twice in a row.
            Q_EMIT GetHeaderRow(body[i], &headerRow);
            if (headerRow >= 0 && headerRow != body[i] && headerRow < Rows()) page.push_back(headerRow);
        }
        // With 15000 usable twips, 300-twip rows, one fixed row and one header row, 50 - 2 = 48
        // body rows fit. The minimum of 1 makes i advance on each pass, so the loop ends even if
        // the fixed rows fill the page.
        const int room = std::max(usable / rowH - static_cast<int>(page.size()), 1);
        size_t end = std::min(body.size(), i + static_cast<size_t>(room));
        // A row that must stay with the next one moves the break up, as long as the page keeps a row.
        while (end < body.size() && end > i + 1) {
            bool allowed = true;
            // The question concerns the row that would open the next page: if body[48] is refused,
            // body[47] is asked about next.
            Q_EMIT BeforePageBreak(body[end], &allowed);
            if (allowed) break;
            --end;
        }
        for (size_t k = i; k < end; ++k) page.push_back(body[k]);
        pages.push_back(std::move(page));
        i = end;
    } while (i < body.size());
    return pages;
}

std::vector<std::vector<int>> GridView::printColumnBands(int pageWidthTwips, int marginLeftRight) const {
    const int usable = pageWidthTwips - 2 * std::max(marginLeftRight, 0);
    std::vector<int> fixed, rest;
    int fixedWidth = 0;
    for (int c = 0; c < Cols(); ++c) {
        if (ColHidden(c)) continue;
        if (c < m_fixedCols) {
            fixed.push_back(c);
            fixedWidth += ColWidth(c);
        } else {
            rest.push_back(c);
        }
    }
    // Fixed columns that leave no room beside them are printed once, like the others.
    if (!fixed.empty() && !rest.empty() && fixedWidth >= usable) {
        // Putting them in front of the others keeps the column order; clearing fixed stops each
        // new band from starting with them.
        rest.insert(rest.begin(), fixed.begin(), fixed.end());
        fixed.clear();
        fixedWidth = 0;
    }
    std::vector<std::vector<int>> bands;
    std::vector<int> band = fixed;
    int x = fixedWidth;
    bool own = false;  // the band holds a column of its own, besides the fixed ones
    for (int c : rest) {
        const int w = ColWidth(c);
        // A column too wide for the paper still gets a band, because a band is closed only once it
        // holds a column of its own. With 9000 usable, 1000 fixed and columns of 4000, 4000 and
        // 3000, the first two reach exactly 9000 and stay; the third would make 12000 and opens a
        // new band.
        if (own && x + w > usable) {
            bands.push_back(std::move(band));
            band = fixed;
            x = fixedWidth;
        }
        band.push_back(c);
        x += w;
        own = true;
    }
    // With no visible column this still returns one empty band.
    if (!band.empty() || bands.empty()) bands.push_back(std::move(band));
    return bands;
}

void GridView::PrintGrid(QPrinter& printer, const QString& docName, int marginLeftRight, int marginTopBottom) {
    marginLeftRight = std::max(marginLeftRight, 0);
    marginTopBottom = std::max(marginTopBottom, 0);
    printer.setDocName(docName);
    // An inch has 1440 twips, so at 600 dots per inch a twip is about 0.417 dots and a paint width
    // of 4800 dots is about 11520 twips.
    const double dotsPerTwip = printer.resolution() / 1440.0;
    const QRectF paintDots = printer.pageLayout().paintRectPixels(printer.resolution());
    const int pageW = static_cast<int>(paintDots.width() / dotsPerTwip);
    const int pageH = static_cast<int>(paintDots.height() / dotsPerTwip);
    const std::vector<std::vector<int>> pages = printPages(pageH, marginTopBottom);
    const std::vector<std::vector<int>> bands = printColumnBands(pageW, marginLeftRight);

    QPainter painter;
    if (!painter.begin(&printer)) throw AppError::of(ErrorNumbers::PrinterError, objectName());
    painter.scale(dotsPerTwip, dotsPerTwip);
    QFont f = font();
    // A 9-point font becomes 180 twips. A font set in pixels reports no positive point size, so
    // its pixel size is converted instead.
    const double twipsHigh = f.pointSizeF() > 0 ? f.pointSizeF() * 20 : pixelsToTwips(std::max(f.pixelSize(), 1));
    // The size is set in pixels because the painter's scale makes one pixel one twip; a point size
    // would depend on the printer's resolution as well.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(twipsHigh))));
    painter.setFont(f);
    const int rowH = printRowHeight();
    const int pad = 45;
    bool first = true;
    for (const std::vector<int>& page : pages) {
        for (const std::vector<int>& band : bands) {
            // Starting the painter already opened the first sheet, so newPage is called from the
            // second one on.
            if (!first && !printer.newPage()) {
                painter.end();
                throw AppError::of(ErrorNumbers::DeviceIO, objectName());
            }
            first = false;
            int y = marginTopBottom;
            for (int row : page) {
                int x = marginLeftRight;
                const bool fixedRow = row < FixedRows();
                for (const int c : band) {
                    if (x >= pageW) break;
                    const int w = ColWidth(c);
                    const QRect cell(x, y, w, rowH);
                    if (fixedRow || c < m_fixedCols) painter.fillRect(cell, QColor(224, 224, 224));
                    painter.setPen(QColor(160, 160, 160));
                    painter.drawRect(cell);
                    painter.setPen(Qt::black);
                    QString text = fixedRow ? TextMatrix(row, c) : displayText(row, c);
                    if (!fixedRow && ColDataType(c) == TypeBoolean) {
                        const QString t = text.trimmed();
                        bool ok = false;
                        // "True" in any case and any nonzero number print as X; "0", "False" and
                        // blank text print as an empty cell.
                        const bool on = t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (t.toDouble(&ok) != 0 && ok);
                        text = on ? QStringLiteral("X") : QString();
                    }
                    Qt::Alignment a = Qt::AlignLeft;
                    if (ColAlignment(c) == AlignCenter) a = Qt::AlignHCenter;
                    else if (ColAlignment(c) == AlignRight) a = Qt::AlignRight;
                    painter.setClipRect(cell);
                    painter.drawText(cell.adjusted(pad, 0, -pad, 0), static_cast<int>(a | Qt::AlignVCenter), text);
                    // The next cell is filled and framed before its own clip is set, so this
                    // cell's clip must be gone by then.
                    painter.setClipping(false);
                    x += w;
                }
                y += rowH;
            }
        }
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error) throw AppError::of(ErrorNumbers::DeviceIO, objectName());
}
