/*
 * Shows the files pending deletion in a modal grid and runs the commands that act on them. The
 * constructor builds the controls and loads the look and left bar; DesignForm then fills the grid
 * through prepare and blocks until the window closes. Menu items and bar buttons send their
 * caption to genericMenuClick, which lets one command run at a time and passes the file work to
 * the list behind cZappedFiles::current(). Layout is reckoned in twips from leftMenuWidth, which
 * the resize, bar and minimum-size code share. Closing runs Form_QueryUnload once, which cancels a
 * running move or archive and notifies the main window, and the object then deletes itself.
 */
#include "ui/windows/frmPending.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/StringTable.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "core/cUtil.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/Toolbox.h"
#include "ui/Banner.h"
#include "ui/SessionButton.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/OfficeMenu.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/ShortcutPanel.h"
#include "ui/StatusBands.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"
#include "ui/cMenu.h"
#include "ui/cPrintFunctions.h"
#include "ui/windows/frmPendingGrid.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include "core/ProcessContext.h"

namespace frmPendingParts {
const QString kKind = QStringLiteral("Show Pending Deletes");
// Width of the open left bar in twips. hideShowLeftSide also compares leftMenuWidth with it to
// tell whether the bar is open.
constexpr int kBarWidth = 2360;

// The caption is both the text offered to the user and the key genericMenuClick compares, so a
// changed caption needs the same change in that method's branches.
struct Item {
    const char* caption;
    const char* icon;
};
// The order matters: SetFormMenu hides entry 0, and doTopMenuIcons pairs icons with actions by
// index.
const Item kFunctionItems[] = {{"Show Pending Deletes", "zapped"}, {"Hide/Show Left Side Menu", "arrowsboth"}, {"Close Display", "redx"}};
const Item kManagementItems[] = {
    {"Archive Selected Files", "zip"},         {"Move Selected Files", "moving van"},
    {"Send Selected Files to Recycle Bin", "recycle"}, {"Delete Selected Pending Files", "trash"},
    {"Erase Selected Files", "blankpage"},     {"Print Pending Items List", "printers2"},
    {"Remove Selected Items (NO DELETE)", "redx"}, {"Remove Files with Cautions", "exclamation"},
    {"Select All Pending Delete Files", "selectall"}};
// Entry 0 goes on the Functions panel and the others on the Management panel. doLeftSideMenu runs
// a fixed loop of ten over this table, so its length and that loop must change together. Some
// captions differ from the menu's wording for the same command, and genericMenuClick accepts both.
const Item kBarButtons[] = {
    {"Hide/Show Left Side Menu", "arrowsboth"},        {"Archive Selected Files", "zip"},
    {"Move Selected Files", "moving van"},             {"Send Selected Files to Recycle Bin", "recycle"},
    {"Delete Selected Pending Files", "trash"},        {"Erase Selected Files", "blankpage"},
    {"Print Deleted Items List", "printers2"},         {"Remove Selected Items (NO DELETE)", "redx"},
    {"Remove Files with Cautions (NO DELETE)", "exclamation"}, {"Select All Pending Delete Files", "selectall"}};
// One header for each of the 11 columns prepare sets. The removal commands read column 0 for the
// entry number and column 1 for the cautions, and holdLayout looks for the text "Folder Path".
const char* const kHeaders[] = {"#", "Cautions", "File Name", "Folder Path", "Size", "File Type", "Modified", "Accessed", "Created",
                                "Attributes", "Reason"};

// The main window's picture of a key from its 16- or 24-pixel list; none without the list or key.
QPixmap mainPicture(int size, const QString& key) {
    FormHost* main = FormHost::main();
    // Sizes other than 24 take the 16-pixel list.
    const ImageList* images = !main ? nullptr : size == 24 ? main->QiconImages24 : main->QiconImages16;
    if (!images) return QPixmap();
    try {
        return images->picture(key);
    } catch (const AppError&) {
        return QPixmap();  // a command without its picture still works
    }
}

// Without session options the bar counts as switched off.
bool showExplorerMenu() {
    const cSessionOptions* options = ProcessContext::sessionOptions();
    return options && options->ShowExplorerMenu();
}

}
using namespace frmPendingParts;

// The controls come first and Form_Load last, because the load uses the bar, banner, grid, button
// and menu actions made here. Everything below the menu bar is a child of m_client, so positions
// there need no allowance for the menu's height.
frmPending::frmPending() : ClosingDialog(QApplication::activeWindow()) {
    setObjectName(QStringLiteral("frmPending"));
    setWindowTitle(QStringLiteral("Pending Deletes"));
    // The owner is looked up when asked for, not captured, since myDaddy can replace it later.
    OwnedWindow::follow(this, [this] { return m_owner.owner(); });
    QMenuBarCtl = new QMenuBar(this);
    QGenericOfficeMenu = new OfficeMenu(QMenuBarCtl, this);
    QGenericOfficeMenu->setObjectName(QStringLiteral("QGenericOfficeMenu"));
    QGenericOfficeMenu->designSettings();
    m_client = new QWidget(this);
    m_bands = StatusBands::make(m_client);
    QgoldTop = m_bands.top;
    QgoldBottom = m_bands.bottom;
    QlblProgramStatus = m_bands.status;
    QpicBanner = new QWidget(m_client);
    QpicBanner->setObjectName(QStringLiteral("QpicBanner"));
    QpicBanner->setAutoFillBackground(true);
    Grid = new GridView(m_client);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->hide();
    // Wraps the grid for the list: loadGrid and the file commands take this object, not the
    // control itself.
    m_grid = std::make_unique<frmPendingGrid>(*Grid);
    connect(Grid, &GridView::MouseDown, this, &frmPending::Grid_MouseDown);
    connect(Grid, &GridView::AfterUserResize, this, [this](int row, int col) { cColWidth::afterUserResize(*Grid, row, col, objectName()); });
    CommandCtl = new PowerButton(m_client);
    CommandCtl->setObjectName(QStringLiteral("CommandCtl"));
    CommandCtl->hide();
    connect(CommandCtl, &QPushButton::clicked, this, [this] { CommandCtl_Click(0); });
    QShortcutBar = new ShortcutBar(m_client);
    QShortcutBar->setObjectName(QStringLiteral("QShortcutBar"));
    QShortcutBar->hide();
    QUnloadTimer = new QTimer(this);
    QUnloadTimer->setInterval(100);
    // A single shot lets the click or menu handler that started the timer return before the window
    // closes.
    QUnloadTimer->setSingleShot(true);
    connect(QUnloadTimer, &QTimer::timeout, this, [this] { QUnloadTimer_Timer(); });

    const QStringList menuTitles{QStringLiteral("Program F&unctions"), QStringLiteral("&Management"), QStringLiteral("&Help")};
    for (const QString& title : menuTitles) QGenericMenu << QMenuBarCtl->addMenu(title);
    // The menu shows the StringTable text, while the handler captures the original caption, so the
    // comparisons in genericMenuClick don't depend on what is displayed.
    auto addItem = [this](QMenu* menu, QList<QAction*>& items, const QString& caption) {
        QAction* a = menu->addAction(StringTable::shown(caption));
        connect(a, &QAction::triggered, this, [this, caption] { genericMenuClick(caption); });
        items << a;
    };
    for (const Item& i : kFunctionItems) addItem(QGenericMenu[0], QGenericMenuA, QString::fromLatin1(i.caption));
    for (const Item& i : kManagementItems) addItem(QGenericMenu[1], QGenericMenuC, QString::fromLatin1(i.caption));
    addItem(QGenericMenu[2], QGenericMenuJ, QStringLiteral("Open the Help File"));
    Form_Load();
}

// Pairs with Forms::load at the start of Form_Load.
frmPending::~frmPending() { Forms::unload(this); }

QString frmPending::Tag() const { return Forms::Tag(this); }
void frmPending::Tag(const QString& kind) { Forms::Tag(this, kind); }

void frmPending::myDaddy(QWidget* owner) { m_owner.setOwner(owner); }

// Fetched afresh on each call and possibly null, so callers test it before use.
cZappedFiles* frmPending::list() const { return cZappedFiles::current(); }

// Sets up the look and the left bar but loads no rows; prepare does that. With the exit flag up it
// stops after Forms::load, leaving the bar without panels or groups.
void frmPending::Form_Load() {
    Forms::load(this);
    Proc p(objectName() + QStringLiteral("Form_Load"));
    if (AppState::exitFlag) return;
    m_owner.noteHandle(this);
    lastBarButton = -1;
    // Commands are ignored until prepare clears this, when the grid has been filled.
    commandBusy = true;
    leftMenuWidth = showExplorerMenu() ? kBarWidth : 0;
    moveTw(QShortcutBar, 0, 405, leftMenuWidth, -1);
    traceLine(objectName() + QStringLiteral("Form_Load BEFORE LEFT SIDE"));
    p.step(1, [&] { doLeftSideMenu(); });
    traceLine(objectName() + QStringLiteral("Form_Load AFTER LEFT SIDE"));
    const cSessionOptions* options = ProcessContext::sessionOptions();
    p.step(5, [&] {
        Banner::dress(QpicBanner);
        // The close button takes its caption's colour from the banner it stands on.
        SessionButton::dress(CommandCtl, SessionButton::Caption::Inherited);
    });
    p.step(7, [&] { m_bands.cover(); });
    p.step(8, [&] {
        Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        if (options) VbColor::setBackColor(Grid, VbColor::toColor(options->backgroundRGB()));
        if (ProcessContext::util()) ProcessContext::util()->setGridFonts(*Grid);
    });
    p.step(10, [&] {
        cCommon* common = ProcessContext::common();
        cResource* res = ProcessContext::res();
        // A return here leaves only this step's lambda; the menu icons of the next step are still
        // set.
        if (!common || !res) return;
        const QString noClouds = common->RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("False")).trimmed();
        // The word True in any case, or a non-zero number, keeps the plain background. The default
        // "False" converts to 0 and so goes on to the picture, as does any other text that is not
        // a number.
        if (noClouds.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || noClouds.toInt() != 0) return;
        QPalette pal = Grid->palette();
        pal.setBrush(QPalette::Base, QBrush(res->resourceBMP(QStringLiteral("gridimage"))));
        Grid->setPalette(pal);
    });
    p.step(11, [&] { doTopMenuIcons(); });
}

// Builds the bar in dependency order: the panels first, then the groups that hold them, then the
// buttons placed on the panels. Redrawing is off meanwhile.
void frmPending::doLeftSideMenu() {
    if (AppState::exitFlag) return;
    const cSessionOptions* options = ProcessContext::sessionOptions();
    QShortcutBar->Redraw(false);
    if (options) {
        QShortcutBar->BackColor(options->backgroundRGB());
        QShortcutBar->ForeColor(options->standardTextColor());
        QShortcutBar->ForeColor2(options->specialTextColor());
    }
    // Both panels take the template's settings; a panel as tall as its buttons scrolls to the
    // lowest one when the bar is shorter.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new ShortcutPanel(QShortcutBar);
        panel->setObjectName(QStringLiteral("QOutlookContainer"));
        panel->setProperty("Index", i);
        if (options) {
            panel->BackColor(options->backgroundRGB());
            panel->ForeColor(options->standardTextColor());
        }
        panel->Caption(QStringLiteral("Select Function"));
        panel->Style(2);
        moveTw(panel, 0, 0, kBarWidth, heightTw(panel));
        m_panels << panel;
    }
    // The group keys are used again by SetFormMenu to find and open the groups. Panel 0 belongs to
    // Functions and panel 1 to Management.
    workWithPanels(QStringLiteral("GENFUNCTIONS"), QStringLiteral("Functions"), QStringLiteral("ICO1"), 0);
    DoEvents();
    workWithPanels(QStringLiteral("GENMANAGEMENT"), QStringLiteral("Management"), QStringLiteral("ICO3"), 1);
    DoEvents();
    // 2360 - 200 gives buttons 2160 twips wide, set 100 twips in from the panel's left edge.
    int width = kBarWidth - 200;
    if (width < 0) width = 2125;
    int top = 600;
    for (int i = 0; i < 10; ++i) {
        auto* b = new PowerButton(m_panels[i == 0 ? 0 : 1]);
        b->setObjectName(QStringLiteral("QBarButton"));
        b->setProperty("Index", i);
        b->Caption(QString::fromLatin1(kBarButtons[i].caption));
        b->Picture(mainPicture(24, QString::fromLatin1(kBarButtons[i].icon)));
        if (options) b->BackColor(options->backgroundRGB());
        b->LightColor(0xFFFFFF);
        // Each panel's first button stands at 600. Button 0 leaves top at 600, button 1 starts the
        // second panel there, and button 2 follows at about 600 + 400 = 1000. The next top is read
        // back from the placed button, so rounding to pixels opens no gaps.
        moveTw(b, 100, i <= 1 ? 600 : top, width, 400);
        top = i == 0 ? 600 : topTw(b) + heightTw(b);
        connect(b, &QPushButton::clicked, this, [this, i] { QBarButton_Click(i); });
        QBarButton << b;
    }
    QShortcutBar->Redraw(true);
    btnCounter = static_cast<int>(QBarButton.size());
    if (!showExplorerMenu()) QShortcutBar->hide();
}

// Adds a group to the bar and gives it the panel at panelIndex, if there is one. The group stays
// invisible until SetFormMenu shows it; an empty key adds nothing.
void frmPending::workWithPanels(const QString& key, const QString& header, const QString& pictureKey, int panelIndex) {
    ++m_panelCalls;
    if (key.isEmpty()) return;
    ShortcutGroup* group = QShortcutBar->Add(key, header, pictureKey);
    if (panelIndex >= 0 && panelIndex < m_panels.size()) group->Panel(m_panels[panelIndex]);
    group->Visible(false);
}

void frmPending::doTopMenuIcons() {
    // Actions were added in table order, so the index finds the icon. A missing picture yields an
    // empty icon and the item still works.
    for (int i = 0; i < QGenericMenuA.size(); ++i) QGenericMenuA[i]->setIcon(QIcon(mainPicture(16, QString::fromLatin1(kFunctionItems[i].icon))));
    for (int i = 0; i < QGenericMenuC.size(); ++i) QGenericMenuC[i]->setIcon(QIcon(mainPicture(16, QString::fromLatin1(kManagementItems[i].icon))));
    cMenu().setMenuDefaults(*QGenericOfficeMenu);
}

// Applies the bar's state to the groups and menus, so the groups must already exist. Visibility
// follows the session option while the width follows leftMenuWidth: a bar closed by command with
// the option on is shown at width 0.
void frmPending::SetFormMenu() {
    traceLine(kKind + QStringLiteral("SetFormMenu=") + kKind);
    if (AppState::exitFlag) return;
    for (QMenu* m : QGenericMenu) m->menuAction()->setVisible(true);
    if (showExplorerMenu()) {
        moveTw(QShortcutBar, 0, 405, leftMenuWidth, -1);
        QShortcutBar->Redraw(false);
        QShortcutBar->Group(QStringLiteral("GENFUNCTIONS"))->Visible(true);
        QShortcutBar->Group(QStringLiteral("GENMANAGEMENT"))->Visible(true);
        QShortcutBar->Group(QStringLiteral("GENMANAGEMENT"))->Open();
        QShortcutBar->Style(14);
        QShortcutBar->Redraw(true);
        QShortcutBar->show();
    } else {
        QShortcutBar->hide();
    }
    QGenericMenuA[0]->setVisible(false);  // this window already shows the pending deletes
    QShortcutBar->Style(4);
}

void frmPending::prepare(const QString& kind) {
    Proc p(objectName() + QStringLiteral("DesignForm"));
    // Dropping every row first lets the header added below become row 0. It must exist before it
    // is made the fixed row.
    Grid->Rows(0);
    Grid->Cols(11);
    Grid->show();
    QStringList headers;
    for (const char* h : kHeaders) headers << QString::fromLatin1(h);
    Grid->AddItem(headers.join(QLatin1Char('\t')));
    Grid->FixedRows(1);
    Grid->FixedCols(1);
    if (cZappedFiles* zapped = list()) p.step(3, [&] { zapped->loadGrid(*m_grid); });
    // The header row is not an item: 12 grid rows are reported as 11.
    QlblProgramStatus->Caption(QStringLiteral("Files Pending Deletion: ") + QStringLiteral("  ") + Format::thousands(Grid->Rows() - 1) +
                               QStringLiteral(" Items"));
    CommandCtl->Caption(QStringLiteral("      Close Display"));
    CommandCtl->Picture(mainPicture(16, QStringLiteral("redx")));
    // Qt hides a widget when its parent changes, so show() has to come after this.
    CommandCtl->setParent(QpicBanner);
    CommandCtl->show();
    SetFormMenu();
    Tag(kind);
    commandBusy = false;
    // Form_Resize returns at once while this flag is set, so it is cleared just before the first
    // real layout.
    noResize = false;
    Form_Resize();
    // Once the grid's columns have their widths.
    QMetaObject::invokeMethod(this, [this] { holdLayout(); }, Qt::QueuedConnection);
}

void frmPending::DesignForm(const QString& kind) {
    prepare(kind);
    setModal(true);
    // closeEvent schedules the window's deletion, so it may be gone when execWindow returns.
    // Members are touched after that only if this pointer still holds.
    QPointer<frmPending> self(this);
    // A session end sets the exit flag: the window then closes, so the shutdown can save the list.
    auto* exitWatch = new QTimer(this);
    exitWatch->setInterval(200);
    connect(exitWatch, &QTimer::timeout, this, [this] {
        // formClosing keeps a later tick from closing the window again once its teardown has
        // begun.
        if (AppState::exitFlag && !formClosing) close();
    });
    exitWatch->start();
    DialogService& dialogs = DialogService::instance();
    dialogs.execWindow(this, kKind);
    // When the service shows no dialogs, no user can close the window, so it is closed here.
    if (self && dialogs.showsNothing()) close();
    if (self) noResize = false;
}

void frmPending::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int barHeight = QMenuBarCtl->sizeHint().height();
    QMenuBarCtl->setGeometry(0, 0, width(), barHeight);
    // The client area is sized before Form_Resize, which measures it.
    m_client->setGeometry(0, barHeight, width(), height() - barHeight);
    Form_Resize();
}

// Lays out the bands, banner, grid and bar. The banner is placed before scaleCenter because that
// method reads the banner's top and height to place the grid.
void frmPending::Form_Resize() {
    if (formClosing || noResize || AppState::exitFlag) return;
    const int inner = widthTw(m_client);
    const int innerHeight = heightTw(m_client);
    m_bands.layOut();
    moveTw(QpicBanner, leftMenuWidth, 405, inner - leftMenuWidth > 0 ? inner - leftMenuWidth : widthTw(QpicBanner), 435);
    scaleCenter(objectName() + QStringLiteral("Form_Resize"));
    // 405 twips stay free above and 450 below: a client height of 6000 gives a bar of 5145. The
    // floor of 15 keeps the height positive in a very low window.
    moveTw(QShortcutBar, 0, 405, leftMenuWidth, std::max(innerHeight - 405 - 450, 15));
    if (showExplorerMenu()) {
        QShortcutBar->show();
        QShortcutBar->Style(14);
    } else {
        QShortcutBar->hide();
    }
}

// Fits the banner, grid and close button into the space right of the bar. It works from the
// current leftMenuWidth, so hideShowLeftSide calls it after changing that.
void frmPending::scaleCenter(const QString& callerTrace) {
    traceLine(objectName() + QStringLiteral("scaleCenter:") + callerTrace);
    if (AppState::exitFlag) return;
    const int inner = widthTw(m_client);
    const int innerHeight = heightTw(m_client);
    const int top = topTw(QpicBanner);
    // With a banner 435 high, the reserve is 435 + 450 + 405 = 1290. A client height of 6000
    // leaves the grid 4710, from 840 down to 5550, which is 450 above the bottom.
    int reserve = heightTw(QpicBanner) + 450 + 405;
    // In a very low window the grid keeps 15 twips: at height 1000 the reserve drops from 1290 to
    // 985.
    if (innerHeight - reserve < 15) reserve = innerHeight - 15;
    if (inner - leftMenuWidth < 15) return;
    // The banner ends at the window's edge (drawn as wide as the window from the bar on, it would
    // reach past it); the close button keeps its place, 100 twips inside the right edge.
    moveTw(QpicBanner, leftMenuWidth, top, inner - leftMenuWidth, -1);
    moveTw(Grid, leftMenuWidth, top + heightTw(QpicBanner), inner - leftMenuWidth, innerHeight - reserve);
    Grid->show();
    moveTw(CommandCtl, widthTw(QpicBanner) - 1900, 15, 1800, 375);
    CommandCtl->raise();
}

// The user sizes the window down to what shows the left bar with its open group's buttons, the
// banner's close button and the grid's columns up to "Folder Path" whole beside its scroll bar,
// with a few rows, between the bands: smaller, their captions would be cut.
void frmPending::holdLayout() {
    // Adds up the visible columns' widths in pixels up to and including "Folder Path"; hidden
    // columns take no space. If that header isn't found, all visible columns count.
    int through = 0;
    for (int c = 0; c < Grid->Cols(); ++c) {
        if (Grid->isColumnHidden(c)) continue;
        through += Grid->columnWidth(c);
        if (Grid->TextMatrix(0, c) == QLatin1String("Folder Path")) break;
    }
    const int scrollBar = Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid);
    // The grid part is at least 2000 twips wide, enough for the close button, which starts 1900
    // twips from the banner's right edge.
    const int grid = std::max(through + 2 * Grid->frameWidth() + scrollBar, twipsToPixels(1900 + 100));
    const int bar = std::max(QMenuBarCtl->sizeHint().height(), QMenuBarCtl->height());
    // Room above, banner, room below and 1500 twips for rows: 2790 twips in all. An open bar can
    // raise this to the height its open panel needs.
    int height = twipsToPixels(405 + 435 + 450 + 1500);
    // Both tests are needed, since a bar closed by command can still be visible at width 0.
    if (leftMenuWidth > 0 && QShortcutBar->isVisible())
        height = std::max(height, twipsToPixels(405 + 450) + QShortcutBar->heightShowingOpenPanel());
    // Qt takes pixels here, so the bar's width is converted from twips before it is added to the
    // grid's.
    setMinimumSize(twipsToPixels(leftMenuWidth) + grid, bar + height);
}

void frmPending::Grid_MouseDown(int button, int, double, double) {
    // Either button on the corner cell counts the selected rows.
    if (Grid->MouseRow() == 0 && Grid->MouseCol() == 0) {
        QlblProgramStatus->Caption(Format::thousands(Grid->SelectedRows()) + QStringLiteral(" Items Selected"));
        ScreenPointer::set(ScreenPointer::Shape::Default);
    }
    // The Management menu serves as the grid's context menu, wherever it is pressed.
    if (button == 2) QGenericMenu[1]->popup(QCursor::pos());
}

// Disables the button while its command runs. The index is stored before the call because
// genericMenuClick uses it to enable the button again.
void frmPending::QBarButton_Click(int index) {
    if (index < 0 || index >= QBarButton.size()) return;
    QBarButton[index]->setEnabled(false);
    lastBarButton = index;
    genericMenuClick(QBarButton[index]->Caption());
}

// Closes through the timer without passing the commandBusy test in genericMenuClick. The disabled
// button takes no second click during the wait.
void frmPending::CommandCtl_Click(int) {
    CommandCtl->setEnabled(false);
    QUnloadTimer->start();
    commandBusy = false;
}

bool frmPending::killMoveCopy(bool) {
    m_moveCopy = nullptr;
    return true;
}

// Reloads the rows first, then updates this window's count and the main window's.
void frmPending::pendingListChanged() {
    refreshGrid();
    showCount();
    // The opener may not have set this, and calling an empty std::function throws.
    if (refreshMainCount) refreshMainCount();
}

// Runs the command named by the caption. Commands other than the close go through to the end,
// where the last bar button is enabled and commandBusy is cleared; a new branch that returns early
// must do both itself.
void frmPending::genericMenuClick(const QString& caption) {
    const QString trace = objectName() + QStringLiteral("genericMenuClick:") + caption;
    traceLine(trace);
    // A command that yields lets other clicks in; a second command arriving then is dropped, not
    // queued.
    if (commandBusy) return;
    commandBusy = true;
    Proc p(trace);
    cZappedFiles* zapped = list();
    // Shared frame of the commands that work on files: the action runs only when there is a list,
    // while the counts are refreshed either way.
    auto fileCommand = [&](const std::function<void(cZappedFiles&)>& action) {
        // The window outlives its command; a close while it yields stops the command.
        const WorkGuard guard(static_cast<const QObject*>(this));
        if (zapped) p.step(1, [&] { action(*zapped); });
        showCount();
        if (refreshMainCount) refreshMainCount();
    };
    if (caption == QLatin1String("Close Display")) {
        // The close waits for the timer, so this handler has returned before the window goes.
        QUnloadTimer->start();
        commandBusy = false;
        return;
    }
    if (caption == QLatin1String("Open the Help File")) {
        HelpWindow::HtmlHelp(this, HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, 1000);
    } else if (caption == QLatin1String("Print Deleted Items List") || caption == QLatin1String("Print Pending Items List")) {
        p.step(2, [&] {
            cPrintFunctions printing;
            printing.printGrid(*Grid, trace);
            QlblProgramStatus->Caption(QStringLiteral("The Information has been sent to ") + printing.defaultPrinterName());
        });
    } else if (caption == QLatin1String("Select All Pending Delete Files")) {
        selectAll();
    } else if (caption == QLatin1String("Archive Selected Files")) {
        fileCommand([&](cZappedFiles& z) { z.processMoveArchive(QStringLiteral("ARCHIVE"), *m_grid); });
    } else if (caption == QLatin1String("Move Selected Files")) {
        fileCommand([&](cZappedFiles& z) { z.processMoveArchive(QStringLiteral("MOVE"), *m_grid); });
    } else if (caption == QLatin1String("Send Selected Files to Recycle Bin")) {
        fileCommand([&](cZappedFiles& z) { z.processRecycle(*m_grid); });
    } else if (caption == QLatin1String("Delete Selected Pending Files")) {
        fileCommand([&](cZappedFiles& z) { z.processDelete(*m_grid); });
    } else if (caption == QLatin1String("Erase Selected Files")) {
        fileCommand([&](cZappedFiles& z) { z.processErase(*m_grid); });
    } else if (caption == QLatin1String("Remove Files with Cautions (NO DELETE)") || caption == QLatin1String("Remove Files with Cautions")) {
        removeWithCautions();
    } else if (caption == QLatin1String("Remove Selected Items (NO DELETE)")) {
        removeSelected();
    } else if (caption == QLatin1String("Hide/Show Left Side Menu")) {
        hideShowLeftSide();
    } else {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + trace + caption, Vb::vbOKOnly,
                                         QString::fromLatin1(AppState::appTitle));
    }
    if (lastBarButton != -1 && lastBarButton < QBarButton.size()) QBarButton[lastBarButton]->setEnabled(true);
    commandBusy = false;
}

// Counts the list's entries, not the grid's rows, and shows 0 when there is no list.
void frmPending::showCount() {
    const cZappedFiles* zapped = list();
    QlblProgramStatus->Caption(QStringLiteral("Files Pending Deletion: ") + Format::thousands(zapped ? zapped->zapCount() : 0));
}

void frmPending::refreshGrid() {
    // Keeps the header row and drops the rest, so the reload doesn't add to old rows.
    Grid->Rows(1);
    if (cZappedFiles* zapped = list()) zapped->loadGrid(*m_grid);
}

void frmPending::selectAll() {
    Grid->Redraw(0);
    // Starts at row 1 to leave out the header. A grid holding only the header gets no selection.
    if (Grid->Rows() > 1) Grid->Select(1, 0, Grid->Rows() - 1, Grid->Cols() - 1);
    Grid->Redraw(2);
}

// Takes entries off the list by their "#" numbers; no file is touched.
void frmPending::removeSelected() {
    cZappedFiles* zapped = list();
    QlblProgramStatus->Caption(QStringLiteral("Removing items from List..."));
    Grid->Redraw(0);
    if (zapped) {
        // Entries are only handed over by number here. The grid is reloaded after the loop, so the
        // selected row indexes stay valid throughout. A row whose number reads as 0 is skipped.
        for (int n = 0; n < Grid->SelectedRows(); ++n)
            if (const qint32 number = cZappedFiles::rowNumber(Grid->TextMatrix(Grid->SelectedRow(n), 0))) zapped->removeFromZapped(number);
        QlblProgramStatus->Caption(QStringLiteral("Removing Pending Items from Memory..."));
        zapped->removePurgedItemsFromZapped();
        // Saved after the purge, so the stored list follows the removal.
        zapped->persistZappedFiles();
        refreshGrid();
    }
    Grid->Redraw(2);
    showCount();
    if (refreshMainCount) refreshMainCount();
    QlblProgramStatus->Caption(QString());
}

// Goes through every row, selected or not, and takes off the list those with text in the Cautions
// column. Like removeSelected, it hands over all numbers before purging, saving and reloading.
void frmPending::removeWithCautions() {
    cZappedFiles* zapped = list();
    Grid->Redraw(0);
    bool marked = false;
    if (zapped) {
        for (int r = 1; r < Grid->Rows(); ++r) {
            const qint32 number = cZappedFiles::rowNumber(Grid->TextMatrix(r, 0));
            if (Grid->TextMatrix(r, 1).isEmpty() || !number) continue;
            zapped->removeFromZapped(number);
            marked = true;
        }
        // With no caution found, the list is not saved and the grid keeps its rows.
        if (marked) {
            zapped->removePurgedItemsFromZapped();
            zapped->persistZappedFiles();
            refreshGrid();
        }
    }
    if (refreshMainCount) refreshMainCount();
    Grid->Redraw(2);
}

// Toggles the bar; any width other than kBarWidth counts as closed. The new width is set first,
// since the three calls at the end use it for the bar, the banner and grid, and the minimum size.
void frmPending::hideShowLeftSide() {
    if (leftMenuWidth == kBarWidth) {
        leftMenuWidth = 0;
        QShortcutBar->hide();
    } else {
        leftMenuWidth = kBarWidth;
        QShortcutBar->show();
        // Opening also turns the session option on, because SetFormMenu and Form_Resize hide the
        // bar while it is off. Closing leaves the option as it is.
        if (cSessionOptions* options = ProcessContext::sessionOptions()) options->ShowExplorerMenu(true);
    }
    SetFormMenu();
    scaleCenter(objectName() + QStringLiteral("hideShowLeftSide"));
    holdLayout();
}

void frmPending::QUnloadTimer_Timer() {
    QUnloadTimer->stop();
    // Handles events still waiting before the window starts to close.
    DoEvents();
    close();
}

// The close is always accepted. formClosing makes the teardown run once even if another close
// event arrives. Because of deleteLater the window must be created with new, never on the stack.
void frmPending::closeEvent(QCloseEvent* event) {
    if (!formClosing) Form_QueryUnload();
    event->accept();
    QDialog::closeEvent(event);
    deleteLater();
}

void frmPending::Form_QueryUnload() {
    traceLine(objectName() + QStringLiteral("Form_QueryUnload Parent: ") +
              (m_owner.owner() ? m_owner.owner()->objectName() + QLatin1Char('|') + Forms::Tag(m_owner.owner()) : QStringLiteral("NOPARENT")));
    // Set before anything else, so that resizes and the exit watch in DesignForm leave the window
    // alone during the teardown.
    formClosing = true;
    // Takes a normal window off the screen to the left while the rest of the teardown runs.
    if (!isMaximized() && !isMinimized()) move(-20000, y());
    clearAllObjects(objectName());
    if (QWidget* owner = m_owner.owner(); owner && owner->objectName() != QLatin1String("frmMain")) owner->raise();
    // The owner is released only after its last use, the raise above.
    m_owner.release();
    if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("killPending"));
}

void frmPending::clearAllObjects(const QString& callerTrace) {
    traceLine(callerTrace + QStringLiteral(".moveCopy"));
    // A move or archive run under way stops its file work and leaves a collision wait.
    if (std::shared_ptr<frmGeneric::MoveCopyRun> run = frmGeneric::moveCopyRun()) {
        // Cancelled is set before the wait ends, so code leaving the wait already finds the run
        // cancelled. The local shared pointer keeps the run alive through these calls. The run is
        // reached through frmGeneric, not through a member of this window.
        run->processCancelled(true);
        run->processWaiting(false);
        frmGeneric::moveCopyRun().reset();
    }
    m_moveCopy = nullptr;
}
