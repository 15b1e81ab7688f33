#include "core/Format.h"
#include "core/Proc.h"
#include "shell/frmMain.h"
#include <QMetaMethod>
#include <array>

namespace frmMainKillDetail {
using Member = frmMain::Ref frmMain::*;

// Which function objects a child window's close notice reaches, in order. The notice is passed
// by name to every set object of the row, or to the first set one only.
struct HandBackRoute {
    const char* member;
    bool firstOnly;
    std::array<Member, 10> order;
};

constexpr Member FF = &frmMain::cFoundFiles, SY = &frmMain::cSynchronize, MF = &frmMain::cMapFiles,
                 EXT = &frmMain::cExtensions, DU = &frmMain::cDuplicates, EXP = &frmMain::cExplorer,
                 DEP = &frmMain::cDependencyDisplay;

constexpr HandBackRoute kRoutes[] = {
    {"killAnalysis", false, {SY}},
    {"killCabViewer", false, {FF, SY, MF, EXT, DU, DEP, EXP}},
    {"killCompare", false, {DEP, SY, MF, EXT, DU, EXP, FF}},
    {"killDeleteFilesInFolder", false, {EXP}},
    {"killDeleteFilesList", false, {DU}},
    {"killExport", false, {FF, MF, SY, EXT, DU, EXP, DEP}},
    {"killFastFind", false, {EXP}},
    {"KillFileInfo", false,
     {FF, MF, EXP, SY, EXT, DU, DEP, &frmMain::cProtectedFiles, &frmMain::cRegisteredSharedDlls, &frmMain::cActiveProcesses}},
    {"killFileTree", false, {FF, EXT, DEP, DU}},
    {"killFolderStats", false, {EXP}},
    {"killFontDisplay", false, {FF, MF, SY, EXT, DU, EXP, DEP}},
    {"killHexDump", false, {FF, SY, MF, DU, EXT, EXP, DEP}},
    {"killIconViewer", false, {FF, SY, MF, EXT, DU, EXP, DEP}},
    {"killImageViewer", false, {FF, SY, MF, DU, EXT, EXP, DEP}},
    {"killINI", false, {FF, SY, MF, EXT, DU, EXP, DEP}},
    {"killListViewFilesList", false, {DU}},
    {"killMapDepth", false, {MF}},
    {"killMiscFileList", false, {DU}},
    {"killMP3", false, {FF, SY, MF, EXT, DU, EXP, DEP}},
    {"killProgress", false, {SY}},
    {"killRenameFile", false, {FF, SY, MF, DU, EXT, EXP, DEP}},
    {"killSaveCriteria", false, {&frmMain::cSelectOps}},
    {"killSetHexBase", false, {DEP, SY, MF, EXT, DU, EXP, FF}},
    {"killSpecialGrid", false, {DEP, SY, MF, EXT, DU, EXP, FF}},
    {"killSyncFunctions", false, {SY}},
    {"killTextReader", false, {FF, SY, MF, DU, EXT, EXP, DEP}},
    {"killUnzipTarget", false, {SY, MF, EXT, DU, EXP, FF}},
    {"killVideoPlayer", false, {FF, SY, MF, EXT, DU, EXP, DEP}},
    {"killWastedSpace", false, {&frmMain::cWastedSpace}},
    {"killWhichGrid", true, {SY, MF, EXT, DU, DEP}},
    {"killXML", false, {FF, DEP, SY, MF, EXT, DU, EXP}},
    {"killZipViewer", false, {FF, SY, MF, DU, EXT, EXP, DEP}},
    // The changed flag of these two reaches only the explorer (handled below).
    {"KillBulkRename", false, {FF, MF, DU, EXT}},
    {"killMoveCopy", false, {FF, MF, DU, EXT}},
};

const HandBackRoute* routeOf(const char* member) {
    for (const HandBackRoute& r : kRoutes)
        if (qstrcmp(r.member, member) == 0) return &r;
    return nullptr;
}
}
using namespace frmMainKillDetail;

// No trace line and no error handling of their own: a failing receiver reports it itself.
void frmMain::handBack(const char* member) {
    const HandBackRoute* route = routeOf(member);
    if (!route) return;
    const QString name = QString::fromLatin1(member);
    for (Member m : route->order) {
        if (!m) break;
        Ref o = this->*m;
        if (!o) continue;
        o->callByName(name);
        if (route->firstOnly) return;
    }
}

bool frmMain::explorerHandBack(const char* member, bool changed) {
    handBack(member);
    if (Ref o = cExplorer) {
        const QVariant back = o->callByName(QString::fromLatin1(member), {changed});
        if (back.isValid()) changed = back.toBool();
    }
    return changed;
}

namespace frmMainKillDetail {
bool resultPaneSet(const frmMain& m) {
    return m.cFoundFiles || m.cSynchronize || m.cMapFiles || m.cDuplicates || m.cExtensions || m.cExplorer ||
           m.cDependencyDisplay;
}
}

void frmMain::killAbout() {
    if (aboutForm) aboutForm = nullptr;
    if (!resultPaneSet(*this)) loadAppWaiting(Name() + QStringLiteral("killAbout"));
}

void frmMain::killPending() {
    if (pendingForm) {
        pendingForm = nullptr;
        const qint32 count = zapCount().value_or(0);
        if (count <= 0) {
            QlblZapCount->hide();
        } else {
            QlblZapCount->setCaption(QLatin1Char(' ') + Format::thousands(count) + QStringLiteral(" Pending Deletes "));
            QlblZapCount->show();
            QlblZapCount->raise();
        }
    }
    if (!resultPaneSet(*this)) loadAppWaiting(Name() + QStringLiteral("killPending"));
}

bool frmMain::KillBulkRename(bool changed) { return explorerHandBack("KillBulkRename", changed); }
bool frmMain::killMoveCopy(bool changed) { return explorerHandBack("killMoveCopy", changed); }

void frmMain::killAnalysis() { handBack("killAnalysis"); }
void frmMain::killCabViewer() { handBack("killCabViewer"); }
void frmMain::killCompare() { handBack("killCompare"); }
void frmMain::killDeleteFilesInFolder() { handBack("killDeleteFilesInFolder"); }
void frmMain::killDeleteFilesList() { handBack("killDeleteFilesList"); }
void frmMain::killExport() { handBack("killExport"); }
void frmMain::killFastFind() { handBack("killFastFind"); }
void frmMain::KillFileInfo() { handBack("KillFileInfo"); }
void frmMain::killFileTree() { handBack("killFileTree"); }
void frmMain::killFolderStats() { handBack("killFolderStats"); }
void frmMain::killFontDisplay() { handBack("killFontDisplay"); }
void frmMain::killHexDump() { handBack("killHexDump"); }
void frmMain::killIconViewer() { handBack("killIconViewer"); }
void frmMain::killImageViewer() { handBack("killImageViewer"); }
void frmMain::killINI() { handBack("killINI"); }
void frmMain::killListViewFilesList() { handBack("killListViewFilesList"); }
void frmMain::killMapDepth() { handBack("killMapDepth"); }
void frmMain::killMiscFileList() { handBack("killMiscFileList"); }
void frmMain::killMP3() { handBack("killMP3"); }
void frmMain::killProgress() { handBack("killProgress"); }
void frmMain::killRenameFile() { handBack("killRenameFile"); }
void frmMain::killSaveCriteria() { handBack("killSaveCriteria"); }
void frmMain::killSetHexBase() { handBack("killSetHexBase"); }
void frmMain::killSpecialGrid() { handBack("killSpecialGrid"); }
void frmMain::killSyncFunctions() { handBack("killSyncFunctions"); }
void frmMain::killTextReader() { handBack("killTextReader"); }
void frmMain::killUnzipTarget() { handBack("killUnzipTarget"); }
void frmMain::killVideoPlayer() { handBack("killVideoPlayer"); }
void frmMain::killWastedSpace() { handBack("killWastedSpace"); }
void frmMain::killWhichGrid() { handBack("killWhichGrid"); }
void frmMain::killXML() { handBack("killXML"); }
void frmMain::killZipViewer() { handBack("killZipViewer"); }

// The progress panel's stop reaches every search pane; its finish only the first set one.
void frmMain::abortSearch() {
    eachSet({&cFoundFiles, &cSynchronize, &cExtensions, &cDuplicates, &cMapFiles, &cDependencyDisplay, &cEmptyFolders,
             &cFolderNameSearch},
            [](cFunctionObject& o) { o.abortSearch(); });
}

void frmMain::finishUp() {
    firstSet({&cFoundFiles, &cSynchronize, &cExtensions, &cDuplicates, &cMapFiles, &cDependencyDisplay},
             [](cFunctionObject& o) { o.finishUp(); });
}

void frmMain::updateApplied() {
    eachSet({&cDuplicates, &cFoundFiles, &cExtensions, &cMapFiles}, [](cFunctionObject& o) { o.filesDeleted(true); });
}

bool frmMain::handBackByName(const QString& member) {
    const QByteArray name = member.toLatin1();
    const QMetaObject* meta = metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || method.parameterCount() != 0) continue;
        return method.invoke(this, Qt::DirectConnection);
    }
    return false;
}
