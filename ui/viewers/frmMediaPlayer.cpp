/*
 * Hosts the media player between a top and a bottom bar, with a banner for the file name. The
 * constructor builds the controls and ends in Form_Load; the viewer then sets a tag and calls
 * DesignForm, which arranges the player and shows the window. Later resizes go through Form_Resize
 * to scaleCenter, which assignedPath also calls. Closing runs Form_QueryUnload once, guarded by
 * m_closing, to stop a running copy, inform the owner and release it.
 */
#include "ui/viewers/frmMediaPlayer.h"
#include "ui/Banner.h"
#include "platform/widgets/EscapeCloses.h"
#include "platform/widgets/OwnedWindow.h"
#include "ui/StatusBands.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/CallByName.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/MediaPlayerControl.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

frmMediaPlayer::frmMediaPlayer() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frmMediaPlayer"));
    // The window deletes itself after closing, so holders need a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Media Player"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    VbColor::setBackColor(this, VbColor::toColor(VbColor::kWindowBackground));
    // An empty tag keeps scaleCenter idle until the caller names the window.
    Forms::Tag(this, QString());
    Forms::Move(this, 1740, 2325, 15450, 10365);

    QgoldTop = new PictureBox(this);
    QgoldBottom = new PictureBox(this);
    QFont bold = f;
    bold.setBold(true);
    m_bands = StatusBands::on(QgoldTop, QgoldBottom, &bold);
    QlblProgramStatus = m_bands.status;
    QpicBanner = new PictureBox(this);
    QpicBanner->setObjectName(QStringLiteral("QpicBanner"));
    moveTw(QpicBanner, 1200, 1680, 4995, 435);
    QlblSelected = Banner::name<AutoLabel>(QpicBanner, 120);
    QMediaPlayer = new MediaPlayerControl(this);
    QMediaPlayer->setObjectName(QStringLiteral("QMediaPlayer"));
    moveTw(QMediaPlayer, 1140, 2700, 2055, 1995);
    ImageBox* bar = QbarImage.setTemplate(ImageBox::bandPicture(this));
    moveTw(bar, 660, 900, 2190, 405);

    // Above its owner; errors here are ignored.
    OwnedWindow::follow(this, [this] { return m_owner.owner(); });
    EscapeCloses::install(this);
    // Runs last because it dresses the banner and covers the bands, which must exist by then.
    Form_Load();
}

// closeEvent makes the same call; this one covers a window deleted without being closed.
frmMediaPlayer::~frmMediaPlayer() { Forms::unload(this); }

QString frmMediaPlayer::traceName(const QString& procedure) const { return QStringLiteral("frmMediaPlayer") + procedure; }

QString frmMediaPlayer::Tag() const { return Forms::Tag(this); }
void frmMediaPlayer::Tag(const QString& tag) { Forms::Tag(this, tag); }

void frmMediaPlayer::myDaddy(QWidget* owner) { m_owner.setOwner(owner); }

void frmMediaPlayer::noShowMe(bool on) { m_owner.noShowMe(this, on); }

void frmMediaPlayer::assignedPath(const QString& text) {
    m_assignedPath = text;
    scaleCenter();
}

void frmMediaPlayer::Form_Load() {
    // While the program is ending, the window closes itself from inside its own constructor.
    if (AppState::exitFlag) {
        Unload();
        return;
    }
    Proc p(traceName(QStringLiteral("Form_Load")), ErrorPreset::quiet());
    m_owner.noteHandle(this);
    Forms::load(this);
    p.step(1, [&] { Banner::dress(QpicBanner, QlblSelected); });
    p.step(2, [&] {
        m_bands.cover(QbarImage);
    });
}

void frmMediaPlayer::DesignForm() {
    Proc p(traceName(QStringLiteral("DesignForm")), ErrorPreset::quiet());
    const int innerW = pixelsToTwips(width());
    const int innerH = pixelsToTwips(height());
    p.step(1, [&] {
        Banner::dress(QpicBanner, QlblSelected);
        const QRect b = twipsOf(QpicBanner);
        // The banner starts at the very top here; a later resize moves it down to 405, below the
        // top bar.
        moveTw(QpicBanner, 0, 0, innerW, b.height());
    });
    p.step(2, [&] {
        QMediaPlayer->DisplaySize(4);
        QMediaPlayer->AutoStart(true);
        QMediaPlayer->ShowDisplay(true);
        QMediaPlayer->EnableFullScreenControls(true);
        const int bannerH = twipsOf(QpicBanner).height();
        // The player gets what the banner, bars and margins leave. With 7000 inside and a banner
        // 435 high, that is 7000 - 120 - 450 - 435 - 405 = 5590, starting at 495.
        moveTw(QMediaPlayer, 60, bannerH + 60, std::max(0, innerW - 120),
                              std::max(0, innerH - 120 - 450 - bannerH - 405));
        QMediaPlayer->setEnabled(true);
        QMediaPlayer->show();
    });
    // A failed step that ended the procedure leaves the window unshown.
    if (p.left()) return;
    setWindowIcon(QIcon());
    // show() can deliver a resize event, and Form_Resize would then undo the layout just made.
    // Clearing the flag afterwards also cancels an earlier noResize(true).
    m_noResize = true;
    if (!m_owner.noShowMe()) show();
    m_noResize = false;
}

void frmMediaPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMediaPlayer::Form_Resize() {
    // Closing moves the window and may disturb its controls, so layout stops as soon as m_closing
    // is set.
    if (m_closing || m_noResize || AppState::exitFlag) return;
    Proc p(traceName(QStringLiteral("Form_Resize")));
    const int innerW = pixelsToTwips(width());
    // The bars keep to the top and bottom edges.
    m_bands.layOut();
    const QRect b = twipsOf(QpicBanner);
    // A window without width keeps the banner's old width instead of shrinking it to nothing.
    moveTw(QpicBanner, 0, 405, innerW > 0 ? innerW : b.width(), b.height());
    scaleCenter();
}

void frmMediaPlayer::scaleCenter() {
    if (AppState::exitFlag || Tag().isEmpty()) return;
    const int innerW = pixelsToTwips(width());
    const int innerH = pixelsToTwips(height());
    if (innerW < 15) return;
    // Only the banner's width changes; its top stays at 0 after DesignForm or 405 after a resize,
    // and the player follows below it. The 1410 taken off the height equals DesignForm's 120 + 450
    // + 405 plus a banner of 435, so 7000 inside again gives 5590.
    const QRect b = twipsOf(QpicBanner);
    moveTw(QpicBanner, 0, b.top(), innerW, b.height());
    // A window too low for the bars leaves the player no height (never a negative one).
    moveTw(QMediaPlayer, 60, b.top() + b.height() + 60, std::max(0, innerW - 120), std::max(0, innerH - 1410));
}

void frmMediaPlayer::killVideoPlayer() { clearObj(videoViewer, traceName(QStringLiteral("killVideoPlayer"))); }

void frmMediaPlayer::clearAllObjects(const QString& callerTrace) {
    traceLine(traceName(QStringLiteral("clearAllObjects")) + QStringLiteral(" Called By: ") + callerTrace);
    clearObj(videoViewer, callerTrace);
}

void frmMediaPlayer::Unload() {
    // Telling the owner during closing can lead back here; without this test close() would be
    // entered again.
    if (m_closing) return;
    close();
}

void frmMediaPlayer::closeEvent(QCloseEvent* event) {
    // The flag is set before any closing work, so a second close event only accepts and unloads.
    // Listeners to unloaded() hear it once, after the owner has been released.
    if (!m_closing) {
        m_closing = true;
        Form_QueryUnload();
        Q_EMIT unloaded();
    }
    event->accept();
    Forms::unload(this);
}

// Each part is its own step, and the trace name is built first, while tag and owner are still at
// hand.
void frmMediaPlayer::Form_QueryUnload() {
    QWidget* owner = m_owner.owner();
    const QString name = traceName(QStringLiteral("Form_QueryUnload")) + Tag() +
                         (owner ? QStringLiteral("Parent:") + Forms::Name(owner) + QLatin1Char('+') + Forms::Tag(owner)
                                : QStringLiteral("Parent: NOPARENT"));
    Proc p(name, ErrorPreset{true, false, false, true, true});
    p.step(1, [&] {
        // Moves the window off the left of the screen, keeping its top, while the rest of the
        // closing runs. Minimized and maximized windows are not moved.
        if (!isMinimized() && !isMaximized()) Forms::Move(this, -20000, Forms::Top(this));
    });
    p.step(2, [&] {
        // A move, copy or archive run stops at its next file and stops waiting for an answer.
        std::shared_ptr<frmGeneric::MoveCopyRun>& run = frmGeneric::moveCopyRun();
        if (!run) return;
        // This copy keeps the run alive through both calls even if the shared slot is emptied
        // meanwhile. The slot is reset only after the run has been told to cancel and stop
        // waiting.
        const std::shared_ptr<frmGeneric::MoveCopyRun> keep = run;
        keep->processCancelled(true);
        keep->processWaiting(false);
        run.reset();
    });
    p.step(3, [&] { clearAllObjects(name); });
    // The lookup goes through Qt's meta-object, so an owner is found only if it declares
    // killVideoPlayer() as a slot or invokable, with no arguments.
    p.step(4, [&] {
        // Only an owner that keeps video viewers is told (the main window; no generic window does).
        if (owner && owner->metaObject()->indexOfMethod("killVideoPlayer()") >= 0) callByName(owner, "killVideoPlayer");
    });
    p.step(5, [&] {
        // Any owner but the main window is brought forward again.
        if (owner && owner->objectName() != QLatin1String("frmMain")) {
            owner->raise();
            owner->activateWindow();
        }
    });
    // Released last, because the steps above still need the owner.
    m_owner.release();
}
