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
#include <initializer_list>
#include <memory>
#include <optional>
#include "shell/ControlArray.h"
#include "shell/ControlCollection.h"
#include "shell/cFunctionObject.h"
#include "ui/AnimatedPicture.h"
#include "ui/AutoLabel.h"
#include "ui/ImageBox.h"
#include "ui/PictureBox.h"

// The main window: the mediator between the menus and the one function object that is active.
// It holds one reference per function-object class and the work-area panels, the control
// arrays whose clones the function objects build their displays from, the fixed controls
// (named with a leading "Q") and the layout of its regions in twips. Function objects reach it
// through frmMain::instance().
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    using Ref = std::shared_ptr<cFunctionObject>;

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
    bool allowNoMenuClick() const { return m_allowNoMenuClick; }
    void allowNoMenuClick(bool v) { m_allowNoMenuClick = v; }
    bool settingFileMenu() const { return m_settingFileMenu; }
    void boolSettingFileMenu(bool v) { m_settingFileMenu = v; }
    qint16 currentOperation() const { return m_currentOperation; }
    void currentOperation(qint16 v) { m_currentOperation = v; }
    const std::shared_ptr<cObject>& currentSearch() const { return m_currentSearch; }
    void currentSearch(std::shared_ptr<cObject> v) { m_currentSearch = std::move(v); }
    QWidget* formwork() const { return m_formwork.data(); }
    void formwork(QWidget* window);
    bool frmResize() const { return m_frmResize; }
    void frmResize(bool v) { m_frmResize = v; }
    const QString& INIFile() const { return m_iniFile; }
    void INIFile(const QString& v) { m_iniFile = v; }
    void mapCount(qint32 n);
    void mapProgress(qint32 n);
    qint64 meOrignalHwnd() const { return m_hwnd; }
    qint32 NoHitMD5() { return ++m_noHitMD5; }
    void noShowAppWaiting(bool v) { m_noShowAppWaiting = v; }
    bool noShowAppWaiting() const { return m_noShowAppWaiting; }
    const QString& useZipPassword() const { return m_zipPassword; }
    void useZipPassword(const QString& v) { m_zipPassword = v; }
    qint32 utilityCounter() const { return m_utilityCounter; }
    void initializeUtilityCounter() { m_utilityCounter = 0; }
    void IncrementUtilityCounter() { ++m_utilityCounter; }
    void setExplorerPath(const QString& folder) { m_explorerPath = folder; }
    const QString& explorerPath() const { return m_explorerPath; }

    // ---- hand-backs passed on to the function objects ----
    void acceptDependencyDict(const std::shared_ptr<void>& dict);
    void acceptDependencyFindFiles(const std::shared_ptr<cObject>& search);
    void askForbase();
    void exclusionsSet(bool changed);
    void ExplorerFolderDelete(qint32 fileCount, qint64 totalSize);
    void fastFindFile(const QString& drive, const QString& fileName);
    void gridNavigate(const QString& direction);
    void hexFormValues(const QString& a, const QString& b);
    void moveFile(qint32 rowPointer);
    void passBaseHexPoint(qint32 offset);
    void passVariable(const QString& text);
    void passWordException(const QString& fileName, const QString& errorText);
    void setActiveGrid(int grid);
    void setBaseFile(int row);
    void setCopyOps(int option);
    void setDepth(int depth);
    void shellFolderDelete();
    void showMapGrids();
    void specialGridUpdate();

    // ---- release of function objects and the leak check ----
    void ClearAllObjects(const QString& callerTrace);
    void terminateActiveProcesses();
    void terminateAssociated();
    void terminateAttributes();
    void terminateBackup();
    void terminateDrives();
    void terminateEmptyFolders();
    void terminateFolderNameSearch();
    void terminateFoundFolders();
    void terminateOptions();
    void terminateProtectedFiles();
    void terminateRegisteredDLLs();
    void terminateRevisionList();
    void terminateSpecialFolders();
    void terminateStats();
    void terminateUninstall();
    void terminateWastedSpace();
    // The loaded windows of the program (the forms collection).
    static QList<QWidget*> loadedForms();
    static bool isFormLoaded(const QString& name);
    // Left-side bar: the index of its first context button, the control count the leak check
    // expects, and the caption and loaded flag of every bar button.
    struct BarButtonEntry {
        QString caption;
        bool loaded = false;
    };
    int firstContextButton = 1;
    int expectedControlCount = 255;
    std::vector<BarButtonEntry> barButtons;

    // ---- controls ----
    void clearControls(const QString& callerTrace);
    void clearAllControls();
    ControlCollection Controls;

    // ---- layout ----
    void sizeMiddle(const QString& callerTrace);
    // The window's inner (client) size in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;
    int middleTop() const { return m_middleTop; }
    int middleLeft() const { return m_middleLeft; }
    int middleWidth() const { return m_middleWidth; }
    int middleHeight() const { return m_middleHeight; }
    int bottomReserve() const { return m_bottomReserve; }

    // ---- dressing, menus and the left side ----
    void setMainFormFeatures();
    void ShowLeftSide();
    void hideShowGoldButtons(bool visible);
    void clearButtonsFromShortcut(const QString& callerTrace);

    // ---- panels ----
    void loadSplash();
    void loadAppWaiting(const QString& callerTrace);
    void callStart();

    // ---- commands ----
    // Hands a command caption on (the dispatcher); replaced by the full routing later.
    virtual void menuProcess(const QString& caption);
    virtual void MainFunction(const QString& caption, const QString& calledBy);
    // The pending-deletes list's entry count; empty while the list object does not exist.
    virtual std::optional<qint32> zapCount() const;
    // Sets the status line (what every part of the program does to show a status text).
    void status(const QString& text) { QlblProgramStatus->setCaption(text); }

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
    void QversionInfo_DblClick();
    void QlblZapCount_Click();
    void QlblProgramStatus_Change();
    void hideContextMenus();

    // ---- timers ----
    void QTimerCtl_Timer();
    void QSpecialTimer_Timer();

    // ---- control arrays grown by the function objects (element 0: the hidden template) ----
    ControlArray<QPushButton> CommandCtl{QStringLiteral("CommandCtl"), &Controls};
    ControlArray<AutoLabel> LabelCtl{QStringLiteral("LabelCtl"), &Controls};
    ControlArray<QLineEdit> TextCtl{QStringLiteral("TextCtl"), &Controls};
    ControlArray<QCheckBox> CheckCtl{QStringLiteral("CheckCtl"), &Controls};
    ControlArray<QRadioButton> Opt{QStringLiteral("Opt"), &Controls};
    ControlArray<QComboBox> ComboCtl{QStringLiteral("ComboCtl"), &Controls};
    ControlArray<QListWidget> ListCtl{QStringLiteral("ListCtl"), &Controls};
    ControlArray<QDateTimeEdit> DTPicker{QStringLiteral("DTPicker"), &Controls};
    ControlArray<QTableView> Grid{QStringLiteral("Grid"), &Controls};
    ControlArray<PictureBox> pic{QStringLiteral("pic"), &Controls};
    ControlArray<ImageBox> ImageCtl{QStringLiteral("ImageCtl"), &Controls};
    ControlArray<QTextEdit> RTF{QStringLiteral("RTF"), &Controls};
    ControlArray<QTabBar> tabxx{QStringLiteral("tabxx"), &Controls};
    ControlArray<QTreeView> ex{QStringLiteral("ex"), &Controls};
    ControlArray<QListView> thumbview{QStringLiteral("thumbview"), &Controls};
    ControlArray<QProgressBar> ProgressBar{QStringLiteral("ProgressBar"), &Controls};
    ControlArray<AnimatedPicture> AniGIF{QStringLiteral("AniGIF"), &Controls};
    ControlArray<QPushButton> SplitBar{QStringLiteral("SplitBar"), &Controls};
    ControlArray<QPushButton> DragLine{QStringLiteral("DragLine"), &Controls};
    // Arrays of the bars (fixed: never touched by clearControls).
    ControlArray<QPushButton> QBarButton{QStringLiteral("QBarButton"), &Controls};
    ControlArray<QPushButton> QGoldButton{QStringLiteral("QGoldButton"), &Controls};
    ControlArray<ImageBox> QbarImage{QStringLiteral("QbarImage"), &Controls};

    // ---- fixed controls ----
    PictureBox* Qmatte = nullptr;
    PictureBox* QgoldTop = nullptr;
    PictureBox* QgoldBottom = nullptr;
    PictureBox* QWinBottom = nullptr;
    PictureBox* QmenuPic = nullptr;
    QToolBox* QShortcutBar = nullptr;
    PictureBox* QWinChild = nullptr;
    PictureBox* QKX4Container = nullptr;
    AutoLabel* QKavrixLabel = nullptr;
    AutoLabel* QKavrix4label = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    AutoLabel* QlblZapCount = nullptr;
    AutoLabel* QversionInfo = nullptr;
    ImageBox* QSniffDrive = nullptr;
    PictureBox* Qthumbnail = nullptr;
    QTimer* QTimerCtl = nullptr;
    QTimer* QSpecialTimer = nullptr;
    // The menu bar: the thirteen groups and each group's item array.
    QList<QMenu*> Qmenu1;
    QList<QAction*> Qmenu1a, Qmenu1b, Qmenu1c, Qmenu1d, Qmenu1e, Qmenu1f, Qmenu1g, Qmenu1h, Qmenu1i, Qmenu1j,
        Qmenu1k, Qmenu1l, Qmenu1m;
    QList<QAction*>& menuItems(int group);

    // Geometry of a control in twips, relative to its container.
    static void moveTw(QWidget* w, int left, int top, int width = -1, int height = -1);
    static int leftTw(const QWidget* w);
    static int topTw(const QWidget* w);
    static int widthTw(const QWidget* w);
    static int heightTw(const QWidget* w);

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
    // Whether the left-side menu is switched on for the session.
    bool showExplorerMenu() const;
    // layout (frmMainLayout.cpp)
    void Form_Resize();
    void SetMatte();
    void Qmatte_Resize();
    void QmenuPic_Resize();
    // release (frmMainRelease.cpp)
    void tryAgainToClose();
    template <typename F>
    void eachSet(std::initializer_list<Ref*> order, F&& f);
    template <typename F>
    bool firstSet(std::initializer_list<Ref*> order, F&& f);

    QWidget* m_client = nullptr;
    bool m_allowNoMenuClick = true;
    bool m_settingFileMenu = false;
    qint16 m_currentOperation = 0;
    std::shared_ptr<cObject> m_currentSearch;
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
};

// Passes a call to every set member of the order, each kept alive for the length of its call.
template <typename F>
void frmMain::eachSet(std::initializer_list<Ref*> order, F&& f) {
    for (Ref* r : order) {
        Ref keep = *r;
        if (keep) f(*keep);
    }
}

// Passes a call to the first set member of the order only; false when none is set.
template <typename F>
bool frmMain::firstSet(std::initializer_list<Ref*> order, F&& f) {
    for (Ref* r : order) {
        Ref keep = *r;
        if (keep) {
            f(*keep);
            return true;
        }
    }
    return false;
}
