/*
 * Tells the panes that a sub-window or tool has closed. The kill methods without an argument
 * mostly go through handBack, which calls the member named by the route on the receiver; the two
 * that carry a changed flag go through explorerHandBack and return the flag. killAbout and
 * killPending instead clear the window's own form pointers and, with no result pane set, call
 * loadAppWaiting. handBackByName works the other way round, finding a method of this window from
 * its name.
 */
#include "core/Proc.h"
#include "shell/MainRoutes.h"
#include "shell/frmMain.h"
#include <QMetaMethod>

// No trace line and no error handling of their own: a failing receiver reports it itself.
void frmMain::handBack(const MainRoutes::Route& route) {
    const QString name = QString::fromLatin1(route.name);
    // The receiver's method is found by the text of route.name, so the compiler does not check it:
    // a renamed receiver method needs its route name changed as well.
    passOn(route, [&](cFunctionObject& o) { o.callByName(name); });
}

// The explorer alone is given the changed flag, and may answer with a new one.
bool frmMain::explorerHandBack(const MainRoutes::Route& route, bool changed) {
    const QString name = QString::fromLatin1(route.name);
    // The lambda writes to the local copy of changed, which is returned after passOn. With no
    // explorer among the receivers, the caller gets its own value back.
    passOn(route, [&](cFunctionObject& o, Slot s) {
        if (s != &frmMain::cExplorer) {
            o.callByName(name);
            return;
        }
        // An invalid QVariant means no answer and keeps the flag. Given true, an answer of false
        // makes the result false, while no answer leaves it true.
        const QVariant back = o.callByName(name, {changed});
        if (back.isValid()) changed = back.toBool();
    });
    return changed;
}

namespace frmMainKillDetail {
// True as soon as one of these panes exists; the two kill methods below use it to decide whether
// the main window has nothing to show. A new kind of result pane has to be added here, or closing
// a form over it would call loadAppWaiting.
bool resultPaneSet(const frmMain& m) {
    return m.cFoundFiles || m.cSynchronize || m.cMapFiles || m.cDuplicates || m.cExtensions || m.cExplorer ||
           m.cDependencyDisplay;
}
}
using namespace frmMainKillDetail;

void frmMain::killAbout() {
    if (aboutForm) aboutForm = nullptr;
    if (!resultPaneSet(*this)) loadAppWaiting(Name() + QStringLiteral("killAbout"));
}

void frmMain::killPending() {
    // The count is refreshed only if the form was really set, and after its pointer has been
    // cleared.
    if (pendingForm) {
        pendingForm = nullptr;
        refreshZapCount();
    }
    if (!resultPaneSet(*this)) loadAppWaiting(Name() + QStringLiteral("killPending"));
}

bool frmMain::KillBulkRename(bool changed) { return explorerHandBack(MainRoutes::of("KillBulkRename"), changed); }
bool frmMain::killMoveCopy(bool changed) { return explorerHandBack(MainRoutes::of("killMoveCopy"), changed); }

void frmMain::killAnalysis() { handBack(MainRoutes::of("killAnalysis")); }
void frmMain::killCabViewer() { handBack(MainRoutes::of("killCabViewer")); }
void frmMain::killCompare() { handBack(MainRoutes::of("killCompare")); }
void frmMain::killDeleteFilesInFolder() { handBack(MainRoutes::of("killDeleteFilesInFolder")); }
void frmMain::killDeleteFilesList() { handBack(MainRoutes::of("killDeleteFilesList")); }
void frmMain::killExport() { handBack(MainRoutes::of("killExport")); }
void frmMain::killFastFind() { handBack(MainRoutes::of("killFastFind")); }
void frmMain::KillFileInfo() { handBack(MainRoutes::of("KillFileInfo")); }
void frmMain::killFileTree() { handBack(MainRoutes::of("killFileTree")); }
void frmMain::killFolderStats() { handBack(MainRoutes::of("killFolderStats")); }
void frmMain::killFontDisplay() { handBack(MainRoutes::of("killFontDisplay")); }
void frmMain::killHexDump() { handBack(MainRoutes::of("killHexDump")); }
void frmMain::killIconViewer() { handBack(MainRoutes::of("killIconViewer")); }
void frmMain::killImageViewer() { handBack(MainRoutes::of("killImageViewer")); }
void frmMain::killINI() { handBack(MainRoutes::of("killINI")); }
void frmMain::killListViewFilesList() { handBack(MainRoutes::of("killListViewFilesList")); }
void frmMain::killMapDepth() { handBack(MainRoutes::of("killMapDepth")); }
void frmMain::killMiscFileList() { handBack(MainRoutes::of("killMiscFileList")); }
void frmMain::killMP3() { handBack(MainRoutes::of("killMP3")); }
void frmMain::killProgress() { handBack(MainRoutes::of("killProgress")); }
void frmMain::killRenameFile() { handBack(MainRoutes::of("killRenameFile")); }
void frmMain::killSaveCriteria() { handBack(MainRoutes::of("killSaveCriteria")); }
void frmMain::killSetHexBase() { handBack(MainRoutes::of("killSetHexBase")); }
void frmMain::killSpecialGrid() { handBack(MainRoutes::of("killSpecialGrid")); }
void frmMain::killSyncFunctions() { handBack(MainRoutes::of("killSyncFunctions")); }
void frmMain::killTextReader() { handBack(MainRoutes::of("killTextReader")); }
void frmMain::killUnzipTarget() { handBack(MainRoutes::of("killUnzipTarget")); }
void frmMain::killVideoPlayer() { handBack(MainRoutes::of("killVideoPlayer")); }
void frmMain::killWastedSpace() { handBack(MainRoutes::of("killWastedSpace")); }
void frmMain::killWhichGrid() { handBack(MainRoutes::of("killWhichGrid")); }
void frmMain::killXML() { handBack(MainRoutes::of("killXML")); }
void frmMain::killZipViewer() { handBack(MainRoutes::of("killZipViewer")); }

// The progress panel's stop reaches every search pane; its finish only the first set one.
void frmMain::abortSearch() { passOn(MainRoutes::of("abortSearch"), [](cFunctionObject& o) { o.abortSearch(); }); }
void frmMain::finishUp() { passOn(MainRoutes::of("finishUp"), [](cFunctionObject& o) { o.finishUp(); }); }

void frmMain::updateApplied() {
    // Here the route's name and the member called differ, so handBack, which uses one name for
    // both, would not do.
    passOn(MainRoutes::of("updateApplied"), [](cFunctionObject& o) { o.filesDeleted(true); });
}

bool frmMain::handBackByName(const QString& member) {
    const QByteArray name = member.toLatin1();
    const QMetaObject* meta = metaObject();
    // Starting at methodOffset() leaves out inherited methods, such as QObject's own deleteLater,
    // so they cannot be reached by name.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Only signals, slots and invokable methods are in the meta-object. Overloads that take
        // arguments are passed over, since no arguments are supplied here.
        if (method.name() != name || method.parameterCount() != 0) continue;
        // A direct connection runs the method before invoke returns. The result says whether the
        // call could be made, not what the method did.
        return method.invoke(this, Qt::DirectConnection);
    }
    // No matching method was found.
    return false;
}
