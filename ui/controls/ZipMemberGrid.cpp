/*
 * Implements the grid interface of the zip helper by handing each call straight to the GridView it
 * was given, so numbering, modes and limits are GridView's own; the grid must outlive this object,
 * which stores only a reference.
 */
#include "ui/controls/ZipMemberGrid.h"
#include "ui/controls/GridView.h"

void ZipMemberGrid::Redraw(int mode) { m_grid.Redraw(mode); }
int ZipMemberGrid::Rows() const { return m_grid.Rows(); }
void ZipMemberGrid::Rows(int rows) { m_grid.Rows(rows); }
void ZipMemberGrid::Cols(int cols) { m_grid.Cols(cols); }
void ZipMemberGrid::FixedRows(int rows) { m_grid.FixedRows(rows); }
void ZipMemberGrid::FixedCols(int cols) { m_grid.FixedCols(cols); }
void ZipMemberGrid::AddItem(const QString& tabSeparated) { m_grid.AddItem(tabSeparated); }
void ZipMemberGrid::AutoSize(int first, int last) { m_grid.AutoSize(first, last); }
void ZipMemberGrid::Select(int row, int col, int rowSel, int colSel) { m_grid.Select(row, col, rowSel, colSel); }
