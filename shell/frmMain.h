#pragma once
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBox>
#include <QTreeView>
#include <memory>
#include <optional>
#include "ui/controls/ControlArray.h"
#include "ui/controls/ControlCollection.h"
#include "ui/host/cFunctionObject.h"
#include "search/SearchHost.h"
#include "platform/ZipCallbacks.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/AnimatedPicture.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/PictureBox.h"
#include "ui/host/FormHost.h"
#include "ui/controls/Twips.h"

class PendingHost;
class ShortcutGroup;
class SelectedFilesList;

namespace MainRoutes {
struct Route;
}

namespace CaptionTables {
struct SearchCaption;
struct DirectDisplay;
struct PlainCaption;
}

// The main window: the mediator between the menus and the one function object that is active.
// It holds one reference per function-object class and the work-area panels, the control
// arrays whose clones the function objects build their displays from, the fixed controls
// (named with a leading "Q") and the layout of its regions in twips. Function objects reach it
// through frmMain::instance().
class frmMain : public QMainWindow, public FormHost, public SearchHost, public ZipCallbacks {
    Q_OBJECT
    Q_PROPERTY(qint64 meOrignalHwnd READ meOrignalHwnd)
public:
    using Ref = std::shared_ptr<cFunctionObject>;
    // One entry of the member table, as the routes of MainRoutes.h name it.
    using Slot = Ref frmMain::*;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // The program's single main window; null while none exists.
    static frmMain* instance();
    QString Name() const { return objectName(); }

    // ---- member table: one reference per function-object class and the panels ----
    Ref cSplash, cAppWaiting, cSelectOps, cInProgress;
    Ref cFoundFiles, cDuplicates, cExtensions, cSynchronize, cMapFiles, cEmptyFolders, cFolderNameSearch,
        cDependencyDisplay;
    Ref cActiveProcesses, cUninstall, cAssociated, cStats, cRegisteredSharedDlls, cWastedSpace, cOptions,
        cProtectedFiles, cExplorer, cRevisionList, cShowSpecialFolders, cDrives, cAttributes;

    // ---- shared state (get and let) ----
    bool allowNoMenuClick() const override { return m_allowNoMenuClick; }
    void allowNoMenuClick(bool v) override { m_allowNoMenuClick = v; }
    bool settingFileMenu() const override { return m_settingFileMenu; }
    void boolSettingFileMenu(bool v) { m_settingFileMenu = v; }
    Operation currentOperation() const override { return m_currentOperation; }
    void currentOperation(Operation v) { m_currentOperation = v; }
    const std::shared_ptr<cSearchCriteria>& currentSearch() const override { return m_currentSearch; }
    void currentSearch(std::shared_ptr<cSearchCriteria> v) { m_currentSearch = std::move(v); }
    QWidget* formwork() const { return m_formwork.data(); }
    void formwork(QWidget* window);
    bool frmResize() const { return m_frmResize; }
    void frmResize(bool v) { m_frmResize = v; }
    const QString& INIFile() const { return m_iniFile; }
    void INIFile(const QString& v) { m_iniFile = v; }
    QString savedSearchPath() const override { return m_iniFile; }
    void setINIFile(const QString& path) override { m_iniFile = path; }
    // The saved-search picker; leaves the chosen path in INIFile ("" when none).
    void selectINIFile(const QString& callerTrace) override;
    void mapCount(qint32 n) override;
    void mapProgress(qint32 n) override;
    qint64 meOrignalHwnd() const { return m_hwnd; }
    qint32 NoHitMD5() { return ++m_noHitMD5; }
    void noShowAppWaiting(bool v) override { m_noShowAppWaiting = v; }
    bool noShowAppWaiting() const { return m_noShowAppWaiting; }
    // Asks a running zip or unzip to stop; set and cleared by the move, copy, archive and backup
    // work, read by the zip callbacks.
    bool bGlobalCancel = false;
    const QString& useZipPassword() const { return m_zipPassword; }
    void useZipPassword(const QString& v) { m_zipPassword = v; }
    qint32 utilityCounter() const { return m_utilityCounter; }
    void initializeUtilityCounter() override { m_utilityCounter = 0; }
    void IncrementUtilityCounter() override { ++m_utilityCounter; }
    void setExplorerPath(const QString& folder) { m_explorerPath = folder; }
    const QString& explorerPath() const { return m_explorerPath; }

    // ---- hand-backs passed on to the function objects ----
    void acceptDependencyDict(const std::shared_ptr<void>& dict);
    void acceptDependencyFindFiles(const std::shared_ptr<cObject>& search);
    Q_INVOKABLE void askForbase();
    Q_INVOKABLE void exclusionsSet(bool changed);
    Q_INVOKABLE void ExplorerFolderDelete(qint32 fileCount, qint64 totalSize);
    void fastFindFile(const QString& drive, const QString& fileName) override;
    Q_INVOKABLE void gridNavigate(const QString& direction);
    void moveFile(qint32 rowPointer);
    void passBaseHexPoint(qint32 offset) override;
    void passVariable(const QString& text) override;
    void passWordException(const QString& fileName, const QString& errorText);
    void setActiveGrid(int grid) override;
    Q_INVOKABLE void setBaseFile(int row);
    void setCopyOps(int option) override;
    void setDepth(int depth) override;
    Q_INVOKABLE void shellFolderDelete();
    void showMapGrids() override;

    // ---- what a row click asks (frmMainSelection.cpp) ----
    void setFileMenu(bool deleted, const QString& ext, const QString& folderPath, const QString& fileName,
                     const QString& callerTrace, qint32 selectedRows, bool wordDocument, bool compressed) override;
    void SetThumbImage(const QString& fileName) override;
    // The thumbnail itself: true only when the file was drawn.
    bool thumbImage(const QString& fileName);
    // Tests: stands in for the Office documents' own thumbnails (which go into Qthumbnail).
    std::function<bool(const QString& fileName)> hasOfficeThumbnail;
    QString shortcutGroupKey() const override;
    void clearIconHolder() override;
    QIcon fileIcon(const QString& path) const override;

    // ---- zip and unzip callbacks (frmMainZip.cpp) ----
    bool zipCancelPoll(ZipEngine& engine) override;
    bool zipProgress(ZipEngine& engine, int percent) override;
    bool unzipCancelPoll(ZipEngine& engine) override;
    bool unzipItemProgress(ZipEngine& engine, const QString& item, int percent) override;
    void zipMessage(ZipEngine& engine, int code, QString& firstText, QString& caption, int& answer) override;
    void unzipMessage(ZipEngine& engine, int code, QString& firstText, QString& caption, int& answer) override;
    void unzipMemoryOutput(ZipEngine& engine, int action, const QString& data, int length, int& answer) override;
    QString zipPasswordInUse() const override { return m_zipPassword; }
    void zipStatus(const QString& text) override;
    void zipSearchProgress(const QString& text) override;
    // The zip engine's two faces, one for reading and one for writing, for the whole run.
    std::unique_ptr<ZipEngine> QdUnZip;
    std::unique_ptr<ZipEngine> QdZip;
    Q_INVOKABLE void specialGridUpdate();

    // ---- release of function objects and the leak check ----
    void ClearAllObjects(const QString& callerTrace);
    Q_INVOKABLE void terminateActiveProcesses();
    Q_INVOKABLE void terminateAssociated();
    Q_INVOKABLE void terminateAttributes();
    Q_INVOKABLE void terminateBackup();
    Q_INVOKABLE void terminateDrives();
    void terminateEmptyFolders();
    void terminateFolderNameSearch();
    void terminateFoundFolders();
    Q_INVOKABLE void terminateOptions();
    Q_INVOKABLE void terminateProtectedFiles();
    Q_INVOKABLE void terminateRegisteredDLLs();
    Q_INVOKABLE void terminateRevisionList();
    Q_INVOKABLE void terminateSpecialFolders();
    Q_INVOKABLE void terminateStats();
    Q_INVOKABLE void terminateUninstall();
    // Called by name by the tool's Close.
    Q_INVOKABLE void terminateWastedSpace();
    // The loaded windows of the program (the forms collection).
    static QList<QWidget*> loadedForms();
    static bool isFormLoaded(const QString& name);
    // Left-side bar: the number of buttons built at start-up (context buttons follow), the
    // control count the leak check expects (our home-screen count with no tool, plus 2 per
    // configured tool), and the caption and loaded flag of every bar button (301 entries, grown
    // on demand past 300).
    struct BarButtonEntry {
        QString caption;
        bool loaded = false;
    };
    int normalButtonsOnLeft = 1;
    int expectedControlCount = 255;
    int homeScreenControlBase = 255;
    std::vector<BarButtonEntry> barButtons;
    // The "Show Search Criteria" bar button.
    qint16 searchCriteriaButtonIndex = 36;

    // ---- controls ----
    void clearControls(const QString& callerTrace) override;
    void clearAllControls();

    // ---- layout ----
    void sizeMiddle(const QString& callerTrace) override;
    // The window's inner (client) size in twips.
    int ScaleWidth() const override;
    int ScaleHeight() const override;
    int middleTop() const override { return m_middleTop; }
    int middleLeft() const override { return m_middleLeft; }
    int middleWidth() const override { return m_middleWidth; }
    int middleHeight() const override { return m_middleHeight; }
    int bottomReserve() const override { return m_bottomReserve; }

    // ---- dressing, menus and the left side (frmMainMenus.cpp, frmMainLeftBar.cpp) ----
    void setMainFormFeatures();
    void ShowLeftSide() override;
    void hideShowGoldButtons(bool showIt) override;
    void hideExplorerMenu() override;
    void SetMainMenu(const QString& callerTrace);
    void doTopMenuIcons();
    // Builds the left-side bar once, from the load (public for the tests that build it alone).
    void doLeftSideMenu();
    void workWithPanels(const QString& key, const QString& header, const QString& iconKey, int panel);
    void loadMenuDefaults();
    // The 24-pixel picture of a key; error 35601 when the list lacks it.
    QPixmap picture24(const QString& key) const;
    void QShortcutBar_GroupClick(ShortcutGroup* group);
    // The Default Tools editor of the options panel's tab.
    void QToolButton_Click(int index);
    // Menu groups 0 to 5 hidden, group 12 shown, while a search panel is open.
    void hideMenus() override;
    void showMenus() override;
    void SetPointer() override;
    void clearButtonsFromShortcut(const QString& callerTrace) override;

    // ---- panels ----
    void loadSplash();
    void loadAppWaiting(const QString& callerTrace);
    void callStart();

    // ---- load, deferred start-up steps and shutdown (frmMainStartup.cpp, frmMainShutdown.cpp) ----
    // The reasons a close request gives.
    enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4, vbFormOwner = 5 };
    // The load handler, run once by the start procedure right after the window is made.
    void Form_Load();
    // A close request for a reason; the window unloads unless its query-unload keeps it.
    void Unload(int unloadMode);
    void Form_QueryUnload(bool& cancel, int unloadMode);
    void Form_Unload();
    // True from the start of the shutdown sequence.
    bool unloading() const { return m_unloading; }
    void loadDependencyList();
    void HouseKeeping2();

    // ---- commands (frmMainDispatch.cpp) ----
    // Routes a command caption: "Close", the first set result pane's MenuClick, else MainFunction.
    virtual void menuProcess(const QString& caption);
    // Starts the function of a caption once everything held is released.
    virtual void MainFunction(const QString& caption, const QString& calledBy);
    void showAboutKavrix();
    // Menu items, left-side bar buttons and gold top-bar buttons pass their command caption on.
    void Qmenu1a_Click(int index);
    void Qmenu1b_Click(int index);
    void Qmenu1c_Click(int index);
    void Qmenu1d_Click(int index);
    void Qmenu1e_Click(int index);
    void Qmenu1f_Click(int index);
    void Qmenu1g_Click(int index);
    void Qmenu1h_Click(int index);
    void Qmenu1i_Click(int index);
    void Qmenu1j_Click(int index);
    void Qmenu1k_Click(int index);
    void Qmenu1l_Click(int index);
    void Qmenu1m_Click(int index);
    void QBarButton_Click(int index);
    void QGoldButton_Click(int index);
    // The command caption of a menu item or button, kept apart from its display text.
    static QString commandCaption(const QObject* control);
    static void setCommandCaption(QObject* control, const QString& caption);
    // True from the window's load until the last start-up step; commands are ignored meanwhile.
    bool startUpInProgress() const { return m_startUpInProgress; }
    void startUpInProgress(bool v) { m_startUpInProgress = v; }
    // The pending-deletes list's entry count; empty while the list object does not exist.
    virtual std::optional<qint32> zapCount() const;

    // ---- the pending-deletes list and window, the selected-files list (frmMainPending.cpp) ----
    // The total size of the pending entries; empty while the list object does not exist.
    std::optional<qint64> zapSize() const;
    // Makes the process-wide pending-deletes list, registers it and loads "pending.del".
    void createPendingList(const QString& callerTrace);
    // Fills the never-delete list from its sources, then opens a new pending-deletes window
    // modal; returns once it has closed.
    void showPendingDisplay(const QString& callerTrace) override;
    // The pending-count label from the list's count, hidden at 0.
    void refreshZapCount();
    PendingHost& pendingHost();
    // The list of files handed to the bulk-rename and move, copy and archive windows.
    SelectedFilesList& selectedFiles();
    SelectedFilesList* selectedFilesList() override { return &selectedFiles(); }
    void dimSelectedFiles(qint32 n);
    void addSelectedFiles(const QString& description, qint32 rowPointer);
    // Fills a tool's grid (its header row set) with the list.
    void addSelectedFilesToGrid(GridView& grid);
    // Sets the status line (what every part of the program does to show a status text).
    void status(const QString& text) override { QlblProgramStatus->setCaption(text); }
    // The help window of the last help topic; the about box; the pending-deletes window.
    qint64 hwndHelp = 0;
    QPointer<QWidget> aboutForm;
    QPointer<QWidget> pendingForm;
    // The File Tools menu's memory of the extension it was last built for, and its class. It
    // starts as the marker no extension equals: a search run from the command line reaches its
    // first row without the dispatcher's reset, and that row may have no extension.
    QString fileMenuExtension = QStringLiteral("()()()()");
    qint16 fileMenuExtensionClass = 0;
    // The file of the last File Tools rebuild (folder and name), drawn by the thumbnail group.
    QString lastSelectedFile;
    // The class (1 to 12) of an upper-cased extension for the File Tools.
    static int extensionClassOf(const QString& upperExtension);

    // ---- the search start and its end (frmMainSearch.cpp) ----
    // Run by the command timer on "BeginSearch": progress panel, search pane, the search itself.
    void beginSearch();
    void reloadSavedDupSearch();
    void reLoadProcess();
    void prepareDisplay(qint32 count, bool useNovell) override;
    void createSearchCriteriaClass(const QString& callerTrace) override;
    void retrieveSearchSpecs(const QString& includes, const QString& excludes, double sizeSmallest,
                             double sizeLargest, const QString& attributes, qint16 zips, const QList<double>& dates,
                             const QString& textSearch, qint16 dupOptions, const QString& netwareOwner,
                             const QString& netwareAccessed, const QString& ntfsOwner, bool syncWithFolders,
                             bool syncCheckContent, bool syncOnlyDiff, bool syncOnlyMissing,
                             bool syncShowOnlyIdentical, const QVariant& folderNameExact);
    void retrieveSearchSpecs(const SearchSpec& spec) override;

    // ---- what the search engine asks of the window (frmMainProgress.cpp) ----
    void programStatus(const QString& text) override { status(text); }
    bool QmatteEnabled() const override;
    void QmatteEnabled(bool enabled) override;
    void mousePointer(MousePointer pointer) override;
    void acceptDependencyDict(StringDict& dependencies) override;
    void acceptDependencyFindFiles(cFindFiles* search) override;
    // Progress reports, passed on to the progress panel.
    void applyTextToProgressBar(const QString& text) override;
    void setProgressMax(qint32 limit) override;
    void setProgressValue(qint32 count) override;
    void setDupProgressMax(qint32 limit);
    void setDupProgressValue(qint32 value, const QString& itemText);
    void setZipProgressMax(qint32 limit) override;
    void setZipProgressValue(qint32 value, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) override;
    void setZipFileProgressMax(qint32 limit);
    void setZipFileProgressValue(qint32 percentage, const QString& itemName);
    void updateProgress(QString& statusText, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) override;

    // ---- hand-backs of child windows and the progress panel (frmMainKill.cpp) ----
    // Child windows call these by name when they close.
    Q_INVOKABLE void killAbout();
    Q_INVOKABLE void killAnalysis();
    Q_INVOKABLE bool KillBulkRename(bool changed);
    Q_INVOKABLE void killCabViewer();
    Q_INVOKABLE void killCompare();
    Q_INVOKABLE void killDeleteFilesInFolder();
    Q_INVOKABLE void killDeleteFilesList();
    Q_INVOKABLE void killExport();
    Q_INVOKABLE void killFastFind();
    Q_INVOKABLE void KillFileInfo();
    Q_INVOKABLE void killFileTree();
    Q_INVOKABLE void killFolderStats();
    Q_INVOKABLE void killFontDisplay();
    Q_INVOKABLE void killHexDump();
    Q_INVOKABLE void killIconViewer();
    Q_INVOKABLE void killImageViewer();
    Q_INVOKABLE void killINI();
    Q_INVOKABLE void killListViewFilesList();
    Q_INVOKABLE void killMapDepth();
    Q_INVOKABLE void killMiscFileList();
    Q_INVOKABLE bool killMoveCopy(bool changed);
    Q_INVOKABLE void killMP3();
    Q_INVOKABLE void killPending();
    Q_INVOKABLE void killProgress();
    Q_INVOKABLE void killRenameFile();
    Q_INVOKABLE void killSaveCriteria();
    Q_INVOKABLE void killSetHexBase();
    Q_INVOKABLE void killSpecialGrid();
    Q_INVOKABLE void killSyncFunctions();
    Q_INVOKABLE void killTextReader();
    Q_INVOKABLE void killUnzipTarget();
    Q_INVOKABLE void killVideoPlayer();
    Q_INVOKABLE void killWastedSpace();
    Q_INVOKABLE void killWhichGrid();
    Q_INVOKABLE void killXML();
    Q_INVOKABLE void killZipViewer();
    bool handBackByName(const QString& member) override;
    bool renameFile(const QString& oldName, const QString& newName, qint32 entry, bool askOnExtension) override;
    void abortSearch();
    void finishUp();
    Q_INVOKABLE void updateApplied();
    // The export's hand-over grid (element 99 of Grid) numbered in a new first column "#", saved
    // as "~passGrid.dat" in the workspace and unloaded; then every result pane shows it.
    Q_INVOKABLE void passGrid();

    // ---- control events (forwarders) ----
    void CommandCtl_Click(int index);
    void CommandCtl_MouseEnter(int index);
    void CheckCtl_Click(int index);
    void Opt_Click(int index);
    void DTPicker_Change(int index);
    void ListCtl_Click(int index);
    void TextCtl_Change(int index);
    void TextCtl_GotFocus(int index);
    void TextCtl_LostFocus(int index);
    // True when the key was taken (Enter reaching the criteria panel or its message).
    bool TextCtl_KeyPress(int index, int keyAscii);
    void tabxx_TabClick(int index, int tab);
    void pic_Resize(int index);
    void SplitBar_MouseDown(int index, int button, int shift, double x, double y);
    void SplitBar_MouseMove(int index, int button, int shift, double x, double y);
    void SplitBar_MouseUp(int index, int button, int shift, double x, double y);
    // Grids and folder trees (frmMainRouting.cpp).
    void Grid_DblClick(int index);
    void Grid_KeyDown(int index, int keyCode, int shift);
    void Grid_KeyPress(int index, int keyAscii);
    void Grid_KeyUp(int index, int keyCode, int shift);
    void Grid_MouseDown(int index, int button, int shift, double x, double y);
    void Grid_MouseUp(int index, int button, int shift, double x, double y);
    void Grid_BeforeSelChange(int index, int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void Grid_AfterSelChange(int index, int oldRow, int oldCol, int newRow, int newCol);
    void Grid_AfterScroll(int index, int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void Grid_BeforeSort(int index, int col, int& order);
    void Grid_AfterSort(int index, int col, int order);
    void Grid_AfterUserResize(int index, int row, int col);
    void grid_BeforePageBreak(int index, int row, bool& breakAllowed);
    void Grid_GetHeaderRow(int index, int row, int& headerRow);
    void EX_OnAfterNodeSelect(int index, const QString& nodePath);
    void EX_NodeCheck(int index, bool checked, const QString& fullPath);
    void EX_ShowPopUp(int index, const QString& nodePath);
    void thumbview_SelChange(int index);
    void QversionInfo_DblClick();
    void QlblZapCount_Click();
    void QlblProgramStatus_Change();
    void hideContextMenus();

    // ---- timers ----
    void QTimerCtl_Timer();
    void QSpecialTimer_Timer();

    // The menu bar: the thirteen groups and each group's item array.
    QList<QMenu*> Qmenu1;
    QList<QAction*> Qmenu1a, Qmenu1b, Qmenu1c, Qmenu1d, Qmenu1e, Qmenu1f, Qmenu1g, Qmenu1h, Qmenu1i, Qmenu1j,
        Qmenu1k, Qmenu1l, Qmenu1m;
    QList<QAction*>& menuItems(int group);


protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // construction (frmMain.cpp, frmMainMenus.cpp)
    void buildFixedControls();
    void buildTemplates();
    void buildMenus();
    void connectArrays();
    // Each grid element's events reach the grid forwarders (frmMainRouting.cpp).
    void connectGrid(GridView* grid);
    // dispatch (frmMainDispatch.cpp)
    void menuItemClick(int group, int index);
    void menuArrayClick(int group, int index);
    void notProgrammed(const QString& caption, const QString& trace);
    void startCriteriaPanel(const CaptionTables::SearchCaption& row, const QString& caption, const QString& trace);
    void startDirectDisplay(const CaptionTables::DirectDisplay& row, const QString& caption, const QString& trace);
    void runPlainCommand(const CaptionTables::PlainCaption& row, const QString& caption, const QString& trace);
    void downloadUpdates(const QString& caption, const QString& trace);
    // routing: passes a call on along a route of MainRoutes.h (defined there); answers the slot
    // of the last member reached, null when none was set
    template <typename F>
    Slot passOn(const MainRoutes::Route& route, F&& call);
    // hand-backs (frmMainKill.cpp)
    void handBack(const MainRoutes::Route& route);
    bool explorerHandBack(const MainRoutes::Route& route, bool changed);
    // Whether the left-side menu is switched on for the session.
    bool showExplorerMenu() const;
    // left bar (frmMainLeftBar.cpp, frmMainFileMenu.cpp)
    void placeBarButton(int n, int panel, const QString& caption, const QString& key, int top, int width);
    int belowBarButton(int n, int top) const;
    void QTool_DoAdd(int index);
    void QTool_DoDelete(int index);
    void defaultButtonsPart1(int index);
    void addFileToolButton(int& btnCounter, int panel, int menuGroup, int menuItem, const QString& key, int top, int width);
    qint32 m_workWithPanelsCalls = 0;
    bool m_fileMenuBusy = false;
    // layout (frmMainLayout.cpp)
    void Form_Resize();
    void SetMatte();
    void Qmatte_Resize();
    void QmenuPic_Resize();
    // start-up steps (frmMainStartup.cpp)
    void loadAppStep(const QString& handlerTrace);
    void LoadApplicationPart1();
    void LoadApplicationPart2();
    void loadAsso();
    // Runs the saved search named by the command-line text; false when its file is missing or
    // the name is refused.
    bool useCommandLinePrompt();
    void loadIcons();
    // release (frmMainRelease.cpp)
    void tryAgainToClose();

    QWidget* m_client = nullptr;
    bool m_allowNoMenuClick = true;
    bool m_settingFileMenu = false;
    Operation m_currentOperation = Operation::None;
    std::shared_ptr<cSearchCriteria> m_currentSearch;
    QPointer<QWidget> m_formwork;
    bool m_frmResize = false;
    QString m_iniFile;
    qint64 m_hwnd = 0;
    qint32 m_noHitMD5 = 0;
    bool m_noShowAppWaiting = false;
    QString m_zipPassword;
    qint32 m_utilityCounter = 0;
    QString m_explorerPath;
    // layout variables
    int m_middleTop = 405;
    int m_bottomReserve = 450;
    int m_middleLeft = 0;
    int m_middleWidth = 0;
    int m_middleHeight = 0;
    bool m_inMatteResize = false;
    bool m_inStatusChange = false;
    // Whether the control count is compared with the expected count and reported.
    bool m_controlsReport = false;
    bool m_startUpInProgress = false;
    bool m_unloading = false;
    // The reason of the close request under way; none while the request comes from the window system.
    std::optional<int> m_unloadMode;
    std::unique_ptr<SelectedFilesList> m_selectedFiles;
    std::unique_ptr<PendingHost> m_pendingHost;
};
