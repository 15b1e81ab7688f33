#include "ui/controls/GridView.h"
#include "core/StringTable.h"
#include "platform/PathText.h"
#include "search/GridDataSource.h"
#include "ui/controls/GridDataSourceModel.h"
#include "ui/controls/FocusKeeper.h"
#include "ui/controls/GridFile.h"
#include "ui/controls/GridFormat.h"
#include "ui/controls/GridItemDelegate.h"
#include "ui/controls/GridRowsModel.h"
#include "ui/controls/RowRuns.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QResizeEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

namespace GridViewDetail {
int buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

constexpr int kOutlineStepPx = 12;
constexpr int kOutlineBoxPx = 9;
}
using namespace GridViewDetail;

namespace {
// Counts a step's nesting for as long as it runs, an exception included.
struct NestingDepth {
    int& n;
    explicit NestingDepth(int& d) : n(d) { ++n; }
    ~NestingDepth() { --n; }
    NestingDepth(const NestingDepth&) = delete;
    NestingDepth& operator=(const NestingDepth&) = delete;
};
}

// A mouse press makes its cell current before it applies its selection, and Select() does the
// same: a pane that reads the selected rows on the event must find the click's selection there.
template <class Step>
void GridView::asOneSelection(Step&& step) {
    {
        const NestingDepth depth(m_selectionDepth);
        step();
    }
    if (m_selectionDepth > 0 || !m_selectionPending) return;
    m_selectionPending = false;
    raiseSelChange(m_pendingOldRow, m_pendingOldCol);
}

// Widths the grid gives its columns itself: neither the user's nor a caller's.
template <class Step>
void GridView::resizingItself(Step&& step) {
    const NestingDepth depth(m_resizingItself);
    step();
}

// How the cells' texts are measured, kept from one measuring to the next until the grid's font
// or style changes: rows added one at a time are each measured as they come.
struct GridView::CellMetrics {
    explicit CellMetrics(const GridView& g)
        : normal(g.font()), bold([&] {
              // A bold cell (a group heading among the rows) is drawn in the grid's font made bold.
              QFont f = g.font();
              f.setBold(true);
              return f;
          }()),
          // No character is wider than the font's widest: a text too short to pass the widest so
          // far is not measured, so a long list costs little more than its few long texts.
          widestChar(std::max(static_cast<int>(std::ceil(std::max(normal.maxWidth(), bold.maxWidth()))), 1)),
          margin(g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) {}
    // Texts are laid out in fractions of a pixel, and one a fraction wider than its room is cut.
    QFontMetricsF normal;
    QFontMetricsF bold;
    int widestChar;
    int margin;
};

GridView::GridView(QWidget* parent) : QTableView(parent) {
    m_rows = new GridRowsModel(this);
    m_bound = new GridDataSourceModel(nullptr, this);
    setItemDelegate(new GridItemDelegate(this));
    verticalHeader()->hide();
    // Fixed row heights: a million rows cost nothing until they are painted.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The top row is a whole row whatever the desktop's style prefers: grids kept on the same
    // rows copy it to each other, and a row cut at the top would put them half a row apart.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    applyEditTriggers();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridView::scrolled);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int oldSize, int newSize) {
        // A fitting that comes while the user holds the header is none of the user's doing.
        if (m_headerPressed && m_resizingItself == 0) m_resizedCol = col;
        // A width given another way holds: the column no longer follows its rows. Hiding and
        // showing a column pass through 0 and change nothing of that.
        if (m_resizingItself == 0 && oldSize > 0 && newSize > 0 && col < static_cast<int>(m_columns.size()))
            m_columns[static_cast<size_t>(col)].fitBasePx = -1;
    });
    header->viewport()->installEventFilter(this);
    // A wider or narrower list shares its room again among the columns that widen into it.
    viewport()->installEventFilter(this);
    watchForFitting(m_rows);
    watchForFitting(m_bound);
    setModel(m_rows);
}

GridView::~GridView() {
    // The children (the rows model among them) go in the base destructor and make the selection
    // model and the header signal on their way: none of it may reach this object by then.
    for (const QMetaObject::Connection& c : m_modelWatch) disconnect(c);
    for (const QMetaObject::Connection& c : m_selectionWatch) disconnect(c);
    if (QItemSelectionModel* selection = selectionModel()) disconnect(selection, nullptr, this, nullptr);
    if (QAbstractItemModel* rows = model()) disconnect(rows, nullptr, this, nullptr);
    disconnect(m_rows, nullptr, this, nullptr);
    disconnect(m_bound, nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
}

void GridView::setModel(QAbstractItemModel* model) {
    resizingItself([&] { QTableView::setModel(model); });
    columnsNeedFitting();
    m_selectedStale = true;
    for (const QMetaObject::Connection& c : m_modelWatch) disconnect(c);
    m_modelWatch.clear();
    if (model) {
        // Any change of rows may move or drop selected rows without a selection signal.
        const auto stale = [this] { m_selectedStale = true; };
        m_modelWatch = {connect(model, &QAbstractItemModel::modelReset, this, stale),
                        connect(model, &QAbstractItemModel::layoutChanged, this, stale),
                        connect(model, &QAbstractItemModel::rowsInserted, this, stale),
                        connect(model, &QAbstractItemModel::rowsRemoved, this, stale),
                        connect(model, &QAbstractItemModel::rowsMoved, this, stale)};
    }
    horizontalHeader()->setVisible(model != m_rows || m_rows->fixedRows() > 0);
    m_visibilityDirty = true;
    applyRowVisibility();
}

void GridView::setSelectionModel(QItemSelectionModel* selectionModel) {
    QTableView::setSelectionModel(selectionModel);
    m_selectedStale = true;
    for (const QMetaObject::Connection& c : m_selectionWatch) disconnect(c);
    m_selectionWatch.clear();
    if (selectionModel) {
        const auto stale = [this] { m_selectedStale = true; };
        m_selectionWatch = {connect(selectionModel, &QItemSelectionModel::currentChanged, this, &GridView::currentCellChanged),
                            connect(selectionModel, &QItemSelectionModel::selectionChanged, this, &GridView::selectionTouched),
                            connect(selectionModel, &QItemSelectionModel::modelChanged, this, stale)};
    }
}

GridRowsModel* GridView::rowsModel() const { return model() == m_rows ? m_rows : nullptr; }
bool GridView::bound() const { return model() == m_bound && m_bound->source(); }
int GridView::offset() const { return rowsModel() ? m_rows->fixedRows() : 1; }

QModelIndex GridView::cellIndex(int row, int col) const {
    return model() ? model()->index(row - offset(), col) : QModelIndex();
}

// ---------------------------------------------------------------- shape and content

int GridView::Rows() const {
    if (rowsModel()) return m_rows->storedRows();
    return model() ? model()->rowCount() + 1 : 1;
}

void GridView::Rows(int rows) {
    if (!rowsModel()) FlexDataSource(nullptr);
    m_rows->setStoredRows(rows);
}

int GridView::Cols() const { return model() ? model()->columnCount() : 0; }

void GridView::Cols(int cols) {
    if (!rowsModel()) return;
    m_rows->setCols(cols);
    if (static_cast<int>(m_columns.size()) > cols) m_columns.resize(static_cast<size_t>(std::max(cols, 0)));
    // Columns shaped anew wait for the column table to say again which follow their rows.
    for (ColumnSettings& c : m_columns) c.fitBasePx = -1;
}

int GridView::FixedRows() const { return rowsModel() ? m_rows->fixedRows() : 1; }

void GridView::FixedRows(int rows) {
    if (!rowsModel()) return;
    m_rows->setFixedRows(rows);
    horizontalHeader()->setVisible(m_rows->fixedRows() > 0);
}

void GridView::FixedCols(int cols) {
    m_fixedCols = std::max(cols, 0);
    viewport()->update();
}

int GridView::Row() const { return currentIndex().isValid() ? currentIndex().row() + offset() : -1; }
int GridView::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void GridView::Row(int row) {
    asOneSelection([&] { setCurrentIndex(row < offset() ? QModelIndex() : cellIndex(row, std::max(Col(), 0))); });
}

void GridView::Col(int col) {
    const int row = Row();
    if (row < offset()) return;
    asOneSelection([&] { setCurrentIndex(cellIndex(row, col)); });
}

QString GridView::TextMatrix(int row, int col) const {
    if (GridRowsModel* m = rowsModel()) return m->text(row, col);
    if (!model()) return QString();
    // Bound cells straight from the source: an export reads every one of them.
    if (row > 0 && model() == m_bound) return m_bound->text(row - 1, col);
    if (row == 0) return StringTable::original(model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    return model()->data(model()->index(row - 1, col), Qt::DisplayRole).toString();
}

void GridView::TextMatrix(int row, int col, const QString& text) {
    if (GridRowsModel* m = rowsModel()) {
        m->setText(row, col, text);
    } else if (model()) {
        if (row == 0) model()->setHeaderData(col, Qt::Horizontal, text);
        else model()->setData(model()->index(row - 1, col), text);
    }
    Q_EMIT CellChanged(row, col);
}

void GridView::AddItem(const QString& tabSeparated, int row) { AddCells(tabSeparated.split(QLatin1Char('\t')), row); }

void GridView::AddCells(const QStringList& cells, int row) {
    if (!rowsModel()) return;
    m_rows->insertStoredRow(row, cells);
    if (m_rowFlagsUsed) rowVisibilityChanged();
}

void GridView::RemoveItems(int row, int count) {
    if (!rowsModel()) return;
    m_rows->removeStoredRows(row, count);
    if (m_rowFlagsUsed) rowVisibilityChanged();
}

void GridView::Clear() {
    if (!rowsModel()) return;
    m_rows->clearTexts();
    for (int r = 0; r < m_rows->storedRows(); ++r) {
        if (m_rows->row(r).looks) m_rows->setRowFlags(r, [](GridRowsModel::Row& row) { row.looks.reset(); });
    }
}

void GridView::SaveGrid(const QString& fileName) const { GridFile::save(*this, fileName); }

void GridView::LoadGrid(const QString& fileName) {
    if (!rowsModel()) FlexDataSource(nullptr);
    GridFile::load(*this, fileName);
    horizontalHeader()->setVisible(m_rows->fixedRows() > 0);
    m_rowFlagsUsed = true;
    rowVisibilityChanged();
}

void GridView::ColPosition(int col, int position) {
    const int cols = Cols();
    if (col < 0 || col >= cols || position < 0 || position >= cols || col == position) return;
    std::vector<int> widths;
    for (int c = 0; c < cols; ++c) widths.push_back(ColWidth(c));
    std::vector<char> hidden;
    for (int c = 0; c < cols; ++c) hidden.push_back(ColHidden(c) ? 1 : 0);
    column(cols - 1);
    auto moveIn = [&](auto& v) {
        auto item = v[static_cast<size_t>(col)];
        v.erase(v.begin() + col);
        v.insert(v.begin() + position, item);
    };
    moveIn(m_columns);
    moveIn(widths);
    moveIn(hidden);
    std::vector<ColumnSettings> moved(m_columns.begin(), m_columns.begin() + cols);
    resizingItself([&] {
        if (rowsModel()) m_rows->moveColumn(col, position);
        for (int c = 0; c < cols; ++c) {
            ColHidden(c, false);
            ColWidth(c, widths[static_cast<size_t>(c)]);
            ColHidden(c, hidden[static_cast<size_t>(c)] != 0);
            // Each column keeps following its rows where it did.
            ColumnSettings& now = m_columns[static_cast<size_t>(c)];
            now.fitBasePx = moved[static_cast<size_t>(c)].fitBasePx;
            now.fitHeading = moved[static_cast<size_t>(c)].fitHeading;
            now.fitCells = moved[static_cast<size_t>(c)].fitCells;
        }
    });
}

int GridView::TopRow() const {
    int r = rowAt(0);
    if (r < 0) return offset();
    // At the end of its range the view lines its last row up with the bottom edge and cuts the
    // one at the top: the top row is the first one shown whole.
    if (const int y = rowViewportPosition(r); y < 0)
        if (const int next = rowAt(y + rowHeight(r)); next >= 0) r = next;
    return r + offset();
}

int GridView::LeftCol() const {
    const int c = columnAt(0);
    return c < 0 ? 0 : c;
}

void GridView::Redraw(int mode) {
    m_redraw = mode;
    viewport()->setUpdatesEnabled(mode != 0);
    if (mode != 0) {
        applyRowVisibility();
        if (m_fitDirty) fitColumnsNow();
        viewport()->update();
    }
}

// ---------------------------------------------------------------- columns

GridView::ColumnSettings& GridView::column(int col) {
    if (col >= static_cast<int>(m_columns.size())) m_columns.resize(static_cast<size_t>(col) + 1);
    return m_columns[static_cast<size_t>(col)];
}

const GridView::ColumnSettings* GridView::settingsOf(int col) const {
    return col >= 0 && col < static_cast<int>(m_columns.size()) ? &m_columns[static_cast<size_t>(col)] : nullptr;
}

int GridView::ColWidth(int col) const {
    const ColumnSettings* c = settingsOf(col);
    const int px = isColumnHidden(col) && c && c->hiddenWidthPx >= 0 ? c->hiddenWidthPx : columnWidth(col);
    if (c && c->widthTw >= 0 && twipsToPixels(c->widthTw) == px) return c->widthTw;
    return pixelsToTwips(px);
}

void GridView::ColWidth(int col, int twips) {
    if (col < 0) return;
    ColumnSettings& c = column(col);
    twips = std::max(twips, 0);
    c.widthTw = twips;
    c.fitBasePx = -1;
    if (isColumnHidden(col)) c.hiddenWidthPx = twipsToPixels(twips);
    else setColumnWidth(col, twipsToPixels(twips));
}

int GridView::ColAlignment(int col) const {
    const ColumnSettings* c = settingsOf(col);
    return c && c->alignment ? c->alignment : (col >= 0 ? m_allColsAlignment : 0);
}

void GridView::ColLines(int col, bool on) {
    column(col).lines = on;
    viewport()->update();
}

void GridView::ColAlignment(int col, int alignment) {
    if (col < 0) {
        m_allColsAlignment = alignment;
        for (ColumnSettings& c : m_columns) c.alignment = 0;
    } else {
        column(col).alignment = alignment;
    }
    viewport()->update();
}

int GridView::ColDataType(int col) const {
    const ColumnSettings* c = settingsOf(col);
    return c ? c->dataType : 0;
}

void GridView::ColDataType(int col, int type) {
    if (col < 0) return;
    column(col).dataType = type;
    viewport()->update();
}

QString GridView::ColFormat(int col) const {
    const ColumnSettings* c = settingsOf(col);
    return c ? c->format : QString();
}

void GridView::ColFormat(int col, const QString& format) {
    if (col < 0) return;
    column(col).format = format;
    viewport()->update();
}

bool GridView::ColHidden(int col) const { return isColumnHidden(col); }

void GridView::ColHidden(int col, bool hidden) {
    if (col < 0 || hidden == isColumnHidden(col)) return;
    ColumnSettings& c = column(col);
    if (hidden) {
        c.hiddenWidthPx = columnWidth(col);
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        if (c.hiddenWidthPx >= 0) resizingItself([&] { setColumnWidth(col, c.hiddenWidthPx); });
        c.hiddenWidthPx = -1;
        // Its rows may have changed while it was hidden.
        if (c.fitBasePx >= 0) columnsNeedFitting();
    }
}

void GridView::AutoSize(int first, int last, int extraTwips) {
    for (int c = std::max(first, 0); c <= last && c < Cols(); ++c) {
        resizeColumnToContents(c);
        if (extraTwips > 0) setColumnWidth(c, columnWidth(c) + twipsToPixels(extraTwips));
        if (c < static_cast<int>(m_columns.size())) {
            m_columns[static_cast<size_t>(c)].widthTw = -1;
            m_columns[static_cast<size_t>(c)].fitBasePx = -1;
        }
    }
}

void GridView::fitColumn(int col, bool toHeading, bool toCells, bool intoRoom) {
    if (col < 0 || col >= Cols()) return;
    ColumnSettings& c = column(col);
    c.fitBasePx = isColumnHidden(col) && c.hiddenWidthPx >= 0 ? c.hiddenWidthPx : columnWidth(col);
    c.fitHeading = toHeading;
    c.fitCells = toCells;
    c.fitIntoRoom = toCells && intoRoom;
    columnsNeedFitting();
}

int GridView::headingWidth(int col) const {
    const QString text = model() ? model()->headerData(col, Qt::Horizontal).toString() : QString();
    // The heading's font until the grid is shown, or the one the application gives headings then,
    // in bold: the heading of a column that holds the selection is drawn bold. Laid out in
    // fractions of a pixel, as the cells' texts are.
    const QHeaderView* h = horizontalHeader();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    auto boldWidth = [&](QFont f) {
        f.setBold(true);
        return static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(text)));
    };
    return std::max(boldWidth(h->font()), boldWidth(QApplication::font(h))) + 2 * margin + 1;
}

bool GridView::widenedToCells(int col) const {
    const ColumnSettings* c = settingsOf(col);
    if (!c || c->fitBasePx < 0 || !c->fitCells || isColumnHidden(col)) return false;
    return columnWidth(col) > std::max(c->fitBasePx, c->fitHeading ? headingWidth(col) : 0);
}

namespace GridViewDetail {
// The rows a bound column is measured on: all of a short list; of a long one its first and last
// rows, as row numbers and sizes grow down a list.
constexpr int kMeasuredRows = 250;
}

int GridView::widestCell(int col) const {
    const int rows = Rows();
    const int first = std::min(FixedRows(), rows);
    if (rowsModel() || rows - first <= 2 * kMeasuredRows) return cellsWidth(col, first, rows);
    return std::max(cellsWidth(col, first, first + kMeasuredRows), cellsWidth(col, rows - kMeasuredRows, rows));
}

int GridView::cellsWidth(int col, int from, int to) const {
    if (!m_cellMetrics) m_cellMetrics = std::make_unique<CellMetrics>(*this);
    const CellMetrics& m = *m_cellMetrics;
    const bool looks = rowsModel() != nullptr;
    int widest = 0;
    for (int r = std::max(from, 0); r < to; ++r) {
        const QString text = displayText(r, col);
        if (text.size() * m.widestChar <= widest) continue;
        const QFontMetricsF& metrics = looks && CellFontBold(r, col) ? m.bold : m.normal;
        // A cell of several lines is as wide as its widest line.
        for (const QString& line : text.split(QChar::LineSeparator))
            widest = std::max(widest, static_cast<int>(std::ceil(metrics.horizontalAdvance(line))));
    }
    return widest == 0 ? 0 : widest + 2 * m.margin + (showGrid() ? 1 : 0);
}

void GridView::fitColumnsNow() {
    m_fitDirty = false;
    // Each following column's width shown whole (its base, heading, cells that must show whole),
    // and what the ones that widen into the room would take besides.
    const int cols = Cols();
    std::vector<int> whole(static_cast<size_t>(cols), -1), more(static_cast<size_t>(cols), 0);
    int used = 0, wanted = 0;
    for (int c = 0; c < cols; ++c) {
        if (isColumnHidden(c)) continue;
        const ColumnSettings* s = settingsOf(c);
        if (!s || s->fitBasePx < 0) {
            used += columnWidth(c);
            continue;
        }
        int width = s->fitBasePx;
        if (s->fitHeading) width = std::max(width, headingWidth(c));
        const int cells = s->fitCells ? widestCell(c) : 0;
        if (s->fitIntoRoom) more[static_cast<size_t>(c)] = std::max(0, cells - width);
        else width = std::max(width, cells);
        whole[static_cast<size_t>(c)] = width;
        used += width;
        wanted += more[static_cast<size_t>(c)];
    }
    const int view = viewport()->width();
    const int room = std::max(0, view - used);
    resizingItself([&] {
        for (int c = 0; c < cols; ++c) {
            const size_t i = static_cast<size_t>(c);
            if (whole[i] < 0) continue;
            int width = whole[i];
            if (more[i] > 0) {
                const int share = wanted <= room ? more[i] : static_cast<int>(static_cast<qint64>(more[i]) * room / wanted);
                // Beyond its share of the room, up to half the grid's width.
                width = m_fitsIntoRoomOnly ? width + share : std::max(width + share, std::min(width + more[i], view / 2));
            }
            if (width != columnWidth(c)) setColumnWidth(c, width);
        }
    });
}

void GridView::columnsNeedFitting() {
    if (std::none_of(m_columns.begin(), m_columns.end(), [](const ColumnSettings& c) { return c.fitBasePx >= 0; })) return;
    m_fitDirty = true;
    // Drawing off: the fitting comes when it is on again. Otherwise once, after the change in hand
    // and whatever else the caller changes with it.
    if (m_redraw == 0 || m_fitQueued) return;
    m_fitQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitQueued = false;
            if (m_fitDirty && m_redraw != 0) fitColumnsNow();
        },
        Qt::QueuedConnection);
}

void GridView::rowsChangedFor(int firstModelRow, int lastModelRow, int firstCol, int lastCol) {
    if (model() != m_rows || m_fitDirty || m_redraw == 0 || lastModelRow - firstModelRow >= kMeasuredRows) {
        columnsNeedFitting();
        return;
    }
    // New or changed cells only widen a column; what they replaced waits for the next full fitting.
    resizingItself([&] {
        for (int c = std::max(firstCol, 0); c <= lastCol && c < static_cast<int>(m_columns.size()); ++c) {
            const ColumnSettings& s = m_columns[static_cast<size_t>(c)];
            if (s.fitBasePx < 0 || !s.fitCells || isColumnHidden(c)) continue;
            const int need = cellsWidth(c, firstModelRow + offset(), lastModelRow + offset() + 1);
            if (need <= columnWidth(c)) continue;
            // Into what room is left now, or up to half the grid's width; a full fitting shares
            // the room out again.
            const int room = s.fitIntoRoom ? std::max(0, viewport()->width() - horizontalHeader()->length()) : need;
            const int width = std::min(need, columnWidth(c) + room);
            setColumnWidth(c, s.fitIntoRoom ? std::max(width, std::min(need, viewport()->width() / 2)) : width);
        }
    });
}

void GridView::watchForFitting(QAbstractItemModel* m) {
    auto whole = [this, m] {
        if (model() == m) columnsNeedFitting();
    };
    connect(m, &QAbstractItemModel::modelReset, this, whole);
    connect(m, &QAbstractItemModel::rowsRemoved, this, whole);
    connect(m, &QAbstractItemModel::layoutChanged, this, whole);
    connect(m, &QAbstractItemModel::headerDataChanged, this, whole);
    connect(m, &QAbstractItemModel::columnsInserted, this, whole);
    connect(m, &QAbstractItemModel::rowsInserted, this, [this, m](const QModelIndex&, int first, int last) {
        if (model() == m) rowsChangedFor(first, last, 0, m->columnCount() - 1);
    });
    connect(m, &QAbstractItemModel::dataChanged, this, [this, m](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
        if (model() != m) return;
        if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole) && !roles.contains(Qt::FontRole)) return;
        rowsChangedFor(from.row(), to.row(), from.column(), to.column());
    });
}

QString GridView::linesShown(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines) line = PathText::shown(line);
    return lines.join(QChar::LineSeparator);
}

QString GridView::displayText(int row, int col) const {
    const ColumnSettings* c = settingsOf(col);
    const QString text = c && c->lines && row >= offset() ? linesShown(TextMatrix(row, col)) : PathText::shown(TextMatrix(row, col));
    if (row < offset()) return text;
    if (!c) return text;
    if (c->dataType == TypeBoolean) return text;
    return GridFormat::apply(text, c->format);
}

// ---------------------------------------------------------------- selection and editing

namespace GridViewDetail {
std::vector<int> selectedModelRows(const QItemSelectionModel* sm) {
    std::vector<int> rows;
    if (!sm) return rows;
    for (const QItemSelectionRange& range : sm->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
}

// The selected model rows, sorted, built once per change of the selection or of the rows: a
// caller walking every selected row asks for each in turn.
const std::vector<int>& GridView::selectedModelRowsCached() const {
    if (m_selectedStale) {
        m_selectedRows = selectedModelRows(selectionModel());
        m_selectedStale = false;
    }
    return m_selectedRows;
}

int GridView::SelectedRows() const { return static_cast<int>(selectedModelRowsCached().size()); }

int GridView::SelectedRow(int i) const {
    const std::vector<int>& rows = selectedModelRowsCached();
    return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] + offset() : -1;
}

void GridView::Select(int row, int col, int rowSel, int colSel) {
    if (!model() || !selectionModel()) return;
    const QModelIndex from = cellIndex(std::min(row, rowSel), std::min(col, colSel));
    const QModelIndex to = cellIndex(std::max(row, rowSel), std::max(col, colSel));
    if (!from.isValid() || !to.isValid()) return;
    const bool rows = selectionBehavior() == SelectRows;
    asOneSelection([&] {
        // A grid that selects whole rows keeps its columns where the user left them: the cursor
        // column of a range (the last one, for "all rows") would scroll the names out of sight.
        const bool scrolls = hasAutoScroll();
        if (rows) setAutoScroll(false);
        selectionModel()->setCurrentIndex(cellIndex(row, col), QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
        if (rows && scrolls) scrollTo(cellIndex(row, LeftCol()));
        selectionModel()->select(QItemSelection(from, to),
                                 QItemSelectionModel::ClearAndSelect | (rows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    });
}

void GridView::SelectRowList(const std::vector<int>& rows, int current) {
    if (!model() || !selectionModel()) return;
    const QModelIndex at = cellIndex(current, std::max(Col(), 0));
    if (current < offset() || !at.isValid()) return;
    QItemSelection selection;
    const int lastCol = std::max(model()->columnCount() - 1, 0);
    for (const auto& [first, last] : rowRuns(rows)) {
        const QModelIndex from = cellIndex(first, 0), to = cellIndex(last, lastCol);
        if (first >= offset() && from.isValid() && to.isValid()) selection.select(from, to);
    }
    asOneSelection([&] {
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

bool GridView::RowHidden(int row) const {
    if (GridRowsModel* m = rowsModel()) return row >= 0 && row < m->storedRows() && m->row(row).hidden;
    return isRowHidden(row - offset());
}

void GridView::RowHidden(int row, bool hidden) {
    if (GridRowsModel* m = rowsModel()) {
        m->setRowFlags(row, [&](GridRowsModel::Row& r) { r.hidden = hidden; });
        m_rowFlagsUsed = true;
        rowVisibilityChanged();
    } else {
        setRowHidden(row - offset(), hidden);
    }
}

void GridView::applyEditTriggers() {
    setEditTriggers(m_editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
}

void GridView::Editable(int mode) {
    m_editable = mode;
    applyEditTriggers();
}

bool GridView::toggleTick(int row, int col) {
    if (!m_editable || ColDataType(col) != TypeBoolean || row < offset() || row >= Rows()) return false;
    bool cancel = false;
    Q_EMIT BeforeEdit(row, col, &cancel);
    if (cancel) return false;
    const QModelIndex i = cellIndex(row, col);
    const QString text = i.data(Qt::DisplayRole).toString().trimmed();
    bool ok = false;
    const bool on = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (text.toDouble(&ok) != 0 && ok);
    model()->setData(i, on ? QStringLiteral("0") : QStringLiteral("-1"), Qt::EditRole);
    Q_EMIT AfterEdit(row, col);
    Q_EMIT CellChanged(row, col);
    return true;
}

// Text edits are asked for first; tick boxes toggle through toggleTick only.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == NoEditTriggers || !(editTriggers() & trigger) || !index.isValid())
        return QTableView::edit(index, trigger, event);
    if (ColDataType(index.column()) == TypeBoolean) return false;
    bool cancel = false;
    Q_EMIT BeforeEdit(index.row() + offset(), index.column(), &cancel);
    if (cancel) return false;
    if (!QTableView::edit(index, trigger, event)) return false;
    m_editing = index;
    return true;
}

void GridView::commitData(QWidget* editor) {
    QTableView::commitData(editor);
    if (!m_editing.isValid()) return;
    const int row = m_editing.row() + offset(), col = m_editing.column();
    m_editing = QPersistentModelIndex();
    Q_EMIT AfterEdit(row, col);
    Q_EMIT CellChanged(row, col);
}

// ---------------------------------------------------------------- virtual data

void GridView::FlexDataSource(GridDataSource* source) {
    if (model() == m_bound)
        for (int c = 0; c < m_bound->columnCount(); ++c) {
            const ColumnSettings* settings = settingsOf(c);
            const int px = isColumnHidden(c) ? (settings ? settings->hiddenWidthPx : -1) : columnWidth(c);
            if (px > 0) m_boundWidths.insert(TextMatrix(0, c), px);
        }
    m_bound->setSource(source);
    setModel(source ? static_cast<QAbstractItemModel*>(m_bound) : m_rows);
    if (!source) return;
    for (int c = 0; c < m_bound->columnCount(); ++c)
        if (const auto w = m_boundWidths.constFind(TextMatrix(0, c)); w != m_boundWidths.constEnd()) setColumnWidth(c, *w);
}

GridDataSource* GridView::FlexDataSource() const { return model() == m_bound ? m_bound->source() : nullptr; }

void GridView::DataRefresh() {
    if (model() == m_bound) m_bound->reload();
    else viewport()->update();
}

// ---------------------------------------------------------------- outline and cell looks

bool GridView::IsSubtotal(int row) const {
    GridRowsModel* m = rowsModel();
    return m && row >= 0 && row < m->storedRows() && m->row(row).node;
}

void GridView::IsSubtotal(int row, bool node) {
    if (GridRowsModel* m = rowsModel()) {
        m->setRowFlags(row, [&](GridRowsModel::Row& r) { r.node = node; });
        m_rowFlagsUsed = true;
        rowVisibilityChanged();
    }
}

int GridView::RowOutlineLevel(int row) const {
    GridRowsModel* m = rowsModel();
    return m && row >= 0 && row < m->storedRows() ? m->row(row).level : 0;
}

void GridView::RowOutlineLevel(int row, int level) {
    if (GridRowsModel* m = rowsModel()) {
        m->setRowFlags(row, [&](GridRowsModel::Row& r) { r.level = level; });
        m_rowFlagsUsed = true;
        rowVisibilityChanged();
    }
}

int GridView::IsCollapsed(int row) const {
    GridRowsModel* m = rowsModel();
    return m && row >= 0 && row < m->storedRows() && m->row(row).collapsed ? Collapsed : Expanded;
}

void GridView::IsCollapsed(int row, int state) {
    if (GridRowsModel* m = rowsModel()) {
        m->setRowFlags(row, [&](GridRowsModel::Row& r) { r.collapsed = state == Collapsed; });
        m_rowFlagsUsed = true;
        rowVisibilityChanged();
    }
}

void GridView::Outline(int level) {
    GridRowsModel* m = rowsModel();
    if (!m) return;
    for (int r = m->fixedRows(); r < m->storedRows(); ++r) {
        if (!m->row(r).node) continue;
        const bool collapse = level >= 0 && m->row(r).level >= level;
        if (m->row(r).collapsed != collapse) m->setRowFlags(r, [&](GridRowsModel::Row& row) { row.collapsed = collapse; });
    }
    m_rowFlagsUsed = true;
    rowVisibilityChanged();
}

void GridView::OutlineBar(int style) {
    m_outlineBar = style;
    viewport()->update();
}

void GridView::OutlineCol(int col) {
    m_outlineCol = col;
    viewport()->update();
}

int GridView::outlineIndentPx(int modelRow) const {
    GridRowsModel* m = rowsModel();
    if (!m) return 0;
    const int level = std::max(m->row(modelRow + m->fixedRows()).level, 0);
    return level * kOutlineStepPx + kOutlineBoxPx + 4;
}

QRect GridView::outlineBoxRect(const QModelIndex& index) const {
    GridRowsModel* m = rowsModel();
    if (!m || m_outlineBar == 0 || index.column() != m_outlineCol || !m->row(index.row() + m->fixedRows()).node) return QRect();
    const QRect cell = visualRect(index);
    const int level = std::max(m->row(index.row() + m->fixedRows()).level, 0);
    const int left = cell.left() + level * kOutlineStepPx + 1;
    return QRect(left, cell.center().y() - kOutlineBoxPx / 2, kOutlineBoxPx, kOutlineBoxPx);
}

void GridView::rowVisibilityChanged() {
    m_visibilityDirty = true;
    if (m_redraw != 0) applyRowVisibility();
}

// A row shows unless it is hidden or lies under a collapsed node: a node owns the rows after it
// up to the next node of its level or above.
// The row header is told with its updates off: with them on, every row it hides or shows has it
// lay out the positions of all rows again (a collapse of 50,000 rows took seconds); the view still
// hears of each change and lays its rows out once.
void GridView::applyRowVisibility() {
    GridRowsModel* m = rowsModel();
    if (!m_visibilityDirty || !m) return;
    m_visibilityDirty = false;
    struct Open {
        int level;
        bool closed;
    };
    std::vector<Open> nodes;
    QHeaderView* rowHeader = verticalHeader();
    const bool heldOff = rowHeader->testAttribute(Qt::WA_ForceUpdatesDisabled);
    if (!heldOff) rowHeader->setUpdatesEnabled(false);
    for (int r = m->fixedRows(); r < m->storedRows(); ++r) {
        const GridRowsModel::Row& row = m->row(r);
        if (row.node)
            while (!nodes.empty() && nodes.back().level >= row.level) nodes.pop_back();
        const bool underClosed = !nodes.empty() && nodes.back().closed;
        const bool visible = !row.hidden && !underClosed;
        if (isRowHidden(r - m->fixedRows()) == visible) setRowHidden(r - m->fixedRows(), !visible);
        if (row.node) nodes.push_back({row.level, underClosed || row.collapsed});
    }
    if (!heldOff) rowHeader->setUpdatesEnabled(true);
}

QPixmap GridView::CellPicture(int row, int col) const {
    const GridRowsModel::CellLook* l = rowsModel() ? m_rows->look(row, col) : nullptr;
    return l ? l->picture : QPixmap();
}

void GridView::CellPicture(int row, int col, const QPixmap& picture) {
    if (rowsModel()) m_rows->setLook(row, col, [&](GridRowsModel::CellLook& l) { l.picture = picture; });
}

void GridView::rowPicture(int row, int col, RowPicture picture) {
    if (m_rowPictureStyle != style()) {
        m_rowPictureStyle = style();
        m_rowPictures[0] = style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(16, 16);
        m_rowPictures[1] = style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16);
    }
    CellPicture(row, col, m_rowPictures[picture == RowPicture::Drive ? 0 : 1]);
}

bool GridView::CellFontBold(int row, int col) const {
    const GridRowsModel::CellLook* l = rowsModel() ? m_rows->look(row, col) : nullptr;
    return l && l->bold > 0;
}

void GridView::CellFontBold(int row, int col, bool bold) {
    if (rowsModel()) m_rows->setLook(row, col, [&](GridRowsModel::CellLook& l) { l.bold = bold ? 1 : 0; });
}

int GridView::CellAlignment(int row, int col) const {
    const GridRowsModel::CellLook* l = rowsModel() ? m_rows->look(row, col) : nullptr;
    return l ? l->alignment : 0;
}

void GridView::CellAlignment(int row, int col, int alignment) {
    if (rowsModel()) m_rows->setLook(row, col, [&](GridRowsModel::CellLook& l) { l.alignment = alignment; });
}

QColor GridView::CellBackColor(int row, int col) const {
    const GridRowsModel::CellLook* l = rowsModel() ? m_rows->look(row, col) : nullptr;
    return l ? l->back : QColor();
}

void GridView::CellBackColor(int row, int col, const QColor& colour) {
    if (rowsModel()) m_rows->setLook(row, col, [&](GridRowsModel::CellLook& l) { l.back = colour; });
}

QColor GridView::CellForeColor(int row, int col) const {
    const GridRowsModel::CellLook* l = rowsModel() ? m_rows->look(row, col) : nullptr;
    return l ? l->fore : QColor();
}

void GridView::CellForeColor(int row, int col, const QColor& colour) {
    if (rowsModel()) m_rows->setLook(row, col, [&](GridRowsModel::CellLook& l) { l.fore = colour; });
}

void GridView::Cell(int setting, int row, int col, const QVariant& value) {
    switch (setting) {
    case CellPictureSetting: CellPicture(row, col, value.value<QPixmap>()); break;
    case CellBackColorSetting: CellBackColor(row, col, VbColor::toColor(value.toInt())); break;
    case CellForeColorSetting: CellForeColor(row, col, VbColor::toColor(value.toInt())); break;
    case CellFontBoldSetting: CellFontBold(row, col, value.toBool()); break;
    default: break;
    }
}

// ---------------------------------------------------------------- sorting

namespace GridViewDetail {
// Numbers compare by value (group separators ignored), dates by day, texts without case; cells
// that do not read as their column's type sort after those that do.
std::function<bool(const QString&, const QString&)> lessFor(int type) {
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 20:
        return [](const QString& a, const QString& b) {
            bool okA = false, okB = false;
            const double x = QString(a).remove(QLatin1Char(',')).trimmed().toDouble(&okA);
            const double y = QString(b).remove(QLatin1Char(',')).trimmed().toDouble(&okB);
            if (okA != okB) return okA;
            return okA ? x < y : a.compare(b, Qt::CaseInsensitive) < 0;
        };
    default:
        return [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    }
}
}

void GridView::Sort(int col, int order) {
    if (order != 1 && order != 2) return;
    if (GridRowsModel* m = rowsModel()) {
        if (col < 0 || col >= m->cols()) return;
        const auto less = lessFor(ColDataType(col));
        const bool descending = order == 2;
        m->sortRows([&](const QStringList& a, const QStringList& b) {
            return descending ? less(b.at(col), a.at(col)) : less(a.at(col), b.at(col));
        });
        m_visibilityDirty = true;
        applyRowVisibility();
    } else if (model()) {
        model()->sort(col, order == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

int GridView::sortOrderFor(int col) const { return m_sortOrders.value(col, 0) == 1 ? 2 : 1; }

// ---------------------------------------------------------------- printing flags, key codes

void GridView::RowKeep(int row, bool on) {
    if (on) m_keepRows.insert(row);
    else m_keepRows.remove(row);
}

void GridView::RowIsHeader(int row, bool on) {
    if (on) m_headerRows.insert(row);
    else m_headerRows.remove(row);
}

int GridView::keyCodeOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return qtKey & 0xFFFF;
    }
}

// ---------------------------------------------------------------- events

void GridView::currentCellChanged(const QModelIndex&, const QModelIndex& previous) {
    const int oldRow = previous.isValid() ? previous.row() + offset() : -1;
    const int oldCol = previous.isValid() ? previous.column() : -1;
    if (m_selectionDepth == 0) return raiseSelChange(oldRow, oldCol);
    if (m_selectionPending) return;
    m_selectionPending = true;
    m_pendingOldRow = oldRow;
    m_pendingOldCol = oldCol;
}

// Inside a user's action a change of the selection alone (a click on a row of a larger
// selection, Ctrl+A) is a selection change too; elsewhere the code that selects knows it did.
void GridView::selectionTouched() {
    m_selectedStale = true;
    if (m_selectionDepth == 0 || m_selectionPending) return;
    m_selectionPending = true;
    m_pendingOldRow = Row();
    m_pendingOldCol = Col();
}

void GridView::raiseSelChange(int oldRow, int oldCol) {
    const int newRow = Row(), newCol = Col();
    bool cancel = false;
    Q_EMIT BeforeSelChange(oldRow, oldCol, newRow, newCol, &cancel);
    Q_EMIT AfterSelChange(oldRow, oldCol, newRow, newCol);
}

void GridView::scrolled() {
    const int top = TopRow(), left = LeftCol();
    if (top == m_lastTop && left == m_lastLeft) return;
    const int oldTop = m_lastTop, oldLeft = m_lastLeft;
    m_lastTop = top;
    m_lastLeft = left;
    Q_EMIT AfterScroll(oldTop, oldLeft, top, left);
}

void GridView::headerClicked(int col) {
    // Fixed columns (a row-number column) are not sorted.
    if (m_explorerBar == 0 || col < m_fixedCols) return;
    int order = sortOrderFor(col);
    Q_EMIT BeforeSort(col, &order);
    if (order != 0) {
        m_sortOrders[col] = order;
        Sort(col, order);
    }
    Q_EMIT AfterSort(col, order);
}

void GridView::mouseEventOut(QMouseEvent* e, bool press) {
    const double x = pixelsToTwips(static_cast<int>(e->position().x()));
    const double y = pixelsToTwips(static_cast<int>(e->position().y()));
    if (press) Q_EMIT MouseDown(buttonOf(e->button()), shiftOf(e->modifiers()), x, y);
    else Q_EMIT MouseUp(buttonOf(e->button()), shiftOf(e->modifiers()), x, y);
}

// Rows stay one line of the grid's font high.
void GridView::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Texts measured in one font are cut in another.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        m_cellMetrics.reset();
        columnsNeedFitting();
    }
    // Disabled while a pane works, the grid keeps the keyboard.
    if (e->type() == QEvent::EnabledChange) FocusKeeper::enabledChanged(this);
}

void GridView::focusInEvent(QFocusEvent* e) {
    FocusKeeper::focusIn(this);
    QTableView::focusInEvent(e);
}

void GridView::focusOutEvent(QFocusEvent* e) {
    FocusKeeper::focusOut(this);
    QTableView::focusOutEvent(e);
}

bool GridView::focusNextPrevChild(bool next) {
    return FocusKeeper::handedOn(this, [&] { return QTableView::focusNextPrevChild(next); });
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    Q_EMIT DblClick();
}

void GridView::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const int r = rowAt(p.y()), c = columnAt(p.x());
    m_mouseRow = r < 0 ? -1 : r + offset();
    m_mouseCol = c;
    // A click on an outline node's box opens or closes the node.
    const QModelIndex at = indexAt(p);
    if (e->button() == Qt::LeftButton && at.isValid() && outlineBoxRect(at).adjusted(-2, -2, 2, 2).contains(p)) {
        const int row = at.row() + offset();
        IsCollapsed(row, IsCollapsed(row) == Collapsed ? Expanded : Collapsed);
    }
    // A right press leaves current row and selection to the owner (its menu may act on the
    // selection); a press below the last row keeps them too, as the grid always has a cursor row.
    // The view's drag and release would go on from its last press, so they are left out too.
    m_pressOutside = e->button() != Qt::RightButton && !at.isValid();
    if (e->button() != Qt::RightButton && !m_pressOutside) asOneSelection([&] { QTableView::mousePressEvent(e); });
    mouseEventOut(e, true);
}

void GridView::mouseMoveEvent(QMouseEvent* e) {
    if (m_pressOutside && e->buttons() != Qt::NoButton) return;
    asOneSelection([&] { QTableView::mouseMoveEvent(e); });
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    if (std::exchange(m_pressOutside, false)) return mouseEventOut(e, false);
    asOneSelection([&] { QTableView::mouseReleaseEvent(e); });
    if (e->button() == Qt::LeftButton && at.isValid() && ColDataType(at.column()) == TypeBoolean)
        toggleTick(at.row() + offset(), at.column());
    mouseEventOut(e, false);
}

void GridView::keyPressEvent(QKeyEvent* e) {
    Q_EMIT KeyDown(keyCodeOf(e->key()), shiftOf(e->modifiers()));
    int ascii = 0;
    if (e->key() == Qt::Key_Escape) ascii = 27;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) ascii = 13;
    else if (!e->text().isEmpty()) ascii = e->text().at(0).unicode();
    if (ascii) Q_EMIT KeyPress(ascii);
    if (e->key() == Qt::Key_Space && currentIndex().isValid() && ColDataType(currentIndex().column()) == TypeBoolean) {
        toggleTick(Row(), Col());
        return;
    }
    asOneSelection([&] { QTableView::keyPressEvent(e); });
}

// Ctrl+Home and Ctrl+End go to the first and the last row and select it, in a grid of several
// selected rows too: Qt's extended selection would only move the current cell there.
QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    if (event && event->type() == QEvent::KeyPress && selectionMode() == ExtendedSelection) {
        const auto* k = static_cast<const QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Home || k->key() == Qt::Key_End) && k->modifiers() == Qt::ControlModifier) {
            QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
            if (selectionBehavior() == SelectRows) flags |= QItemSelectionModel::Rows;
            else if (selectionBehavior() == SelectColumns) flags |= QItemSelectionModel::Columns;
            return flags;
        }
    }
    return QTableView::selectionCommand(index, event);
}

// In a grid of whole rows Home and End go to the first and the last row, as Ctrl+Home and
// Ctrl+End do: a column of the same row is no place the user sees the cursor go.
QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && selectionBehavior() == SelectRows) modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(cursorAction, modifiers);
}

void GridView::keyReleaseEvent(QKeyEvent* e) {
    // A held key repeats as release and press pairs; the key comes up once, when it is let go.
    if (!e->isAutoRepeat()) Q_EMIT KeyUp(keyCodeOf(e->key()), shiftOf(e->modifiers()));
    QTableView::keyReleaseEvent(e);
}

// The header row: presses there are row 0, and a drag of a section border is a user resize.
// A release reaches the header first, so that a click's sort is done when the owner hears of the
// release: an owner that shows what its current row holds reads the sorted rows.
bool GridView::eventFilter(QObject* watched, QEvent* e) {
    // A wider or narrower list shares its room again at once, as it shows.
    if (watched == viewport() && e->type() == QEvent::Resize && m_redraw != 0 && m_resizingItself == 0 &&
        static_cast<QResizeEvent*>(e)->oldSize().width() != static_cast<QResizeEvent*>(e)->size().width() &&
        std::any_of(m_columns.begin(), m_columns.end(), [](const ColumnSettings& c) { return c.fitBasePx >= 0 && c.fitIntoRoom; }))
        fitColumnsNow();
    if (watched == horizontalHeader()->viewport() && !m_headerReleasing) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            m_headerPressed = true;
            m_resizedCol = -1;
            m_mouseRow = 0;
            m_mouseCol = horizontalHeader()->logicalIndexAt(m->position().toPoint());
            mouseEventOut(m, true);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPointer<GridView> self(this);
            m_headerReleasing = true;
            QCoreApplication::sendEvent(watched, e);
            if (!self) return true;
            m_headerReleasing = false;
            m_headerPressed = false;
            const int col = m_resizedCol;
            m_resizedCol = -1;
            mouseEventOut(m, false);
            if (col >= 0) {
                if (col < static_cast<int>(m_columns.size())) m_columns[static_cast<size_t>(col)].widthTw = -1;
                Q_EMIT AfterUserResize(-1, col);
            }
            return true;
        }
    }
    return QTableView::eventFilter(watched, e);
}
