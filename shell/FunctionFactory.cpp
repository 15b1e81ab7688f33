#include "shell/FunctionFactory.h"
#include "ui/host/cFunctionObject.h"
#include "panes/cDuplicates.h"
#include "panes/bytype/cExtensions.h"
#include "panes/sync/cSynchronize.h"
#include "panes/dependency/cDependencyDisplay.h"
#include "panes/foldermap/cMapFiles.h"
#include "panes/options/cOptions.h"
#include "panes/emptyfolders/cEmptyFolders.h"
#include "panes/explorer/cExplorer.h"
#include "panes/cFoundFiles.h"
#include "panes/cFolderNameSearch.h"
#include "panes/sysinfo/cActiveProcesses.h"
#include "panes/sysinfo/cAssociated.h"
#include "panes/sysinfo/cShowSpecialFolders.h"
#include "panes/sysinfo/cUninstall.h"
#include "panes/sysinfo/cDrives.h"
#include "panes/sysinfo/cProtectedFiles.h"
#include "panes/sysinfo/cRegisteredSharedDlls.h"
#include "panes/sysinfo/cStats.h"
#include "ui/criteria/cSelectOps.h"
#include "panes/cleanup/cWastedSpace.h"
#include "panes/attributes/cAttributes.h"
#include "ui/viewers/cFileInfoForm.h"
#include "ui/viewers/cAudioViewer.h"
#include "ui/viewers/cCabViewer.h"
#include "ui/viewers/cFontViewer.h"
#include "ui/viewers/cIconViewer.h"
#include "ui/viewers/cImageViewer.h"
#include "ui/viewers/cVideoViewer.h"
#include "ui/windows/cCompareForm.h"
#include "ui/viewers/cSharedFunctions.h"
#include "ui/generic/GenericWindowTool.h"
#include "ui/viewers/cHexdump.h"
#include "ui/viewers/cTextViewer.h"
#include "ui/viewers/cZipViewer.h"
#include "ui/Forms.h"
#include "platform/widgets/OwnedWindow.h"
#include "ui/windows/frmBackup.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmRename.h"
#include "ui/windows/frmRenameTool.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/windows/frmMoveCopyTool.h"
#include "files/SelectedFilesList.h"
#include "files/cFileMoveCopyArchive.h"
#include "platform/PathText.h"
#include "shell/frmMain.h"
#include "ui/controls/Twips.h"
#include <QGuiApplication>
#include <QScreen>
#include "core/AppError.h"
#include "files/export/cExport.h"
#include "ui/windows/ExportWindows.h"
#include "ui/controls/GridExportSource.h"
#include "shell/MainPaneServices.h"
#include "shell/MainUpdatesHost.h"
#include "shell/RevisionListPanel.h"
#include "net/UpdateChecks.h"
#include "net/cFTP_Updates.h"
#include <map>
#include <vector>

namespace FunctionFactoryDetail {
struct ProgramClass {
    const char* className;
    FunctionFactory::Maker maker;
};

// The program's own function objects, by the class name the dispatcher asks for. Each subsystem
// adds its line here when its class exists.
const std::vector<ProgramClass>& programClasses() {
    static const std::vector<ProgramClass> list = {
        {"cDuplicates", [] { return std::make_shared<cDuplicates>(); }},
        {"cExtensions", [] { return std::make_shared<cExtensions>(); }},
        {"cSynchronize", [] { return std::make_shared<cSynchronize>(); }},
        {"cDependencyDisplay", [] { return std::make_shared<cDependencyDisplay>(); }},
        {"cMapFiles", [] { return std::make_shared<cMapFiles>(); }},
        {"cEmptyFolders", [] { return std::make_shared<cEmptyFolders>(); }},
        {"cExplorer", [] { return std::make_shared<cExplorer>(); }},
        {"frmRename", [] { return std::make_shared<frmRenameTool>(); }},
        {"cCompareForm", [] { return std::make_shared<cCompareForm>(); }},
        {"cFoundFiles", [] { return std::make_shared<cFoundFiles>(); }},
        {"cFolderNameSearch", [] { return std::make_shared<cFolderNameSearch>(); }},
        {"cSelectOps", [] { return std::make_shared<cSelectOps>(); }},
        {"cWastedSpace", [] { return std::make_shared<cWastedSpace>(); }},
        {"cAttributes", [] { return std::make_shared<cAttributes>(); }},
        {"cFileInfoForm", [] { return std::make_shared<cFileInfoForm>(); }},
        {"cImageViewer", [] { return std::make_shared<cImageViewer>(); }},
        {"cAudioViewer", [] { return std::make_shared<cAudioViewer>(); }},
        {"cIconViewer", [] { return std::make_shared<cIconViewer>(); }},
        {"cFontViewer", [] { return std::make_shared<cFontViewer>(); }},
        {"cCabViewer", [] { return std::make_shared<cCabViewer>(); }},
        {"cVideoViewer", [] { return std::make_shared<cVideoViewer>(); }},
        {"cTextViewer", [] { return std::make_shared<cTextViewer>(); }},
        {"cHexdump", [] { return std::make_shared<cHexdump>(); }},
        {"cZipViewer", [] { return std::make_shared<cZipViewer>(); }},
        {"frmGeneric", [] { return std::make_shared<GenericWindowTool>(); }},
        {"cStats", [] { return std::make_shared<cStats>(); }},
        {"cProtectedFiles", [] { return std::make_shared<cProtectedFiles>(); }},
        {"cRegisteredSharedDlls", [] { return std::make_shared<cRegisteredSharedDlls>(); }},
        {"cActiveProcesses", [] { return std::make_shared<cActiveProcesses>(); }},
        {"cDrives", [] { return std::make_shared<cDrives>(); }},
        {"cAssociated", [] { return std::make_shared<cAssociated>(); }},
        {"frmMoveCopy", [] { return std::make_shared<frmMoveCopyTool>(); }},
        {"cShowSpecialFolders", [] { return std::make_shared<cShowSpecialFolders>(); }},
        {"cUninstall", [] { return std::make_shared<cUninstall>(); }},
        {"cRevisionList", [] { return std::make_shared<RevisionListPanel>(); }},
        {"cOptions", [] { return std::make_shared<cOptions>(); }},
    };
    return list;
}

// The generic window's hand-offs to the tools that exist, set once when the program loads.
const bool genericLaunchers = [] {
    frmGeneric::paneServices(&MainPaneServices::instance());
    frmGeneric::toolLauncher(QStringLiteral("frmRename"), [](frmGeneric& owner, const QStringList&) {
        auto* w = new frmRename;
        // Held by the list until the tool's close reports through KillBulkRename.
        owner.childWindow("bulkRenameWindow", w);
        w->myDaddy(&owner);
        w->Tag(QStringLiteral("Bulk Rename"));
        w->DesignForm();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int screenTwips = screen ? screen->geometry().width() * kTwipsPerPixel : 0;
        w->setGeometry(twipsToPixels(1000), twipsToPixels(1500), twipsToPixels(qMax(0, screenTwips - 2000)), twipsToPixels(9000));
        w->showModal();
    });
    // The move, copy and archive dialog: the main window's services, and its openers.
    frmMoveCopy::MainServices& mc = frmMoveCopy::mainServices();
    mc.moveFile = [](qint32 row) {
        if (frmMain* m = frmMain::instance()) m->moveFile(row);
    };
    mc.globalCancel = [] { return frmMain::instance() && frmMain::instance()->bGlobalCancel; };
    mc.setGlobalCancel = [](bool on) {
        if (frmMain* m = frmMain::instance()) m->bGlobalCancel = on;
    };
    mc.workForm = [](QWidget* w) {
        if (frmMain* m = frmMain::instance()) m->formwork(w);
    };
    mc.selectedFilesToGrid = [](GridView& grid) {
        if (frmMain* m = frmMain::instance()) m->addSelectedFilesToGrid(grid);
    };
    // Cancelling an unzip's target choice tells the waiting opener through the shared launchers.
    mc.unzipCancelled = [] {
        if (cSharedFunctions* shared = MainPaneServices::instance().sharedFunctions()) shared->opCancelled(true);
    };
    // Every record of the selected-files list, then the list's empty trailing record.
    mc.loadSelectedFiles = [](cFileMoveCopyArchive& engine) {
        frmMain* m = frmMain::instance();
        if (!m) return;
        const SelectedFilesList& list = m->selectedFiles();
        for (qint32 i = 0; i < list.count(); ++i) {
            const SelectedFilesList::Record& r = list.record(i);
            engine.loadArray(PathText::decode(r.fullName()), r.rowPointer, r.size);
        }
        engine.loadArray(QStringLiteral("/"), 0, 0);
    };
    auto screenWidthTwips = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().width() * kTwipsPerPixel : 0;
    };
    frmGeneric::toolLauncher(QStringLiteral("frmMoveCopy"), [screenWidthTwips](frmGeneric& owner, const QStringList&) {
        auto* w = new frmMoveCopy;
        // Held by the list until the dialog's close reports through killMoveCopy.
        owner.childWindow("moveCopyDialog", w);
        w->myDaddy(&owner);
        w->Tag(QStringLiteral("MoveCopy"));
        w->DesignForm(QStringLiteral("MoveCopy"));
        w->setGeometry(twipsToPixels(1000), twipsToPixels(1500), twipsToPixels(qMax(0, screenWidthTwips() - 2000)), twipsToPixels(7000));
        w->showModal();
    });
    frmBackup::moveCopyMaker() = [screenWidthTwips](frmBackup& owner, const QString& name) {
        auto* w = new frmMoveCopy;
        w->myDaddy(&owner);
        w->backupSource(&owner);
        w->Tag(QStringLiteral("Backup"));
        w->backupName(name);
        w->DesignForm(QStringLiteral("Backup"));
        w->noResize(true);
        w->noResize(false);
        // The place is the window's outer corner, as every other window's.
        Forms::Move(w, 1000, 1500, qMax(0, screenWidthTwips() - 2000), 7000);
        w->showModal();
    };
    // The generic window's export commands: an export object for its list.
    frmGeneric::exportMaker([](const frmGeneric::ExportSetup& setup) -> std::shared_ptr<ExportObject> {
        auto exporter = std::make_shared<cExport>(std::make_unique<ExportWindows>());
        exporter->doingDupSave(setup.doingDupSave);
        exporter->exportFilePath(setup.exportFilePath);
        exporter->fileName(setup.fileName);
        exporter->dataGrid(std::make_shared<GridExportSource>(setup.dataGrid));
        return exporter;
    });
    frmGeneric::toolLauncher(QStringLiteral("cCompareForm"), [](frmGeneric& owner, const QStringList& files) {
        cSharedFunctions* shared = MainPaneServices::instance().sharedFunctions();
        if (!shared) return;
        // A comparison asked by a generic window is held for it alone: until its next one, or
        // until the window goes (the keeper is its child, the object lives in the keeper's link).
        const QString keeperName = QStringLiteral("compareKeeper");
        delete owner.findChild<QObject*>(keeperName, Qt::FindDirectChildrenOnly);
        std::shared_ptr<PaneTool> compare = shared->sharedFilesByBit(files + QStringList{QString()},
                                                                    QStringLiteral("frmGeneric>processCompareFilesByBit"), &owner);
        if (!compare) return;
        auto* keeper = new QObject(&owner);
        keeper->setObjectName(keeperName);
        QObject::connect(keeper, &QObject::objectNameChanged, keeper, [compare] { (void)compare; });
    });
    return true;
}();

std::map<QString, FunctionFactory::Maker>& overrides() {
    static std::map<QString, FunctionFactory::Maker> m;
    return m;
}
}
using namespace FunctionFactoryDetail;

void FunctionFactory::add(const QString& className, Maker maker) { overrides()[className] = std::move(maker); }

void FunctionFactory::remove(const QString& className) { overrides().erase(className); }

bool FunctionFactory::has(const QString& className) {
    if (overrides().count(className)) return true;
    for (const ProgramClass& c : programClasses())
        if (className == QLatin1String(c.className)) return true;
    return false;
}

std::shared_ptr<cFunctionObject> FunctionFactory::make(const QString& className) {
    std::shared_ptr<cFunctionObject> made;
    bool known = false;
    if (auto it = overrides().find(className); it != overrides().end()) {
        known = true;
        if (it->second) made = it->second();
    } else {
        for (const ProgramClass& c : programClasses()) {
            if (className != QLatin1String(c.className)) continue;
            known = true;
            made = c.maker();
            break;
        }
    }
    // A class that is listed but cannot be made is an error of its caller, not "not programmed".
    if (known && !made) throw AppError(429, QStringLiteral("Can't create object"), className);
    // Every object made here reaches the shell's services through its maker.
    if (made && !made->services()) made->services(&MainPaneServices::instance());
    return made;
}

FunctionFactory::Services& FunctionFactory::services() {
    static Services s = [] {
        Services made;
        // The program's one Backup Sets window: an open one is shown again. The main window takes
        // no command while it is open, so it stays above the main window, which a click would
        // otherwise raise over it as a blank work area.
        made.newBackupWindow = []() -> QWidget* {
            if (QWidget* open = Forms::byName(QStringLiteral("frmBackup"))) return open;
            auto* window = new frmBackup;
            OwnedWindow::follow(window, []() -> QWidget* { return frmMain::instance(); });
            return window;
        };
        // The never-delete sources: each a short-lived panel object without controls, registered
        // for its one call and released after it.
        made.GetSharedFiles = [](const QString& mode) {
            auto o = std::make_shared<cRegisteredSharedDlls>();
            o->regClass(QStringLiteral("cRegisteredSharedDlls"), QStringLiteral("frmMain"));
            o->GetSharedFiles(mode);
        };
        made.GetProtectedFiles = [](const QString& mode) {
            auto o = std::make_shared<cProtectedFiles>();
            o->regClass(QStringLiteral("cProtectedFiles"), QStringLiteral("frmMain"));
            o->GetProtectedFiles(mode);
        };
        made.getActiveFiles = [] {
            auto o = std::make_shared<cActiveProcesses>();
            o->regClass(QStringLiteral("cActiveProcesses"), QStringLiteral("frmMain"));
            o->getActiveFiles();
        };
        // The pending kinds over the selected-files list, centred over the main window.
        made.runMoveCopy = [](const QString& tag) {
            auto* w = new frmMoveCopy;
            w->Tag(tag);
            w->DesignForm(tag);
            const QScreen* screen = QGuiApplication::primaryScreen();
            const int width = twipsToPixels(qMax(0, (screen ? screen->geometry().width() * kTwipsPerPixel : 0) - 1000));
            const QWidget* main = frmMain::instance();
            const QPoint centre = main ? main->geometry().center() : QPoint(width / 2, twipsToPixels(3500));
            w->setGeometry(centre.x() - width / 2, centre.y() - twipsToPixels(3500), width, twipsToPixels(7000));
            w->showModal();
        };
        made.makeExport = [] { return std::make_shared<cExport>(std::make_unique<ExportWindows>()); };
        // The announcement check and the update download, reporting to the main window.
        made.CheckForAnnouncements = [](const QString& mode) {
            MainUpdatesHost host;
            return UpdateChecks::CheckForAnnouncements(mode, host);
        };
        made.downloadUpdate = [](const QString& creatorName) {
            auto downloader = std::make_unique<cFTP_Updates>();
            downloader->regClass(QStringLiteral("cFTP_Updates"), creatorName);
            MainUpdatesHost host;
            return downloader->doFTP(host);
        };
        return made;
    }();
    return s;
}

FunctionFactory::Scoped::Scoped(QString className, Maker maker) : m_className(std::move(className)) {
    add(m_className, std::move(maker));
}

FunctionFactory::Scoped::~Scoped() { remove(m_className); }
