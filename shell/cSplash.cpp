/*
 * Runs the start-up panel on controls cloned from the main window's arrays. widgetsLoad clones and
 * fills them, widgetsSet places and shows them, getAssociations reads the file types while
 * captions and markers show how far it is, and clearClass fades the logo and unloads the clones.
 * The calls must come in that order: m_loaded lets widgetsSet run, and m_shown tells clearClass
 * whether a failing step ends the teardown or is passed over.
 */
#include "shell/cSplash.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/cFileAssociations.h"
#include "core/cResource.h"
#include "shell/ProcessObjects.h"
#include "shell/SettingFlags.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/VbColor.h"
#include <QFile>
#include <QPainter>
#include <QThread>
#include "core/ProcessContext.h"

namespace cSplashDetail {
// A centred left edge: the room left over, halved toward zero.
int centredLeft(int room, const QWidget* w) { return (room - widthTw(w)) / 2; }

// Throws error 91 while no resource object is published, so callers can use the reference without
// a null test.
cResource& resources() {
    if (!ProcessContext::res()) throw AppError::of(91);
    return *ProcessContext::res();
}

// Loads one animation of the panel from its custom resource; it runs unless animations are off.
void loadSplashAnimation(AnimatedPicture* a, const QString& resource) {
    cResource& res = resources();
    // The animation is loaded from a file, so the resource is written out first and the file is
    // removed only after the load.
    res.resourceMakeFile(resource);
    a->loadFile(cResource::resourceFilePath());
    res.resourceKillFile();
    if (!SettingFlags::isTrue(QStringLiteral("Animations"))) a->startAnimation();
}
}
using namespace cSplashDetail;

cSplash::cSplash() : cFunctionObject(QStringLiteral("cSplash"), InstanciationLine) {}

cSplash::~cSplash() = default;

void cSplash::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(className() + QStringLiteral("widgetsLoad") + whoCalled, ErrorPreset{false, false, false, true, false});
    frmMain* m = frmMain::instance();
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(0, [&] { ControlTag::setTag(m->QmenuPic, QString()); });
    p.step(0, [&] {
        m_logo = m->pic.load(1);
        m_overlay = m->pic.load(2);
        m_keys = m->AniGIF.load(1);
        m_dog = m->AniGIF.load(2);
        m_waitLabel = m->LabelCtl.load(1);
        m_textLabel = m->LabelCtl.load(2);
        m_caption1 = m->LabelCtl.load(3);
        m_caption2 = m->LabelCtl.load(4);
        m_markers[0] = m->ImageCtl.load(1);
        m_markers[1] = m->ImageCtl.load(2);
        m_workArea = m->QWinChild;
    });
    p.step(0, [&] {
        m_workArea->setParent(m->Qmatte);
        m_workArea->setBackColor(VbColor::toColor(VbColor::kWindowBackground));
    });
    p.step(0, [&] { m_logo->setPicture(resources().resourceBMP(QStringLiteral("Logo"))); });
    p.step(0, [&] {
        m_overlay->setAutoSize(false);
        m_overlay->setPicture(QPixmap());
    });
    p.step(0, [&] {
        m_waitLabel->setAutoSize(true);
        m_waitLabel->setBold(true);
        m_waitLabel->setPointSize(14);
        m_waitLabel->setCaption(QStringLiteral("Please Wait..."));
    });
    p.step(0, [&] {
        m_textLabel->setAutoSize(false);
        m_textLabel->setBold(false);
        m_textLabel->setPointSize(10);
        m_textLabel->setWordWrap(true);
        m_textLabel->setCaption(resources().resourceString(448));
        m_textLabel->setAutoSize(true);
    });
    p.step(0, [&] { loadSplashAnimation(m_keys, QStringLiteral("ComputerKeys")); });
    p.step(0, [&] { loadSplashAnimation(m_dog, QStringLiteral("dogInCircles")); });
    p.step(0, [&] {
        for (AutoLabel* c : {m_caption1.data(), m_caption2.data()}) {
            c->setBold(false);
            c->setPointSize(10);
            c->setWordWrap(false);
            c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            c->setAutoSize(true);
        }
        m_caption1->setCaption(QStringLiteral("Locating assigned file types."));
        m_caption2->setCaption(QStringLiteral("Loading ancillary file type descriptions."));
    });
    // QWidget::setParent hides a widget, so these controls stay unseen until widgetsSet or
    // getAssociations shows them.
    p.step(0, [&] {
        for (QWidget* w : std::initializer_list<QWidget*>{m_logo, m_overlay, m_waitLabel, m_textLabel, m_keys,
                                                          m_caption1, m_caption2, m_dog})
            w->setParent(m_workArea);
    });
    p.step(0, [&] {
        const QPixmap finger = resources().resourceIcon(QStringLiteral("FingerPoint")).pixmap(32, 32);
        for (auto& marker : m_markers) {
            marker->setPicture(finger);
            marker->setParent(m_workArea);
        }
    });
    m_loaded = true;
}

void cSplash::widgetsSet() {
    if (AppState::exitFlag || !m_loaded) return;
    Proc p(className() + QStringLiteral("widgetsSet"), ErrorPreset{false, false, false, true, false});
    frmMain* m = frmMain::instance();
    p.step(0, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        m->sizeMiddle(className() + QStringLiteral("widgetsSet"));
    });
    // Read after sizeMiddle and used to centre the logo and the dog: in a width of 9000 a logo of
    // 4000 starts at 2500. A logo wider than the area gets a negative left edge.
    const int w = widthTw(m_workArea);
    p.step(1, [&] {
        moveTw(m_logo, centredLeft(w, m_logo), 300);
        m_logo->show();
        // The overlay covers the logo exactly and is raised above it, so whatever ShowTransparency
        // paints there hides the logo beneath.
        moveTw(m_overlay, leftTw(m_logo), 300, widthTw(m_logo), heightTw(m_logo));
        m_overlay->raise();
        m_overlay->show();
    });
    p.step(2, [&] {
        moveTw(m_dog, centredLeft(w, m_dog), 0);
        m_dog->raise();
        m_dog->show();
        // From here each control is placed from the one before, so the order of the steps matters.
        // With a logo 2000 high at top 300, this label starts at 3100; if it is 400 high, the text
        // label starts at 3850 and the captions at 4850 and 5350.
        moveTw(m_waitLabel, leftTw(m_logo), topTw(m_logo) + heightTw(m_logo) + 800);
        m_waitLabel->show();
    });
    p.step(3, [&] {
        moveTw(m_textLabel, leftTw(m_logo) + 400,
                        topTw(m_waitLabel) + heightTw(m_waitLabel) + 350, 3500);
        // Fitted after the move, which has just given the label its width of 3500.
        m_textLabel->fit();
        m_textLabel->show();
        moveTw(m_keys, leftTw(m_waitLabel) + widthTw(m_waitLabel) + 190,
                        topTw(m_waitLabel));
        m_keys->show();
    });
    p.step(4, [&] {
        // The captions and markers are only placed here. getAssociations shows them one by one as
        // its stages pass.
        moveTw(m_caption1, leftTw(m_textLabel) + 175, topTw(m_textLabel) + 1000, 3500);
        moveTw(m_markers[0], leftTw(m_caption1) - 630, topTw(m_caption1) - 50);
        moveTw(m_caption2, leftTw(m_textLabel) + 175, topTw(m_textLabel) + 1500);
    });
    p.step(5, [&] {
        moveTw(m_markers[1], leftTw(m_caption2) - 630, topTw(m_caption2) - 50);
        m_workArea->show();
    });
    // Level 0 paints with zero opacity, so the overlay starts out merely cleared.
    p.step(6, [&] { ShowTransparency(m_logo, m_overlay, 0); });
    ++m_blendCount;
    m_shown = true;
}

void cSplash::getAssociations() {
    const QString trace = className() + QStringLiteral("getAssociations");
    Proc p(trace);
    p.step(0, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        m_caption1->show();
    });
    // Registered type names first, FILETYPES descriptions second: the tables rely on this order.
    p.step(1, [&] {
        // The object is created once. ProcessObjects owns it and ProcessContext only gets the
        // plain pointer, so it outlives this panel.
        if (!ProcessContext::fileAssociations()) {
            ProcessObjects::instance().fileAssociations = std::make_unique<cFileAssociations>();
            ProcessContextOwner::publish(ProcessObjects::instance().fileAssociations.get());
            ProcessObjects::instance().fileAssociations->regClass(QStringLiteral("cFileAssociations"), trace);
        }
        ProcessContext::fileAssociations()->GetRegData();
    });
    // An exit flagged during the first stage skips the second.
    if (AppState::exitFlag) return;
    p.step(2, [&] {
        // This marker stands beside the first caption and appears once the registered types have
        // been read; the second one follows after doCommonFiles.
        m_markers[0]->show();
        m_caption2->show();
        ProcessContext::fileAssociations()->appPath(AppState::workspaceFolder);
        ProcessContext::fileAssociations()->doCommonFiles();
        m_markers[1]->show();
    });
}

// Paints the source picture on the emptied destination at nLevel/255 opacity: 0 leaves it empty,
// 128 is about half, 255 is solid. Without the clearing, successive levels would add up and the
// fade would run too fast.
void cSplash::ShowTransparency(PictureBox* cSrc, PictureBox* cDest, quint8 nLevel) {
    cDest->cls();
    QPainter painter(&cDest->canvas());
    painter.setOpacity(nLevel / 255.0);
    painter.drawPixmap(0, 0, cSrc->picture(), 0, 0, cSrc->innerSize().width(), cSrc->innerSize().height());
    painter.end();
    cDest->update();
    // update() only queues a repaint. Running the message loop here lets each level reach the
    // screen before the next is painted.
    DoEvents();
}

void cSplash::clearClass() {
    const QString trace = className() + QStringLiteral("clearClass");
    const bool quiet = !m_shown || AppState::exitFlag;
    // Never shown or exiting: each failing step is passed over. Otherwise the box, whose
    // Ignore leaves (the unloading included).
    Proc p(trace, ErrorPreset{true, false, false, true, true});
    // When quiet, the result is true even after a throw, so the teardown always gets as far as
    // clearControls. Otherwise a false result makes clearClass return at once, with the pointers
    // still set and the clones still loaded.
    auto run = [&](const std::function<void()>& fn) {
        if (quiet) {
            try {
                fn();
            } catch (...) {
            }
            return true;
        }
        return p.step(0, fn);
    };
    frmMain* m = frmMain::instance();
    if (!run([&] { ScreenPointer::set(ScreenPointer::Shape::Hourglass); })) return;
    if (!run([&] {
            if (!m_dog) throw AppError::of(91);
            m_dog->hide();
        }))
        return;
    if (!run([&] {
            if (!m_logo || !m_overlay) throw AppError::of(91);
            // Fades the logo in on the overlay in 128 frames, levels 0, 2, 4 up to 254, the last
            // at about 99.6 percent opacity.
            for (int level = 0; level <= 254; level += 2) {
                ShowTransparency(m_logo, m_overlay, static_cast<quint8>(level));
                ++m_blendCount;
            }
        }))
        return;
    // Holds the last frame for a moment; the thread sleeps, so no events are handled meanwhile.
    if (!run([&] { QThread::msleep(110); })) return;
    if (!run([&] {
            if (m_keys) m_keys->endAnimation();
            if (m_dog) m_dog->endAnimation();
        }))
        return;
    // The references are dropped before clearControls unloads the clones, so none is left pointing
    // at a control that is gone.
    m_workArea = nullptr;
    m_logo = nullptr;
    m_overlay = nullptr;
    m_waitLabel = nullptr;
    m_textLabel = nullptr;
    m_keys = nullptr;
    m_dog = nullptr;
    m_caption1 = nullptr;
    m_caption2 = nullptr;
    m_markers = {};
    run([&] {
        if (m) m->clearControls(trace);
    });
}
