#pragma once
#include <QString>

// What the engine asks of a result grid: its current row (read and set), its row count, its
// count of selected rows and adding a row from tab-separated texts. The grid widget implements
// it; the engine knows no widget.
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
};
