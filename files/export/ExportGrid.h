#pragma once
#include <QByteArray>
#include <QString>

// What the export reads of a result grid: its shape, header and cell texts, hidden columns and
// selection. A grid widget of ui/ implements it; the export knows no widget. The grid may go
// while an export yields: every read of a grid that is gone answers empty, and alive() says so.
class ExportGrid {
public:
    virtual ~ExportGrid() = default;

    virtual bool alive() const = 0;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    // The cell's text appended to `out` as the bytes the export writes for it (PathText::encode
    // of TextMatrix), read from the grid's records without a text of its own; false where the
    // grid has no such reading of the cell (TextMatrix gives it then, `out` is left to discard).
    virtual bool cellBytes(int row, int col, QByteArray& out) const {
        (void)row, (void)col, (void)out;
        return false;
    }
    virtual bool ColHidden(int col) const = 0;
    virtual int SelectedRows() const = 0;
    // The i-th selected row (from 0) in the order the grid lists its selection.
    virtual int SelectedRow(int i) const = 0;
    // The user cannot change the grid while an export reads it.
    virtual void enabled(bool on) = 0;
};
