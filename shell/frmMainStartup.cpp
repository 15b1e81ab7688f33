/*
 * Brings the main window up in stages. Form_Load dresses the controls, loadAppStep shows the
 * window, and LoadApplicationPart1 leaves the rest to QTimerCtl so that events can run in between.
 * loadAsso then runs LoadApplicationPart2, which opens the home screen or the revision history,
 * and last starts a saved search named on the command line. The stages share m_startUpInProgress,
 * set in Form_Load and cleared in loadAsso, and AppState::exitFlag, which cuts the start short.
 * Smaller helpers load the icons and the dependency list.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "core/cOpSys.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "core/cUtil.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/widgets/MediaBackend.h"
#include "platform/Toolbox.h"
#include "core/EntryText.h"
#include "shell/Initialzation.h"
#include "shell/KavrixApplication.h"
#include "shell/ProcessObjects.h"
#include "shell/SettingFlags.h"
#include "ui/cMenu.h"
#include "shell/cSplash.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/FunctionFactory.h"
#include "ui/controls/CommandButtonLook.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/VbColor.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include "core/ProcessContext.h"

namespace frmMainStartupParts {
// How long the start sound's file may take to appear.
constexpr int kBarkWaitMs = 2000;
}

// Each step that leaves ends the loading, so later steps can count on the earlier ones. The
// controls with index 0 are dressed here.
void frmMain::Form_Load() {
    const QString trace = Name() + QStringLiteral("Form_Load");
    Proc p(trace);
    m_allowNoMenuClick = true;
    m_startUpInProgress = true;
    // The end is left to the timer, 1 ms later, so it comes from the event loop after this method
    // has returned and not from inside it.
    auto endLoad = [this] {
        ControlTag::setTag(QTimerCtl, QStringLiteral("pHariKari"));
        QTimerCtl->setInterval(1);
        QTimerCtl->start();
    };
    if (AppState::exitFlag) {
        endLoad();
        return;
    }
    // The steps below read their colours through a reference to the options, so the start cannot
    // go on without them.
    if (!ProcessContext::sessionOptions()) {
        endLoad();
        AppState::exitFlag = true;
        return;
    }
    const cSessionOptions& options = *ProcessContext::sessionOptions();
    if (!p.step(5, [&] {
            // winId() creates the native window if there is none yet. The handle is then shared
            // with the trace and the application object.
            m_hwnd = static_cast<qint64>(winId());
            if (ProcessContext::trace()) ProcessContext::trace()->frmMainHwnd(m_hwnd);
            KavrixApplication::mainWindowHandle = m_hwnd;
        }))
        return;
    if (!p.step(6, [&] { m_frmResize = false; })) return;
    if (!p.step(7, [] { Initialzation::deleteZipWorkArea(); })) return;
    if (!p.step(8, [&] { QmenuPic->setBackColor(VbColor::toColor(options.backgroundRGB())); })) return;
    if (!p.step(9, [&] { loadIcons(); })) return;
    if (!p.step(10, [&] { QiconHolder->setBackColor(VbColor::toColor(options.backgroundRGB())); })) return;
    // Only the height changes: the container takes that of QgoldTop and keeps its own position and
    // width.
    if (!p.step(11, [&] { moveTw(QKX4Container, leftTw(QKX4Container), topTw(QKX4Container), widthTw(QKX4Container), heightTw(QgoldTop)); }))
        return;
    if (!p.step(12, [&] { doLeftSideMenu(); })) return;
    if (!p.step(13, [&] {
            const cOpSys* os = ProcessContext::opSys();
            if (os && !os->IsWinXP() && !os->isVista()) Grid(0)->setProperty("Appearance", 1);
        }))
        return;
    if (!p.step(14, [&] {
            // The template button's dressing: a framed push button (a flat face in the session
            // colour reads as a label), white light, and the special text colour for its caption
            // in both states. Every pane's command button is cloned from it.
            QPushButton* button = CommandCtl(0);
            CommandButtonLook::framed(button);
            VbColor::setBackColor(button, VbColor::toColor(options.backgroundRGB()));
            QPalette pal = button->palette();
            pal.setColor(QPalette::Light, QColor(255, 255, 255));
            pal.setColor(QPalette::ButtonText, VbColor::toColor(options.specialTextColor()));
            pal.setColor(QPalette::Disabled, QPalette::ButtonText, VbColor::toColor(options.specialTextColor()));
            button->setPalette(pal);
        }))
        return;
    if (!p.step(15, [&] {
            if (ProcessContext::util()) ProcessContext::util()->setGridFonts(*Grid(0));
        }))
        return;
    if (!p.step(16, [&] {
            // This return ends the step, not the method. With NoClouds set or no resource object
            // the grid keeps its plain background and loading goes on.
            if (SettingFlags::isTrue(QStringLiteral("NoClouds")) || !ProcessContext::res()) return;
            QTableView* grid = Grid(0);
            QPalette pal = grid->palette();
            pal.setBrush(QPalette::Base, QBrush(ProcessContext::res()->resourceBMP(QStringLiteral("gridimage"))));
            grid->setPalette(pal);
        }))
        return;
    if (!p.step(17, [&] { hideContextMenus(); })) return;
    p.step(18, [&] {
        ProcessObjects& objects = ProcessObjects::instance();
        // The menu object belongs to the process and is made only once; its defaults are applied
        // to QOfficeMenu on each load.
        if (!objects.menu) {
            objects.menu = std::make_shared<cMenu>();
            objects.menu->regClass(QStringLiteral("cMenu"), trace);
        }
        objects.menu->setMenuDefaults(*QOfficeMenu);
    });
}

// Both sizes go through the same resource file: it is written, read into the list and removed
// before the next size is written. Mixing up that order would load one size's pictures into the
// other list.
void frmMain::loadIcons() {
    Proc p(Name() + QStringLiteral("loadIcons"));
    int depth = 24;
    p.step(1, [&] {
        // A depth of 32 needs working common controls and alpha icon support; if either is
        // missing, or the step fails before the assignment, 24 stays.
        if (!AppState::commonControlsFailed && Initialzation::canUseAlphaIcons()) depth = 32;
    });
    const std::pair<ImageList*, int> lists[] = {{QiconImages24, 24}, {QiconImages16, 16}};
    for (const auto& [list, size] : lists) {
        p.step(size == 24 ? 2 : 3, [&] {
            list->IconSizeX(size);
            list->IconSizeY(size);
            list->Create();
            list->ColourDepth(depth);
            // Without a resource object the list is still created with its size and depth, but
            // holds no pictures.
            if (!ProcessContext::res()) return;
            ProcessContext::res()->resourceMakeFile(QStringLiteral("ICONS") + QString::number(size));
            list->AddFromFile(cResource::resourceFilePath());
            ProcessContext::res()->resourceKillFile();
        });
    }
}

void frmMain::loadAppStep(const QString& handlerTrace) {
    ControlTag::setTag(Qmatte, QStringLiteral("NORESIZE"));
    m_frmResize = true;
    QmenuPic->hide();
    // The width goes to 0 and then to 3000, so the second move is a real change of size even if
    // the menu was 3000 wide before.
    moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 0, heightTw(QmenuPic));
    moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 3000, heightTw(QmenuPic));
    traceLine(handlerTrace + QStringLiteral(":SHOW"));
    show();
    QgoldTop->show();
    QgoldBottom->show();
    if (SettingFlags::isTrue(QStringLiteral("Bark")) && ProcessContext::res()) {
        ProcessContext::res()->resourceMakeFile(QStringLiteral("BARK"));
        // The wait keeps events running and is limited to kBarkWaitMs, so a file that does not
        // appear delays the start by about two seconds instead of blocking it.
        QElapsedTimer waited;
        waited.start();
        while (!stamFileExists(cResource::resourceFilePath()) && waited.elapsed() < frmMainStartupParts::kBarkWaitMs) DoEvents();
        // Tested again because the loop also ends when the time is up.
        if (stamFileExists(cResource::resourceFilePath())) {
            // Played without waiting: the player belongs to the window so the sound may outlast
            // this step. Like the original's asynchronous play, a player that has not opened the
            // file by the time it is removed stays silent.
            MediaBackend* sound = MediaBackend::make(nullptr).release();
            // release() gave up the smart pointer's ownership, so from here on the window, as
            // parent, deletes the player.
            sound->setParent(this);
            sound->source(cResource::resourceFilePath());
            sound->play();
        }
        DoEvents();
        ProcessContext::res()->resourceKillFile();
    }
    frmSplash::unload();
    LoadApplicationPart1();
    SetMainMenu(handlerTrace);
}

void frmMain::LoadApplicationPart1() {
    loadSplash();
    // Kept in AppState because LoadApplicationPart2, which runs later from the timer, chooses the
    // first screen by it.
    AppState::versionCheckResult = ProcessContext::common() ? ProcessContext::common()->RegDB_CheckVersion() : QString();
    QversionInfo->setCaption(QStringLiteral("%1.%2.%3").arg(AppState::versionMajor).arg(AppState::versionMinor).arg(AppState::versionRevision));
    // Returning to the event loop for 10 ms lets the window that was just shown paint before the
    // longer second part begins.
    ControlTag::setTag(QTimerCtl, QStringLiteral("Load Asso"));
    QTimerCtl->setInterval(10);
    QTimerCtl->start();
}

// The saved search comes last, when the start-up flag is cleared and the defaults are saved. The
// exit flag is tested because LoadApplicationPart2 may already have unloaded the window.
void frmMain::loadAsso() {
    LoadApplicationPart2();
    DoEvents();
    m_startUpInProgress = false;
    if (ProcessContext::common()) ProcessContext::common()->saveDefaults();
    if (!AppState::commandLineSearch.isEmpty() && !AppState::exitFlag) useCommandLinePrompt();
}

void frmMain::LoadApplicationPart2() {
    const QString trace = Name() + QStringLiteral("LoadApplicationPart2");
    Proc p(trace);
    if (!p.step(1, [] { ScreenPointer::set(ScreenPointer::Shape::Hourglass); })) return;
    bool carryOn = true;
    if (!p.step(2, [&] { carryOn = Initialzation::NormalStart(); })) return;
    // A refused start closes the window as a close by code, which sets the exit flag that loadAsso
    // tests afterwards.
    if (!carryOn) {
        Unload(vbFormCode);
        return;
    }
    if (!p.step(3, [&] {
            // The cast gives null when the slot is empty or holds another kind of pane, and the
            // associations are then not read.
            if (auto* splash = dynamic_cast<::cSplash*>(cSplash.get())) splash->getAssociations();
        }))
        return;
    if (!p.step(4, [&] { createPendingList(Name()); })) return;
    if (!p.step(5, [&] { loadMenuDefaults(); })) return;
    if (!p.step(6, [&] { clearObj(cSplash, trace + QStringLiteral("cSplash")); })) return;
    if (AppState::exitFlag) return;
    if (!p.step(8, [&] {
            // Only this exact text leads on to the help or the revision history; any other result,
            // an empty one included, opens the home screen.
            if (AppState::versionCheckResult != QLatin1String("This version is Newer")) {
                callStart();
                return;
            }
            // On the first launch the help opens beside the home screen. A newer version on any
            // later launch shows the revision history instead.
            if (ProcessContext::common() && ProcessContext::common()->launches() == 1) {
                hwndHelp = HelpWindow::HtmlHelp(this, HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, 1002);
                callStart();
                return;
            }
            // The revision history takes the work area in place of the home screen.
            currentOperation(Operation::RevisionHistory);
            clearObj(cAppWaiting, trace + QStringLiteral("cAppWaiting"));
            Ref history = FunctionFactory::make(QStringLiteral("cRevisionList"));
            if (!history) {
                loadAppWaiting(trace);  // no panel to show: the idle one under that operation
            } else {
                cRevisionList = history;
                history->regClass(QStringLiteral("cRevisionList"), Name());
                // The pane is told to show new revisions before its widgets are loaded and set.
                history->newRevisions(true);
                history->widgetsLoad(trace);
                history->widgetsSet();
            }
            ScreenPointer::set(ScreenPointer::Shape::Default);
        }))
        return;
    if (!p.step(9, [] {
            // Cleared first, so a second run does not append the folders again. The positions
            // follow the order of the codes: 0x26 lands at index 0 and 0x0A at index 5.
            AppState::specialFolders.clear();
            for (int csidl : {0x26, 0x24, 0x25, 0x2E, 0x20, 0x0A})
                AppState::specialFolders.append(Initialzation::SpecialFolderLocation(csidl));
        }))
        return;
    if (!p.step(10, [&] {
            // The check is passed over when a saved search waits on the command line, when there
            // are no session options or when the user's option is off.
            if (!AppState::commandLineSearch.isEmpty() || !ProcessContext::sessionOptions() || !ProcessContext::sessionOptions()->test4UpdatedKavrix())
                return;
            status(StringTable::text(413));
            // The start-up check shows its announcements; its result is not used here.
            if (FunctionFactory::services().CheckForAnnouncements) FunctionFactory::services().CheckForAnnouncements(QStringLiteral("Normal"));
            status(StringTable::text(523));
        }))
        return;
    // Ends the hourglass of step 1 for the home screen as well; the revision history branch has
    // already done so for itself.
    p.step(11, [] { ScreenPointer::set(ScreenPointer::Shape::Default); });
}

// Hands every file named in the dependency list to the keepers, following links on the way.
void frmMain::loadDependencyList() {
    Proc p(Name() + QStringLiteral("loadDependencyList"));
    // The dependency pane writes "Dependency.dat"; names here are case-sensitive, and a stale
    // "dependency.dat" must not hide the current list.
    QString file = AppState::workspaceFolder + QStringLiteral("/Dependency.dat");
    if (!stamFileExists(file) && stamFileExists(AppState::workspaceFolder + QStringLiteral("/dependency.dat")))
        file = AppState::workspaceFolder + QStringLiteral("/dependency.dat");
    p.step(1, [&] {
        // Reached only when neither spelling of the name exists; the user gets message 5 and
        // nothing is added.
        if (!stamFileExists(file)) {
            if (ProcessContext::formUtil()) ProcessContext::formUtil()->showMessage(5);
            return;
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) throw AppError::of(75, file);
        // Names are kept escaped in line-based files, so none can break a line.
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines.at(i);
            // Splitting at the line feed leaves the carriage return of a CR LF ending on the line,
            // where it would become part of the path.
            if (line.endsWith('\r')) line.chop(1);
            // A list that ends in a line feed yields one empty last item: "a", "b" and "" for two
            // names. An empty line elsewhere adds nothing, because the loop below needs a path.
            if (i == lines.size() - 1 && line.isEmpty()) break;
            cKeepers* keepers = ProcessContext::keepers();
            if (!keepers) continue;
            // A library is listed by the name its importers ask for, often a link: the links it
            // leads through and the file it names are needed as much.
            QString path = EntryText::unescapePath(QString::fromUtf8(line));
            // A link a to b to c adds all three paths and stops at c, which is no link. The limit
            // of 40 ends a chain that leads back to itself.
            for (int hop = 0; hop < 40 && !path.isEmpty(); ++hop) {
                keepers->addKeeperFile(path, QStringLiteral("On Dependency List"));
                const QFileInfo at(path);
                if (!at.isSymLink()) break;
                path = at.symLinkTarget();
            }
        }
    });
}

void frmMain::HouseKeeping2() {
    Proc p(QStringLiteral("formLoadingSteps"));
    p.step(1, [&] {
        Qthumbnail->setAutoSize(true);
        Qthumbnail->move(0, 0);
        // Without session options the split bar and the drag line turn white.
        const QColor back = VbColor::toColor(ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->backgroundRGB() : 0xFFFFFF);
        VbColor::setBackColor(SplitBar(0), back);
        VbColor::setBackColor(DragLine(0), back);
    });
}
