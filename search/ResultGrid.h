#pragma once
#include <QString>
#include <QStringList>

// What the engine asks of a result grid: its current row (read and set), its row count, its
// count of selected rows, adding a row from tab-separated texts, its shape and the outline of a
// tree of rows. The grid widget implements it; the engine knows no widget. The shape and outline
// members do nothing unless a grid takes them.
class ResultGrid {
public:
    virtual ~ResultGrid() = default;
    // The current row, the header row being 0 when the grid has one; -1 for none.
    virtual int Row() const = 0;
    virtual void Row(int row) = 0;
    virtual int Rows() const = 0;
    virtual int SelectedRows() const = 0;
    // Adds a row at the end (row -1) or before `row`.
    virtual void AddItem(const QString& tabSeparated, int row) = 0;
    // The same from whole cell texts: a cell holding a name may hold a TAB, which AddItem takes
    // as the cell's end. A grid that takes tab-separated rows only gets them joined.
    virtual void AddCells(const QStringList& cells, int row) { AddItem(cells.join(QLatin1Char('\t')), row); }

    // ---- shape ----
    // 0 off (no painting), 1 direct, 2 buffered.
    virtual void Redraw(int /*mode*/) {}
    // Empties every cell; the shape stays.
    virtual void Clear() {}
    virtual void Rows(int /*rows*/) {}
    virtual void Cols(int /*cols*/) {}
    virtual void FixedRows(int /*rows*/) {}
    virtual void FixedCols(int /*cols*/) {}
    // A column of Boolean values (shown as tick boxes) takes the Boolean data type, 11.
    virtual void ColDataType(int /*col*/, int /*type*/) {}
    virtual void AutoSize(int /*first*/, int /*last*/, int /*extraTwips*/) {}
    virtual void Select(int /*row*/, int /*col*/, int /*rowSel*/, int /*colSel*/) {}
    virtual QString TextMatrix(int /*row*/, int /*col*/) const { return QString(); }

    // ---- outline ----
    virtual void IsSubtotal(int /*row*/, bool /*node*/) {}
    virtual void RowOutlineLevel(int /*row*/, int /*level*/) {}
    // 0 expanded, 2 collapsed.
    virtual void IsCollapsed(int /*row*/, int /*state*/) {}
    // The picture of a tree row's name cell: a drive's or a folder's.
    enum class RowPicture { Folder, Drive };
    virtual void rowPicture(int /*row*/, int /*col*/, RowPicture /*picture*/) {}
};
