#include "ui/windows/frmPendingGrid.h"
#include "ui/controls/GridView.h"
#include "ui/cColWidth.h"

int frmPendingGrid::Rows() const { return m_grid.Rows(); }
void frmPendingGrid::Rows(int rows) { m_grid.Rows(rows); }
int frmPendingGrid::SelectedRows() const { return m_grid.SelectedRows(); }
int frmPendingGrid::SelectedRow(int i) const { return m_grid.SelectedRow(i); }
QString frmPendingGrid::TextMatrix(int row, int col) const { return m_grid.TextMatrix(row, col); }
void frmPendingGrid::AddItem(const QString& tabSeparated) { m_grid.AddItem(tabSeparated); }
void frmPendingGrid::Redraw(int mode) { m_grid.Redraw(mode); }
void frmPendingGrid::Refresh() { m_grid.viewport()->update(); }
void frmPendingGrid::Select(int row, int col) { m_grid.Select(row, col, row, col); }

void frmPendingGrid::SetColWidths() {
    cColWidth layout;
    layout.regClass(QStringLiteral("cColWidth"), QStringLiteral("cZappedFiles"));
    layout.SetColWidths(m_grid);
}
