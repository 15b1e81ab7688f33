#pragma once
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ThumbnailView.h"
#include "ui/generic/frmGeneric.h"
#include "ui/tools/frmTools.h"
#include <QLineEdit>
#include <QPushButton>
#include "panes/cResultPane.h"
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class ExplorerFavorites;
class ExplorerFolderStats;

// The file explorer ("Kavrix File Explorer"): a folder tree on the left, the selected folder's
// files in the grid on the right with a split bar between, the folder path above, the strip of
// three summaries below, and on demand the favourites window and the thumbnail view over the
// grid. Every folder selected in the tree is listed into a new list ("m.cFindFiles", the pane's
// engine) unless it is the one listed last. Lives from the main window's F6 until its Close
// button or the next function; everything it opened goes with it.
class cExplorer : public cResultPane {
public:
    cExplorer();
    ~cExplorer() override;

    // ---- building and placing ----
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void pic_Resize(int index) override;
    void SplitBar_MouseDown(double x) override;
    void SplitBar_MouseMove(double x) override;
    void SplitBar_MouseUp() override;
    void startingfolder(const QString& folder) override;
    void clearClass() override;

    // ---- folder selection and the file list ----
    void EX_OnAfterNodeSelect(int index, const QString& nodePath) override;
    bool beginJob(bool useNovell = false) override;
    void prepareDisplay(bool useNovell = false) override;
    void EX_ShowPopUp() override;
    // The user's choice among the thumbnails becomes the grid's selection and current row, so
    // the labels, the open viewers and every file command follow the picture clicked.
    void thumbview_SelChange(int index) override;

    // ---- grid events (both grids of the pane come here) ----
    void Grid_AfterSelChange(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    void Grid_Sort(int index, const QString& header, int& order) override;

    // ---- quick find ----
    bool fastFindFile(const QString& drive, const QString& fileName) override;
    void selectSpecificFile(const QString& fileName) override;
    // The first file of exactly that name (ignoring case) below the root, on the root's file
    // system, no link followed, in walk order; empty when there is none.
    static QString GetFileLocation(const QString& rootPath, const QString& fileName);
    // The first regular file of exactly that name in the $PATH folders, in their order.
    static QString searchPath(const QString& fileName);

    // ---- commands, buttons and hand-backs ----
    void fileMenuClick(const QString& caption) override;
    void useCommandControl(int index) override;
    void ExplorerFolderDelete(qint32 fileCount, qint64 totalSize) override;
    void shellFolderDelete() override;
    void renameFile(qint32 entry, const QString& newFullName) override;
    void updateMovedStatus(qint32 entry) override;
    // The explorer keeps no special-grid state.
    void specialGridUpdate() override {}
    void showFavoritesWindow();

    // ---- folder rules ----
    // "/" or a mount point: the folder commands refuse a whole drive.
    static bool isWholeDrive(const QString& path);
    // The first free "New Folder", "New Folder (2)", ... in the folder.
    static QString newFolderName(const QString& parent);
    // "", ".", "..", or a name with "/" or NUL names no entry of a folder.
    static bool invalidName(const QString& name);

    // ---- state, read by tests and the shell ----
    const QString& currentFolderPath() const { return m_currentFolderPath; }
    const QString& lastListedFolder() const { return m_lastListedFolder; }
    const QString& fileToSelect() const { return m_fileToSelect; }
    const QString& parentFolderPath() const { return m_parentFolderPath; }
    bool refreshPending() const { return m_previewPending; }
    bool folderMoveActive() const { return m_folderMoveActive; }
    // How many lists were made (one per newly listed folder).
    int listingCount() const { return m_listingCount; }
    // How many times the current row was refreshed.
    int refreshCount() const { return m_refreshCount; }
    FolderTreeView* folderTree() const { return m_tree; }
    GridView* favoritesList() const { return m_favoritesList; }
    PictureBox* favoritesBox() const { return m_favoritesBox; }
    ThumbnailView* thumbnailView() const { return m_thumbs; }
    ExplorerFavorites* favorites() const { return m_favorites.get(); }
    QPushButton* splitBar() const { return m_splitBar; }
    QPushButton* dragLine() const { return m_dragLine; }
    cFindFiles* treeFileList() const { return m_treeFileList.get(); }
    frmGeneric* filesInFolderWindow() const { return m_filesInFolder; }
    frmTools* folderStatsDialog() const;
    cFindFiles* moveList() const { return m_moveList.get(); }
    QLineEdit* nameEditor() const { return m_nameEditor; }

protected:
    QString titleCaption() const override { return QString(); }
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Kavrix Explorer ]"); }
    QString exportTitle() const override { return QStringLiteral("Kavrix Explorer"); }
    QString selectingItemsStatus() const override { return QStringLiteral("Selecting Items"); }
    void exportColumns(ExportObject& exporter) const override;
    // The folder path label is the title line's label.
    int titleLabelIndex() const override { return 7; }
    // No Re-Process button: an element no other control of the pane uses.
    int reprocessButtonIndex() const override { return 6; }
    void doClick() override;
    void setBottomLabels() override;
    void notProgrammed(const QString& caption) const override;
    void fileTreeClosed() override;
    void toolPrepared(const QString& windowClass, PaneTool& tool) override;
    // No file selected: the move/copy dialog opens all the same, with an empty list.
    bool moveCopyOpensEmpty() const override { return true; }
    // The explorer's grid lies right of the folder tree: the box is placed from the grid's left.
    int popupLeft(int x) const override;


private:
    QString trace(const QString& member) const { return className() + member; }
    void registerOwnMembers();
    // Selects a folder in the tree by path; the tree reports the selection at once.
    void selectInTree(const QString& path);
    bool favoritesShown() const;
    void hideFloatingBox();
    void showFavorites();
    void saveFavorites();
    void addFavorite();
    void deleteFavorite();
    // Folder commands.
    void addNewFolder();
    // Edits the name of the tree's selected folder in place; the entry is renamed on Enter.
    void editFolderName();
    void finishFolderName(bool commit);
    void showFileCount(const QString& path);
    void deleteFolder();
    void ShowSelectedFiles();
    void moveOrCopyFolder(bool move);
    bool refuseWholeDrive(const QString& path) const;
    void toggleThumbnails();
    void killDeleteFilesInFolder();
    // The folder the folder deletes act on: the tree's selected one.
    QString selectedTreeFolder() const;
    // Sends the folder to the trash after asking; the refusal is shown.
    void trashFolder(const QString& path);
    void pointThumbnails(const QString& folder);
    // The thumbnails show the list's files in the grid's order: picture i is grid row i + 1.
    void thumbnailsFollowList();
    // The thumbnails' highlight and current picture as the grid's selection and current row.
    void thumbnailsFollowGrid();

    QString m_currentFolderPath;
    QString m_lastListedFolder;
    QString m_fileToSelect;
    QString m_parentFolderPath;
    QString m_startingFolder;
    QString m_reselectFolder;
    bool m_useNovell = false;
    bool m_loadStarted = false;
    bool m_displayReady = false;
    bool m_splitDragging = false;
    bool m_folderMoveActive = false;
    int m_listingCount = 0;
    int m_refreshCount = 0;
    cFindFilesPtr m_moveList;
    // Shared with the "Files Within Selected Folder" window, which reads it as its list.
    std::shared_ptr<cFindFiles> m_treeFileList;
    QPointer<frmGeneric> m_filesInFolder;
    std::unique_ptr<ExplorerFavorites> m_favorites;
    std::unique_ptr<ExplorerFolderStats> m_folderStats;
    QPointer<FolderTreeView> m_tree;
    QPointer<QPushButton> m_splitBar;
    QPointer<QPushButton> m_dragLine;
    QPointer<ThumbnailView> m_thumbs;
    QPointer<PictureBox> m_favoritesBox;
    QPointer<GridView> m_favoritesList;
    std::array<QPointer<QPushButton>, 4> m_favoriteButtons;
    QPointer<frmTools> m_fastFind;
    QPointer<QLineEdit> m_nameEditor;
    QString m_editedFolder;
};
