#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The rows a grid holds itself (filled from tab-separated lines or cell by cell), with the
// per-row outline and visibility flags and the few per-cell settings (picture, bold, colours).
// Rows are addressed as the grid addresses them: stored row 0 is the header row while one
// fixed row is set, so model row r shows stored row r + fixedRows().
class GridRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct CellLook {
        QPixmap picture;
        int bold = -1;  // -1 unset, 0 normal, 1 bold
        QColor back;
        QColor fore;
        int alignment = 0;  // 0 the column's; else GridView's alignment codes
    };
    struct Row {
        QStringList cells;
        bool hidden = false;
        bool node = false;
        bool collapsed = false;
        int level = 0;
        // Only rows with a cell look of their own pay for the list: (column, look), a few at most.
        std::unique_ptr<std::vector<std::pair<int, CellLook>>> looks;
    };

    explicit GridRowsModel(QObject* parent = nullptr);

    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int storedRows() const { return static_cast<int>(m_rows.size()); }
    int cols() const { return m_cols; }
    void setStoredRows(int n);
    void setCols(int n);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Inserts a row at `row` (appends when -1 or past the end) with the cells given.
    void insertStoredRow(int row, const QStringList& cells);
    // Removes `count` rows from `row` on (as many as there are).
    void removeStoredRows(int row, int count);
    // Empties every cell; the shape, the flags and the looks stay.
    void clearTexts();
    void moveColumn(int from, int to);

    const Row& row(int r) const { return m_rows.at(static_cast<size_t>(r)); }
    void setRowFlags(int r, const std::function<void(Row&)>& change);
    const CellLook* look(int row, int col) const;
    void setLook(int row, int col, const std::function<void(CellLook&)>& change);
    // Reorders the rows below the fixed row; stable, so equal keys keep their order.
    void sortRows(const std::function<bool(const QStringList&, const QStringList&)>& less);
    // Every stored row at once, for the saved-contents file.
    const std::vector<Row>& rows() const { return m_rows; }
    void replaceAll(int cols, int fixedRows, std::vector<Row> rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // A cell changed by the user's edit in the view (stored row, column).
    void cellEdited(int row, int col);

private:
    int storedOf(int modelRow) const { return modelRow + m_fixedRows; }
    void cellChanged(int row, int col);

    std::vector<Row> m_rows;
    int m_cols = 0;
    int m_fixedRows = 1;
};
