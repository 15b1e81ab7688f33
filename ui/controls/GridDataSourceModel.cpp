/*
 * Adapts a GridDataSource to Qt's table model. Requests for counts, cells and field names run
 * inside gridModelAsk, so an exception becomes a fallback value instead of reaching the view. The
 * model watches its source without owning it, and with a null source it reads as an empty table.
 */
#include "ui/controls/GridDataSourceModel.h"
#include "core/StringTable.h"

// Errors must not cross the view's event handling: a failing source answers nothing.
namespace {
// The result type comes from the fallback, and what ask returns is converted to it: a fallback of
// 0 makes the answer an int.
template <typename F, typename R>
R gridModelAsk(F&& ask, R fallback) {
    try {
        return ask();
    } catch (...) {
        return fallback;
    }
}
}

GridDataSourceModel::GridDataSourceModel(GridDataSource* source, QObject* parent)
    : QAbstractTableModel(parent), m_source(source) {
    if (m_source) m_source->addWatcher(this);
}

GridDataSourceModel::~GridDataSourceModel() {
    if (m_source) m_source->removeWatcher(this);
}

void GridDataSourceModel::setSource(GridDataSource* source) {
    beginResetModel();
    // The watch moves together with the pointer, so the destructor later unregisters from the
    // source then held.
    if (m_source) m_source->removeWatcher(this);
    m_source = source;
    if (m_source) m_source->addWatcher(this);
    endResetModel();
}

// The source is let go of before the reset begins: a view that asks anything while the reset
// runs gets the empty answers, never a call into a source that is being destroyed.
void GridDataSourceModel::sourceGone(GridDataSource* source) {
    // A notice from a source already replaced must not clear the current one.
    if (source != m_source) return;
    // With the pointer null, the destructor does not call removeWatcher on a source that is gone.
    m_source = nullptr;
    beginResetModel();
    endResetModel();
}

void GridDataSourceModel::reload() {
    beginResetModel();
    endResetModel();
}

void GridDataSourceModel::repaint() {
    const int rows = rowCount();
    const int cols = columnCount();
    // An empty table is skipped because it has no valid corner cells; with 3 rows and 2 columns
    // the range ends at (2, 1).
    if (rows > 0 && cols > 0) Q_EMIT dataChanged(index(0, 0), index(rows - 1, cols - 1), {Qt::DisplayRole});
}

int GridDataSourceModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_source) return 0;
    return gridModelAsk([&] { return static_cast<int>(m_source->GetRecordCount()); }, 0);
}

int GridDataSourceModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_source) return 0;
    return gridModelAsk([&] { return static_cast<int>(m_source->GetFieldCount()); }, 0);
}

QVariant GridDataSourceModel::data(const QModelIndex& index, int role) const {
    if (!m_source || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
    if (role == Qt::EditRole) return QVariant(text(index.row(), index.column()));
    const int row = index.row(), col = index.column();
    // The source takes the column before the row, the reverse of Qt's order. The position is
    // checked against the current counts, as the source may have shrunk since the index was made.
    return QVariant(gridModelAsk(
        [&] { return row < m_source->GetRecordCount() && col < m_source->GetFieldCount() ? m_source->GetShownData(col, row) : QString(); },
        QString()));
}

QString GridDataSourceModel::text(int row, int col) const {
    if (!m_source || row < 0 || col < 0) return QString();
    return gridModelAsk(
        [&] { return row < m_source->GetRecordCount() && col < m_source->GetFieldCount() ? m_source->GetData(col, row) : QString(); },
        QString());
}

QVariant GridDataSourceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !m_source) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    return gridModelAsk([&] { return QVariant(StringTable::shown(m_source->GetFieldName(section))); }, QVariant());
}

bool GridDataSourceModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_source || !index.isValid() || role != Qt::EditRole) return false;
    // An exception from SetData turns into false, which tells the view that the edit was not
    // taken.
    return gridModelAsk(
        [&] {
            m_source->SetData(index.column(), index.row(), value.toString());
            return true;
        },
        false);
}

Qt::ItemFlags GridDataSourceModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
