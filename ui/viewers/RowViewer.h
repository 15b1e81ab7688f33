#pragma once
#include <QPointer>
#include <QString>
#include <optional>
#include "ui/viewers/ViewerBase.h"

class GridView;
class cFindFiles;
class cSplitFileName;

// The viewers that read their caller's grid (icons, font, cabinet, video): the caller's result
// set and grid, and the real file of the grid's current row. Their windows go with them.
class RowViewer : public ViewerBase {
public:
    explicit RowViewer(QString className) : ViewerBase(std::move(className), AtEnd::Unload) {}
    ~RowViewer() override;

    void Grid(GridView* grid) override { m_grid = grid; }
    void foundFileClass(cFindFiles* set) override { m_set = set; }

protected:
    // Points the result set at the grid's current row; false without a set or grid.
    bool pointAtRow() const;
    // The row's real file: the extracted copy of an archive member, else the file itself.
    QString rowFile() const;
    struct RowFileParts {
        QString file, name, folder;
    };
    // Points at the grid's current row and splits its real file through `split`, which the caller
    // registered; nothing without a set or grid.
    std::optional<RowFileParts> splitRowFile(cSplitFileName& split) const;

    QPointer<GridView> m_grid;
    cFindFiles* m_set = nullptr;
};
