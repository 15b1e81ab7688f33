/*
 * Hands a file to the viewer, report or dialog that displays it, and drops the shared objects on
 * request. The audio, text and image launchers store the file in the viewer through giveFile
 * before they send the request, because the request acts on what was stored. The two outline
 * launchers differ in their mode text and share one routine that may close the window and empty
 * the caller's reference, so a caller must test its reference again afterwards. The unzip launcher
 * waits in an event-driven loop and takes its result from a cancel flag kept on this object.
 */
#include "ui/viewers/cSharedFunctions.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "platform/widgets/OwnedWindow.h"
#include "search/cFindFiles.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/viewers/ViewerBase.h"
#include "ui/generic/GenericWindowTool.h"
#include "ui/generic/frmGeneric.h"
#include "core/ProcessContext.h"
#include "core/cFile.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/AutoLabel.h"
#include "ui/tools/frmTools.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace cSharedFunctionsDetail {
// Name with extension and folder (ending in "/") of a full name.
std::pair<QString, QString> nameAndFolder(const QString& file) {
    // The splitter keeps state: the full name goes in first, splitPath works on it without an
    // argument, and the two parts are read last. "C:/pics/a.png" gives "a.png" and "C:/pics/".
    cSplitFileName split;
    split.splitFullName(file);
    split.splitPath();
    return {split.splitFullFileName(), split.splitfullPathName()};
}

// Besides filling the viewer, this points the process-wide file facts at the same file, so code
// that reads those facts later sees the file clicked last. The owner name is set through a cast
// because it belongs to ViewerBase; a tool of another kind simply goes without it.
void giveFile(PaneTool& viewer, const QString& file, ImageBox* pic) {
    const auto [name, folder] = nameAndFolder(file);
    if (cFile* facts = ProcessContext::file()) facts->fileName(file);
    if (auto* v = dynamic_cast<ViewerBase*>(&viewer)) v->ownedBy(QStringLiteral("cSharedFunctions"));
    viewer.pic(pic);
    viewer.fileName(name);
    viewer.pathName(folder);
}
}
using namespace cSharedFunctionsDetail;

cSharedFunctions::cSharedFunctions() : cObject(QStringLiteral("cSharedFunctions")) {}

cSharedFunctions::~cSharedFunctions() = default;

// Leaves the services pointer and the cancel flag as they are, so the launchers still work after a
// release.
void cSharedFunctions::cleanUpSharedClasses() {
    const QString trace = className() + QStringLiteral("cleanUpSharedClasses");
    traceLine(trace);
    using Shared = std::pair<std::unique_ptr<cObject>*, const char*>;
    // Within this class the name cFindFiles means the member, which is why other signatures write
    // ::cFindFiles for the type. The pairs hold addresses of the members, so clearing empties the
    // members themselves and not copies.
    for (const auto& [ref, name] : {Shared{&cFindFiles, "m.cFindFiles"}, Shared{&cFileInfoForm, "m.cFileInfoForm"},
                                    Shared{&cCompareForm, "m.cCompareForm"}}) {
        // Each object has its own try, so a failure in one does not keep the next from being
        // released.
        try {
            clearObj(*ref, QString::fromLatin1(name));
        } catch (...) {
            // Whatever clearObj managed before it threw, the member ends up empty.
            ref->reset();
        }
    }
    traceLine(QStringLiteral("EXIT") + trace);
}

// The title modifier must be in place before playAudio runs. The result is true whatever playAudio
// does, so it says nothing about playback.
bool cSharedFunctions::sharedAudioItemClick(const QString& file, ImageBox* pic, const QString& request, PaneTool& viewer,
                                            const QString& titleModifier) {
    giveFile(viewer, file, pic);
    viewer.titleModifier(titleModifier);
    viewer.playAudio(request);
    return true;
}

bool cSharedFunctions::sharedTextItemClick(const QString& file, ImageBox* pic, const QString& request, PaneTool& viewer,
                                           bool wordText) {
    giveFile(viewer, file, pic);
    viewer.wordText(wordText);
    return viewer.showText(request);
}

// Always true, even when cImageViewer opens nothing because a "NEW" found another image window.
bool cSharedFunctions::sharedImageItemClick(const QString& file, ImageBox* pic, const QString& request, PaneTool& viewer) {
    giveFile(viewer, file, pic);
    viewer.showImage(request);
    return true;
}

void cSharedFunctions::sharedHexDumpClickPassFile(const QString& file, const QString& callerTrace, QWidget* owner,
                                                  const QString& request, std::shared_ptr<PaneTool>& viewer,
                                                  const QString& titleModifier) {
    Proc p(className() + QStringLiteral("sharedHexDumpClickPassFile") + callerTrace);
    (void)owner;  // the owner only names the call in the trace
    if (!viewer) return;
    auto [name, folder] = nameAndFolder(file);
    qint64 size = 0;
    if (cFile* facts = ProcessContext::file()) {
        facts->fileName(file);
        folder = facts->path();
        size = facts->fileSize();
    } else {
        // QFileInfo reports 0 for a file that does not exist, so a missing file arrives at the
        // viewer as an empty one.
        size = QFileInfo(file).size();
    }
    // Set first, because the fileName call below is also the one that shows the dump.
    viewer->titleModifier(titleModifier);
    // Here the viewer takes the full name, unlike the viewers fed by giveFile. A false result
    // drops the caller's reference, which destroys the viewer if nobody else holds it.
    if (!viewer->fileName(file, request, folder, size)) viewer.reset();
}

bool cSharedFunctions::outline(::cFindFiles& set, std::shared_ptr<PaneTool>& window, QWidget* owner, const QString& mode) {
    if (!window) return false;
    // An empty file is refused before the window is given anything; the caller's reference is
    // emptied along with the message.
    if (set.fileSize() == 0) {
        DialogService::instance().msgBox(QStringLiteral("File is zero bytes in length therefore it cannot be Displayed."),
                                         Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        window.reset();
        return false;
    }
    const QString file = set.isZipContent() ? set.currentlySelectedFile() : set.completeFileName();
    const auto [name, folder] = nameAndFolder(file);
    window->Tag(mode);
    window->Caption(mode);
    // The entry number travels as text in the Tag of the window's first text box.
    if (auto* tool = dynamic_cast<GenericWindowTool*>(window.get()); tool && tool->window())
        tool->window()->TextCtl(0)->setProperty("Tag", QString::number(set.filePointer()));
    window->assignedFile(name);
    window->assignedPath(folder);
    // Making the window yields: once it, its pane or the program is closed, nothing more is read
    // or shown.
    const std::shared_ptr<PaneTool> keep = window;
    // The caller's reference can be emptied while events run, so a second shared reference keeps
    // the object alive until this routine returns.
    WorkGuard work(keep.get());
    if (auto* tool = dynamic_cast<GenericWindowTool*>(keep.get())) work.watch(tool->window());
    // Asked after each step that may yield. The caller's reference is emptied only if it still
    // holds this window; one put there in the meantime is left alone.
    const auto closed = [&] {
        if (!WorkGuard::stopping()) return false;
        keep->Unload();
        if (window == keep) window.reset();
        return true;
    };
    const bool xml = mode == QLatin1String("Outline View of XML File");
    if (xml) {
        window->Move(2000, 2000, 11000, 7000);
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize s = screen ? screen->geometry().size() : QSize();
        // Centres the window in twips: on a screen of 28800 by 16200 the left edge is (28800 -
        // 11000) / 2 = 8900 and the top (16200 - 7000) / 2 = 4600.
        window->Move((pixelsToTwips(s.width()) - 11000) / 2, (pixelsToTwips(s.height()) - 7000) / 2, 11000, 7000);
    }
    if (closed()) return false;
    window->DesignForm(mode);
    if (closed()) return false;
    // Only the XML outline refuses a file.
    if (xml && !window->formOK()) {
        window->Unload();
        window.reset();
        return false;
    }
    // The caption was set to the mode above, so "Generic Form" here means it was changed since.
    // Such a window is unloaded instead of shown, yet the result is true and the reference is not
    // reset here.
    if (auto* tool = dynamic_cast<GenericWindowTool*>(window.get());
        tool && tool->window() && tool->window()->Caption() == QLatin1String("Generic Form")) {
        window->Unload();
        return true;
    }
    window->Show(false, owner);
    return true;
}

bool cSharedFunctions::sharedINIFile(::cFindFiles& set, std::shared_ptr<PaneTool>& window, const QString& callerTrace,
                                     QWidget* owner) {
    Proc p(className() + QStringLiteral("sharedINIFile") + callerTrace);
    return outline(set, window, owner, QStringLiteral("Outline View of INI File"));
}

// The mode text must match the one compared in outline exactly; it selects the fixed position and
// the formOK test.
bool cSharedFunctions::sharedXMLFile(::cFindFiles& set, std::shared_ptr<PaneTool>& window, const QString& callerTrace,
                                     QWidget* owner) {
    Proc p(className() + QStringLiteral("sharedXMLFile") + callerTrace);
    return outline(set, window, owner, QStringLiteral("Outline View of XML File"));
}

std::shared_ptr<PaneTool> cSharedFunctions::sharedFileInfoItemClick(::cFindFiles& set, ImageBox* pic,
                                                                    const QString& callerTrace, QWidget* owner,
                                                                    const QString& kind) {
    Proc p(className() + QStringLiteral("sharedFileInfoItemClick") + callerTrace);
    // The cast yields null both when nothing was made and when the object is no PaneTool.
    auto report = m_services ? std::dynamic_pointer_cast<PaneTool>(m_services->make(QStringLiteral("cFileInfoForm"))) : nullptr;
    if (!report) return nullptr;
    report->regClass(QStringLiteral("cFileInfoForm"), callerTrace);
    report->pic(pic);
    // "ALL" turns the link-only form off; any other kind turns it on.
    report->ShowLinkOnly(kind != QLatin1String("ALL"));
    report->classOwnedByForm(owner);
    // Comes last, since the report is to find its picture, link setting and owner already set. The
    // caller receives the reference; the member cFileInfoForm is not filled here.
    report->passFileInfo(set.reportedFile(callerTrace), QStringLiteral("NEW"));
    return report;
}

std::shared_ptr<PaneTool> cSharedFunctions::sharedFilesByBit(const QStringList& names, const QString& callerTrace,
                                                             QWidget* owner) {
    Proc p(className() + QStringLiteral("sharedFilesByBit") + callerTrace);
    auto compare = m_services ? std::dynamic_pointer_cast<PaneTool>(m_services->make(QStringLiteral("cCompareForm"))) : nullptr;
    if (compare) {
        compare->regClass(QStringLiteral("cCompareForm"), callerTrace);
        compare->classOwnedByForm(owner);
        compare->passFile(names, QStringLiteral("NEW"));
    }
    // Runs even when no comparison could be made, so the pointer shape is restored either way.
    ScreenPointer::set(ScreenPointer::Shape::Default);
    return compare;
}

void cSharedFunctions::sharedRenameFile(qint32 entry, const QString& fullName, QPointer<frmTools>& dialog,
                                        const QString& callerTrace) {
    Proc p(className() + QStringLiteral("sharedRenameFile") + callerTrace);
    if (!dialog) return;
    const auto [name, folder] = nameAndFolder(fullName);
    p.step(1, [&] {
        dialog->Tag(QStringLiteral("Rename File"));
        dialog->QlblSelected->setText(name);
        dialog->QlblProgramStatus->Caption(folder);
        dialog->assignedPath = folder;
        dialog->assignedFile = name;
        // The entry number travels as text in the Tag, as for the outline windows: entry 12
        // becomes "12".
        dialog->TextCtl(0)->setProperty("Tag", QString::number(entry));
        dialog->DesignForm(QStringLiteral("Rename File"));
        moveTw(dialog, 3000, 5000, 7000, 3500);
        dialog->ShowModal(dialog->myDaddy(), QStringLiteral("Rename File: ") + fullName);
    });
    // Clearing a QPointer empties the caller's reference and deletes nothing.
    dialog = nullptr;
}

bool cSharedFunctions::sharedProcessUnzipFile(const QString& folder, const QString& archive,
                                              std::shared_ptr<PaneTool>& window, const QString& callerTrace, QWidget* owner) {
    Proc p(className() + QStringLiteral("sharedProcessUnzipFile") + callerTrace);
    if (!window) return false;
    // Cleared before the window appears, so a cancel from an earlier unzip cannot decide this one.
    m_opCancelled = false;
    const QString kind = QStringLiteral("Select Target Folder for Unzip Operation");
    window->Tag(kind);
    window->Caption(kind);
    window->assignedPath(folder);
    window->assignedFile(archive);
    window->DesignForm(kind);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Leaves 1000 twips free on both sides: a 28800 wide screen gives a width of 26800, from 1000
    // to 27800.
    window->Move(1000, 1500, (screen ? pixelsToTwips(screen->geometry().width()) : 0) - 2000, 7000);
    window->Show(false, owner);
    // The owner takes no input meanwhile; the dialog, a window of its own, stays usable.
    OwnedWindow::OwnerWaits waiting(owner);
    // The window's kill member empties the reference when it closes; its close without telling,
    // its destruction, the program leaving, or the close of the window the unzip was asked from
    // ends the wait too. The wait sleeps until an event comes and asks after each. The guard
    // keeps this object and the owner (deletes of them wait for it) and hears of their close.
    WorkGuard work(this);
    if (owner) work.watch(owner);
    // Remembers that the window was once seen open. Without it, a check made before the window
    // counts as open would end the wait at once; with it, only open followed by closed does.
    bool opened = false;
    OwnedWindow::waitUntil([&] {
        DoEventsWaitWoke();
        if (!window || AppState::exitFlag || WorkGuard::stopping()) return true;
        if (window->windowOpen()) opened = true;
        return opened && !window->windowOpen();
    });
    // Only the cancel flag counts: a wait ended by a plain close or by the program leaving also
    // gives true.
    return !m_opCancelled;
}
