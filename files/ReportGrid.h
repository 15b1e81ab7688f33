#pragma once
#include <QString>

// What the report's row writers use of the grid they fill: append rows, write cells, make a
// cell bold or set its alignment (1 left). The window's grid implements it, so the readers in
// this layer know no widget. Rows count from 0.
class ReportGrid {
public:
    virtual ~ReportGrid() = default;
    virtual int Rows() const = 0;
    virtual void Rows(int rows) = 0;
    virtual void TextMatrix(int row, int col, const QString& text) = 0;
    virtual void CellFontBold(int row, int col, bool bold) = 0;
    virtual void CellAlignment(int row, int col, int alignment) = 0;
};
