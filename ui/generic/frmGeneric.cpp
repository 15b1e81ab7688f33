#include "ui/generic/frmGeneric.h"
#include "platform/widgets/EscapeCloses.h"
#include "platform/widgets/OwnedWindow.h"
#include "ui/StatusBands.h"
#include "ui/controls/ChildSignals.h"
#include "files/formats/cSysRes.h"
#include "core/StringTable.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cOpSys.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cUtil.h"
#include "files/ExportObject.h"
#include "platform/DialogService.h"
#include "ui/Banner.h"
#include "ui/SessionButton.h"
#include "ui/controls/CallByName.h"
#include "ui/Forms.h"
#include "ui/host/FormHost.h"
#include "ui/controls/MenuArrays.h"
#include "ui/controls/OfficeMenu.h"
#include "ui/controls/ProgressBand.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cMenu.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLayout>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>

namespace frmGenericParts {

// The ten top menus and their items as the window's design has them.
struct MenuDef {
    const char* caption;
    const char* arrayName;
    std::initializer_list<const char*> items;
};
const MenuDef kMenus[] = {
    {"Program F&unctions", "QGenericMenuA", {"Show Pending Deletes", "Hide/Show Left Side Menu", "Close Display"}},
    {"&Operations", "QGenericMenuB",
     {"Print File Information", "Print Text", "Set Display Font", "Print Hex Dump", "Print Selected Lines from Hex Dump",
      "Search Hex Dump", "Export Icon to Disk", "Print Sample", "Print Analysis"}},
    {"&Management", "QGenericMenuC",
     {"Archive Selected Files", "Move Selected Files", "Send Selected Files to Recycle Bin", "Delete Selected Pending Files",
      "Erase Selected Files", "Print Pending Items List", "Remove Selected Items (NO DELETE)", "Remove Files with Cautions",
      "Select All Pending Delete Files"}},
    {"&Navigation", "QGenericMenuD", {"Select Previous Item", "Select Next Item"}},
    {"&Image Tools", "QGenericMenuE", {"Print Image", "Resize Image to Actual Size", "Save Image to Disk"}},
    {"File &Tools", "QGenericMenuF",
     {"Delete Selected File", "File Information", "Copy File Name to Clipboard", "Rename File", "View Text", "View Image",
      "Play Media", "Play Audio", "Show Font", "Show Zipped File Contents", "Unzip File", "Show Cabinet File Contents",
      "View XML File as Outline", "View INI File as Outline", "Launch Default Browser", "View Embedded Icons",
      "View Word Text Content", "Show Shortcut Information", "Launch File or Program", "Print File or Document",
      "Set Base for Content", "View Hex Dump", "Toggle Thumbnail Images", "View File with QuikView Plus"}},
    {"&List Functions", "QGenericMenuG",
     {"Delete Selected File(s)", "Move, Copy, or Archive Selected File(s)", "Compare Files bit by bit", "Print Grid",
      "View Files by Folder", "Export Selected Results", "Set Attributes on Selected Files", "Select All Files"}},
    {"Delete Tool", "QGenericMenuH", {"Delete All Files", "Delete Files in Selected Folders"}},
    {"Folder Delete", "QGenericMenuI",
     {"Send Files to Pending Deletes", "Delete Folder Structure (Recycle)", "Delete Folder Structure"}},
    {"&Help", "QGenericMenuJ", {"Open the Help File"}},
};

frmGeneric::IconCounter& iconCounterSlot() {
    static frmGeneric::IconCounter counter;
    return counter;
}

}  // namespace frmGenericParts

// Form_Initialize: the owner is the registered window active now; none when no form is active.
frmGeneric::frmGeneric() : QMainWindow(nullptr) {
    setObjectName(QStringLiteral("frmGeneric"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8);
    setFont(f);
    setWindowTitle(QStringLiteral("Generic Form"));
    Forms::Tag(this, QString());
    // Above its owner; without one, above the window its opener named, else the main window.
    OwnedWindow::follow(this, [this]() -> QWidget* {
        if (QWidget* owner = m_owner.owner()) return owner;
        if (windowHandle() && windowHandle()->transientParent()) return nullptr;
        return dynamic_cast<QWidget*>(FormHost::main());
    });
    EscapeCloses::install(this);
    buildDesign();
    buildMenus();
    resize(twipsToPixels(13860), twipsToPixels(7275));
    Form_Load();
}

frmGeneric::~frmGeneric() {
    ChildSignals::cut(this);
    Forms::unload(this);
}

QString frmGeneric::traceName(const QString& procedure) const {
    return QStringLiteral("frmGeneric>") + Tag() + QLatin1Char('<') + procedure;
}

QString frmGeneric::Tag() const { return Forms::Tag(this); }
void frmGeneric::Tag(const QString& mode) { Forms::Tag(this, mode); }

void frmGeneric::myDaddy(QWidget* owner) { m_owner.setOwner(owner); }

void frmGeneric::noShowMe(bool on) { m_owner.noShowMe(this, on); }

std::shared_ptr<frmGeneric::MoveCopyRun>& frmGeneric::moveCopyRun() {
    static std::shared_ptr<MoveCopyRun> run;
    return run;
}

void frmGeneric::iconCounter(IconCounter counter) { frmGenericParts::iconCounterSlot() = std::move(counter); }

qint32 frmGeneric::countGroupIcons(const QString& fullPath) {
    const IconCounter& counter = frmGenericParts::iconCounterSlot();
    if (counter) return counter(fullPath);
    // The resource lister's group-icon (type 14) names; its errors reach the caller.
    cSysRes lister;
    if (ProcessContext::trace()) lister.regClass(QStringLiteral("cSysRes"), QStringLiteral("frmGeneric"));
    lister.File(fullPath);
    lister.GetResourceTypes();
    const int32_t index = lister.IndexOfResourceType(14);
    if (index <= 0) return 0;
    lister.GetResourceNames(index);
    lister.UnloadModule();
    return lister.ResourceNameCount(index);
}

cMenu& frmGeneric::menus() {
    if (!m_menus) m_menus = std::make_unique<cMenu>();
    return *m_menus;
}

void frmGeneric::barVisible(bool on) {
    m_barVisible = on;
    // A page too low for its buttons scrolls up and down; never sideways, as a horizontal bar
    // coming and going would resize a page of full-width buttons again and again.
    for (QScrollArea* page : QShortcutBar->findChildren<QScrollArea*>()) page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QShortcutBar->setVisible(on && QShortcutBar->width() > 0 && QShortcutBar->height() >= QShortcutBar->minimumSizeHint().height());
}

void frmGeneric::barPlace(int left, int top, int width, int height) {
    // Out of sight before it shrinks to nothing, back once it has width again.
    if (twipsToPixels(width) <= 0 || twipsToPixels(height) < QShortcutBar->minimumSizeHint().height()) QShortcutBar->hide();
    moveTw(QShortcutBar, left, top, width, height);
    barVisible(m_barVisible);
}

// The window as designed: every control of the design table, hidden unless marked visible.
void frmGeneric::buildDesign() {
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto box = [this](const char* name) {
        auto* b = new PictureBox(client);
        b->setObjectName(QString::fromLatin1(name));
        Controls.addFixed(b);
        return b;
    };
    // The status line keeps its own font: the window's changes with what it shows.
    QFont statusFont(QStringLiteral("Tahoma"));
    statusFont.setPointSizeF(8.25);
    m_bands = StatusBands::on(box("QgoldTop"), box("QgoldBottom"), &statusFont);
    QgoldTop = static_cast<PictureBox*>(m_bands.top);
    QgoldBottom = static_cast<PictureBox*>(m_bands.bottom);
    QlblProgramStatus = m_bands.status;
    // Placed in twips like the window's other controls: each later placement fits it to its caption.
    moveTw(QlblProgramStatus, 240, 120);
    QpicBanner = box("QpicBanner");
    moveTw(QpicBanner, 0, 405, 13860, 435);
    QpicBanner->show();
    QFileIcon = Banner::icon<ImageBox>(QpicBanner);
    QlblSelected = Banner::name<AutoLabel>(QpicBanner);
    QShortcutBar = new ShortcutBar(client);
    QShortcutBar->setObjectName(QStringLiteral("QShortcutBar"));
    QShortcutBar->hide();
    ProgressBar = new QProgressBar(client);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    QUnloadTimer = new QTimer(this);
    QUnloadTimer->setObjectName(QStringLiteral("QUnloadTimer"));
    QUnloadTimer->setInterval(100);
    QUnloadTimer->setSingleShot(true);
    connect(QUnloadTimer, &QTimer::timeout, this, &frmGeneric::QUnloadTimer_Timer);
    auto bar = [this](const char* name) {
        auto* b = new QPushButton(client);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("Tag", QStringLiteral("NO"));
        b->setFlat(true);
        b->setAutoFillBackground(true);
        b->setCursor(Qt::SizeHorCursor);
        b->hide();
        Controls.addFixed(b);
        return b;
    };
    QSplitBar = bar("QSplitBar");
    QSplitBar->installEventFilter(this);
    QDragLine = bar("QDragLine");
    QloadingLabel = new AutoLabel(client);
    QloadingLabel->setObjectName(QStringLiteral("QloadingLabel"));
    QloadingLabel->Caption(QStringLiteral("Loading..."));
    QloadingLabel->setTransparentBack(true);
    QFont loading(QStringLiteral("Tahoma"));
    loading.setPointSizeF(21.75);
    QloadingLabel->setFont(loading);
    QloadingLabel->AutoSize(true);
    QloadingLabel->hide();
    for (QObject* fixed : std::initializer_list<QObject*>{QlblProgramStatus, QFileIcon, QlblSelected, QShortcutBar, ProgressBar,
                                                         QUnloadTimer, QloadingLabel})
        Controls.addFixed(fixed);

    // Every list reports its selection changes to the window's handler with its index.
    auto followSelection = [this](GridView* g, int index) {
        connect(g, &GridView::AfterSelChange, this,
                [this, index](int oldRow, int oldCol, int newRow, int newCol) { Grid_AfterSelChange(index, oldRow, oldCol, newRow, newCol); });
        connect(g, &GridView::BeforeEdit, this, [this, index](int row, int col, bool* cancel) { Grid_BeforeEdit(index, row, col, cancel); });
        connect(g, &GridView::CellChanged, this, [this, index](int row, int col) { Grid_CellChanged(index, row, col); });
        connect(g, &GridView::AfterUserResize, this, [this, index](int row, int col) { Grid_AfterUserResize(index, row, col); });
        connect(g, &GridView::BeforeSort, this, [this, index](int col, int* order) { Grid_BeforeSort(index, col, order); });
        connect(g, &GridView::MouseDown, this, [this, index](int button, int, double, double) { Grid_MouseDown(index, button); });
    };
    Grid.onLoad(followSelection);
    Grid.setTemplate(new GridView(client));
    RTF.setTemplate(new QTextEdit(client));
    pic.onLoad([this](PictureBox* p, int) { p->installEventFilter(this); });
    pic.setTemplate(new PictureBox(client))->installEventFilter(this);
    // The trees report picks and ticks to the window with their index.
    ex.onLoad([this](FolderTreeView* tree, int index) {
        connect(tree, &FolderTreeView::nodeSelected, this, [this, index](const QString& path) { EX_OnAfterNodeSelect(index, path); });
        connect(tree, &FolderTreeView::nodeCheckChanged, this,
                [this, index](const QString& path, bool checked) { EX_OnNodeCheck(index, path, checked); });
    });
    ex.setTemplate(new FolderTreeView(client));
    CommandCtl.setTemplate(new PowerButton(client));
    TextCtl.onLoad([this](QLineEdit* t, int) { t->installEventFilter(this); });
    TextCtl.setTemplate(new QLineEdit(client))->installEventFilter(this);
    Check1.setTemplate(new QCheckBox(client));
    Opt.onLoad([this](QRadioButton* o, int index) {
        connect(o, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on) Opt_Click(index);
        });
    });
    Opt.setTemplate(new QRadioButton(client));
    Label.setTemplate(new AutoLabel(client));
    List1.setTemplate(new QListWidget(client));
    ImageCtl.setTemplate(new ImageBox(client));
    QbarImage.setTemplate(ImageBox::bandPicture(client))->show();
    QOutlookContainer.setTemplate(new ShortcutPanel(QShortcutBar));
    QBarButton.onLoad([this](PowerButton* b, int index) {
        connect(b, &QPushButton::clicked, this, [this, index] { QBarButton_Click(index); });
    });
    QBarButton.setTemplate(new PowerButton(QOutlookContainer(0)));
    moveTw(QBarButton(0), 0, 1080, 1320, 375);
}

void frmGeneric::buildMenus() {
    QList<QAction*>* arrays[] = {&QGenericMenuA, &QGenericMenuB, &QGenericMenuC, &QGenericMenuD, &QGenericMenuE,
                                 &QGenericMenuF, &QGenericMenuG, &QGenericMenuH, &QGenericMenuI, &QGenericMenuJ};
    QList<QAction*> tops;
    int g = 0;
    for (const frmGenericParts::MenuDef& def : frmGenericParts::kMenus) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(def.caption));
        m->setObjectName(QStringLiteral("QGenericMenu"));
        m->setProperty("Index", g);
        QGenericMenu.append(m);
        tops.append(m->menuAction());
        int i = 0;
        for (const char* item : def.items) {
            QAction* a = m->addAction(StringTable::shown(QString::fromLatin1(item)));
            a->setObjectName(QString::fromLatin1(def.arrayName));
            a->setProperty("Index", i++);
            // The caption read when clicked is the command: an item renamed at run time says its new one.
            connect(a, &QAction::triggered, this, [this, a] {
                if (!m_closing) genericMenuClick(StringTable::original(a->text()));
            });
            arrays[g]->append(a);
        }
        MenuArrays::add(this, QString::fromLatin1(def.arrayName), *arrays[g]);
        ++g;
    }
    MenuArrays::add(this, QStringLiteral("QGenericMenu"), tops);
    QGenericOfficeMenu = new OfficeMenu(menuBar(), this);
    QGenericOfficeMenu->setObjectName(QStringLiteral("QGenericOfficeMenu"));
    QGenericOfficeMenu->designSettings();
}

void frmGeneric::Form_Load() {
    const QString name = traceName(QStringLiteral("Form_Load")) + Tag();
    ErrorPreset preset = ErrorPreset::standard();
    preset.quietNegative = true;
    preset.quietContinues = true;
    Proc p(name, preset);
    if (AppState::exitFlag) {
        m_closing = true;
        m_unloaded = true;
        hide();
        deleteLater();
        return;
    }
    Forms::load(this);
    cSessionOptions* options = ProcessContext::sessionOptions();
    p.step(2, [&] { m_owner.noteHandle(this); });
    p.step(3, [&] {
        m_explorerMenuAtLoad = options && options->ShowExplorerMenu();
        lastBarButton = -1;
        m_menuClickBusy = true;
    });
    p.step(4, [&] {
        m_leftMenuWidth = options && options->ShowExplorerMenu() ? 2360 : 0;
        barPlace(0, 405, m_leftMenuWidth, twipsOf(QShortcutBar).height());
    });
    p.step(5, [&] {
        traceLine(QStringLiteral("BEFORE LEFT SIDE") + name);
        doLeftSideMenu();
        traceLine(QStringLiteral("AFTER LEFT SIDE") + name);
    });
    p.step(6, [&] { Banner::dress(QpicBanner, QlblSelected); });
    p.step(7, [&] {
        for (QMenu* m : QGenericMenu) m->menuAction()->setVisible(false);
        for (int i = 1; i < QGenericMenuF.size(); ++i) menus().assignGenericFileMenuItems(this, i, false);
        for (int i = 1; i < QGenericMenuB.size(); ++i) menus().assignGenericOperationsMenuItems(this, i, false);
    });
    p.step(8, [&] { SessionButton::dress(CommandCtl(0), SessionButton::Caption::Special); });
    p.step(9, [&] { m_bands.cover(QbarImage); });
    p.step(10, [&] {
        GridView* g = Grid(0);
        if (options) VbColor::setBackColor(g, VbColor::toColor(options->backgroundRGB()));
        g->setFrameShape(QFrame::Box);
        if (ProcessContext::util()) ProcessContext::util()->setGridFonts(*g);
    });
    p.step(11, [&] {
        PictureBox* zero = pic(0);
        if (options) zero->setBackColor(VbColor::toColor(options->backgroundRGB()));
        PictureBox* panel = pic.load(99);
        panel->setAutoSize(true);
        if (cResource* res = ProcessContext::res()) {
            res->resourceMakeFile(QStringLiteral("picFrame"));
            if (QFileInfo::exists(cResource::resourceFilePath())) {
                panel->setPicture(QPixmap(cResource::resourceFilePath()));
                DoEvents();
                res->resourceKillFile();
            }
        }
        QloadingLabel->setParent(panel);
        moveTw(QloadingLabel, 1000, 850);
        QloadingLabel->show();
        QloadingLabel->raise();
    });
    p.step(12, [&] {
        const cOpSys* os = ProcessContext::opSys();
        if (os && !os->IsWinXP() && !os->isVista()) Grid(0)->setFrameShadow(QFrame::Plain);
    });
    p.step(13, [&] {
        cCommon* common = ProcessContext::common();
        cResource* res = ProcessContext::res();
        if (!common) return;
        const QString noClouds = common->RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("False")).trimmed();
        if (noClouds.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || noClouds == QLatin1String("-1")) return;
        if (!res) return;
        QPalette pal = Grid(0)->palette();
        pal.setBrush(QPalette::Base, QBrush(res->resourceBMP(QStringLiteral("gridimage"))));
        Grid(0)->setPalette(pal);
        Grid(0)->setProperty("backgroundPicture", true);
    });
    p.step(14, [&] { doTopMenuIcons(); });
}

void frmGeneric::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmGeneric::Form_Resize() {
    const QString name = traceName(QStringLiteral("Form_Resize")) + Tag();
    traceLine(name);
    if (m_closing || m_noResize || AppState::exitFlag) return;
    Proc p = Proc::silent(name);
    p.keys(QString::number(QbarImage.count()));
    // The client area takes the window's new size first.
    if (layout()) layout()->activate();
    const int W = pixelsToTwips(client->width());
    const int H = pixelsToTwips(client->height());
    const cSessionOptions* options = ProcessContext::sessionOptions();
    p.step(1, [&] {
        m_bands.layOut();
        barPlace(0, 405, m_leftMenuWidth, std::max(0, H - 405 - 450));
    });
    p.step(3, [&] {
        cResource* res = ProcessContext::res();
        if (!options || !res) return;
        res->resourceMakeFile(QStringLiteral("band") + QString::number(options->barBackground()));
        const QString file = cResource::resourceFilePath();
        ProgressBand::dress(ProgressBar, QFileInfo::exists(file) ? QPixmap(file) : QPixmap());
        res->resourceKillFile();
    });
    p.step(4, [&] {
        const QRect b = twipsOf(QpicBanner);
        const int width = W - m_leftMenuWidth > 0 ? W - m_leftMenuWidth : b.width();
        moveTw(QpicBanner, m_leftMenuWidth, b.top(), width, b.height());
    });
    p.step(5, [&] {
        moveTw(QlblProgramStatus, 240, twipsOf(QlblProgramStatus).top());
        QlblProgramStatus->raise();
        moveTw(QpicBanner, twipsOf(QpicBanner).left(), 405);
    });
    p.step(6, [&] { scaleCenter(name); });
    p.step(7, [&] {
        // The folder picker's options live in its left bar: it shows whatever the setting says.
        if ((options && options->ShowExplorerMenu()) || Tag() == QLatin1String("PickFolders")) {
            barVisible(true);
            QShortcutBar->Style(14);
        } else {
            barVisible(false);
        }
    });
}

void frmGeneric::Form_Unload() {
    if (AppState::exitFlag) return;
    if (cSessionOptions* options = ProcessContext::sessionOptions()) options->ShowExplorerMenu(m_explorerMenuAtLoad);
}

void frmGeneric::Unload() {
    if (m_unloaded) return;
    close();
}

void frmGeneric::setVisible(bool visible) {
    if (visible && m_unloaded) return;
    QMainWindow::setVisible(visible);
}

void frmGeneric::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    m_closing = true;
    Form_QueryUnload();
    Form_Unload();
    m_unloaded = true;
    Forms::unload(this);
    event->accept();
    hide();
    Q_EMIT unloaded();
    // Never inside the window's own event: it goes once control is back in the event loop.
    deleteLater();
}

void frmGeneric::QUnloadTimer_Timer() {
    traceLine(traceName(QStringLiteral("QUnloadTimer_Timer")));
    QUnloadTimer->stop();
    DoEvents();
    Unload();
}

bool frmGeneric::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QSplitBar) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
            event->type() == QEvent::MouseButtonRelease) {
            const int x = pixelsToTwips(static_cast<QMouseEvent*>(event)->position().toPoint().x());
            if (event->type() == QEvent::MouseButtonPress) QSplitBar_MouseDown(x);
            else if (event->type() == QEvent::MouseMove) QSplitBar_MouseMove(x);
            else QSplitBar_MouseUp();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // A text box selects its whole text when it takes the focus, so typing replaces it.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->objectName() == QLatin1String("TextCtl"))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::Resize) {
        // Size changes by layout or user only: not the size a hidden box is first shown with.
        const bool changed = static_cast<QResizeEvent*>(event)->oldSize().isValid();
        if (auto* box = qobject_cast<PictureBox*>(watched); changed && box && box->objectName() == QLatin1String("pic"))
            pic_Resize(box->property("Index").toInt());
    }
    return QMainWindow::eventFilter(watched, event);
}

// A message asked for inside a layout pass waits until the pass is over, and shows once per
// window and mode: a modal box inside the pass would lay the window out again.
void frmGeneric::notifyOnce(const QString& text) {
    const QString key = m_displayMode + QLatin1Char('\n') + text;
    if (m_notified.contains(key)) return;
    m_notified.append(key);
    m_pendingNotes.append(text);
    if (m_pendingNotes.size() > 1) return;
    QTimer::singleShot(0, this, [this] {
        const QStringList notes = std::exchange(m_pendingNotes, {});
        for (const QString& n : notes)
            if (!m_closing) DialogService::instance().msgBox(n, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    });
}
