#include "ui/tools/ExportFieldGrid.h"
#include "core/StringTable.h"
#include "ui/controls/VbColor.h"

int ExportFieldGrid::Rows() const { return m_grid ? m_grid->Rows() : 0; }

// The field names show their Linux wording; the export reads them under their original names.
QString ExportFieldGrid::TextMatrix(int row, int col) const {
    if (!m_grid) return QString();
    return col == 1 ? StringTable::original(m_grid->TextMatrix(row, col)) : m_grid->TextMatrix(row, col);
}

void ExportFieldGrid::TextMatrix(int row, int col, const QString& text) {
    if (m_grid) m_grid->TextMatrix(row, col, col == 1 ? StringTable::shown(text) : text);
}

void ExportFieldGrid::AddItem(const QString& tabSeparated) {
    if (!m_grid) return;
    QStringList cells = tabSeparated.split(QLatin1Char('\t'));
    if (cells.size() > 1) cells[1] = StringTable::shown(cells[1]);
    m_grid->AddItem(cells.join(QLatin1Char('\t')));
}

void ExportFieldGrid::markHeading(int row, qint32 backColor, qint32 textColor) {
    if (!m_grid) return;
    const QColor back = VbColor::toColor(backColor);
    m_grid->CellBackColor(row, 0, back);
    m_grid->CellBackColor(row, 1, back);
    m_grid->CellForeColor(row, 1, VbColor::toColor(textColor));
    m_grid->CellFontBold(row, 1, true);
}

bool ExportFieldGrid::isHeading(int row) const { return m_grid && row > 0 && row < m_grid->Rows() && m_grid->CellFontBold(row, 1); }
