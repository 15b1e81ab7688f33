/*
 * Builds the idle home screen in three calls. widgetsLoad takes numbered controls from the main
 * window and fills them, widgetsSet places and shows them, and clearClass drops the references and
 * has the window clear its controls. Loading is a chain of numbered steps that ends at the first
 * failure or once the exit flag is up; m_loaded is set only at the end of the chain, and
 * widgetsSet does nothing without it. Positions and sizes are in twips.
 */
#include "shell/cAppWaiting.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "shell/Initialzation.h"
#include "shell/SettingFlags.h"
#include "ui/cMenu.h"
#include "shell/frmMain.h"
#include "shell/ProcessObjects.h"
#include "ui/cMenu.h"
#include "ui/controls/ControlTag.h"
#include "ui/tools/Parchment.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QDir>
#include <algorithm>
#include "core/ProcessContext.h"

cAppWaiting::cAppWaiting() : cFunctionObject(QStringLiteral("cAppWaiting"), InstanciationLine) {
    if (AppState::exitFlag) return;
    if (frmMain* m = frmMain::instance()) {
        // Paired with allowNoMenuClick(false) in the last step of widgetsSet, once the screen
        // stands.
        m->allowNoMenuClick(true);
        m->clearControls(className() + QStringLiteral("Class_Initialize"));
    }
}

cAppWaiting::~cAppWaiting() = default;

QString cAppWaiting::parchmentName(int parchmentImage) { return Parchment::name(parchmentImage); }

QColor cAppWaiting::labelColor(int parchmentImage) { return Parchment::labelColor(parchmentImage); }

QString cAppWaiting::productNotice() {
    return QStringLiteral("Kavrix 4  -  Brellum Systems");
}

void cAppWaiting::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(className() + QStringLiteral("widgetsLoad") + whoCalled);
    frmMain* m = frmMain::instance();
    // An error while the program exits goes straight to the last step.
    auto step = [&](int n, const std::function<void()>& fn) {
        // Tested on both sides of the step, because the flag can go up while the step itself runs.
        if (AppState::exitFlag) return false;
        return p.step(n, fn) && !AppState::exitFlag;
    };
    // Archive members extracted earlier are never kept past the home screen (also while exiting).
    p.step(1, [&] { Initialzation::deleteZipWorkArea(); });
    // The chain sits in a lambda called on the spot: a return inside it leaves only the chain, and
    // control still reaches step 14.
    const bool built = [&] {
        if (!step(2, [&] {
                m_workArea = m->QWinChild;
                m_background = m->pic.load(1);
                m_animation = m->AniGIF.load(1);
                m_drive = m->ImageCtl.load(1);
                m_caption = m->LabelCtl.load(1);
                m_notice = m->LabelCtl.load(2);
            }))
            return false;
        if (!step(3, [&] { m->ShowLeftSide(); })) return false;
        if (!step(4, [&] {
                m_workArea->setParent(m->Qmatte);
                m_workArea->setBackColor(VbColor::toColor(VbColor::kWindowBackground));
            }))
            return false;
        bool noContent = false;
        // True in NoAppWaiting skips the pictures and texts (steps 6 to 11). Steps 12 and 13 still
        // run, so the controls get their parents and the menu its items.
        if (!step(5, [&] { noContent = SettingFlags::isTrue(QStringLiteral("NoAppWaiting")); })) return false;
        if (!noContent) {
            const int choice = ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->parchmentImage() : 0;
            const QColor colour = labelColor(choice);
            if (!step(6, [&] {
                    // This step comes before the texts because the background takes its size from
                    // the picture, and steps 9 and 10 and widgetsSet measure from that size.
                    m_background->setAutoSize(true);
                    const QString name = parchmentName(choice);
                    if (!name.isEmpty() && ProcessContext::res()) m_background->setPicture(ProcessContext::res()->resourceBMP(name));
                }))
                return false;
            if (!step(7, [&] {
                    if (!ProcessContext::res()) return;
                    // The animation is loaded from a path, so the resource is made into a file
                    // first and given up only after the load.
                    ProcessContext::res()->resourceMakeFile(QStringLiteral("dogSniffing"));
                    m_animation->loadFile(cResource::resourceFilePath());
                    ProcessContext::res()->resourceKillFile();
                    moveTw(m_animation, 0, 0);
                    // The dog's scene: the drive picture stands on its ground, the caption begins over its edge.
                    backdrop(m_animation);
                }))
                return false;
            if (!step(8, [&] {
                    // True in Animations keeps the picture still; with the default False it runs.
                    if (!SettingFlags::isTrue(QStringLiteral("Animations"))) m_animation->startAnimation();
                }))
                return false;
            if (!step(9, [&] {
                    m_caption->setBold(true);
                    m_caption->setPointSize(14);
                    m_caption->setWordWrap(true);
                    // The width given leaves 270 free at the right: on a parchment 8000 wide the
                    // caption is 5430 wide and runs from 2300 to 7730.
                    moveTw(m_caption, 2300, 1000, widthTw(m_background) - 2570);
                    m_caption->setAutoSize(true);
                    m_caption->setCaption(QStringLiteral("Kavrix is awaiting your command."));
                    VbColor::setForeColor(m_caption, colour);
                }))
                return false;
            if (!step(10, [&] {
                    m_notice->setCaption(productNotice());
                    m_notice->setBold(true);
                    m_notice->setPointSize(8);
                    m_notice->setAutoSize(true);
                    VbColor::setForeColor(m_notice, colour);
                    // Centred last, since text, weight and point size decide the notice's width. A
                    // parchment of 8000 and a notice of 3000 give a left of 2500.
                    moveTw(m_notice, (widthTw(m_background) - widthTw(m_notice)) / 2,
                                    heightTw(m_background) - 300);
                }))
                return false;
            if (!step(11, [&] {
                    m_drive->setStretch(true);
                    m_drive->setPicture(m->QSniffDrive->picture());
                    moveTw(m_drive, 1450, 2300);
                }))
                return false;
        }
        if (!step(12, [&] {
                // As children of the parchment the four controls are placed from its corner and
                // move with it when widgetsSet centres it. Setting the parent hides them, so
                // widgetsSet has to show them again.
                m_background->setParent(m_workArea);
                for (QWidget* w : std::initializer_list<QWidget*>{m_animation, m_caption, m_drive, m_notice})
                    w->setParent(m_background);
            }))
            return false;
        if (!step(13, [&] {
                if (!ProcessObjects::instance().menu) return;
                for (int item = 0; item <= 6; ++item) ProcessObjects::instance().menu->assignFunctionMenuItems(item, true);
                ProcessObjects::instance().menu->assignFunctionMenuItems(7, false);
            }))
            return false;
        m_loaded = true;
        return true;
    }();
    (void)built;
    // Called through p.step and not the local wrapper, so the exit flag does not hold it back.
    p.step(14, [&] { m->hideShowGoldButtons(true); });
}

void cAppWaiting::widgetsSet() {
    Proc p(className() + QStringLiteral("widgetsSet"));
    if (AppState::exitFlag || !m_loaded) return;
    frmMain* m = frmMain::instance();
    // Comes before step 2, which takes its measures from Qmatte.
    p.step(1, [&] { m->sizeMiddle(className() + QStringLiteral("widgetsSet")); });
    p.step(2, [&] {
        const int top = (heightTw(m->Qmatte) - topTw(m_workArea) - heightTw(m_background)) / 2;
        // The parchment is centred on the matte, but its left counts from the work area, which
        // starts 3000 further right. A matte of 15000 and a parchment of 8000 give 3500 - 3000 =
        // 500; a matte of 13000 gives -500, which becomes 120.
        int left = (widthTw(m->Qmatte) - widthTw(m_background)) / 2 - 3000;
        if (left <= 0) left = 120;
        moveTw(m_background, left, top);
        for (QWidget* w : std::initializer_list<QWidget*>{m_background, m_animation, m_drive, m_caption, m_notice}) w->show();
        // The work area starts right of the left menu's room; it ends at the matte's edge, not
        // beyond it, when it was laid out without the menu.
        moveTw(m_workArea, 3000, topTw(m_workArea), std::min(widthTw(m_workArea), std::max(0, widthTw(m->Qmatte) - 3000)));
        // Shown after its contents, so that the screen appears in one piece.
        m_workArea->show();
    });
    p.step(3, [&] {
        m->allowNoMenuClick(false);
        m->QmenuPic->setEnabled(true);
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
}

void cAppWaiting::clearClass() {
    const QString trace = className() + QStringLiteral("clearClass");
    Proc p(trace, ErrorPreset::quiet());
    // On exit the references are left alone; as QPointers they turn null by themselves when the
    // controls are destroyed.
    if (AppState::exitFlag) return;
    frmMain* m = frmMain::instance();
    if (!p.step(0, [&] {
            if (m) m->hideShowGoldButtons(false);
            DoEvents();
            // Tested after DoEvents, because the control may have been destroyed by an event
            // handled there.
            if (m_animation) m_animation->endAnimation();
            // The references go before clearControls, so the panel holds none of the controls
            // while the window clears them.
            m_workArea = nullptr;
            m_background = nullptr;
            m_drive = nullptr;
            m_caption = nullptr;
            m_animation = nullptr;
            m_notice = nullptr;
            if (!m) return;
            ControlTag::setTag(m->QmenuPic, QString());
            m->QmenuPic->hide();
            m->QShortcutBar->hide();
            m->clearControls(trace);
        }))
        return;
}
