/*
 * Passes the field table's calls on to a grid that may be absent: without one, reads give 0 rows,
 * empty text and no headings, and writes are dropped. A heading has no flag of its own; bold type
 * in column 1 is the mark that markHeading() sets and isHeading() reads back.
 */
#include "ui/ExportFieldGrid.h"
#include "ui/VbColor.h"

int ExportFieldGrid::Rows() const { return m_grid ? m_grid->Rows() : 0; }

QString ExportFieldGrid::TextMatrix(int row, int col) const { return m_grid ? m_grid->TextMatrix(row, col) : QString(); }

void ExportFieldGrid::TextMatrix(int row, int col, const QString& text) {
    if (m_grid) m_grid->TextMatrix(row, col, text);
}

void ExportFieldGrid::AddItem(const QString& tabSeparated) {
    if (m_grid) m_grid->AddItem(tabSeparated);
}

void ExportFieldGrid::markHeading(int row, qint32 backColor, qint32 textColor) {
    if (!m_grid) return;
    const QColor back = VbColor::toColor(backColor);
    m_grid->CellBackColor(row, 0, back);
    m_grid->CellBackColor(row, 1, back);
    m_grid->CellForeColor(row, 1, VbColor::toColor(textColor));
    m_grid->CellFontBold(row, 1, true);
}

// Row 0 never counts as a heading, and the range test comes first so that only rows the grid has
// are asked for their font.
bool ExportFieldGrid::isHeading(int row) const { return m_grid && row > 0 && row < m_grid->Rows() && m_grid->CellFontBold(row, 1); }
