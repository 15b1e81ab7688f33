#include "shell/FunctionFactory.h"
#include "ui/cFunctionObject.h"
#include "panes/cDuplicates.h"
#include "panes/bytype/cExtensions.h"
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
#include "ui/cSelectOps.h"
#include "ui/cWastedSpace.h"
#include "ui/cFileInfoForm.h"
#include "ui/GenericWindowTool.h"
#include "ui/cHexdump.h"
#include "ui/cTextViewer.h"
#include "ui/cZipViewer.h"
#include "ui/Forms.h"
#include "ui/frmBackup.h"
#include "ui/frmGeneric.h"
#include "ui/frmRename.h"
#include "ui/frmRenameTool.h"
#include "ui/Twips.h"
#include <QGuiApplication>
#include <QScreen>
#include "core/AppError.h"
#include "shell/MainPaneServices.h"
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
        {"frmRename", [] { return std::make_shared<frmRenameTool>(); }},
        {"cFoundFiles", [] { return std::make_shared<cFoundFiles>(); }},
        {"cFolderNameSearch", [] { return std::make_shared<cFolderNameSearch>(); }},
        {"cSelectOps", [] { return std::make_shared<cSelectOps>(); }},
        {"cWastedSpace", [] { return std::make_shared<cWastedSpace>(); }},
        {"cFileInfoForm", [] { return std::make_shared<cFileInfoForm>(); }},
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
        {"cShowSpecialFolders", [] { return std::make_shared<cShowSpecialFolders>(); }},
        {"cUninstall", [] { return std::make_shared<cUninstall>(); }},
    };
    return list;
}

// The generic window's hand-offs to the tools that exist, set once when the program loads.
const bool genericLaunchers = [] {
    frmGeneric::paneServices(&MainPaneServices::instance());
    frmGeneric::toolLauncher(QStringLiteral("frmRename"), [](frmGeneric& owner, const QStringList&) {
        auto* w = new frmRename;
        w->myDaddy(&owner);
        w->Tag(QStringLiteral("Bulk Rename"));
        w->DesignForm();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int screenTwips = screen ? screen->geometry().width() * kTwipsPerPixel : 0;
        w->setGeometry(twipsToPixels(1000), twipsToPixels(1500), twipsToPixels(qMax(0, screenTwips - 2000)), twipsToPixels(9000));
        w->showModal();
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
        // The program's one Backup Sets window: an open one is shown again.
        made.newBackupWindow = []() -> QWidget* {
            if (QWidget* open = Forms::byName(QStringLiteral("frmBackup"))) return open;
            return new frmBackup;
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
        return made;
    }();
    return s;
}

FunctionFactory::Scoped::Scoped(QString className, Maker maker) : m_className(std::move(className)) {
    add(m_className, std::move(maker));
}

FunctionFactory::Scoped::~Scoped() { remove(m_className); }
