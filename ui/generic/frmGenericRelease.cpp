/*
 * Keeps track of the child objects and windows that a display window opens, and lets go of them
 * when either side closes. One table, kChildren, drives both directions: clearAllObjects walks it
 * in order when this window closes, and runKill looks up the rows for the member that a closing
 * child calls. Objects and windows live in two separate maps under the names in the table.
 * Form_QueryUnload runs the whole shutdown in numbered steps and gives up the owner last, because
 * earlier steps still need it.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "files/ExportObject.h"
#include "platform/DialogService.h"
#include "ui/controls/CallByName.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"

namespace frmGenericReleaseParts {

// Release passes through clearObjImpl, and a window is closed as well; Unload closes the window
// and erases its entry; Keep makes clearAllObjects pass the row over.
enum class AtClose { Release, Unload, Keep };
// Release calls clearObjImpl and erases the entry if that succeeds. Drop erases the entry without
// that call, and ReleaseEmpty makes the call with null.
enum class OnKill { None, Release, Drop, ReleaseEmpty };

// What the window holds of its children and what happens to each reference when the window
// closes (in this order) and when the child's own close calls the kill member named.
struct ChildRef {
    const char* ref;  // null: the kill member has no reference of its own to act on
    // Chooses the map: true for m_windows, false for m_objects.
    bool window;
    AtClose atClose;
    const char* suffix;  // appended to clearAllObjects' trace text for the release
    // Compared exactly, including case. Two rows may share a name, and an empty one matches no
    // kill member.
    const char* killMember;
    OnKill onKill;
    const char* killLabel;  // appended to "frmGeneric" for the release routine
};
// A reference needs a row here before childObject or childWindow will store it. Moving a row
// changes the order of release at close.
constexpr ChildRef kChildren[] = {
    {"treeViewClass", false, AtClose::Release, ".cTreeViewFiles", "", OnKill::None, ""},
    {"folderViewSet", false, AtClose::Release, ".cFindFilesTree", "killFileTree", OnKill::Release, "killFileTree m.cFindFilesTree"},
    {"textViewer", false, AtClose::Release, ".cTextViewer", "killTextReader", OnKill::Release, "killTextReader .cTextViewer"},
    {"fileInfoReport", false, AtClose::Release, ".cFileInfoForm", "KillFileInfo", OnKill::Release, "KillFileInfo .cFileInfoForm"},
    {"hexDumpViewer", false, AtClose::Release, ".cHexdump", "killHexDump", OnKill::Drop, ""},
    {"fontPreview", false, AtClose::Release, ".cFont", "", OnKill::None, ""},
    {"moveCopyDialog", true, AtClose::Release, ".moveCopy", "killMoveCopy", OnKill::Drop, ""},
    {"zipViewer", false, AtClose::Release, ".czipViewer", "killZipViewer", OnKill::Release, "killZipViewer .czipViewer"},
    {"imageViewer", false, AtClose::Release, ".cImageViewer", "killImageViewer", OnKill::Release, "killImageViewer .cImageViewer"},
    {"passedDuplicates", false, AtClose::Release, ".passedDuplicates", "", OnKill::None, ""},
    // Only the export object this window made; another's stays with its maker.
    {"exportObject", false, AtClose::Release, "cExport", "", OnKill::None, ""},
    {"xmlWindow", true, AtClose::Unload, "", "killXML", OnKill::Drop, ""},
    {"iniWindow", true, AtClose::Unload, "", "killINI", OnKill::Drop, ""},
    {"exportDialog", true, AtClose::Unload, "", "killExport", OnKill::Drop, ""},
    {"hexSearchDialog", true, AtClose::Unload, "", "killHexSearch", OnKill::Drop, ""},
    {"folderViewWindow", true, AtClose::Unload, "", "killFileTree", OnKill::Drop, ""},
    {"audioViewer", false, AtClose::Keep, "", "killMP3", OnKill::Release, "killMP3 .cAudioViewer"},
    {"bulkRenameWindow", true, AtClose::Keep, "", "KillBulkRename", OnKill::Drop, ""},
    {"imageFormatDialog", true, AtClose::Keep, "", "killImageFormat", OnKill::Drop, ""},
    {"unzipTargetDialog", true, AtClose::Keep, "", "killUnzipTarget", OnKill::Drop, ""},
    // The window opens none of these; the member only traces the release of an empty reference.
    {nullptr, false, AtClose::Keep, "", "killCabViewer", OnKill::ReleaseEmpty, "killCabViewer .cCabViewer"},
    {nullptr, false, AtClose::Keep, "", "killCompare", OnKill::ReleaseEmpty, "killCompare .cCompareForm"},
    {nullptr, false, AtClose::Keep, "", "killFontDisplay", OnKill::ReleaseEmpty, "killFontDisplay .cFontViewer"},
    {nullptr, false, AtClose::Keep, "", "killIconViewer", OnKill::ReleaseEmpty, "killIconViewer .cIconViewer"},
};

// The kind must match as well as the name: "zipViewer" is known as an object but not as a window.
// Rows without a reference are passed over before the comparison, which needs a real string.
bool knownRef(const char* name, bool window) {
    for (const ChildRef& c : kChildren)
        if (c.ref && c.window == window && qstrcmp(c.ref, name) == 0) return true;
    return false;
}

}  // namespace frmGenericReleaseParts
using namespace frmGenericReleaseParts;

// The caller gets a share of its own, so the object outlives the removal of its entry while that
// share is held.
std::shared_ptr<cObject> frmGeneric::childObject(const char* name) const {
    auto it = m_objects.find(QString::fromLatin1(name));
    return it == m_objects.end() ? nullptr : it->second;
}

// A name that the table does not list as an object raises 438, so a misspelled one fails here and
// is not left unreleased at close.
void frmGeneric::childObject(const char* name, std::shared_ptr<cObject> object) {
    if (!knownRef(name, false)) throw AppError::of(438, QString::fromLatin1(name));
    m_objects[QString::fromLatin1(name)] = std::move(object);
}

QWidget* frmGeneric::childWindow(const char* name) const {
    auto it = m_windows.find(QString::fromLatin1(name));
    return it == m_windows.end() ? nullptr : it->second.data();
}

void frmGeneric::childWindow(const char* name, QWidget* window) {
    if (!knownRef(name, true)) throw AppError::of(438, QString::fromLatin1(name));
    m_windows[QString::fromLatin1(name)] = window;
}

void frmGeneric::exportObject(std::shared_ptr<ExportObject> exporter) { m_objects[QStringLiteral("exportObject")] = std::move(exporter); }

// Gives null if there is no entry or it holds another type. The pointer is borrowed and lasts only
// while something still holds the object.
ExportObject* frmGeneric::exportObject() const { return dynamic_cast<ExportObject*>(childObject("exportObject").get()); }

// The order matters: the move or copy run is cancelled and the children released before the owner
// is told, and the owner is used in steps 7 and 9 before step 10 lets it go.
void frmGeneric::Form_QueryUnload() {
    const QString tag = Tag();
    QString trace = traceName(QStringLiteral("Form_QueryUnload")) + tag;
    if (QWidget* owner = m_owner.owner())
        trace += QStringLiteral("Parent:") + Forms::Name(owner) + QLatin1Char('+') + Forms::Tag(owner);
    else
        trace += QStringLiteral("Parent: NOPARENT");
    ErrorPreset preset = ErrorPreset::standard();
    preset.ignoreLeaves = true;
    Proc p(trace, preset);
    p.skipRestOnceLeft();
    m_closing = true;
    // Out of sight before the children go.
    p.step(3, [&] {
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) hide();
    });
    p.step(4, [&] {
        std::shared_ptr<MoveCopyRun>& run = moveCopyRun();
        if (!run) return;
        // A second share keeps the run alive through both calls and the reset, even if one of the
        // calls empties the shared slot.
        const std::shared_ptr<MoveCopyRun> keep = run;
        // Cancelled is set before waiting is cleared, so a run that goes on once the wait ends
        // finds itself cancelled already.
        keep->processCancelled(true);
        keep->processWaiting(false);
        run.reset();
    });
    p.step(5, [&] {
        // Undoes what toggleLeftMenu turned on; a window that never opened the bar that way leaves
        // the option alone.
        if (m_explorerMenuForced)
            if (cSessionOptions* options = ProcessContext::sessionOptions()) options->ShowExplorerMenu(false);
    });
    p.step(6, [&] { clearAllObjects(trace); });
    p.step(7, [&] {
        if (tag.isEmpty()) return;
        const ModeRow* row = modeRow(tag);
        if (!row) {
            DialogService::instance().msgBox(QStringLiteral("not programmed") + tag);
            return;
        }
        // The folder marks are saved here, before step 8 empties them. This mode reports to the
        // main window through processExclusions and not to the owner.
        if (row->design == Design::PickFolders) {
            processExclusions();
            return;
        }
        // The owner is kept alive by Qt's parentless windows only while not destroyed: a gone one is none.
        if (*row->killMember && m_owner.owner()) callByName(m_owner.owner(), row->killMember);
    });
    p.step(8, [&] {
        // Covers the modes that do not go through processExclusions, which empties both lists
        // itself.
        folderMarksAll.removeAll();
        folderMarksDuplicates.removeAll();
    });
    p.step(9, [&] {
        // Asked for again, since the call in step 7 may have closed the owner.
        QWidget* owner = m_owner.owner();
        if (owner && Forms::Name(owner) != QLatin1String("frmMain")) {
            owner->raise();
            owner->activateWindow();
        }
    });
    p.step(10, [&] { m_owner.release(); });
}

void frmGeneric::clearAllObjects(const QString& callerTrace) {
    const QString base = traceName(QStringLiteral("clearAllObjects")) + QStringLiteral(" Called By: ") + callerTrace;
    ErrorPreset preset = ErrorPreset::standard();
    preset.ignoreLeaves = true;
    Proc p(base, preset);
    p.skipRestOnceLeft();
    // Counts the rows acted on, not those passed over: "treeViewClass" is step 1 and
    // "folderViewWindow" is step 16.
    int step = 0;
    for (const ChildRef& c : kChildren) {
        if (!c.ref || c.atClose == AtClose::Keep) continue;
        const QString name = QString::fromLatin1(c.ref);
        p.step(++step, [&] {
            if (c.atClose == AtClose::Release && !c.window) {
                // This share keeps the object alive until the step ends, even if its release calls
                // back a kill member that erases the entry.
                std::shared_ptr<cObject> keep = childObject(c.ref);
                // Erased by name and not by iterator, so it does no harm if the entry has gone
                // meanwhile. If clearObjImpl returns false, the entry stays.
                if (clearObjImpl(keep.get(), base + QString::fromLatin1(c.suffix))) m_objects.erase(name);
                return;
            }
            if (c.atClose == AtClose::Release) {
                // A modal dialog has told this window of its close already; the reference is empty here.
                clearObjImpl(nullptr, base + QString::fromLatin1(c.suffix));
                if (QWidget* w = childWindow(c.ref)) w->close();
                m_windows.erase(name);
                return;
            }
            // Its own close calls this window's kill member for it meanwhile.
            if (QWidget* w = childWindow(c.ref)) w->close();
            m_windows.erase(name);
        });
    }
}

// Goes through all the rows without stopping at the first match: killFileTree releases
// "folderViewSet" and then drops "folderViewWindow". A member that no row names, such as
// killAbout, just writes its trace line.
void frmGeneric::runKill(const char* member) {
    traceLine(traceName(QString::fromLatin1(member)));
    for (const ChildRef& c : kChildren) {
        if (qstrcmp(c.killMember, member) != 0) continue;
        // For killTextReader this gives "frmGenerickillTextReader .cTextViewer".
        const QString label = QStringLiteral("frmGeneric") + QString::fromLatin1(c.killLabel);
        switch (c.onKill) {
        case OnKill::None:
            break;
        case OnKill::ReleaseEmpty:
            clearObjImpl(nullptr, label);
            break;
        case OnKill::Release: {
            // Held for the same reason as in clearAllObjects: the entry may vanish while the
            // object is being released.
            std::shared_ptr<cObject> keep = childObject(c.ref);
            if (clearObjImpl(keep.get(), label)) m_objects.erase(QString::fromLatin1(c.ref));
            break;
        }
        case OnKill::Drop:
            // The child is closing itself; only the reference goes.
            if (c.window) m_windows.erase(QString::fromLatin1(c.ref));
            else m_objects.erase(QString::fromLatin1(c.ref));
            break;
        }
    }
}

void frmGeneric::killAbout() { runKill("killAbout"); }
// The argument is not used. Two trace lines are written, this fixed one and the one from runKill.
void frmGeneric::KillBulkRename(bool) {
    traceLine(QStringLiteral("frmGenericKillBulkRename"));
    runKill("KillBulkRename");
}
void frmGeneric::killCabViewer() { runKill("killCabViewer"); }
void frmGeneric::killCompare() { runKill("killCompare"); }
void frmGeneric::killDeleteFilesInFolder() { runKill("killDeleteFilesInFolder"); }
void frmGeneric::killExport() { runKill("killExport"); }
void frmGeneric::KillFileInfo() { runKill("KillFileInfo"); }
void frmGeneric::killFileTree() { runKill("killFileTree"); }
void frmGeneric::killFontDisplay() { runKill("killFontDisplay"); }
void frmGeneric::killHexDump() { runKill("killHexDump"); }
void frmGeneric::killHexSearch() { runKill("killHexSearch"); }
void frmGeneric::killIconViewer() { runKill("killIconViewer"); }
void frmGeneric::killImageFormat() { runKill("killImageFormat"); }
void frmGeneric::killImageViewer() { runKill("killImageViewer"); }
void frmGeneric::killINI() { runKill("killINI"); }
void frmGeneric::killMiscFileList() { runKill("killMiscFileList"); }
void frmGeneric::killMoveCopy(bool) {
    traceLine(QStringLiteral("frmGenerickillMoveCopy"));
    runKill("killMoveCopy");
}
void frmGeneric::killMP3() { runKill("killMP3"); }
// No row of the table has this name, so the real work is handing it on to the main window, if
// there is one.
void frmGeneric::killSetHexBase() {
    runKill("killSetHexBase");
    if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("killSetHexBase"));
}
void frmGeneric::killSpecialGrid() { runKill("killSpecialGrid"); }
void frmGeneric::killTextReader() { runKill("killTextReader"); }
void frmGeneric::killUnzipTarget() {
    runKill("killUnzipTarget");
    // The tool belongs to the dialog's use but is held outside the two maps, so runKill does not
    // reach it.
    unzipTargetTool.reset();
}
void frmGeneric::killXML() { runKill("killXML"); }
void frmGeneric::killZipViewer() { runKill("killZipViewer"); }
