#pragma once
#include "panes/bytype/TwoGridSplit.h"
#include "panes/cResultPane.h"
#include <QPointer>
#include <vector>

class GridView;
class frmTools;

// The pane of "Display Folder Structure with Storage Totals": the folder outline (Grid 2), one
// row per folder the search reached with the count and bytes of its own files and of the files
// nested below it, beside the file list (Grid 1), the files of the selected folder. The file list
// is bound to a sub-list rebuilt from the whole result set at every folder selection; the common
// pane parts work on that sub-list, which is this pane's engine. The whole result set is held
// apart for the life of the pane.
class cMapFiles : public cResultPane {
public:
    cMapFiles();
    ~cMapFiles() override;

    bool beginJob(bool useNovell = false) override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
    void triggerUpdate(const QString& callerTrace) override;
    void useCommandControl(int index) override;
    void abortSearch() override;
    void finishUp() override;
    void clearClass() override;

    // The build's progress dialog: its bar's range and position; nothing once it is closed.
    void mapCount(qint32 n) override;
    void mapProgress(qint32 n) override;
    // The build is about to fill the folder grid: the pane shows, the progress dialog goes.
    void showMapGrids() override;

    void Grid_AfterSelChange(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    void Grid_Sort(int index, const QString& header, int& order) override;
    void SplitBar_MouseDown(double x) override;
    void SplitBar_MouseMove(double x) override;
    void SplitBar_MouseUp() override;

    void fileMenuClick(const QString& caption) override;
    // Expands the folder outline to `depth` levels (99: all).
    void applyFolderDepth(int depth) override;

    void setActiveGrid(int grid) override { m_activeGrid = static_cast<qint16>(grid); }
    // Also carried into the whole result set, so the next folder selection keeps them.
    void renameFile(qint32 entry, const QString& newFullName) override;
    void updateMovedStatus(qint32 entry) override;

    GridView* folderGrid() const { return m_folderGrid; }
    cFindFiles* results() const { return m_results.get(); }
    qint16 activeGrid() const { return m_activeGrid; }
    const TwoGridSplit& split() const { return m_split; }
    frmTools* mapStatusWindow() const;
    cSearchCriteria* searchCriteria() const { return m_criteria.get(); }
    // How many times the file list was rebuilt.
    int rebuildCount() const { return m_rebuildCount; }

protected:
    QString titleCaption() const override { return QStringLiteral("Folder Structure with Storage Totals"); }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ By Type Display ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Folder Structure Display"); }
    QString exportSelectionSet() const override;
    GridView* exportGrid() const override;
    void fileTreeClosed() override;
    // Labels 2 to 6 belong to the summary strip and the pop-up.
    int titleLabelIndex() const override { return 7; }

private:
    QString trace(const QString& member) const { return className() + member; }
    void selectFileRow(int row);
    // The file list of a folder without files of its own: the headers, no rows, zero totals.
    void showEmptyList(const QString& headers);
    void registerOwnMembers();
    void setFolderDepth();
    void switchFolderView();
    void determineWhichGrid();
    void printChosenGrid(GridView* chosen, const QString& report, const QString& callerTrace);
    // "Delete Selected Folder": the mode by the row and the criteria, the confirmation, the delete.
    void deleteSelectedFolder();
    // True when the search narrowed the files by any criterion (sizes, attributes, patterns,
    // any of the six dates, text, owners).
    bool fileCriteriaUsed() const;
    // The path lies at or below one of the folders the search was given.
    bool belowSearchedFolder(const QString& path) const;
    bool holdsExcludedFolder(const QString& path) const;
    void performFolderDelete(const QString& path);
    void performFolderPendingDelete(const QString& path);
    // Removes the rows at or below `path` and takes its totals off every ancestor row.
    void removeFolderRows(const QString& path);
    // The first row with files of its own, made current without the selection loading a list.
    void selectFirstFolderWithFiles();

    cFindFilesPtr m_results;
    QPointer<GridView> m_folderGrid;
    TwoGridSplit m_split;
    QPointer<frmTools> m_mapStatus;
    QPointer<frmTools> m_mapDepth;
    QPointer<frmTools> m_whichGrid;
    // Result-set entry of each entry of the file list, for hand-backs that must outlive a rebuild.
    std::vector<qint32> m_sourceEntries;
    // The file list's sort, kept across folders (also through an empty list).
    QString m_sortColumn;
    qint16 m_sortOrder = 1;
    qint16 m_activeGrid = 0;
    bool m_ready = false;
    bool m_resultReady = false;
    int m_rebuildCount = 0;
};
