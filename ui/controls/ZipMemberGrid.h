#pragma once
#include "files/cZipWork.h"

class GridView;

// The zip helper's member listing written into one of the program's grids: the grid operations
// the helper names, passed on unchanged. It holds the grid only for the listing's call.
class ZipMemberGrid : public cZipWork::Grid {
public:
    explicit ZipMemberGrid(GridView& grid) : m_grid(grid) {}
    void Redraw(int mode) override;
    int Rows() const override;
    void Rows(int rows) override;
    void Cols(int cols) override;
    void FixedRows(int rows) override;
    void FixedCols(int cols) override;
    void AddItem(const QString& tabSeparated) override;
    void AutoSize(int first, int last) override;
    void Select(int row, int col, int rowSel, int colSel) override;

private:
    GridView& m_grid;
};
