/*
 * Builds the main window and turns the Qt events of its controls into calls on handlers that take
 * an array index. The constructor makes the menus, the fixed controls and one template per control
 * array, then sets hooks that wire further elements as they are loaded. Only after that does it
 * publish the window through a global pointer and the host interfaces, and work out its size.
 * Events that arrive without a signal go through eventFilter, which picks the handler by object
 * name and index. The destructor withdraws what was published where it still refers to this
 * window.
 */
#include "shell/frmMain.h"
#include "files/PendingHost.h"
#include "files/SelectedFilesList.h"
#include "files/cZipWork.h"
#include "core/Format.h"
#include "platform/ZipEngine.h"
#include "ui/cMenu.h"
#include "shell/ProcessObjects.h"
#include "core/AppState.h"
#include "ui/controls/ThumbnailView.h"
#include "ui/controls/Twips.h"
#include "core/cStackTrace.h"
#include "ui/controls/ComponentFactory.h"
#include "ui/controls/ControlTag.h"
#include "ui/Forms.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"
#include "ui/controls/ChildSignals.h"
#include "platform/widgets/DateFieldTyping.h"
#include "platform/widgets/FolderTreeModel.h"
#include "platform/widgets/FolderTreeView.h"
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace frmMainDetail {
// Set late in the constructor, so code that runs during the building of menus, controls and hooks
// gets null from instance(). The pointer does not own the window.
frmMain* g_frmMain = nullptr;

// The picture the main window keeps for the home screen: a 48 x 48 disk drive.
QPixmap sniffDrivePicture() {
    QPixmap pm(48, 48);
    // A new pixmap has undefined contents, so it must be cleared before the first stroke.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(4, 14, 40, 22), 4, 4);
    p.setBrush(QColor(120, 125, 135));
    p.drawRect(QRectF(8, 28, 26, 4));
    p.setBrush(QColor(40, 200, 60));
    // Without this the 2-pixel outline would also go round the lamp. The lamp spans 35.5 to 40.5
    // across, just clear of the slot, whose outline ends at 35.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(38, 30), 2.5, 2.5);
    return pm;
}
}
using namespace frmMainDetail;

frmMain* frmMain::instance() { return g_frmMain; }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(AppState::appTitle));
    // The window's face is drawn with a face of the same metrics, so fixed widths hold their captions.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(m_client);
    // The layout follows the client area and not the outer window, because the client size leaves
    // out the menu bar.
    m_client->installEventFilter(this);
    // These four steps depend on their order. buildTemplates parents elements to QgoldTop and
    // QShortcutBar, which buildFixedControls makes, and connectArrays reaches for element 0 of the
    // bar arrays, which buildTemplates makes.
    buildMenus();
    buildFixedControls();
    buildTemplates();
    connectArrays();
    g_frmMain = this;
    FormHost::setMain(this);
    SearchHost::install(this);
    cZipWork::installCallbacks(this);
    QdUnZip = std::make_unique<ZipEngine>(this);
    QdZip = std::make_unique<ZipEngine>(this);
    // Only raw pointers are handed over; the two unique_ptr members keep ownership, which is why
    // the destructor has to take the engines back.
    cZipWork::installEngines(QdUnZip.get(), QdZip.get());
    Forms::load(this);
    // The size a restore from the maximised start comes back to: the least client area the layout
    // is drawn for (the matte's 12000 x 8160 twips) below the menu bar, in the middle of the screen.
    // The window manager keeps any size the user gives the window after that.
    // A screen smaller than that holds the window whole.
    QSize normal(twipsToPixels(12000), twipsToPixels(8160) + menuBar()->sizeHint().height());
    // Nor can the user make it smaller: the bands, the status line and the left bar would be cut off.
    QSize least(twipsToPixels(12000), twipsToPixels(8160));
    // There may be no screen at all, in which case the window gets its size but no position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // boundedTo takes the smaller value in each direction. At 15 twips to the pixel the layout
        // needs 800 x 544; with a 22-pixel menu bar and 1024 x 560 available, the window becomes
        // 800 x 560 and the least client area 800 x 538.
        normal = normal.boundedTo(room.size());
        least = least.boundedTo(QSize(room.width(), room.height() - menuBar()->sizeHint().height()));
        // Shifts a rectangle at the origin by the distance between the two centres. For an 800 x
        // 566 window in a 1920 x 1040 area at the origin, the centres are (399, 282) and (959,
        // 519), so the corner lands at (560, 237).
        setGeometry(QRect(QPoint(), normal).translated(room.center() - QRect(QPoint(), normal).center()));
    } else {
        resize(normal);
    }
    // The limit sits on the client widget, so the main window's own layout adds the menu bar to
    // it.
    m_client->setMinimumSize(least);
    // winId() creates the native window if there is none yet, so a handle exists from here on,
    // before the window is shown.
    m_hwnd = static_cast<qint64>(winId());
    hideContextMenus();
}

frmMain::~frmMain() {
    // The child controls outlive this body: the QWidget destructor deletes them after the members
    // of frmMain are gone. A signal still connected at that time would run a handler on a
    // half-destroyed window.
    ChildSignals::cut(this);
    // Objects still held are dropped without their clearing: the controls go with the window.
    if (g_frmMain == this) g_frmMain = nullptr;
    // The callbacks and engines are cleared only if they are still the ones this window installed,
    // so a window that took over in the meantime keeps its own. The engines must be withdrawn
    // before the unique_ptr members delete them. The test looks at the unzip engine alone, and the
    // pair is cleared together.
    SearchHost::uninstall(this);
    if (cZipWork::installedCallbacks() == this) cZipWork::installCallbacks(nullptr);
    if (cZipWork::unzipEngine_is(QdUnZip.get())) cZipWork::installEngines(nullptr, nullptr);
}

// The order follows the nesting, since each constructor takes its parent: Qmatte before its bands,
// QgoldTop before the name container, and that container before its two labels.
void frmMain::buildFixedControls() {
    Qmatte = new PictureBox(m_client);
    Qmatte->setObjectName(QStringLiteral("Qmatte"));
    Controls.addFixed(Qmatte);

    // Each band starts at the top left corner, 12000 twips wide. The heights 405 and 450 of the
    // gold bands are also the starting values of m_middleTop and m_bottomReserve, so they should
    // be changed together.
    auto band = [this](const char* name, int heightTw) {
        auto* b = new PictureBox(Qmatte);
        b->setObjectName(QString::fromLatin1(name));
        moveTw(b, 0, 0, 12000, heightTw);
        Controls.addFixed(b);
        return b;
    };
    QgoldTop = band("QgoldTop", 405);
    QgoldBottom = band("QgoldBottom", 450);
    QWinBottom = band("QWinBottom", 600);
    QWinBottom->setBackColor(VbColor::toColor(VbColor::kWindowBackground));
    QWinBottom->hide();
    QmenuPic = band("QmenuPic", 4000);
    // Replaces the full width the helper gave: this one is a 3000-twip column for the left side.
    moveTw(QmenuPic, 0, 0, 3000, 4000);
    QmenuPic->hide();

    QShortcutBar = new ShortcutBar(QmenuPic);
    QShortcutBar->setObjectName(QStringLiteral("QShortcutBar"));
    QShortcutBar->hide();
    Controls.addFixed(QShortcutBar);

    QWinChild = new PictureBox(m_client);
    QWinChild->setObjectName(QStringLiteral("QWinChild"));
    QWinChild->setBackColor(VbColor::toColor(VbColor::kWindowBackground));
    QWinChild->hide();
    Controls.addFixed(QWinChild);

    QKX4Container = new PictureBox(QgoldTop);
    QKX4Container->setObjectName(QStringLiteral("QKX4Container"));
    moveTw(QKX4Container, 0, 0, 2715, 375);
    QKX4Container->setAutoFillBackground(false);
    Controls.addFixed(QKX4Container);

    QKavrixLabel = new AutoLabel(QKX4Container);
    QKavrixLabel->setObjectName(QStringLiteral("QKavrixLabel"));
    QFont kf(QStringLiteral("Tahoma"));
    kf.setPointSizeF(14.25);
    kf.setBold(true);
    QKavrixLabel->setFont(kf);
    QKavrixLabel->setAutoSize(true);
    QKavrixLabel->setCaption(QStringLiteral("Kavrix"));
    Controls.addFixed(QKavrixLabel);

    QKavrix4label = new AutoLabel(QKX4Container);
    QKavrix4label->setObjectName(QStringLiteral("QKavrix4label"));
    QFont tf(QStringLiteral("Terminal"));
    // If the Terminal face is not installed, the hint steers Qt towards a fixed-width one.
    tf.setStyleHint(QFont::Monospace);
    tf.setPointSize(12);
    tf.setBold(true);
    QKavrix4label->setFont(tf);
    QKavrix4label->setAutoSize(true);
    QKavrix4label->setCaption(QStringLiteral("4"));
    Controls.addFixed(QKavrix4label);

    // Gives the labels of the gold bands a common look. They start hidden, and only a position is
    // set, because auto-size is switched on before the caption arrives.
    auto bandLabel = [this](QWidget* parent, const char* name, const QString& caption, int left, int top) {
        auto* l = new AutoLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        QFont lf(QStringLiteral("Tahoma"));
        lf.setPointSizeF(8.25);
        lf.setBold(true);
        l->setFont(lf);
        l->setBorderStyle(1);
        l->setTransparentBack(false);
        moveTw(l, left, top);
        l->setAutoSize(true);
        l->setCaption(caption);
        l->hide();
        Controls.addFixed(l);
        return l;
    };
    QlblProgramStatus = bandLabel(QgoldBottom, "QlblProgramStatus", QStringLiteral("Program Status Information Displayed Here"), 1020, 120);
    VbColor::setBackColor(QlblProgramStatus, VbColor::toColor(VbColor::kWindowBackground));
    VbColor::setForeColor(QlblProgramStatus, VbColor::toColor(VbColor::kWindowText));
    QlblZapCount = bandLabel(QgoldTop, "QlblZapCount", QStringLiteral("ZapCount "), 5280, 60);
    ControlTag::setTag(QlblZapCount, QStringLiteral("FINGER"));
    QversionInfo = bandLabel(QgoldBottom, "QversionInfo", QString(), 120, 120);
    // This label departs from the helper's settings: it keeps a fixed box and is visible from the
    // start. The box runs from 120 to 975 twips, which leaves 45 before the status label at 1020,
    // so it must not grow with its text.
    QversionInfo->setAutoSize(false);
    QversionInfo->setAlignment(Qt::AlignCenter);
    moveTw(QversionInfo, 120, 120, 855, 225);
    QversionInfo->show();

    QSniffDrive = new ImageBox(m_client);
    QSniffDrive->setObjectName(QStringLiteral("QSniffDrive"));
    QSniffDrive->setPicture(sniffDrivePicture());
    QSniffDrive->hide();
    Controls.addFixed(QSniffDrive);

    Qthumbnail = new PictureBox(m_client);
    Qthumbnail->setObjectName(QStringLiteral("Qthumbnail"));
    Qthumbnail->hide();
    Controls.addFixed(Qthumbnail);

    QTimerCtl = new QTimer(this);
    QTimerCtl->setObjectName(QStringLiteral("QTimerCtl"));
    // A single shot of 1 ms lets whoever starts the timer have the handler run from the event loop
    // instead of inside the current call. It is not started here.
    QTimerCtl->setInterval(1);
    QTimerCtl->setSingleShot(true);
    connect(QTimerCtl, &QTimer::timeout, this, &frmMain::QTimerCtl_Timer);
    Controls.addFixed(QTimerCtl);
    QiconHolder = new PictureBox(m_client);
    QiconHolder->setObjectName(QStringLiteral("QiconHolder"));
    QiconHolder->hide();
    Controls.addFixed(QiconHolder);
    ComponentFactory::require(QStringLiteral("QiconImages16"));
    QiconImages16 = new ImageList(this);
    QiconImages16->setObjectName(QStringLiteral("QiconImages16"));
    ComponentFactory::require(QStringLiteral("QiconImages24"));
    QiconImages24 = new ImageList(this);
    QiconImages24->setObjectName(QStringLiteral("QiconImages24"));

    QSpecialTimer = new QTimer(this);
    QSpecialTimer->setObjectName(QStringLiteral("QSpecialTimer"));
    // Also a single shot, but with a delay of 300 ms; each further run needs a new start.
    QSpecialTimer->setInterval(300);
    QSpecialTimer->setSingleShot(true);
    connect(QSpecialTimer, &QTimer::timeout, this, &frmMain::QSpecialTimer_Timer);
    Controls.addFixed(QSpecialTimer);

    // Connected after the captions above were set, so filling in the first texts does not call the
    // change handler.
    connect(QlblProgramStatus, &AutoLabel::captionChanged, this, &frmMain::QlblProgramStatus_Change);
    connect(QlblZapCount, &AutoLabel::clicked, this, &frmMain::QlblZapCount_Click);
    connect(QversionInfo, &AutoLabel::doubleClicked, this, &frmMain::QversionInfo_DblClick);
}

void frmMain::buildTemplates() {
    // Takes and returns a plain QWidget, so where a template needs setters of its own class, the
    // typed pointer is kept first and the size is applied afterwards.
    auto sized = [](QWidget* w, int widthTw, int heightTw) {
        moveTw(w, 0, 0, widthTw, heightTw);
        return w;
    };
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);

    sized(CommandCtl.setTemplate(new QPushButton(m_client)), 1215, 375);
    auto* lbl = LabelCtl.setTemplate(new AutoLabel(m_client));
    lbl->setFont(tahoma);
    lbl->setTransparentBack(true);
    sized(lbl, 1935, 195);
    sized(TextCtl.setTemplate(new QLineEdit(m_client)), 1215, 285);
    sized(CheckCtl.setTemplate(new QCheckBox(m_client)), 1215, 255);
    sized(Opt.setTemplate(new QRadioButton(m_client)), 1215, 255);
    sized(ComboCtl.setTemplate(new QComboBox(m_client)), 1215, 315);
    sized(ListCtl.setTemplate(new QListWidget(m_client)), 1095, 840);
    // Dates alone, in the short date form, picked from a calendar.
    auto* picker = DTPicker.setTemplate(new QDateTimeEdit(m_client));
    picker->setDisplayFormat(Format::shortDateFormat());
    picker->setCalendarPopup(true);
    sized(picker, 1500, 315);
    sized(Grid.setTemplate(new GridView(m_client)), 3000, 2000);
    auto* p = pic.setTemplate(new PictureBox(m_client));
    p->setBackColor(VbColor::toColor(VbColor::kWindowBackground));
    p->setAutoSize(true);
    sized(p, 840, 540);
    sized(ImageCtl.setTemplate(new ImageBox(m_client)), 720, 480);
    sized(RTF.setTemplate(new QTextEdit(m_client)), 3000, 2000);
    sized(tabxx.setTemplate(new QTabBar(m_client)), 3000, 375);
    sized(ex.setTemplate(new FolderTreeView(m_client)), 3000, 3000);
    sized(thumbview.setTemplate(new ThumbnailView(m_client)), 3000, 3000);
    auto* bar = ProgressBar.setTemplate(new QProgressBar(m_client));
    bar->setFont(tahoma);
    sized(bar, 1335, 375);
    sized(AniGIF.setTemplate(new AnimatedPicture(m_client)), 855, 855);
    // Both arrays get the same narrow vertical bar, 90 twips wide with a left-right cursor. Most
    // styles leave the background of a flat button unpainted, so auto-fill is switched on to keep
    // the bar visible.
    for (ControlArray<QPushButton>* a : {&SplitBar, &DragLine}) {
        QPushButton* b = a->setTemplate(new QPushButton(m_client));
        b->setFlat(true);
        b->setAutoFillBackground(true);
        b->setCursor(Qt::SizeHorCursor);
        ControlTag::setTag(b, QStringLiteral("NOCLEAR"));
        sized(b, 90, 3000);
    }
    sized(QBarButton.setTemplate(new PowerButton(m_client)), 2800, 375);
    // The gold top bar's design element: hidden, at Left 7440, Top 15, 420 x 375.
    moveTw(QGoldButton.setTemplate(new PowerButton(QgoldTop)), 7440, 15, 420, 375);
    // The tool palette lies hidden on the window itself, outside the bar.
    QToolButton.setTemplate(new PowerButton(m_client));
    // The parent is QShortcutBar and not the client area, so these panels move and hide with the
    // bar.
    sized(QOutlookContainer.setTemplate(new ShortcutPanel(QShortcutBar)), 3000, 4000);
    auto* img = QbarImage.setTemplate(ImageBox::bandPicture(m_client));
    sized(img, 2850, 405);
}

// Every element's events reach the window's handler for its array with the element's index.
void frmMain::connectArrays() {
    // The hooks ignore the number they are passed and ask the control itself when the event fires,
    // so a handler gets the index the control carries at that moment.
    auto idx = [](QObject* w) { return ControlTag::index(w); };
    CommandCtl.onLoad([this, idx](QPushButton* b, int) {
        // The lambda can hold a bare pointer because Qt ends the connection when the button is
        // destroyed.
        connect(b, &QPushButton::clicked, this, [this, b, idx] { CommandCtl_Click(idx(b)); });
        // QPushButton has no signal for the pointer entering it, so that event is taken from the
        // filter.
        b->installEventFilter(this);
    });
    // A value set by code raises the event as the user's change does: a check box on every
    // change, an option when it becomes the chosen one.
    CheckCtl.onLoad([this, idx](QCheckBox* c, int) {
        connect(c, &QCheckBox::toggled, this, [this, c, idx] { CheckCtl_Click(idx(c)); });
    });
    Opt.onLoad([this, idx](QRadioButton* o, int) {
        // One choice raises toggled twice, for the option going off and the one going on. Moving
        // from option 1 to option 2 therefore calls Opt_Click(2) alone.
        connect(o, &QRadioButton::toggled, this, [this, o, idx](bool on) {
            if (on) Opt_Click(idx(o));
        });
    });
    ex.onLoad([this, idx](FolderTreeView* t, int) {
        connect(t, &FolderTreeView::nodeSelected, this, [this, t, idx](const QString& path) { EX_OnAfterNodeSelect(idx(t), path); });
        connect(t, &FolderTreeView::nodeCheckChanged, this,
                [this, t, idx](const QString& path, bool checked) { EX_NodeCheck(idx(t), checked, path); });
        // A right press asks for the folder menu of the node under the pointer.
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, [this, t, idx](const QPoint& at) {
            // The position comes in viewport coordinates, the same ones indexAt expects. Below the
            // last node the index is invalid and no menu is asked for.
            const QModelIndex node = t->indexAt(at);
            if (node.isValid()) EX_ShowPopUp(idx(t), node.data(FolderTreeModel::PathRole).toString());
        });
    });
    thumbview.onLoad([this, idx](ThumbnailView* v, int) {
        connect(v, &ThumbnailView::userSelected, this, [this, v, idx] { thumbview_SelChange(idx(v)); });
    });
    DTPicker.onLoad([this, idx](QDateTimeEdit* d, int) {
        connect(d, &QDateTimeEdit::dateTimeChanged, this, [this, d, idx] { DTPicker_Change(idx(d)); });
        DateFieldTyping::install(d);
    });
    ListCtl.onLoad([this, idx](QListWidget* l, int) {
        // itemClicked comes from the mouse only; moving the selection with the keyboard or from
        // code does not call the handler.
        connect(l, &QListWidget::itemClicked, this, [this, l, idx] { ListCtl_Click(idx(l)); });
    });
    TextCtl.onLoad([this, idx](QLineEdit* t, int) {
        // textChanged is also raised when code sets the text, so the handler runs for filled-in
        // values as well as typed ones.
        connect(t, &QLineEdit::textChanged, this, [this, t, idx] { TextCtl_Change(idx(t)); });
        t->installEventFilter(this);
    });
    tabxx.onLoad([this, idx](QTabBar* t, int) {
        // The signal reports -1 for a press on the bar outside its tabs. A press on the tab that
        // is already current is passed on too.
        connect(t, &QTabBar::tabBarClicked, this, [this, t, idx](int tab) {
            if (tab >= 0) tabxx_TabClick(idx(t), tab);
        });
    });
    pic.onLoad([this](PictureBox* p, int) { p->installEventFilter(this); });
    Grid.onLoad([this](GridView* g, int) { connectGrid(g); });
    QBarButton.onLoad([this, idx](QPushButton* b, int) {
        connect(b, &QPushButton::clicked, this, [this, b, idx] { QBarButton_Click(idx(b)); });
    });
    QGoldButton.onLoad([this, idx](QPushButton* b, int) {
        connect(b, &QPushButton::clicked, this, [this, b, idx] { QGoldButton_Click(idx(b)); });
    });
    QToolButton.onLoad([this, idx](QPushButton* b, int) {
        connect(b, &QPushButton::clicked, this, [this, b, idx] { QToolButton_Click(idx(b)); });
    });
    // Element 0 of the bar arrays is a button of the bars as well; it exists before these hooks.
    connect(QBarButton(0), &QPushButton::clicked, this, [this] { QBarButton_Click(0); });
    connect(QGoldButton(0), &QPushButton::clicked, this, [this] { QGoldButton_Click(0); });
    connect(QToolButton(0), &QPushButton::clicked, this, [this] { QToolButton_Click(0); });
    SplitBar.onLoad([this](QPushButton* b, int) { b->installEventFilter(this); });
}

// Lets events continue to their control by returning false. The one exception is a key that
// TextCtl_KeyPress reports as taken.
bool frmMain::eventFilter(QObject* watched, QEvent* e) {
    // The client area is dealt with first because it is not an array element and is not looked up
    // by name and index.
    if (watched == m_client) {
        if (e->type() == QEvent::Resize) Form_Resize();
        return false;
    }
    const QString name = watched->objectName();
    const int index = ControlTag::index(watched);
    // A negative index means the object belongs to no control array, so there is no handler to
    // choose.
    if (index < 0) return false;
    if (name == QLatin1String("pic")) {
        if (e->type() == QEvent::Resize) pic_Resize(index);
    } else if (name == QLatin1String("TextCtl")) {
        if (e->type() == QEvent::FocusIn) {
            TextCtl_GotFocus(index);
        } else if (e->type() == QEvent::FocusOut) {
            TextCtl_LostFocus(index);
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Reduces the key to one character code: 13 for both Enter keys, 97 for "a", and 0 for
            // keys without text such as the arrows, which are then not reported.
            const int ascii = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13
                              : k->text().isEmpty()                                      ? 0
                                                                                          : k->text().at(0).unicode();
            if (ascii && TextCtl_KeyPress(index, ascii)) return true;
        }
    } else if (name == QLatin1String("CommandCtl")) {
        if (e->type() == QEvent::Enter) CommandCtl_MouseEnter(index);
    } else if (name == QLatin1String("SplitBar")) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
            e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            // Qt reports no button for a move, even during a drag, so SplitBar_MouseMove receives
            // 0 here and cannot tell from it whether the bar is being dragged.
            const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 0;
            // Shift counts 1 and Control 2, so both held together give 3.
            const int shift = (m->modifiers() & Qt::ShiftModifier ? 1 : 0) | (m->modifiers() & Qt::ControlModifier ? 2 : 0);
            // The position is relative to the bar, not the window, and loses its fraction before
            // conversion: at 15 twips to the pixel, 12.7 becomes 12 and then 180.
            const double x = pixelsToTwips(static_cast<int>(m->position().x()));
            const double y = pixelsToTwips(static_cast<int>(m->position().y()));
            if (e->type() == QEvent::MouseButtonPress) SplitBar_MouseDown(index, button, shift, x, y);
            else if (e->type() == QEvent::MouseMove) SplitBar_MouseMove(index, button, shift, x, y);
            else SplitBar_MouseUp(index, button, shift, x, y);
        }
    }
    return false;
}

void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Maximising, minimising and restoring run the layout again here, in addition to the client
    // area's own resize events.
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

// Remembers the window through a guarded pointer, so the getter answers null once that window is
// destroyed; passing null just forgets it. The search covers nested children, but only the
// progress bar with index 0 is set to run from 0 to 100.
void frmMain::formwork(QWidget* window) {
    m_formwork = window;
    if (!window) return;
    const auto bars = window->findChildren<QProgressBar*>(QStringLiteral("ProgressBar"));
    for (QProgressBar* b : bars) {
        if (ControlTag::index(b) != 0) continue;
        b->setMaximum(100);
        b->setMinimum(0);
    }
}

// Measured on the client area, so the menu bar is not included. The result steps in whole pixels,
// and differences smaller than one pixel cannot show up in twips.
int frmMain::ScaleWidth() const { return pixelsToTwips(m_client->width()); }
int frmMain::ScaleHeight() const { return pixelsToTwips(m_client->height()); }

