/*
 * Hands each report call straight to the window's grid with rows and columns unchanged, so the
 * grid's own numbering and checks apply.
 */
#include "ui/controls/GridReport.h"
#include "ui/controls/GridView.h"

int GridReport::Rows() const { return m_grid.Rows(); }
void GridReport::Rows(int rows) { m_grid.Rows(rows); }
void GridReport::TextMatrix(int row, int col, const QString& text) { m_grid.TextMatrix(row, col, text); }
void GridReport::CellFontBold(int row, int col, bool bold) { m_grid.CellFontBold(row, col, bold); }
void GridReport::CellAlignment(int row, int col, int alignment) { m_grid.CellAlignment(row, col, alignment); }
