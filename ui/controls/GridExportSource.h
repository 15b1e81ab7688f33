#pragma once
#include <QPointer>
#include "files/export/ExportGrid.h"
#include "search/GridDataSource.h"
#include "ui/controls/GridView.h"

// A result grid as the export reads it. Follows the grid's life: a grid gone mid-export reads
// as empty and reports it through alive().
class GridExportSource : public ExportGrid {
public:
    explicit GridExportSource(GridView* grid) : m_grid(grid) {}

    bool alive() const override { return !m_grid.isNull(); }
    int Rows() const override { return m_grid ? m_grid->Rows() : 0; }
    int Cols() const override { return m_grid ? m_grid->Cols() : 0; }
    QString TextMatrix(int row, int col) const override { return m_grid ? m_grid->TextMatrix(row, col) : QString(); }
    bool cellBytes(int row, int col, QByteArray& out) const override {
        // Bound rows below the header only, as TextMatrix reads them from the source.
        GridDataSource* source = m_grid && row > 0 ? m_grid->FlexDataSource() : nullptr;
        if (!source || col < 0) return false;
        try {
            return row - 1 < source->GetRecordCount() && col < source->GetFieldCount() && source->GetDataBytes(col, row - 1, out);
        } catch (...) {
            return false;
        }
    }
    bool ColHidden(int col) const override { return m_grid && m_grid->ColHidden(col); }
    int SelectedRows() const override { return m_grid ? m_grid->SelectedRows() : 0; }
    int SelectedRow(int i) const override { return m_grid ? m_grid->SelectedRow(i) : -1; }
    void enabled(bool on) override {
        if (m_grid) m_grid->setEnabled(on);
    }

private:
    QPointer<GridView> m_grid;
};
