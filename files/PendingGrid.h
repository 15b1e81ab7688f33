#pragma once
#include <QString>

// What the pending-deletes list uses of the grid that shows it. Row 0 is the header row; the
// window's grid implements this, so the list knows no widget.
class PendingGrid {
public:
    virtual ~PendingGrid() = default;
    virtual int Rows() const = 0;
    // Cuts or grows the grid to `rows` rows; 1 keeps the header row only.
    virtual void Rows(int rows) = 0;
    virtual int SelectedRows() const = 0;
    // The i-th selected row (from 0), in the grid's order.
    virtual int SelectedRow(int i) const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    // Adds a row from TAB-separated cell texts at the end.
    virtual void AddItem(const QString& tabSeparated) = 0;
    // 0 off, 2 buffered.
    virtual void Redraw(int mode) = 0;
    virtual void Refresh() = 0;
    // Makes a cell the current one.
    virtual void Select(int row, int col) = 0;
    // Applies the stored column widths and formats by header text.
    virtual void SetColWidths() = 0;
};
