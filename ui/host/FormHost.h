#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBox>
#include <QTreeView>
#include "ui/controls/AnimatedPicture.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlArray.h"
#include "ui/controls/ControlCollection.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/OfficeMenu.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutPanel.h"
#include "ui/controls/ThumbnailView.h"
#include "platform/widgets/FolderTreeView.h"
#include "search/Operation.h"
#include "search/SearchSpec.h"
#include <memory>
#include <optional>
#include <utility>

class cSearchCriteria;
class SelectedFilesList;

// What a function object or result pane sees of the main window: the control arrays it builds
// its display from, the fixed controls, the status line, the work-area layout, the progress
// reports and the hand-backs by name. The main window implements it; panes never include the
// main window itself. Owned by the main window for its whole life.
class FormHost {
public:
    FormHost() = default;
    virtual ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // The host of the running main window; null while none exists.
    static FormHost* main();

    // ---- status, layout and state ----
    virtual void status(const QString& text) = 0;
    virtual void sizeMiddle(const QString& callerTrace) = 0;
    // The window's inner size and the work area's place, in twips.
    virtual int ScaleWidth() const = 0;
    virtual int ScaleHeight() const = 0;
    virtual int middleTop() const = 0;
    virtual int middleLeft() const = 0;
    virtual int middleWidth() const = 0;
    virtual int middleHeight() const = 0;
    virtual int bottomReserve() const = 0;
    virtual void clearControls(const QString& callerTrace) = 0;
    virtual bool allowNoMenuClick() const = 0;
    virtual void allowNoMenuClick(bool v) = 0;
    virtual Operation currentOperation() const = 0;

    // ---- what the criteria panel asks of the window ----
    // The criteria record being prepared; a fresh one replaces it.
    virtual const std::shared_ptr<cSearchCriteria>& currentSearch() const;
    virtual void createSearchCriteriaClass(const QString& callerTrace) { (void)callerTrace; }
    // Copies the panel's criteria into the record being prepared (all but its folders).
    virtual void retrieveSearchSpecs(const SearchSpec& spec) { (void)spec; }
    // When set, the next return to the home screen runs the last saved search again.
    virtual void noShowAppWaiting(bool v) { (void)v; }
    // The saved search to load, and the picker that chooses it (leaving "" when closed without one).
    virtual QString savedSearchPath() const { return {}; }
    virtual void selectINIFile(const QString& callerTrace) { (void)callerTrace; }
    virtual void setINIFile(const QString& path) { (void)path; }
    // The saver's name, trimmed, for the criteria panel.
    virtual void passVariable(const QString& text) { (void)text; }
    // Hides the menu groups a search panel leaves no use for.
    virtual void hideMenus() {}
    // Shows the top menu groups hideMenus hid.
    virtual void showMenus() {}
    // The hand cursor on the window's clickable controls.
    virtual void SetPointer() {}
    // Removes the context buttons a pane put on the left-side shortcut bar.
    virtual void clearButtonsFromShortcut(const QString& callerTrace) { (void)callerTrace; }
    // "Hide/Show Left Side Menu": flips and stores the option, lays the active pane out again.
    virtual void hideExplorerMenu() {}
    // Shows or hides every button of the gold top bar.
    virtual void hideShowGoldButtons(bool showIt) { (void)showIt; }
    // The left side's home groups.
    virtual void ShowLeftSide() {}
    // Opens the pending-deletes window.
    virtual void showPendingDisplay(const QString& callerTrace) { (void)callerTrace; }
    // The list of files handed to the bulk-rename and move, copy and archive windows; none here.
    virtual SelectedFilesList* selectedFilesList() { return nullptr; }

    // ---- progress ----
    virtual void applyTextToProgressBar(const QString& text) = 0;
    virtual void setProgressMax(qint32 limit) = 0;
    virtual void setProgressValue(qint32 count) = 0;

    // ---- hand-backs: a child window calls the main window's member of that name ----
    // False when the main window offers no member of that name.
    virtual bool handBackByName(const QString& member) = 0;
    // The choices of the tools dialog's choice kinds, passed on to whichever object asked.
    virtual void setActiveGrid(int grid) { (void)grid; }
    virtual void setCopyOps(int option) { (void)option; }
    virtual void setDepth(int depth) { (void)depth; }
    // Renames one listed file and tells every result pane; every check and message is its own.
    virtual bool renameFile(const QString& oldName, const QString& newName, qint32 entry, bool askOnExtension) {
        (void)oldName, (void)newName, (void)entry, (void)askOnExtension;
        return false;
    }
    virtual void passBaseHexPoint(qint32 offset) { (void)offset; }
    // Finds one file by name on a drive (the quick-find dialog's whole drive entry) and
    // selects it; returns when the search is over.
    virtual void fastFindFile(const QString& drive, const QString& fileName) { (void)drive, (void)fileName; }
    // The hex-dump search values the tools dialog hands over: kept until the window that asked
    // for them takes them, once its dialog has closed.
    virtual void hexFormValues(const QString& hexValues, const QString& textValues) {
        m_hexFormValues = std::pair{hexValues, textValues};
    }
    std::optional<std::pair<QString, QString>> takeHexFormValues() { return std::exchange(m_hexFormValues, std::nullopt); }

    // ---- control arrays grown by the function objects (element 0: the hidden template) ----
    ControlCollection Controls;
    ControlArray<QPushButton> CommandCtl{QStringLiteral("CommandCtl"), &Controls};
    ControlArray<AutoLabel> LabelCtl{QStringLiteral("LabelCtl"), &Controls};
    ControlArray<QLineEdit> TextCtl{QStringLiteral("TextCtl"), &Controls};
    ControlArray<QCheckBox> CheckCtl{QStringLiteral("CheckCtl"), &Controls};
    ControlArray<QRadioButton> Opt{QStringLiteral("Opt"), &Controls};
    ControlArray<QComboBox> ComboCtl{QStringLiteral("ComboCtl"), &Controls};
    ControlArray<QListWidget> ListCtl{QStringLiteral("ListCtl"), &Controls};
    ControlArray<QDateTimeEdit> DTPicker{QStringLiteral("DTPicker"), &Controls};
    ControlArray<GridView> Grid{QStringLiteral("Grid"), &Controls};
    ControlArray<PictureBox> pic{QStringLiteral("pic"), &Controls};
    ControlArray<ImageBox> ImageCtl{QStringLiteral("ImageCtl"), &Controls};
    ControlArray<QTextEdit> RTF{QStringLiteral("RTF"), &Controls};
    ControlArray<QTabBar> tabxx{QStringLiteral("tabxx"), &Controls};
    ControlArray<FolderTreeView> ex{QStringLiteral("ex"), &Controls};
    ControlArray<ThumbnailView> thumbview{QStringLiteral("thumbview"), &Controls};
    ControlArray<QProgressBar> ProgressBar{QStringLiteral("ProgressBar"), &Controls};
    ControlArray<AnimatedPicture> AniGIF{QStringLiteral("AniGIF"), &Controls};
    ControlArray<QPushButton> SplitBar{QStringLiteral("SplitBar"), &Controls};
    ControlArray<QPushButton> DragLine{QStringLiteral("DragLine"), &Controls};
    // Arrays of the bars (fixed: never touched by clearControls).
    ControlArray<PowerButton> QBarButton{QStringLiteral("QBarButton"), &Controls};
    ControlArray<PowerButton> QGoldButton{QStringLiteral("QGoldButton"), &Controls};
    ControlArray<ShortcutPanel> QOutlookContainer{QStringLiteral("QOutlookContainer"), &Controls};
    // The tool palette: hidden twins of the first function buttons, shown by the options panel.
    ControlArray<PowerButton> QToolButton{QStringLiteral("QToolButton"), &Controls};
    ControlArray<ImageBox> QbarImage{QStringLiteral("QbarImage"), &Controls};

    // ---- fixed controls ----
    PictureBox* Qmatte = nullptr;
    PictureBox* QgoldTop = nullptr;
    PictureBox* QgoldBottom = nullptr;
    PictureBox* QWinBottom = nullptr;
    PictureBox* QmenuPic = nullptr;
    ShortcutBar* QShortcutBar = nullptr;
    // Draws the menu bar in the session colours, with item pictures.
    OfficeMenu* QOfficeMenu = nullptr;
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
    PictureBox* QiconHolder = nullptr;
    ImageList* QiconImages16 = nullptr;
    ImageList* QiconImages24 = nullptr;

protected:
    // The main window announces itself once built and withdraws as it goes.
    static void setMain(FormHost* host);

private:
    std::optional<std::pair<QString, QString>> m_hexFormValues;
};
