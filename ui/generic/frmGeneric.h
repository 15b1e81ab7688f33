#pragma once
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>
#include "core/OrderedDict.h"
#include "core/cObject.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlArray.h"
#include "ui/controls/ControlCollection.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ShortcutPanel.h"
#include "ui/OwnerLink.h"
#include "ui/StatusBands.h"
#include "platform/widgets/FolderTreeView.h"

class ExportObject;
class PaneServices;
class PaneTool;
class cPrintFunctions;
class Proc;
class OfficeMenu;
class QAction;
class QMenu;
class QTimer;
class ShortcutBar;
class cMenu;

// The generic window: the one child window through which every function shows a secondary
// display (viewers, outlines, file lists, the comparison, the hex dump, folder views, the folder
// picker). Its display mode is its Tag; a creator makes it (the active registered window becomes
// its owner), sets its members, calls DesignForm and, for five modes, shows it. Closing it
// releases what it opened and calls, by name, the owner's kill member of its mode. The window is
// destroyed by deleteLater once its close has run, never inside its own event or command.
class frmGeneric : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(qint64 meOrignalHwnd READ meOrignalHwnd)

public:
    frmGeneric();
    ~frmGeneric() override;

    // ---- public members, in the order the window offers them ----
    bool AllowMassDelete() const { return m_allowMassDelete; }
    void AllowMassDelete(bool on) { m_allowMassDelete = on; }
    QString assignedFile;
    QString assignedPath;
    bool boolShowingZips = false;
    qint32 btnCounter() const { return m_btnCounter; }
    void btnCounter(qint32 n) { m_btnCounter = n; }
    // Stored only; nothing in the window reads them.
    QString exportFrom, exportSelection, exportSelectionSet, folderMoveCopySource, folderMoveSource;
    bool formOK() const { return m_formOK; }
    void formOK(bool ok) { m_formOK = ok; }
    QString frmCurrentFile;
    qint64 meCalledbyHwnd() const { return m_owner.ownerHandle(); }
    qint64 meOrignalHwnd() const { return m_owner.handle(); }
    // The owner; a destroyed one reads as none. Setting it reads the owner's meOrignalHwnd by
    // name (error 438 when the owner offers none).
    QWidget* myDaddy() const { return m_owner.owner(); }
    void myDaddy(QWidget* owner);
    void noResize(bool on) { m_noResize = on; }
    bool noResize() const { return m_noResize; }
    // True also hides the window at once; DesignForm then does not show it.
    void noShowMe(bool on);
    bool noShowMe() const { return m_owner.noShowMe(); }
    // Result sets handed in; the window releases them when it closes.
    void passedDuplicates(std::shared_ptr<cObject> set) { childObject("passedDuplicates", std::move(set)); }
    void treeViewClass(std::shared_ptr<cObject> set) { childObject("treeViewClass", std::move(set)); }

    QString Tag() const;
    void Tag(const QString& mode);
    QString Caption() const { return windowTitle(); }
    void Caption(const QString& caption) { setWindowTitle(caption); }

    // ---- public operations ----
    Q_INVOKABLE void DesignForm(const QString& mode);
    Q_INVOKABLE void setTreeViewMenus(const QString& fileName, const QString& zipped, qint32 selectedRows);
    Q_INVOKABLE void setZeroMenuSize() { m_leftMenuWidth = 0; }
    // Unloads the window: its close runs, then it goes.
    void Unload();
    // An unloaded window (its close has run, or it unloaded itself while the program ends) shows
    // no more, whoever asks.
    void setVisible(bool visible) override;

    // Public operations the list displays and viewers fill; nothing until then.
    // The image-save dialog's answer: format 1 to 19, option 1 to 8, depth code 27 to 32; -1 three
    // times for Cancel.
    Q_INVOKABLE void acceptImageFileSaveSpecs(int fileType, int optionDesired, int optionDepth);
    // The pipe record of the list's current row ("" for a header-only list).
    Q_INVOKABLE virtual QString currentFileInfo();
    // The same record for any row of the list (a member row reads the file last extracted).
    QString fileInfoOfRow(int row);
    // The size of the file of the list's current row under the folder list's folder; -1 when missing.
    Q_INVOKABLE virtual qint64 currentFileSize();
    // Runs the selection handling once, for a creator that has just filled the list.
    Q_INVOKABLE virtual void grid_triggerSelChange(int index, int oldRow, int oldCol, int newRow, int newCol);
    // Moves the list's current row one up ("UPGRID") or down ("DOWNGRID").
    Q_INVOKABLE virtual void gridNavigate(const QString& direction);
    // Builds the folder outline of the set in treeViewClass and selects its first folder with files.
    Q_INVOKABLE virtual void loadTreeView();
    // One row of the folder outline: the folder (no trailing "/" but "/"), its last name, its
    // level ("/" is 0) and the entries that lie directly in it.
    struct OutlineRow {
        QString path, name;
        int level = 0;
        QList<qint32> entries;
    };
    // The outline of (entry, folder) pairs in the set's order: every folder with its parents up to
    // "/", each subtree kept together.
    static std::vector<OutlineRow> folderOutline(const std::vector<std::pair<qint32, QString>>& files);
    // Loads the grid handed over in the workspace's "~passGrid.dat" and deletes that file.
    Q_INVOKABLE virtual void receiveGrid();
    static QString passGridFile();
    // Saves the picture shown as "KX_Export." + the chosen format's extension on the desktop.
    Q_INVOKABLE void saveImageToDisk();
    // Opens the image-save dialog for the file and waits until it has closed.
    void getOutputImageSpecs(const QString& fileName);
    // The library's option value of a JPEG quality or TIFF compression choice (1 to 5, 1 to 8).
    static qint16 jpegQualityOption(qint16 option);
    static qint16 tiffCompressionOption(qint16 option);
    // The image-save dialog's last answer; the depth is not reset when a dialog opens.
    qint32 imageFileType = 0, imageFileOption = 0, imageFileDepth = 0;
    // One member of the cabinet being listed: a row of the grid.
    void cab_FileFound(const QString& name, double dateTime, qint32 size, const QString& folder);

    // Filled by the list, viewer and command issues; nothing until then.
    virtual bool loadDZipInfo();
    // Lists the cabinet assignedPath + assignedFile into Grid(0).
    virtual void loadCabInfo();
    virtual void designXMLForm();
    virtual void designINIForm();
    virtual void designFileTree();
    virtual void designSpecialGrid();
    virtual void designCompare();
    // The compare display: only its Base column is edited; a tick there picks the new base.
    void Grid_BeforeEdit(int index, int row, int col, bool* cancel);
    void Grid_CellChanged(int index, int row, int col);
    virtual void designSpecialFolder();
    virtual void designFontDisplay();
    virtual void designPickFolders();
    // Writes the picker's ticked folders back to the session's two exclusion lists.
    virtual void processExclusions();
    // The folder trees' events: a pick, a tick changed by the user; the picker's options.
    void EX_OnAfterNodeSelect(int index, const QString& path);
    void EX_OnNodeCheck(int index, const QString& path, bool checked);
    void Opt_Click(int index);
    // Ticks or unticks one existing folder of a tree; a path that is gone is passed over.
    void checkSelectedNode(int index, const QString& path, bool ticked);
    // The lists' column, sort and mouse events: a width kept under its header text, a sort by
    // the bound set, the corner cell's count and the right-press menus.
    void Grid_AfterUserResize(int index, int row, int col);
    void Grid_BeforeSort(int index, int col, int* order);
    void Grid_MouseDown(int index, int button);
    // The menu last opened by a right press (for its tests).
    QMenu* lastPopup() const { return m_lastPopup.data(); }
    // Resolves the list's current row to a real file (a member extracted to the zip work area):
    // frmCurrentFile and currentFileBytes.
    virtual void setCurrentFile();
    // Loads frmCurrentFile and draws it into pic(0), fitted (fitImageToWindow) or at actual size.
    virtual void refreshImage(const QString& callerTrace);
    // The open views follow the file the process-wide file facts now name.
    virtual void updateChildDisplay();
    // The list displays' selection handler and the folder view's refill of its file grid.
    virtual void Grid_AfterSelChange(int index, int oldRow, int oldCol, int newRow, int newCol);
    virtual void rebuildRightSide(int row);
    virtual void rightGridOperations();
    // A folder view of every listed row (the lists that name files on disk).
    virtual void viewFilesByFolder();
    // Opens a folder view of the set as a window of its own.
    virtual void processTreeView(std::shared_ptr<cObject> set);
    // The folder view's entry of a file-list row; -1 when it has none.
    qint32 folderViewEntry(int fileRow) const;
    // The viewers of the current file; the viewer issues fill them.
    virtual void processZipFileViewer();
    virtual void processImageItemClick();
    virtual void processFileInfoItemClick(const QString& how);
    virtual void processHexDumpClick(const QString& how);
    virtual void processTextItemClick(const QString& how);
    virtual void processAudioItemClick(const QString& how);
    virtual void requestHexDumpSearchValues();
    // Finds the values of the search request in the hex dump this window shows (the hexadecimal
    // bytes, else the text) from its current row on, and selects the rows of the first match.
    void searchHexDump(const QString& hexValues, const QString& textValues);
    virtual void processXML();
    virtual void processINI();
    virtual void processUnzipFile();
    // The shell's services the viewer launchers make their viewers through; set by the shell.
    static void paneServices(PaneServices* services);
    static PaneServices* paneServices();
    // A bar button of a viewer's own in the second panel, under `top` (-1: under the one before).
    PowerButton* viewerBarButton(const QString& caption, const QString& iconKey, int top);
    // The hex dump's view, standing where Grid(0) stands in "Hex Dump"; the hex viewer sets it.
    QPointer<QWidget> hexDumpView;
    // The unzip-target dialog while its launcher waits; emptied by killUnzipTarget.
    std::shared_ptr<PaneTool> unzipTargetTool;

    // ---- the commands ----
    // Runs the command of a caption (menus, bar buttons and late-bound callers pass it); one at a
    // time, a caption no command knows says "Not Programmed: ".
    Q_INVOKABLE void genericMenuClick(const QString& caption);
    // The dispatcher's row of a caption, counting from 1 in the order rows are tested; 0 for none.
    static int commandRow(const QString& caption);
    // The member of the selected row's column 10 and folder cell: "archive\  [inner]" + name.
    static QString memberRebuild(const QString& rowName, const QString& nameCell);
    // A listed name without a leading "Deleted: " or "Moved: ".
    static QString stripDisplayPrefix(const QString& name);
    // A name cell without the display prefix a result set gives deleted, moved or renamed rows.
    static QString withoutDisplayPrefix(const QString& nameCell);
    // Sets the zip helper's member from a row of the zip viewer's grid.
    void setZipFileSpec(int row);
    // Prints the displayed image file on the default printer.
    void print_an_Image();
    // Prints what pic(0) shows (the font display's samples), fitted to the page.
    void printSamples();
    // The tools a list hands its selected files to: "frmRename", "frmMoveCopy", "cCompareForm".
    // Their issues register them; an unregistered one ends its command with the fallback message.
    using ToolLauncher = std::function<void(frmGeneric& window, const QStringList& files)>;
    static void toolLauncher(const QString& tool, ToolLauncher launcher);
    // The export object of the export commands, made for the window's list ("cExport").
    struct ExportSetup {
        bool doingDupSave = false;
        qint32 exportFilePath = 0;
        qint32 fileName = 1;
        GridView* dataGrid = nullptr;
    };
    using ExportMaker = std::function<std::shared_ptr<ExportObject>(const ExportSetup& setup)>;
    static void exportMaker(ExportMaker maker);
    // Printing goes to this service when set (tests print to PDF); else to a new one per print.
    static void printService(cPrintFunctions* service);

    // ---- owner side: the kill members its children call by name ----
    Q_INVOKABLE void killAbout();
    Q_INVOKABLE void KillBulkRename(bool changed);
    Q_INVOKABLE void killCabViewer();
    Q_INVOKABLE void killCompare();
    Q_INVOKABLE void killDeleteFilesInFolder();
    Q_INVOKABLE void killExport();
    Q_INVOKABLE void KillFileInfo();
    Q_INVOKABLE void killFileTree();
    Q_INVOKABLE void killFontDisplay();
    Q_INVOKABLE void killHexDump();
    Q_INVOKABLE void killHexSearch();
    Q_INVOKABLE void killIconViewer();
    Q_INVOKABLE void killImageFormat();
    Q_INVOKABLE void killImageViewer();
    Q_INVOKABLE void killINI();
    Q_INVOKABLE void killMiscFileList();
    Q_INVOKABLE void killMoveCopy(bool changed);
    Q_INVOKABLE void killMP3();
    Q_INVOKABLE void killSetHexBase();
    Q_INVOKABLE void killSpecialGrid();
    Q_INVOKABLE void killTextReader();
    Q_INVOKABLE void killUnzipTarget();
    Q_INVOKABLE void killXML();
    Q_INVOKABLE void killZipViewer();

    // ---- child references (the release table names them) ----
    // Objects: textViewer, imageViewer, audioViewer, zipViewer, hexDumpViewer, fileInfoReport,
    // fontPreview, folderViewSet, treeViewClass, passedDuplicates. Shared: an object whose run is
    // on the stack outlives the window's drop.
    std::shared_ptr<cObject> childObject(const char* name) const;
    void childObject(const char* name, std::shared_ptr<cObject> object);
    // Windows: folderViewWindow, xmlWindow, iniWindow, moveCopyDialog, bulkRenameWindow,
    // exportDialog, hexSearchDialog, imageFormatDialog, unzipTargetDialog.
    QWidget* childWindow(const char* name) const;
    void childWindow(const char* name, QWidget* window);
    // The export object this window made (its export command); the close releases this one only.
    void exportObject(std::shared_ptr<ExportObject> exporter);
    ExportObject* exportObject() const;
    // The folder picker's exclusion dictionaries, folder path to "YES" or "NO".
    StringDict folderMarksAll{CompareMode::Binary};
    StringDict folderMarksDuplicates{CompareMode::Binary};

    // The move, copy or archive run in progress anywhere in the program; a closing window stops it.
    class MoveCopyRun {
    public:
        virtual ~MoveCopyRun() = default;
        virtual void processCancelled(bool on) = 0;
        virtual void processWaiting(bool on) = 0;
    };
    static std::shared_ptr<MoveCopyRun>& moveCopyRun();

    // The group-icon count of a program file for "Icon Viewer", through the resource lister:
    // throws an AppError with a negative number when the file is no program module or has no
    // resources. Tests may install a counter of their own.
    using IconCounter = std::function<qint32(const QString& fullPath)>;
    static void iconCounter(IconCounter counter);
    static qint32 countGroupIcons(const QString& fullPath);
    // "Icon Viewer": the group icons of assignedPath + assignedFile in List1(0), in icon mode.
    void loadIconList();
    void placeIconList();

    // ---- state other parts read ----
    const QString& displayMode() const { return m_displayMode; }
    qint32 leftMenuWidth() const { return m_leftMenuWidth; }
    void leftMenuWidth(qint32 twips) { m_leftMenuWidth = twips; }
    bool menuClickBusy() const { return m_menuClickBusy; }
    void menuClickBusy(bool on) { m_menuClickBusy = on; }
    bool closing() const { return m_closing; }
    bool explorerMenuForced() const { return m_explorerMenuForced; }
    void explorerMenuForced(bool on) { m_explorerMenuForced = on; }
    // Set by the duplicates display before the hidden combined list it saves with: that window
    // opens without its tip, and the flag goes back to False.
    static inline bool noCombinedListTip = false;
    qint32 lastBarButton = -1;
    bool noScaleCenter = false;
    bool fitImageToWindow = true;
    bool placingImage = false;
    bool compareReady = false;
    qint32 fixedButtonCount = 0;
    qint32 deleteToolButton = 0;
    qint32 resizeButton = 0;
    // The current file's size as setCurrentFile last found it; 0 for none or a missing file.
    qint64 currentFileBytes = 0;
    QString selectedNodePath;
    // The special grid's legend: three slots of an icon and a label under the grid.
    QPointer<ImageBox> legendImages[3];
    QPointer<AutoLabel> legendLabels[3];
    // The sample lines the font display drew, in order.
    QStringList fontSamples;

    // ---- the display modes as data ----
    enum class Design { None, Xml, Ini, FolderView, SpecialGrid, Compare, HexDump, SpecialFolder, Cabinet, Zip, Icon,
                        Font, MenusOnly, Image, ListGrid, PickFolders };
    enum class PicResize { FixThis, Nothing, RefreshImage, SpecialFolderTree };
    enum class Plan { PickFolders, Analysis, SpecialFolder, FilesWithin, Listing, SpecialGrid, Compare, DriveList,
                      Combined, Older, FolderView, Outline, Image, Zip, Cabinet, InfoHex, Other };
    enum class Layout { None, GridFill, ListGrid, ViewerGrid, HexGrid, InfoGrid, SpecialGrid, PickPanel,
                        SpecialFolder, FolderView, Image, Rtf, RtfFont, FontPic, NotProgrammed };
    struct ModeRow {
        const char* mode;
        Design design;
        bool menusByDesign;      // DesignForm calls SetFormMenu itself
        bool shownByCommonEnd;   // false: the creator shows the window
        const char* killMember;  // the owner's member at close; "" none
        Layout layout;
        PicResize picResize;
        Plan plan;
    };
    // The row of a mode (exact, case counting); null for any other text.
    static const ModeRow* modeRow(const QString& mode);
    static Plan planOf(const QString& mode);

    // ---- layout as pure arithmetic (twips) ----
    struct Frame {
        bool place = false;  // false: the window is too narrow, nothing moves
        int L = 0, W = 0, H = 0, B = 0, T = 0, R = 0;
        QRect content() const { return QRect(L, T, W - L, H - R); }
    };
    static Frame frameOf(int innerWidth, int innerHeight, int leftMenuWidth, double bannerTop, double bannerHeight);
    // The image box of "Image Display": 60 inside the content area, never under 15 by 15.
    static QRect imageBox(const Frame& f);
    // The rich-text box of the text modes and the analysis; sizes held at zero or more.
    static QRect textBox(const Frame& f);
    // The panel of "PickFolders"; its height held at zero or more.
    static QRect pickPanel(const Frame& f, int bannerHeight);

    // The split: where the drag line stands after a move to x (the split bar's own coordinates).
    static int dragLineLeft(int splitLeft, int x) { return splitLeft + x >= 90 ? splitLeft + x : splitLeft; }

    // ---- designed controls ----
    QWidget* client = nullptr;
    PictureBox* QgoldTop = nullptr;
    PictureBox* QgoldBottom = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    StatusBands m_bands;  // QgoldTop, QgoldBottom and the status line on it
    PictureBox* QpicBanner = nullptr;
    ImageBox* QFileIcon = nullptr;
    AutoLabel* QlblSelected = nullptr;
    ShortcutBar* QShortcutBar = nullptr;
    OfficeMenu* QGenericOfficeMenu = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QTimer* QUnloadTimer = nullptr;
    QPushButton* QSplitBar = nullptr;
    QPushButton* QDragLine = nullptr;
    AutoLabel* QloadingLabel = nullptr;
    QList<QMenu*> QGenericMenu;
    QList<QAction*> QGenericMenuA, QGenericMenuB, QGenericMenuC, QGenericMenuD, QGenericMenuE, QGenericMenuF,
        QGenericMenuG, QGenericMenuH, QGenericMenuI, QGenericMenuJ;

    ControlCollection Controls;
    ControlArray<GridView> Grid{QStringLiteral("Grid"), &Controls};
    ControlArray<QTextEdit> RTF{QStringLiteral("RTF"), &Controls};
    ControlArray<PictureBox> pic{QStringLiteral("pic"), &Controls};
    ControlArray<FolderTreeView> ex{QStringLiteral("ex"), &Controls};
    ControlArray<PowerButton> CommandCtl{QStringLiteral("CommandCtl"), &Controls};
    ControlArray<QLineEdit> TextCtl{QStringLiteral("TextCtl"), &Controls};
    ControlArray<QCheckBox> Check1{QStringLiteral("Check1"), &Controls};
    ControlArray<QRadioButton> Opt{QStringLiteral("Opt"), &Controls};
    ControlArray<AutoLabel> Label{QStringLiteral("Label"), &Controls};
    ControlArray<QListWidget> List1{QStringLiteral("List1"), &Controls};
    ControlArray<ImageBox> ImageCtl{QStringLiteral("ImageCtl"), &Controls};
    ControlArray<ImageBox> QbarImage{QStringLiteral("QbarImage"), &Controls};
    ControlArray<PowerButton> QBarButton{QStringLiteral("QBarButton"), &Controls};
    ControlArray<ShortcutPanel> QOutlookContainer{QStringLiteral("QOutlookContainer"), &Controls};

    // Whether the left bar shows. A bar of width 0 takes no room and stays out of sight, as Qt's
    // scrolled panels cannot be laid out at width 0.
    bool barVisible() const { return m_barVisible; }
    void barVisible(bool on);
    void barPlace(int left, int top, int width, int height);

    // The lay-out of the current mode; the resize handler and the left-menu command call it.
    void scaleCenter(const QString& callerTrace);
    void pic_Resize(int index);
    void SetFormMenu();
    void QSplitBar_MouseDown(int x);
    void QSplitBar_MouseMove(int x);
    void QSplitBar_MouseUp();
    bool splitDragging() const { return m_splitDragging; }
    // The bar button click: the button waits disabled while its caption's command runs.
    void QBarButton_Click(int index);
    // A button another class adds to the bar (the file report's print button): loaded in the slot
    // btnCounter names, which then counts past it, and placed in panel `panel` at the given twips.
    PowerButton* addCountedBarButton(int panel, const QString& caption, const QString& iconKey, const QRect& place);

Q_SIGNALS:
    // The close has run (owner told); the window goes once control returns to the event loop.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString traceName(const QString& procedure) const;
    void buildDesign();
    void buildMenus();
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void Form_Unload();
    void QUnloadTimer_Timer();
    void clearAllObjects(const QString& callerTrace);
    void runKill(const char* member);
    void doLeftSideMenu();
    void workWithPanels(const QString& key, const QString& caption, const QString& iconKey, int container);
    void doTopMenuIcons();
    void designListGrid(const QString& mode);
    void designIconViewer();
    void commonEnd(const QString& mode);
    void showOwnedByMain();
    void placeContent(Layout layout, const Frame& f, const QString& trace);
    void stepsA(const Frame& f);
    void stepsF(const Frame& f);
    void stepsI(const Frame& f, const QString& trace);
    void applyTextFont(const QString& mode);
    void adjustSplit(QWidget* left);
    QWidget* splitLeftList() const;
    // A bar button placed in a panel; with a procedure, its picture is a step of that procedure, so
    // a picture that fails leaves the button placed without it.
    PowerButton* addBarButton(int panel, const QString& caption, const QString& iconKey, int top,
                              const QString& toolTip = QString(), Proc* proc = nullptr);
    // A message once per window and mode, shown after the layout pass that asked for it.
    void notifyOnce(const QString& text);
    cMenu& menus();
    // The commands' parts, one file each.
    // One dispatch: its caption, its call trace text and its guard (the where marker).
    struct Dispatch {
        QString caption;
        QString trace;
        Proc& p;
    };
    // One list row as the delete commands and hand-offs read it, by the window's column layout.
    struct RowRecord {
        QString name;      // the name cell, display prefix removed
        QString folder;    // the folder cell (folder view: the outline's folder with "/")
        QString ext, fileType, sizeCell, modifiedCell, accessedCell, createdCell;
        QString fullName;  // the row name, or a member's full name
        bool member = false;
    };
    RowRecord rowRecord(int row) const;
    // Sends (full name, reason, type) requests to the pending list, saves it once and tells the
    // main window; a folder view's entry marks and a duplicate set's follow.
    struct Request {
        QString fullName, reason, type;
    };
    void sendRequests(const std::vector<Request>& requests, bool save);
    void runCommand(int row, Dispatch& d);
    QString extractMember(const QString& archive, const QString& memberSpec);
    void specialGridSelection();
    // The legend strip under a list: three slots of an icon and a label.
    void makeLegendStrip(QWidget* above);
    // Lists the special folder view's selected folder into its grid, with the banner's count and
    // size and the current file.
    void listSpecialFolder();
    void notProgrammed(const Dispatch& d);
    void normalEnd();
    void copyFileNameToClipboard();
    void launchCurrentFile();
    void printCurrentFile(const Dispatch& d);
    void quickViewCurrentFile();
    void resizeImage(const Dispatch& d);
    void printFamily(Dispatch& d);
    void printRtf(const Dispatch& d);
    void selectAllFiles();
    void navigate(const Dispatch& d);
    void toggleLeftMenu(const Dispatch& d);
    void setDisplayFont(Dispatch& d);
    void setBaseForContent();
    void deleteSelectedFile(Dispatch& d);
    void sendFilesToPending(Dispatch& d);
    void deleteFolderStructure();
    void deleteFolderStructureRecycle();
    void deleteAllFiles(Dispatch& d);
    void deleteFilesInSelectedFolders(Dispatch& d);
    void deleteSelectedRows(Dispatch& d);
    bool selectedFilesHandOff(Dispatch& d, const QString& tool);
    void processCompareFilesByBit(Dispatch& d);
    void processExport(bool doingDupSave, Dispatch& d);

    // The registered window active when it is made is its first owner.
    OwnerLink m_owner{OwnerLink::First::ActiveForm};
    bool m_allowMassDelete = false;
    bool m_formOK = false;
    bool m_noResize = false;
    qint32 m_btnCounter = 0;
    qint32 m_leftMenuWidth = 0;
    bool m_explorerMenuAtLoad = false;
    bool m_explorerMenuForced = false;
    bool m_menuClickBusy = true;
    // The bar button pressed last, while it exists: a rebuild of the bar for a new selection
    // (lastBarButton 999) keeps a fixed button such as the navigation's, which is enabled again at
    // the end of its command as any other.
    QPointer<PowerButton> m_pressedBarButton;
    bool m_closing = false;
    bool m_unloaded = false;
    bool m_splitDragging = false;
    bool m_barVisible = false;
    QString m_displayMode;
    qint32 m_panelCalls = 0;
    std::map<QString, std::shared_ptr<cObject>> m_objects;
    std::map<QString, QPointer<QWidget>> m_windows;
    std::unique_ptr<cMenu> m_menus;
    QStringList m_notified;
    // The first byte of the hex dump search's last match: the next search goes on after it.
    qint64 m_hexSearchHit = -1;
    QStringList m_pendingNotes;
    QString m_tickBurst;
    bool m_basePicking = false;
    QPointer<QMenu> m_lastPopup;
    void Grid_Sort(int index, const QString& header, qint16& order);
    void popupMenu(QMenu* menu);
    bool m_treeLoading = false;  // the outline is being built: selections rebuild nothing  // the base pick's own writes pick nothing  // the folder of the tick being reported, until the event is over
};
