#include "ui/windows/frmMoveCopy.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/WorkGuard.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cUtil.h"
#include "files/cFileMoveCopyArchive.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/SessionButton.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridClouds.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>

namespace frmMoveCopyParts {
template <typename T>
T* mcNamed(T* w, const QString& array, int index) {
    w->setObjectName(array + QLatin1Char('_') + QString::number(index));
    w->setProperty("Index", index);
    w->hide();
    return w;
}
}  // namespace frmMoveCopyParts
using namespace frmMoveCopyParts;

frmMoveCopy::MainServices& frmMoveCopy::mainServices() {
    static MainServices s;
    return s;
}

frmMoveCopy::frmMoveCopy() : ClosingDialog(QApplication::activeWindow()) {
    setObjectName(QStringLiteral("frmMoveCopy"));
    setWindowTitle(QStringLiteral("frmMoveCopy"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    myDaddy(QApplication::activeWindow());
    OwnedWindow::follow(this, [this] { return m_owner.owner(); });
    resize(twipsToPixels(11250), twipsToPixels(7275));
    m_bands = StatusBands::make(this);
    QgoldTop = m_bands.top;
    QgoldBottom = m_bands.bottom;
    QlblProgramStatus = m_bands.status;
    QUnloadTimer = new QTimer(this);
    QUnloadTimer->setInterval(100);
    connect(QUnloadTimer, &QTimer::timeout, this, [this] {
        DoEvents();
        close();
    });
    for (int i = 0; i <= 6; ++i) pic << mcNamed(new PictureBox(this), QStringLiteral("pic"), i);
    QWidget* panel = pic[3];
    for (int i : {1, 2}) pic[i]->setParent(panel);
    pic[5]->setParent(pic[4]);
    for (int i = 0; i <= 9; ++i) {
        QWidget* parent = i == 1 ? pic[1] : i == 3 ? panel : i == 6 ? pic[4] : (i >= 7 ? pic[6] : static_cast<QWidget*>(this));
        Label << mcNamed(new AutoLabel(parent), QStringLiteral("Label"), i);
    }
    for (int i = 0; i <= 9; ++i) {
        auto* o = mcNamed(new QRadioButton(i >= 4 ? pic[5] : i >= 1 ? pic[1] : static_cast<QWidget*>(this)), QStringLiteral("Opt"), i);
        connect(o, &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
        Opt << o;
    }
    for (int i = 0; i <= 2; ++i) {
        auto* c = mcNamed(new QCheckBox(i == 2 ? pic[6] : static_cast<QWidget*>(this)), QStringLiteral("Check1"), i);
        connect(c, &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
        Check1 << c;
    }
    for (int i = 0; i <= 1; ++i) TextCtl << mcNamed(new QLineEdit(pic[6]), QStringLiteral("TextCtl"), i);
    for (int i = 0; i <= 1; ++i) Grid << mcNamed(new GridView(panel), QStringLiteral("Grid"), i);
    for (int i = 0; i <= 5; ++i) {
        QWidget* parent = i == 3 ? pic[4] : i >= 4 ? pic[6] : static_cast<QWidget*>(this);
        auto* b = mcNamed(new PowerButton(parent), QStringLiteral("CommandCtl"), i);
        connect(b, &QPushButton::clicked, this, [this, i] { CommandCtl_Click(i); });
        CommandCtl << b;
    }
    ex = mcNamed(new FolderTreeView(this), QStringLiteral("ex"), 0);
    ex->setCheckBoxes(false);
    connect(ex, &FolderTreeView::nodeSelected, this, [this](const QString& path) { EX_OnAfterNodeSelect(path); });
    connect(ex, &FolderTreeView::nodeCheckChanged, this, [this](const QString& path, bool) { m_selectedTargetFolder = path; });
    ProgressBar = mcNamed(new QProgressBar(this), QStringLiteral("ProgressBar"), 0);
    // The zip engine's progress finds the work form's bar by the array's name.
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    QSplitBar = new QPushButton(panel);
    QSplitBar->setObjectName(QStringLiteral("QSplitBar"));
    QSplitBar->setCursor(Qt::SizeHorCursor);
    QSplitBar->hide();
    QSplitBar->installEventFilter(this);
    QDragLine = new QPushButton(panel);
    QDragLine->setObjectName(QStringLiteral("QDragLine"));
    QDragLine->hide();
    for (QLineEdit* t : TextCtl) t->installEventFilter(this);
    // A column the user sized keeps its width under its header for every grid of the program.
    for (GridView* g : Grid)
        connect(g, &GridView::AfterUserResize, this, [g](int row, int col) {
            (void)row;
            if (col < 0) return;  // a row was sized
            if (cCommon* common = ProcessContext::common())
                common->RegDB_SetValue(QStringLiteral("colWidth:") + g->TextMatrix(0, col), QString::number(g->ColWidth(col)));
        });
    Form_Load();
}

QPixmap frmMoveCopy::resourcePicture(const QString& name) {
    cResource* res = ProcessContext::res();
    if (!res) return QPixmap();
    res->resourceMakeFile(name);
    // A resource that could not be written leaves the picture empty and nothing to delete.
    if (!QFileInfo::exists(cResource::resourceFilePath())) return QPixmap();
    const QPixmap picture(cResource::resourceFilePath());
    DoEvents();
    res->resourceKillFile();
    return picture;
}

void frmMoveCopy::Form_Load() {
    Proc p(trace(QStringLiteral("Form_Load")) + m_tag);
    if (AppState::exitFlag) return;
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const QColor back = VbColor::toColor(options ? options->backgroundRGB() : 0xCBF0F5);
    const QColor text = VbColor::toColor(options ? options->standardTextColor() : 0);
    const QColor special = VbColor::toColor(options ? options->specialTextColor() : 0);
    p.step(3, [&] {
        // Every button wears the template's colours, framed so that it does not read as a label.
        for (PowerButton* b : CommandCtl)
            SessionButton::dress(b, VbColor::fromColor(back), VbColor::fromColor(special), SessionButton::Caption::Special);
    });
    p.step(11, [&] {
        // The main window's bar picture across both bands, kept in step with them by the resize.
        m_bands.cover();
        for (QWidget* band : {QgoldTop, QgoldBottom}) QbarImage << band->findChild<ImageBox*>(QStringLiteral("QbarImage"));
    });
    p.step(13, [&] {
        for (GridView* g : Grid) {
            VbColor::setBackColor(g, back);
            VbColor::setForeColor(g, text);
            g->setFrameShape(QFrame::Box);
            if (cUtil* util = ProcessContext::util()) util->setGridFonts(*g);
        }
    });
    for (PictureBox* box : pic) box->setBackColor(back);
    p.step(14, [&] {
        picFrame = mcNamed(new PictureBox(this), QStringLiteral("pic"), 99);
        picFrame->setAutoSize(true);
        picFrame->setPicture(resourcePicture(QStringLiteral("picFrame")));
    });
    p.step(15, [&] {
        // The clouds behind the grids unless the user turned them off.
        for (GridView* g : Grid) GridClouds::apply(*g);
    });
}

frmMoveCopy::~frmMoveCopy() {
    // The flag is the cancel of this window's run, read by every later zip or unzip: it does not
    // outlast the window, or a viewer's unzip would be cancelled as soon as it starts.
    if (m_raisedCancel) globalCancel(false);
}

QString frmMoveCopy::trace(const QString& procedure) const { return objectName() + QLatin1Char('>') + m_tag + QLatin1Char('<') + procedure; }

void frmMoveCopy::myDaddy(QWidget* owner) { m_owner.setOwner(owner, OwnerLink::Read::Lenient); }

void frmMoveCopy::killMoveCopy(bool) { traceLine(objectName() + QStringLiteral("killMoveCopy")); }

void frmMoveCopy::showModal() {
    setModal(true);
    QPointer<frmMoveCopy> self(this);
    DialogService& dialogs = DialogService::instance();
    dialogs.execWindow(this, windowTitle());
    if (self && dialogs.showsNothing()) close();
}

void frmMoveCopy::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    QWidget* owner = m_owner.owner();
    Proc p(trace(QStringLiteral("Form_QueryUnload")) + m_tag +
           (owner ? QStringLiteral("Parent:") + owner->objectName() + QLatin1Char('+') + owner->property("Tag").toString()
                  : QStringLiteral("Parent: NOPARENT")));
    m_closing = true;
    // Work of the window's commands that is yielding (a run, an archive's write) stops there.
    WorkGuard::closeRequested(static_cast<const QObject*>(this));
    QUnloadTimer->stop();
    if (!isMinimized() && !isMaximized()) move(twipsToPixels(-20000), y());
    // A run under way stops its file work and leaves a collision wait.
    if (m_engine) {
        m_engine->processCancelled(true);
        m_engine->processWaiting(false);
    }
    frmGeneric::moveCopyRun().reset();
    if (owner) {
        if (m_tag == QLatin1String("MoveCopy") || m_tag == QLatin1String("Move Pending") || m_tag == QLatin1String("Archive Pending"))
            QMetaObject::invokeMethod(owner, "killMoveCopy", Q_ARG(bool, m_changed));
        else if (m_tag == QLatin1String("Select Target Folder for Unzip Operation"))
            QMetaObject::invokeMethod(owner, "killUnzipTarget");
        if (owner->objectName() != QLatin1String("frmMain")) {
            owner->raise();
            owner->activateWindow();
        }
    }
    m_owner.release();
    event->accept();
    QDialog::closeEvent(event);
    // The window stays valid until the command that started a run has returned.
    if (!m_busy) deleteLater();
}

bool frmMoveCopy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QSplitBar) {
        if (event->type() == QEvent::MouseButtonPress) splitMouseDown(pixelsToTwips(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
        else if (event->type() == QEvent::MouseMove) splitMouseMove(pixelsToTwips(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
        else if (event->type() == QEvent::MouseButtonRelease) splitMouseUp();
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* t = qobject_cast<QLineEdit*>(watched)) t->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- what the engine writes ----
// A new range starts empty, with its caption showing (a bar below its minimum shows no text).
void frmMoveCopy::progressRange(int minimum, int maximum) {
    ProgressBar->setRange(minimum, qMax(minimum, maximum));
    ProgressBar->setValue(minimum);
}
void frmMoveCopy::progressCaption(const QString& caption) {
    ProgressBar->setFormat(caption);
    ProgressBar->setTextVisible(true);
    ProgressBar->show();
}
void frmMoveCopy::progressValue(int value) { ProgressBar->setValue(value); }
void frmMoveCopy::progressHide() { ProgressBar->hide(); }
void frmMoveCopy::status(const QString& text) { QlblProgramStatus->Caption(text); }
void frmMoveCopy::instructionsHide() { Label[5]->hide(); }
void frmMoveCopy::finalText(const QString& text, int fontSize, bool alert) {
    AutoLabel* l = Label[5];
    l->Caption(text);
    QFont f = l->font();
    f.setPointSize(fontSize);
    f.setBold(true);
    l->setFont(f);
    if (alert) l->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    l->show();
}
void frmMoveCopy::summaryText(const QString& text) {
    // In 10 point bold, not the heading's large type; the label widens into its row to hold it.
    Label[2]->setPointSize(10);
    Label[2]->Caption(text);
    Label[2]->setBold(true);
    Label[2]->show();
    fitCaption(Label[2]);
}
void frmMoveCopy::commandVisible(int index, bool visible) { CommandCtl[index]->setVisible(visible); }
void frmMoveCopy::commandEnabled(int index, bool enabled) { CommandCtl[index]->setEnabled(enabled); }
void frmMoveCopy::commandCaption(int index, const QString& caption) { CommandCtl[index]->Caption(caption); }
void frmMoveCopy::commandLeft(int index, int twips) { moveTw(CommandCtl[index], twips, topTw(CommandCtl[index])); }
void frmMoveCopy::showCollision(const QString& message, const QString& fileName) {
    moveTw(Label[6], 100, 100, 7000);
    // The message wraps at that width and is as high as its lines.
    Label[6]->AutoSize(true);
    Label[6]->Caption(message);
    const int w = pixelsToTwips(width()), h = pixelsToTwips(height());
    moveTw(pic[4], (w - 8000) / 2, (h - 5000) / 2, 8000, 5000);
    pic[4]->show();
    pic[4]->raise();
    Opt[5]->setText(QStringLiteral("Overwrite Existing File [ ") + fileName + QStringLiteral(" ]"));
}
void frmMoveCopy::overwriteCaptionReset() { Opt[5]->setText(QStringLiteral("Overwrite Existing File")); }
void frmMoveCopy::archivePanelHide() { pic[6]->hide(); }
QString frmMoveCopy::archiveName() const { return TextCtl[0]->text(); }
QString frmMoveCopy::archivePassword() const { return TextCtl[1]->text(); }
void frmMoveCopy::showTarget(const QString& folder) {
    ex->selectFolder(folder);
    ex->expandFolder(folder);
    ex->refresh();
}
void frmMoveCopy::busyPointer(bool on) { ScreenPointer::set(on ? ScreenPointer::Shape::Hourglass : ScreenPointer::Shape::Default); }
void frmMoveCopy::moveFile(qint32 rowPointer) {
    if (mainServices().moveFile) mainServices().moveFile(rowPointer);
}
bool frmMoveCopy::globalCancel() const { return mainServices().globalCancel && mainServices().globalCancel(); }
void frmMoveCopy::globalCancel(bool on) {
    if (mainServices().setGlobalCancel) mainServices().setGlobalCancel(on);
}
void frmMoveCopy::workForm(bool on) {
    if (mainServices().workForm) mainServices().workForm(on ? this : nullptr);
}
void frmMoveCopy::pump() {
    // A collision or archive-name wait sleeps until the user's answer arrives; its passes are
    // yields like any other, so a close of this window, its owner or the program reaches it.
    if (m_engine && m_engine->processWaiting())
        DoEventsWait(50);
    else
        DoEvents();
}

void frmMoveCopy::runEngine() {
    // The engine and this window stay valid until the command that started the run returns.
    std::shared_ptr<cFileMoveCopyArchive> engine = m_engine;
    QPointer<frmMoveCopy> self(this);
    m_busy = true;
    engine->doActivity(*this);
    if (self) m_busy = false;
}
