#pragma once
#include <QString>
#include "core/cObject.h"

class GridView;

// The column layout: gives every grid that lists files or facts its column widths, alignments,
// data types and formats from the column table (GridColumn) by the exact text of each header
// cell, and keeps the width the user last gave a header in the settings ("colWidth:" + header).
// Holds nothing between calls; callers make one, register it, call SetColWidths and release it.
class cColWidth : public cObject {
public:
    cColWidth();
    ~cColWidth() override;

    // Applies the table to every column of the grid; the grid's drawing is off meanwhile and
    // on again at every exit. On screen a column then follows its rows, after every change of
    // them (GridView::fitColumn): at its designed width it widens to its heading and its cells
    // where our fonts draw them wider, a text column into the room the grid has beside its
    // columns and to half its width at most; dates and numbers show whole at any stored width.
    void SetColWidths(GridView& grid);

    // A grid owner's handling of the user's column resize: drawing on, the new width stored under
    // the column's header, and the table applied again. A row resize (col -1) stores nothing.
    static void afterUserResize(GridView& grid, int row, int col, const QString& ownerName);
    // Stores the column's width in twips under its header text.
    static void rememberWidth(const GridView& grid, int col);
};
