#pragma once
#include "files/PendingGrid.h"

class GridView;

// The pending-deletes window's grid as the pending-deletes list sees it.
class frmPendingGrid : public PendingGrid {
public:
    explicit frmPendingGrid(GridView& grid) : m_grid(grid) {}
    int Rows() const override;
    void Rows(int rows) override;
    int SelectedRows() const override;
    int SelectedRow(int i) const override;
    QString TextMatrix(int row, int col) const override;
    void AddItem(const QString& tabSeparated) override;
    void Redraw(int mode) override;
    void Refresh() override;
    void Select(int row, int col) override;
    void SetColWidths() override;

private:
    GridView& m_grid;
};
