#pragma once
#include <QPointer>
#include "files/export/ExportGrid.h"
#include "ui/GridView.h"

// A result grid as the export reads it. Follows the grid's life: a grid gone mid-export reads
// as empty and reports it through alive().
class GridExportSource : public ExportGrid {
public:
    explicit GridExportSource(GridView* grid) : m_grid(grid) {}

    bool alive() const override { return !m_grid.isNull(); }
    int Rows() const override { return m_grid ? m_grid->Rows() : 0; }
    int Cols() const override { return m_grid ? m_grid->Cols() : 0; }
    QString TextMatrix(int row, int col) const override { return m_grid ? m_grid->TextMatrix(row, col) : QString(); }
    bool ColHidden(int col) const override { return m_grid && m_grid->ColHidden(col); }
    int SelectedRows() const override { return m_grid ? m_grid->SelectedRows() : 0; }
    int SelectedRow(int i) const override { return m_grid ? m_grid->SelectedRow(i) : -1; }
    void enabled(bool on) override {
        if (m_grid) m_grid->setEnabled(on);
    }

private:
    QPointer<GridView> m_grid;
};
