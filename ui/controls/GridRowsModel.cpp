/*
 * Stores the grid's texts, row flags and cell looks, and tells the view about each change in model
 * terms. Methods named for stored rows count the header, while the view's indexes don't, so every
 * signal subtracts the fixed row and data and setData add it back through storedOf. Each row keeps
 * exactly m_cols cells, which reading and writing rely on; whatever adds rows or changes the
 * column count has to restore that. Changes that could shift the header row are sent as a full
 * reset.
 */
#include "ui/controls/GridRowsModel.h"
#include "core/StringTable.h"
#include <QFont>
#include <algorithm>

namespace GridRowsModelDetail {
// The looks of the columns from `cols` on go with those columns.
void dropLooksFrom(std::vector<std::pair<int, GridRowsModel::CellLook>>& looks, int cols) {
    looks.erase(std::remove_if(looks.begin(), looks.end(), [&](const auto& l) { return l.first >= cols; }), looks.end());
}
}
using namespace GridRowsModelDetail;

// One empty row from the start, to match the one fixed row that m_fixedRows begins with.
GridRowsModel::GridRowsModel(QObject* parent) : QAbstractTableModel(parent) { m_rows.resize(1); }

void GridRowsModel::setFixedRows(int n) {
    n = std::clamp(n, 0, 1);
    if (n == m_fixedRows) return;
    // A reset, because every model row now shows another stored row: with 5 stored rows, going
    // from 0 to 1 fixed row turns the first into the header and leaves 4 in the view.
    beginResetModel();
    m_fixedRows = n;
    // With nothing stored there is no row to serve as header, so an empty one is made.
    if (storedRows() < n) {
        m_rows.resize(static_cast<size_t>(n));
        m_rows.back().cells = QStringList(m_cols, QString());
    }
    endResetModel();
}

void GridRowsModel::setStoredRows(int n) {
    n = std::max(n, 0);
    const int old = storedRows();
    if (n == old) return;
    // The fixed row is no model row: shrinking below it or growing from nothing resets the view.
    if (n < m_fixedRows || old < m_fixedRows) {
        beginResetModel();
        m_rows.resize(static_cast<size_t>(n));
        for (int r = old; r < n; ++r) m_rows[static_cast<size_t>(r)].cells = QStringList(m_cols, QString());
        endResetModel();
        return;
    }
    if (n > old) {
        // Model rows, both ends included: with one fixed row, growing from 3 to 5 stored rows
        // announces rows 2 to 3.
        beginInsertRows(QModelIndex(), old - m_fixedRows, n - m_fixedRows - 1);
        m_rows.resize(static_cast<size_t>(n));
        for (int r = old; r < n; ++r) m_rows[static_cast<size_t>(r)].cells = QStringList(m_cols, QString());
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), n - m_fixedRows, old - m_fixedRows - 1);
        m_rows.resize(static_cast<size_t>(n));
        endRemoveRows();
    }
}

void GridRowsModel::setCols(int n) {
    n = std::max(n, 0);
    if (n == m_cols) return;
    if (n > m_cols) beginInsertColumns(QModelIndex(), m_cols, n - 1);
    else beginRemoveColumns(QModelIndex(), n, m_cols - 1);
    for (Row& r : m_rows) {
        r.cells.resize(n);
        if (r.looks) dropLooksFrom(*r.looks, n);
    }
    // The old count is kept, as it decides which end call matches the begin call made above.
    const int old = m_cols;
    m_cols = n;
    if (n > old) endInsertColumns();
    else endRemoveColumns();
    // The header texts are cells of row 0 and changed too. The counts differ here, so the larger
    // is at least 1 and the range is never negative.
    if (m_fixedRows > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, std::max(n, old) - 1);
}

QString GridRowsModel::text(int row, int col) const {
    if (row < 0 || row >= storedRows() || col < 0 || col >= m_cols) return QString();
    return m_rows[static_cast<size_t>(row)].cells.at(col);
}

// The header row has no model index, so its changes are announced as header data; any other row's
// go out as a cell change.
void GridRowsModel::cellChanged(int row, int col) {
    if (row < m_fixedRows) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - m_fixedRows, col);
        Q_EMIT dataChanged(i, i);
    }
}

void GridRowsModel::setText(int row, int col, const QString& text) {
    if (row < 0 || row >= storedRows() || col < 0 || col >= m_cols) return;
    m_rows[static_cast<size_t>(row)].cells[col] = text;
    cellChanged(row, col);
}

void GridRowsModel::insertStoredRow(int row, const QStringList& cells) {
    if (row < 0 || row > storedRows()) row = storedRows();
    Row r;
    // Fits the row to the column count: with 3 columns, two cells get an empty third and a fourth
    // cell is dropped.
    r.cells = cells.mid(0, m_cols);
    while (r.cells.size() < m_cols) r.cells.append(QString());
    // Inserting at 0 while a row is fixed makes the new row the header and pushes the old header
    // down among the data rows.
    if (row < m_fixedRows) {
        beginResetModel();
        m_rows.insert(m_rows.begin() + row, std::move(r));
        endResetModel();
        return;
    }
    beginInsertRows(QModelIndex(), row - m_fixedRows, row - m_fixedRows);
    m_rows.insert(m_rows.begin() + row, std::move(r));
    endInsertRows();
}

void GridRowsModel::removeStoredRows(int row, int count) {
    if (row < 0 || row >= storedRows() || count < 1) return;
    // Counts past the end are cut: of 5 stored rows, removing 10 from row 3 on removes 2.
    count = std::min(count, storedRows() - row);
    const auto first = m_rows.begin() + row;
    // The header row goes too, and the next row left, if any, becomes the header.
    if (row < m_fixedRows) {
        beginResetModel();
        m_rows.erase(first, first + count);
        endResetModel();
        return;
    }
    beginRemoveRows(QModelIndex(), row - m_fixedRows, row - m_fixedRows + count - 1);
    m_rows.erase(first, first + count);
    endRemoveRows();
}

void GridRowsModel::clearTexts() {
    beginResetModel();
    // The header row's texts are emptied as well.
    for (Row& r : m_rows) r.cells = QStringList(m_cols, QString());
    endResetModel();
}

void GridRowsModel::moveColumn(int from, int to) {
    if (from < 0 || from >= m_cols || to < 0 || to >= m_cols || from == to) return;
    beginResetModel();
    for (Row& r : m_rows) {
        r.cells.move(from, to);
        if (r.looks) {
            // Looks carry their column number, so they are renumbered the way the cells moved.
            // Moving 1 to 3 makes 1 into 3, 2 into 1 and 3 into 2; moving 3 to 1 makes 3 into 1, 1
            // into 2 and 2 into 3.
            for (auto& [c, look] : *r.looks) {
                if (c == from) c = to;
                else if (from < to && c > from && c <= to) --c;
                else if (to < from && c >= to && c < from) ++c;
            }
        }
    }
    endResetModel();
}

// The callback gets the whole row but must leave the number of cells alone, since text() reads
// them by column without checking the row's own length.
void GridRowsModel::setRowFlags(int r, const std::function<void(Row&)>& change) {
    if (r < 0 || r >= storedRows()) return;
    change(m_rows[static_cast<size_t>(r)]);
    // Nothing is announced for the header row, or without columns, when there is no cell to point
    // at.
    if (r >= m_fixedRows && m_cols > 0) Q_EMIT dataChanged(index(r - m_fixedRows, 0), index(r - m_fixedRows, m_cols - 1));
}

// Null when the cell has no look of its own. The pointer reaches into the row's list, so use it
// before the next change to the looks or rows.
const GridRowsModel::CellLook* GridRowsModel::look(int row, int col) const {
    if (row < 0 || row >= storedRows()) return nullptr;
    const Row& r = m_rows[static_cast<size_t>(row)];
    if (!r.looks) return nullptr;
    for (const auto& [c, l] : *r.looks)
        if (c == col) return &l;
    return nullptr;
}

void GridRowsModel::setLook(int row, int col, const std::function<void(CellLook&)>& change) {
    if (row < 0 || row >= storedRows() || col < 0 || col >= m_cols) return;
    Row& r = m_rows[static_cast<size_t>(row)];
    // The list is made at the row's first look, and a cell's entry at its first change, starting
    // with everything unset.
    if (!r.looks) r.looks = std::make_unique<std::vector<std::pair<int, CellLook>>>();
    auto it = std::find_if(r.looks->begin(), r.looks->end(), [&](const auto& l) { return l.first == col; });
    if (it == r.looks->end()) it = r.looks->emplace(r.looks->end(), col, CellLook());
    change(it->second);
    cellChanged(row, col);
}

void GridRowsModel::sortRows(const std::function<bool(const QStringList&, const QStringList&)>& less) {
    if (storedRows() - m_fixedRows < 2) return;
    Q_EMIT layoutAboutToBeChanged();
    // Whole rows are moved, so flags and looks travel with their texts. The comparison must be a
    // strict one, false for equal rows, as std::stable_sort requires.
    std::stable_sort(m_rows.begin() + m_fixedRows, m_rows.end(),
                     [&](const Row& a, const Row& b) { return less(a.cells, b.cells); });
    Q_EMIT layoutChanged();
}

// A Row owns its looks and can't be copied, so callers move their list in. Rows of any length are
// accepted: each is cut or filled up to the column count here.
void GridRowsModel::replaceAll(int cols, int fixedRows, std::vector<Row> rows) {
    beginResetModel();
    m_cols = std::max(cols, 0);
    m_fixedRows = std::clamp(fixedRows, 0, 1);
    m_rows = std::move(rows);
    for (Row& r : m_rows) {
        r.cells.resize(m_cols);
        if (r.looks) dropLooksFrom(*r.looks, m_cols);
    }
    if (storedRows() < m_fixedRows) {
        m_rows.resize(static_cast<size_t>(m_fixedRows));
        m_rows.back().cells = QStringList(m_cols, QString());
    }
    endResetModel();
}

int GridRowsModel::rowCount(const QModelIndex& parent) const {
    // With a fixed row set but nothing stored the difference is -1, which the view must not see.
    return parent.isValid() ? 0 : std::max(storedRows() - m_fixedRows, 0);
}

int GridRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant GridRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int r = storedOf(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(r, index.column());
    default: break;
    }
    const CellLook* l = look(r, index.column());
    // An invalid value lets the view use its defaults; the roles below do the same for each part
    // of a look that is unset.
    if (!l) return QVariant();
    switch (role) {
    case Qt::DecorationRole: return l->picture.isNull() ? QVariant() : QVariant(l->picture);
    case Qt::FontRole: {
        if (l->bold < 0) return QVariant();
        // With bold alone set, Qt's delegate takes family and size from the view's font.
        QFont f;
        f.setBold(l->bold > 0);
        return f;
    }
    case Qt::BackgroundRole: return l->back.isValid() ? QVariant(l->back) : QVariant();
    case Qt::ForegroundRole: return l->fore.isValid() ? QVariant(l->fore) : QVariant();
    // The role GridItemDelegate::initStyleOption asks for; a 0 is returned as invalid, so the
    // column's alignment stays.
    case Qt::UserRole + 1: return l->alignment ? QVariant(l->alignment) : QVariant();
    default: return QVariant();
    }
}

QVariant GridRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    // The stored row's number: the first row in view is 1 under a header and 0 without one.
    if (orientation == Qt::Vertical) return section + m_fixedRows;
    // A heading kept under its original text (a column-format and settings key) shows its Linux wording.
    return m_fixedRows > 0 ? StringTable::shown(text(0, section)) : QString();
}

bool GridRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int r = storedOf(index.row());
    setText(r, index.column(), value.toString());
    // Sent here and not by setText, so texts set by the program don't count as edits. It comes
    // after the change, so a listener already reads the new text.
    Q_EMIT cellEdited(r, index.column());
    return true;
}

Qt::ItemFlags GridRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
