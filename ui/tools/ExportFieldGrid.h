#pragma once
#include <QPointer>
#include "files/ExportObject.h"
#include "ui/controls/GridView.h"

// The export dialog's field-selection grid as the export object sees it. The heading mark is
// the bold name cell: nothing else in that grid is bold. Lives as long as the dialog holding it;
// a grid already gone reads as empty and takes no writes.
class ExportFieldGrid : public ExportObject::FieldGrid {
public:
    explicit ExportFieldGrid(GridView* grid) : m_grid(grid) {}
    virtual ~ExportFieldGrid() = default;

    int Rows() const override;
    QString TextMatrix(int row, int col) const override;
    void TextMatrix(int row, int col, const QString& text) override;
    void AddItem(const QString& tabSeparated) override;
    void markHeading(int row, qint32 backColor, qint32 textColor) override;
    bool isHeading(int row) const override;

private:
    QPointer<GridView> m_grid;
};
