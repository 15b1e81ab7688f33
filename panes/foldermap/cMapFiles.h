#pragma once
#include "panes/cTwoGridPane.h"
#include <QPointer>

class GridView;
class frmTools;

// The pane of "Display Folder Structure with Storage Totals": the folder outline (Grid 2), one
// row per folder the search reached with the count and bytes of its own files and of the files
// nested below it, beside the file list (Grid 1), the files of the selected folder, rebuilt from
// the whole result set at every folder selection.
class cMapFiles : public cTwoGridPane {
public:
    cMapFiles();
    ~cMapFiles() override;

    bool beginJob(bool useNovell = false) override;
    void prepareDisplay(bool useNovell = false) override;
    void useCommandControl(int index) override;

    // The build's progress dialog: its bar's range and position; nothing once it is closed.
    void mapCount(qint32 n) override;
    void mapProgress(qint32 n) override;
    // The build is about to fill the folder grid: the pane shows, the progress dialog goes.
    void showMapGrids() override;

    // Expands the folder outline to `depth` levels (99: all).
    void applyFolderDepth(int depth) override;

    GridView* folderGrid() const { return sideGrid(); }
    frmTools* mapStatusWindow() const;
    cSearchCriteria* searchCriteria() const { return m_criteria.get(); }

protected:
    QString titleCaption() const override { return QStringLiteral("Folder Structure with Storage Totals"); }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ By Type Display ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Folder Structure Display"); }
    // Labels 2 to 6 belong to the summary strip and the pop-up.
    int titleLabelIndex() const override { return 7; }

    void shapeSideGrid(GridView& side) override;
    void showPaneMenus(cMenu& menus) override;
    void clearPaneControls() override;

    bool fileListReady() const override { return m_resultReady; }
    QString fileListClass() const override { return QStringLiteral("cFindFilesMapSet"); }
    Operation fileListOperation() const override { return Operation::FolderMap; }
    std::vector<qint32> listedEntries() const override;
    QString fileListHeaders() const override;
    int firstFileColumn() const override { return 1; }

    // The preview lets the events queued meanwhile run first.
    bool previewYieldsFirst() const override { return true; }
    // Printing the file, the quick view and the hex dump take the file the last selection left
    // current, the last selected row; the commands on one row read the cursor row themselves.
    bool keepsEntryOfLastSelection() const override { return true; }
    // More than 1000 files are compared after the warning all the same.
    bool comparesPastLimit() const override { return true; }

    // The folder grid keeps the order of the outline.
    bool sideGridSorts() const override { return false; }
    bool answersCaption(const QString& caption) const override;
    QString menuNotProgrammed(const QString& caption) const override {
        return QStringLiteral("not programmed") + QStringLiteral(" File Menu Click") + caption;
    }
    bool paneMenuClick(const QString& caption, Proc& p, const QString& trace) override;
    // The file list; the folder grid has its own command.
    void printGrid(const QString& callerTrace) override;
    void toolPrepared(const QString& windowClass, PaneTool& tool) override;
    QString sideChoice() const override { return QStringLiteral("Left Side (Folders)"); }
    QString fileChoice() const override { return QStringLiteral("Right Side (Files)"); }
    QString sideReport() const override { return QStringLiteral("Map Report Sent to: "); }

private:
    QString trace(const QString& member) const { return className() + member; }
    void registerOwnMembers();
    void setFolderDepth();
    void switchFolderView();
    // "Delete Selected Folder": the mode by the row and the criteria, the confirmation, the delete.
    void deleteSelectedFolder();
    // True when the search narrowed the files by any criterion (sizes, attributes, patterns,
    // any of the six dates, text, owners).
    bool fileCriteriaUsed() const;
    // The path lies at or below one of the folders the search was given.
    bool belowSearchedFolder(const QString& path) const;
    // The folders below `path` (or itself) the search excluded, without a trailing "/".
    QStringList excludedFoldersBelow(const QString& path) const;
    void performFolderDelete(const QString& path);
    void performFolderPendingDelete(const QString& path);
    // Removes the rows at or below `path`; the rows of the kept folders stay, and so do the folders
    // between them and `path`, without files of their own and counting what was kept. The rows
    // above `path` keep their totals.
    void removeFolderRows(const QString& path, const QStringList& kept);
    // After a delete that left part of the folder: the rows of folders that went are removed, a
    // folder that stayed counts the files it still holds (one on another file system, never
    // entered, keeps its figures), and the totals of the folder and its ancestors follow.
    void followRemainingFolders(const QString& path);
    // The first row with files of its own, made current without the selection loading a list.
    void selectFirstFolderWithFiles();
    void fitFolderNames(GridView& folders);

    QPointer<frmTools> m_mapStatus;
    QPointer<frmTools> m_mapDepth;
    bool m_resultReady = false;
};
