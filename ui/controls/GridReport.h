#pragma once
#include "files/ReportGrid.h"

class GridView;

// The report rows' view of a window's grid: the readers below the windows fill it through this.
// Holds a reference only; the grid outlives it.
class GridReport final : public ReportGrid {
public:
    explicit GridReport(GridView& grid) : m_grid(grid) {}
    int Rows() const override;
    void Rows(int rows) override;
    void TextMatrix(int row, int col, const QString& text) override;
    void CellFontBold(int row, int col, bool bold) override;
    void CellAlignment(int row, int col, int alignment) override;

private:
    GridView& m_grid;
};
