#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "shell/cAppWaiting.h"
#include "shell/cSplash.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ProgressBand.h"
#include "ui/controls/VbColor.h"
#include "platform/SystemColors.h"
#include "core/DoEvents.h"
#include "platform/DialogService.h"
#include "platform/ProcessControl.h"
#include "shell/ProcessObjects.h"
#include "ui/cMenu.h"
#include <QFile>
#include "core/ProcessContext.h"

bool frmMain::showExplorerMenu() const {
    return ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->ShowExplorerMenu() : true;
}

void frmMain::loadSplash() {
    const QString trace = Name() + QStringLiteral("loadSplash");
    Proc p(trace);
    p.step(1, [&] {
        m_frmResize = true;
        cSplash = std::make_shared<::cSplash>();
        cSplash->regClass(QStringLiteral("cSplash"), Name());
        cSplash->widgetsLoad(trace);
        cSplash->widgetsSet();
    });
}

void frmMain::loadAppWaiting(const QString& callerTrace) {
    const QString trace = Name() + QStringLiteral("loadAppWaiting") + callerTrace;
    Proc p(trace);
    if (AppState::exitFlag) return;
    p.step(1, [&] {
        if (cAppWaiting) return;
        cAppWaiting = std::make_shared<::cAppWaiting>();
        cAppWaiting->regClass(QStringLiteral("cAppWaiting"), Name());
        cAppWaiting->widgetsLoad(trace);
        cAppWaiting->widgetsSet();
    });
    p.step(2, [&] {
        status(StringTable::text(523));
        QlblProgramStatus->show();
        QlblProgramStatus->raise();
    });
}

void frmMain::callStart() {
    const QString trace = Name() + QStringLiteral("callStart");
    Proc p(trace);
    ClearAllObjects(trace);
    // A pane asked for its search to be processed again: the last saved search runs.
    if (m_noShowAppWaiting) {
        AppState::commandLineSearch = QStringLiteral("lastSaved");
        fileMenuExtension = QStringLiteral("()()()()");
        fileMenuExtensionClass = 0;
        m_noShowAppWaiting = false;
        bool found = false;
        p.step(2, [&] { found = useCommandLinePrompt(); });
        AppState::commandLineSearch.clear();
        if (!found) {
            callStart();
            return;
        }
        if (!p.step(6, [&] {
                QShortcutBar->setUpdatesEnabled(true);
                QShortcutBar->setProperty("Style", 14);
                QShortcutBar->setVisible(true);
            }))
            return;
        p.step(7, [&] { Qmatte->setEnabled(true); });
        return;
    }
    if (!p.step(3, [&] { loadAppWaiting(trace); })) return;
    if (!p.step(4, [&] {
            if (cMenu* menu = ProcessObjects::instance().menu.get()) {
                for (int group = 0; group <= 12; ++group) menu->showHideMenus(group, group <= 5 || group == 12);
            }
        }))
        return;
    if (!p.step(5, [&] { status(StringTable::text(523)); })) return;
    if (!m_explorerPath.isEmpty()) {
        MainFunction(QStringLiteral("Kavrix File Explorer"), trace);
        return;
    }
    if (!p.step(6, [&] {
            QShortcutBar->setUpdatesEnabled(true);
            QShortcutBar->setProperty("Style", 14);
            QShortcutBar->setVisible(true);
        }))
        return;
    p.step(7, [&] { Qmatte->setEnabled(true); });
}

void frmMain::QTimerCtl_Timer() {
    QTimerCtl->stop();
    QTimerCtl->setInterval(0);
    const QString tag = ControlTag::tag(QTimerCtl);
    const QString trace = Name() + QStringLiteral("QtimerCtl_Timer") + tag;
    Proc p(trace);
    if (AppState::exitFlag) {
        // The shutdown's watchdog: a shutdown still running after its time ends the process.
        if (m_unloading && tag == QLatin1String("Stop")) {
            ProcessControl::instance().endNow(0);
            return;
        }
        // Work that yields is still on the call stack: it winds down first, then the window goes.
        if (DoEventsDepth() > 0) {
            QTimerCtl->setInterval(20);
            QTimerCtl->start();
            return;
        }
        p.step(1, [&] { Unload(vbFormCode); });
        return;
    }
    auto clearTag = [this] { ControlTag::setTag(QTimerCtl, QString()); };
    if (tag == QLatin1String("pHariKari")) {
        p.step(2, [&] { Unload(vbFormCode); });
    } else if (tag == QLatin1String("Stop")) {
        clearTag();
        ProcessControl::instance().endNow(0);
    } else if (tag == QLatin1String("Wasted Space")) {
        clearTag();
        p.step(3, [&] {
            Ref keep = cWastedSpace;
            if (keep) keep->callByName(QStringLiteral("updateCounter"), {utilityCounter()});
        });
    } else if (tag == QLatin1String("Rename")) {
        clearTag();
        // The explorer names its selected folder in place.
        p.step(4, [&] {
            Ref keep = cExplorer;
            if (keep && keep->hasMember(QStringLiteral("editFolderName"))) keep->callByName(QStringLiteral("editFolderName"));
        });
    } else if (tag == QLatin1String("Load App")) {
        clearTag();
        p.step(5, [&] { loadAppStep(trace); });
    } else if (tag == QLatin1String("Load Asso")) {
        clearTag();
        p.step(6, [&] { loadAsso(); });
    } else if (tag == QLatin1String("BeginSearch")) {
        clearTag();
        p.step(7, [&] { beginSearch(); });
    } else if (tag.isEmpty()) {
        DoEvents();
    } else {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed") + trace + QStringLiteral("QTimerCtl.Tag"), Vb::vbOKOnly,
                                         QString::fromLatin1(AppState::appTitle));
    }
}

void frmMain::QSpecialTimer_Timer() {
    QSpecialTimer->stop();
    if (ControlTag::tag(QSpecialTimer) == QLatin1String("RELOAD")) {
        ControlTag::setTag(QSpecialTimer, QString());
        reloadSavedDupSearch();
        return;
    }
    if (!AppState::exitFlag) callStart();
}

// The one-time dressing of the freshly loaded window: title labels, band pictures, template
// colours, the left menu area, and the start-up command queued on the command timer.
void frmMain::setMainFormFeatures() {
    Proc p(Name() + QStringLiteral("setMainFormFeatures"));
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const QString bandFile = cResource::resourceFilePath();
    p.step(2, [&] { m_frmResize = false; });
    p.step(3, [&] { moveTw(QKavrixLabel, 300, topTw(QKavrixLabel)); });
    p.step(4, [&] {
        moveTw(QKavrix4label, leftTw(QKavrixLabel) + widthTw(QKavrixLabel) + 50, topTw(QKavrix4label));
        VbColor::setForeColor(QKavrix4label, QColor(255, 0, 0));
    });
    p.step(5, [&] {
        if (!QbarImage.exists(1)) QbarImage.load(1);
    });
    p.step(6, [&] { QbarImage(0)->setParent(QgoldTop); });
    p.step(7, [&] {
        if (ProcessContext::res())
            ProcessContext::res()->resourceMakeFile(QStringLiteral("band") + QString::number(options ? options->barBackground() : 1));
    });
    p.step(8, [&] {
        if (QFile::exists(bandFile)) QbarImage(0)->setPicture(QPixmap(bandFile));
        QbarImage(0)->show();
    });
    p.step(9, [&] {
        QProgressBar* bar = ProgressBar(0);
        if (!options) {
            VbColor::setBackColor(bar, Qt::white);
            VbColor::setForeColor(bar, Qt::black);
        }
        ProgressBand::dress(bar, QFile::exists(bandFile) ? QPixmap(bandFile) : QPixmap());
    });
    p.step(10, [&] {
        QbarImage(1)->setParent(QgoldBottom);
        if (QFile::exists(bandFile)) QbarImage(1)->setPicture(QPixmap(bandFile));
        QbarImage(1)->show();
    });
    p.step(11, [&] {
        if (ProcessContext::res()) ProcessContext::res()->resourceKillFile();
    });
    p.step(12, [&] {
        ControlTag::setTag(QTimerCtl, QStringLiteral("Load App"));
        QTimerCtl->setInterval(1);
        QTimerCtl->start();
    });
    // From here every failing statement is passed over.
    auto quietly = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (...) {
        }
    };
    quietly([&] { Qthumbnail->setAutoSize(true); });
    quietly([&] {
        const QColor back = VbColor::toColor(options ? options->backgroundRGB() : 0xFFFFFF);
        VbColor::setBackColor(SplitBar(0), back);
        VbColor::setBackColor(DragLine(0), back);
    });
    quietly([&] { ControlTag::setTag(QmenuPic, QStringLiteral("seeMe")); });
    quietly([&] {
        if (showExplorerMenu()) {
            moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 3000, heightTw(QmenuPic));
            QShortcutBar->Redraw(true);
            QShortcutBar->Style(14);
            QShortcutBar->show();
        } else {
            moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 0, heightTw(QmenuPic));
        }
    });
}
