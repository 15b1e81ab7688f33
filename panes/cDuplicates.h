#pragma once
#include "panes/cTwoGridPane.h"
#include <QPointer>
#include <array>
#include <vector>

class AutoLabel;
class GridView;
class ImageBox;
class PictureBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class frmGeneric;

// The duplicates pane of the three duplicate searches and of a reload of saved results: a
// two-grid pane whose side grid is the sets grid (Grid 2), bound to the result set's set list,
// and whose file list is the files grid (Grid 1), bound to the matching-files list of the files
// of the sets selected. Its own are the sets grid's order (the set list sorts itself), the kept
// sort of the files, the set number each listed file carries, and the tools panel over the files.
class cDuplicates : public cTwoGridPane {
public:
    cDuplicates();
    // A pane of reloaded results asks whether the saved file stays.
    ~cDuplicates() override;

    bool beginJob(bool useNovell = false) override;
    void beginReload() override;
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void prepareDisplay(bool useNovell = false) override;
    void noFiles(bool on) override { m_noFiles = on; }
    void passWordException(const QString& fileName, const QString& errorText) override;
    void clearClass() override;
    void listbox_Click() override;
    void pic_Resize(int index) override;
    // An open tools panel follows the files grid.
    void SplitBar_MouseUp() override;

    // At most one exported-grid window per pane: an open one closes first.
    void passedGrid() override;

    // The right button on the sets grid opens the Duplicate Tools menu.
    void Grid_MouseDown(int index, int button, double x, double y) override;
    // Either grid's sort is the pane sort the duplicate tools sort the sets by again.
    void Grid_Sort(int index, const QString& header, int& order) override;

    // ---- duplicate tools (cDuplicatesTools.cpp, cDuplicatesCommands.cpp, cDuplicatesLists.cpp) ----
    // Buttons 1 to 10 of the pane and its tools panel; any other index is not programmed.
    void useCommandControl(int index) override;
    // Any caption first closes an open tools panel.
    void fileMenuClick(const QString& caption) override;
    // Places the panel over the files grid and lays out the tool its title names.
    void showDupTools();
    // The entries of every copy of one set but the newest by the date kind ("M", "A", "C"), in
    // the list's order and form ("5|7|"); exactly one copy always stays out.
    QString getOldestFiles(const QString& entryList, const QString& dateKind);
    // The four list windows of the tools, by button: 5, 7, 8 and 10.
    enum class DupList { OnDrive, Older, Combined, Saved, Count };
    frmGeneric* listWindow(DupList kind) const;
    frmGeneric* toolTreeWindow() const;
    frmGeneric* analysisWindow() const;
    cFindFiles* toolTreeList() const { return m_toolTree.get(); }
    bool isFileListVisible() const { return m_fileListVisible; }
    // False while a duplicate tool covers the files grid.
    void fileListVisible(bool on) { m_fileListVisible = on; }
    qint16 dupCriterion() const { return m_dupCriterion; }
    // The search's criteria record, or for reloaded results the pane's own ("cThisSearch").
    const cSearchCriteria* searchCriteria() const { return m_criteria.get(); }
    GridView* setsGrid() const { return sideGrid(); }
    const QString& paneSortColumn() const { return m_paneSortCol; }
    PictureBox* toolsPanel() const { return m_tools; }
    QPushButton* splitBar() const { return split().bar(); }
    QPushButton* dragLine() const { return split().line(); }
    bool dragging() const { return split().dragging(); }

    // The saved results file: the workspace's "DupSave/DUPSAVE.DAT".
    static QString savedResultsPath();

protected:
    QString titleCaption() const override;
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Duplicate Files ]"); }
    // Labels 1 to 11 and buttons 2 to 8 and 10 belong to the summary, pop-up and tools panel.
    int titleLabelIndex() const override { return 12; }
    int reprocessButtonIndex() const override { return 9; }
    // The bulk renaming window words its completion by the duplicate criterion.
    void toolPrepared(const QString& windowClass, PaneTool& tool) override;
    // "not programmed " and the caption.
    void notProgrammed(const QString& caption) const override;
    qint32 renameDupOption() const override;
    // The export follows the grid the chooser named: the sets grid or the files grid.
    QString exportTitle() const override { return QStringLiteral("Kavrix Duplicate Files List"); }
    void exportColumns(ExportObject& exporter) const override;

    // ---- the two grids (cDuplicates.cpp) ----
    void shapeSideGrid(GridView& sets) override;
    QAbstractItemView::SelectionMode sideSelectionMode() const override { return QAbstractItemView::ExtendedSelection; }
    bool listsArchiveMembers() const override { return true; }
    int splitShowsColumn() const override { return setsSizeColumn(); }
    int countLabelWidth() const override { return 2525; }
    bool offersReprocess() const override { return true; }
    void showPaneMenus(cMenu& menus) override;
    QString countIconName() const override { return QStringLiteral("browser"); }
    void loadPaneControls() override;
    void setPaneControls() override;
    void clearPaneControls() override;
    QString fileListClass() const override { return QStringLiteral("cFindFilesSet"); }
    Operation fileListOperation() const override;
    bool viewsDocumentText() const override;
    // Unused: the list is filled set by set (fillFileList).
    std::vector<qint32> listedEntries() const override { return {}; }
    QString fileListHeaders() const override;
    FileListSort keptSort(const cFindFiles* previous) override;
    void shapeFileList(cFindFiles& list) override;
    // The summary labels, and the sets-count label under the sets grid, which a tool may have
    // restricted to some sets.
    void setBottomLabels() override;
    void fillFileList(cFindFiles& list, qint32& count, const QString& trace) override;
    void fileListBound(const QString& trace) override;
    // The folder view's closer rebuilds the list itself, and not while a tool covers it.
    void fileTreeClosed() override {}
    // A second INI or XML outline closes the first.
    bool replacesOutline() const override { return true; }
    bool previewYieldsFirst() const override { return true; }
    // "View Hex Dump", "View File with QuikView Plus" and "Print File or Document" take the file
    // the last preview or summary left current: with several rows selected, the last of them.
    bool keepsEntryOfLastSelection() const override { return true; }
    // The files list is rebuilt with the files just sent to the pending-deletes list; before the
    // status line counts them, which the rebuild would empty.
    void filesMarked() override;
    // Delete keeps every selected set a copy off the pending-deletes list, and says which stayed.
    void keepBack(std::vector<int>& rows) override;
    // The files of the selected sets in the pane's folder-tree window, in the mode of the tool
    // last opened.
    bool viewFilesByFolder() override;
    bool sideGridSorts() const override { return m_results != nullptr; }
    // An open tool keeps the keyboard where it was.
    bool splitFocusesSideGrid() const override;
    QString sortSideRows(const QString& header, int order) override;
    // Every caption reaches this pane's own File menu (cDuplicatesMenu.cpp).
    bool answersCaption(const QString& caption) const override {
        (void)caption;
        return true;
    }
    QString menuNotProgrammed(const QString& caption) const override { return QStringLiteral("not programmed ") + caption; }
    QString sideChoice() const override { return QStringLiteral("Left Side (Found Duplicate Sets)"); }
    QString fileChoice() const override { return QStringLiteral("Right Side (Duplicated Matching Files)"); }
    QString sideReport() const override { return QStringLiteral("File Hits Report Sent to: "); }

private:
    QString trace(const QString& member) const { return className() + member; }
    void hideSetColumns();
    void selectFirstSet();
    void setSetsCount();
    void loadToolsPanel();
    int setsSizeColumn() const;

    // ---- tools panel ----
    QPushButton* toolButton(int element) const { return m_toolButtons[static_cast<size_t>(element)]; }
    AutoLabel* toolLabel(int element) const { return m_toolLabels[static_cast<size_t>(element - 8)]; }
    void hideAllDupTools();
    void ResetDupsList(const QString& callerTrace);
    void setupTool(const QString& caption, std::initializer_list<int> texts);
    void setupDeleteFromDrive();
    void setupDeleteFromFolder();
    void setupDeleteOldFiles();
    void setupSaveDuplicates();
    void setupShowOneList();
    void discoverDrives();
    void layoutTool();
    void Resize_Delete_From_Drive();
    void Resize_Delete_From_Folder();
    void Resize_Delete_Old_Files();
    void Resize_Save_Duplicates();
    void Resize_Use_Combined_List();
    void rebindSets();

    // ---- tool commands ----
    struct SetRange {
        int row;
        qint32 lo;
        qint32 hi;
    };
    enum class SetChoice { Selected, All, OneMeansAll };
    std::vector<SetRange> chosenSets(SetChoice how) const;
    QString chosenDrive() const;
    std::shared_ptr<cFindFiles> newSubList(const QString& instance, const QString& callerTrace) const;
    static void finishSubList(cFindFiles& list, qint32 count);
    void confirmDeleteFromDrive(const QString& callerTrace);
    void toolFolderView(SetChoice how, bool onDriveOnly, const QString& callerTrace);
    void processTreeView(const QString& callerTrace);
    void closeDupTools(const QString& callerTrace);
    void showListWindow(DupList kind, const QString& callerTrace);
    QString dateKind() const;
    // Whether the current entry of the result set is on the pending-deletes list or marked so.
    bool entryPending() const;
    void releaseListWindows();
    // A list window's closing: the marks again, and the lists of closed windows let go.
    void listWindowClosed();
    void registerToolClosers();

    // ---- file menu ----
    void openTool(void (cDuplicates::*setup)(), const QString& callerTrace);
    void Suggest_Action();
    // False when the compare tool is not there yet.
    bool compareDuplicates();

    QPointer<PictureBox> m_tools;
    // Tool buttons by element number (2 to 8 and 10); the other slots stay empty.
    std::array<QPointer<QPushButton>, 11> m_toolButtons;
    // Tools title, caution, tool name and instruction (elements 8 to 11).
    std::array<QPointer<AutoLabel>, 4> m_toolLabels;
    std::array<QPointer<QRadioButton>, 3> m_dateOptions;
    QPointer<QListWidget> m_drives;
    qint16 m_dupCriterion = 0;
    bool m_reloaded = false;
    bool m_noFiles = false;
    bool m_fileListVisible = true;
    // Set while a tool's panel is placed and shown: its deferred size change runs no layout.
    bool m_placingTools = false;
    QString m_paneSortCol;
    qint16 m_paneSortOrder = 0;
    // The sort the next files list keeps; order 0 until the first list.
    QString m_keptSortCol;
    qint16 m_keptSortOrder = 0;
    // Tool sub-lists; the windows that show them hold them too.
    std::shared_ptr<cFindFiles> m_miscList;
    std::shared_ptr<cFindFiles> m_toolTree;
    std::array<QPointer<frmGeneric>, static_cast<size_t>(DupList::Count)> m_listWindows;
    // The list each window shows, kept until that window has closed.
    std::array<std::shared_ptr<cFindFiles>, static_cast<size_t>(DupList::Count)> m_listData;
    QPointer<frmGeneric> m_treeWindow;
    QPointer<frmGeneric> m_analysis;
};
