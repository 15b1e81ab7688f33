// The preview of the selected row and the viewer launchers: the refresh brings every open viewer
// to the newly selected file; a launcher opens a viewer on a command.
#include "panes/cResultPane.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/viewers/cSharedFunctions.h"
#include <QGuiApplication>
#include <QScreen>
#include <optional>

// Gives 0 when the platform reports no primary screen.
int cResultPane::screenWidthTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->geometry().width()) : 0;
}

// Resets the pointer after the box, so a command that set the hourglass and ended here does not
// leave it on.
void cResultPane::notProgrammed(const QString& caption) const {
    DialogService::instance().msgBox(QStringLiteral("not programmed file Menu Click") + caption, Vb::vbOKOnly,
                                     QString::fromLatin1(AppState::appTitle));
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// The cast turns an object of any other kind into null, so one null result covers missing
// services, a failed make and a class that is no PaneTool. Callers have only this one test to
// make.
std::shared_ptr<PaneTool> cResultPane::makeTool(const QString& className) const {
    PaneServices* s = services();
    return s ? std::dynamic_pointer_cast<PaneTool>(s->make(className)) : nullptr;
}

// Makes the viewer on the first request and hands out the same object afterwards; its registration
// and owner are set only when it is made. A result other than null also proves that the shared
// functions exist, which launchers below rely on. The slot keeps ownership, so the returned
// pointer must not be stored.
PaneTool* cResultPane::keptViewer(Owned o, const QString& viewerClass, QWidget* owner) {
    if (!services() || !services()->sharedFunctions()) return nullptr;
    std::shared_ptr<PaneTool>& v = slot(o);
    if (!v) {
        v = makeTool(viewerClass);
        if (!v) return nullptr;
        v->regClass(viewerClass, className());
        v->classOwnedByForm(owner);
    }
    return v.get();
}

// Viewers are given their path from here, so the choice between an archive member's selected file
// and a plain file's own name is made in one place. It speaks of the engine's current entry, so
// useRow has to come first.
QString cResultPane::fileToShow() const {
    if (!m_engine) return QString();
    return m_engine->isZipContent() ? m_engine->currentlySelectedFile() : m_engine->completeFileName();
}

// Refreshes the preview for the grid's current row. m_previewPending is the request: it is used up
// once, so repeated calls for one selection change do the work a single time.
void cResultPane::doClick() {
    // Abort and Ignore both go on to the closing steps: the refresh never ends the program.
    ErrorPreset preset = ErrorPreset::standard();
    preset.abortExits = false;
    Proc p(trace(QStringLiteral("doClick")), preset);
    // Not freed under the refresh once it yielded: the events may close the pane.
    std::optional<WorkGuard> work;
    if (previewYieldsFirst()) {
        // The guard is declared outside this block and so lasts to the end of the method, covering
        // the steps below as well as the event loop here.
        work.emplace(this);
        // Events queued meanwhile run first; a refresh among them leaves this one nothing to do.
        DoEvents();
        // Asked straight after the events have run and before any member is used, since one of
        // them may have begun to close the pane.
        if (work->closing()) return;
    }
    if (!m_previewPending || !m_grid || !m_engine) return;
    // An empty list ends the refresh with the request still pending, because the flag is cleared
    // only after this test.
    if (m_engine->filesFound() == 0) return;
    m_previewPending = false;
    ++m_previewCount;
    // The grids are off while the steps run, so a click cannot move the current row between two of
    // them. They come on again at the end, and a failed step does not prevent that.
    previewGridsEnabled(false);
    auto position = [&] { useRow(m_grid->Row()); };
    p.step(5, position);
    p.step(6, [&] { m_engine->Shared_Click(className(), *m_grid, m_grid->TextMatrix(m_grid->Row(), 1)); });
    p.step(7, [&] { setBottomLabels(); });
    p.step(8, [&] {
        // The steps before may have moved the engine, so it is put back on the current row before
        // its icon is read, unless the pane wants the entry they left.
        if (!keepsEntryOfLastSelection()) position();
        if (!m_icons[0]) return;
        if (m_engine->handleToAnIcon() != 0) {
            traceLine(QStringLiteral("DRAWING AN ICON"));
            // The picture is taken while the handle is still set. Setting the handle to 0
            // afterwards marks the icon as used, so it is not drawn again for a later file.
            m_icons[0]->setPicture(m_engine->selectedIcon().pixmap(32, 32));
            traceLine(QStringLiteral("DESTROY ICON"));
            m_engine->handleToAnIcon(0);
            traceLine(QStringLiteral("SETICON"));
        } else {
            // Clears the box, as the icon of the file shown before would otherwise stay.
            m_icons[0]->setPicture(QPixmap());
        }
    });
    p.step(9, [&] { refreshOpenViewers(); });
    previewGridsEnabled(true);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cResultPane::previewGridsEnabled(bool on) {
    if (m_grid) m_grid->setEnabled(on);
}

// The open viewers follow the engine's entry on the grid's current row, in this order.
void cResultPane::refreshOpenViewers() {
    // Each block below positions the engine again, because serving one viewer may have moved it.
    // Viewers that are not held are passed over, and the refresh makes no new ones.
    if (!m_grid || !m_engine) return;
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    auto position = [&] { useRow(m_grid->Row()); };
    auto nameAndFolder = [&](QString& name, QString& folder) {
        // A zip member's name and folder come from splitting its selected file, while a plain
        // file's are read from the entry. The two splitting calls must run before their results
        // are read.
        if (m_engine->isZipContent()) {
            split.splitFullName(fileToShow());
            split.splitPath();
            name = split.splitFullFileName();
            folder = split.splitfullPathName();
        } else {
            name = m_engine->fileName();
            folder = m_engine->FilePath();
        }
    };
    // Serves the viewers that differ only in the method that shows the file. "OLD" is passed on a
    // refresh, where the launchers pass "NEW".
    auto kept = [&](Owned o, void (PaneTool::*show)(const QString&)) {
        PaneTool* v = owned(o);
        if (!v) return;
        position();
        QString name, folder;
        nameAndFolder(name, folder);
        v->fileName(name);
        v->pathName(folder);
        (v->*show)(QStringLiteral("OLD"));
    };
    if (PaneTool* info = owned(Owned::FileInfo)) {
        position();
        info->passFileInfo(m_engine->reportedFile(trace(QStringLiteral("doClick"))), QStringLiteral("OLD"));
    }
    // The hex viewer takes everything in one call: the full path, the folder and the size.
    if (PaneTool* hex = owned(Owned::Hex)) {
        position();
        QString name, folder;
        nameAndFolder(name, folder);
        hex->fileName(fileToShow(), QStringLiteral("OLD"), folder, m_engine->fileSize());
    }
    kept(Owned::Image, &PaneTool::showImage);
    kept(Owned::Audio, &PaneTool::playAudio);
    followRow(Owned::Video, &PaneTool::processVideoItemClick);
    followRow(Owned::Icon, &PaneTool::processEmbeddedIcons);
    if (PaneTool* text = owned(Owned::Text)) {
        position();
        QString name, folder;
        nameAndFolder(name, folder);
        text->fileName(name);
        text->pathName(folder);
        text->showText(QStringLiteral("OLD"));
    }
    // The viewer follows only onto another cabinet. On any other row it is closed by the same
    // member name that processCabFileViewer gives to openNewViewer.
    if (owned(Owned::Cab)) {
        position();
        if (stamIsCabFile(m_engine->completeFileName())) followRow(Owned::Cab, &PaneTool::processCabFileViewer);
        else callByName(QStringLiteral("killCabViewer"));
    }
    if (owned(Owned::Zip)) {
        position();
        // The name is copied before the viewer can be closed, so the message below can still give
        // it.
        const QString full = m_engine->completeFileName();
        // A pane whose zip viewer takes any row skips the file test altogether, and its viewer is
        // never closed from here.
        if (zipViewerTakesAnyRow() || stamIsZipFile(full)) {
            followRow(Owned::Zip, &PaneTool::processZipFileViewer);
        } else {
            callByName(QStringLiteral("killZipViewer"));
            DialogService::instance().msgBox(QStringLiteral("File ") + full +
                                                 QStringLiteral(" has no zipped files within it.  The Zip Viewer has Closed."),
                                             Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        }
    }
    if (owned(Owned::Font)) {
        position();
        // The extension is compared with its dot, as ".ttf"; on a row with another value the font
        // viewer closes.
        if (m_engine->fileExt() == QLatin1String(".ttf")) followRow(Owned::Font, &PaneTool::processFontItemClick);
        else callByName(QStringLiteral("killFontDisplay"));
    }
    // Outlines are windows in their own slots, not viewers. Folder and file are set first, because
    // DesignForm is what rebuilds the window, and the mode text tells it which outline to build.
    for (auto [w, mode] : {std::pair{Window::INI, "Outline View of INI File"}, std::pair{Window::XML, "Outline View of XML File"}}) {
        PaneTool* outline = window(w);
        if (!outline) continue;
        position();
        QString name, folder;
        nameAndFolder(name, folder);
        outline->assignedPath(folder);
        outline->assignedFile(name);
        outline->DesignForm(QString::fromLatin1(mode));
    }
}

// A viewer that reads the grid's row itself is given the pane's grid, icon and list again (the
// list is rebuilt as the side grid's selection changes) and shows the row in the window it holds.
void cResultPane::followRow(Owned o, void (PaneTool::*process)()) {
    // Held for the call: its window's closing report empties the member meanwhile.
    const std::shared_ptr<PaneTool> v = slot(o);
    if (!v) return;
    v->Grid(m_grid);
    v->pic(m_icons[0]);
    // The engine is passed as a plain pointer, which does not keep it alive. Giving it again on
    // each refresh replaces a pointer to a list that has since been rebuilt.
    v->foundFileClass(m_engine.get());
    // The zip viewer alone needs this extra call, after it has its grid and list and before its
    // process method, in the same order as in openNewViewer.
    if (o == Owned::Zip) v->setFileToGrid();
    (v.get()->*process)();
}

// ---- kept viewers: one object, a new window per request ----

namespace cResultPaneViewersDetail {
QWidget* mainWindow(FormHost* h) { return dynamic_cast<QWidget*>(h); }
}
using cResultPaneViewersDetail::mainWindow;


bool cResultPane::processAudioItemClick() {
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    PaneTool* v = keptViewer(Owned::Audio, QStringLiteral("cAudioViewer"), mainWindow(host()));
    if (!v) return false;
    // fileToShow() reads the engine's entry, so the engine is moved to the current row first.
    if (m_grid) useRow(m_grid->Row());
    return shared && shared->sharedAudioItemClick(fileToShow(), m_icons[0], QStringLiteral("NEW"), *v,
                                                  viewerTitleModifier(QStringLiteral("cAudioViewer")));
}

bool cResultPane::processTextItemClick() {
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    PaneTool* v = keptViewer(Owned::Text, QStringLiteral("cTextViewer"), mainWindow(host()));
    if (!v) return false;
    if (m_grid) useRow(m_grid->Row());
    // shared is used without a test, because keptViewer returns null when there are no shared
    // functions and the method has then already ended.
    shared->sharedTextItemClick(fileToShow(), m_icons[0], QStringLiteral("NEW"), *v, viewsDocumentText());
    return true;
}

bool cResultPane::processImageItemClick() {
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    // Has to be read before keptViewer, which fills the slot; after that call a new viewer could
    // not be told from an old one.
    const bool made = owned(Owned::Image) == nullptr;
    PaneTool* v = keptViewer(Owned::Image, QStringLiteral("cImageViewer"), mainWindow(host()));
    if (!v) return false;
    // The title is the one of the side it was made for.
    if (made) {
        const QString title = viewerTitleModifier(QStringLiteral("cImageViewer"));
        if (!title.isEmpty()) v->titleModifier(title);
    }
    if (m_grid) useRow(m_grid->Row());
    return shared->sharedImageItemClick(fileToShow(), m_icons[0], QStringLiteral("NEW"), *v);
}

bool cResultPane::processHexDumpClick() {
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    // The pointer only proves that the viewer could be had. The shared function below is given the
    // slot itself.
    PaneTool* v = keptViewer(Owned::Hex, QStringLiteral("cHexdump"), mainWindow(host()));
    if (!v) return false;
    // The current entry as the last preview left it.
    shared->sharedHexDumpClickPassFile(fileToShow(), trace(QStringLiteral("processHexDumpClick")), mainWindow(host()),
                                       QStringLiteral("NEW"), slot(Owned::Hex), viewerTitleModifier(QStringLiteral("cHexdump")));
    return true;
}

// ---- new-each-time viewers: each request replaces the viewer ----

bool cResultPane::openNewViewer(const char* viewerClass, Owned o, const char* killMember, void (PaneTool::*process)()) {
    // The trace name drops the leading "c" of the class: "cCabViewer" gives "processCabViewer".
    const QString name = QString::fromLatin1(viewerClass);
    Proc p(trace(QStringLiteral("process") + name.mid(1)));
    // The new viewer is made before the old one is replaced, so if it cannot be made the old one
    // stays. The local pointer also keeps the new viewer alive through its process call, even if
    // the slot is emptied meanwhile.
    std::shared_ptr<PaneTool> v = makeTool(name);
    if (!v) return false;
    replaceViewer(o, v, killMember);
    p.step(1, [&] {
        v->regClass(name, className());
        // The main window owns the new window: made while the replaced one is active (a "Select
        // Next Item" of its own), it would else belong to a window that is closing.
        v->classOwnedByForm(mainWindow(host()));
        v->Grid(m_grid);
        v->pic(m_icons[0]);
        v->foundFileClass(m_engine.get());
        // An empty modifier leaves the viewer's own title untouched.
        const QString title = viewerTitleModifier(name);
        if (!title.isEmpty()) v->titleModifier(title);
        if (o == Owned::Zip) v->setFileToGrid();
        (v.get()->*process)();
    });
    // Says that a viewer was made and put in its slot. An error inside the step is dealt with
    // there and does not change the result.
    return true;
}

// The five launchers below differ only in class, slot, kill member and process method. A process
// method is the same one followRow uses on a refresh, so a change to it affects both paths.
bool cResultPane::processCabFileViewer() {
    return openNewViewer("cCabViewer", Owned::Cab, "killCabViewer", &PaneTool::processCabFileViewer);
}
bool cResultPane::processEmbeddedIcons() {
    return openNewViewer("cIconViewer", Owned::Icon, "killIconViewer", &PaneTool::processEmbeddedIcons);
}
bool cResultPane::processFontItemClick() {
    return openNewViewer("cFontViewer", Owned::Font, "killFontDisplay", &PaneTool::processFontItemClick);
}
bool cResultPane::processVideoItemClick() {
    return openNewViewer("cVideoViewer", Owned::Video, "killVideoPlayer", &PaneTool::processVideoItemClick);
}
bool cResultPane::processZipFileViewer() {
    return openNewViewer("cZipViewer", Owned::Zip, "killZipViewer", &PaneTool::processZipFileViewer);
}

// ---- outline windows ----

bool cResultPane::openOutline(Window w, bool xml) {
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    if (!m_engine || !shared) return false;
    if (m_grid) useRow(m_grid->Row());
    // A window held before closes, or stays open forgotten, as the pane has it.
    if (replacesOutline()) closeWindow(w);
    std::shared_ptr<PaneTool> outline = makeTool(QStringLiteral("frmGeneric"));
    if (!outline) return false;
    // The slot is filled before the shared call, because that call is given the slot itself and
    // works on the window held there.
    slot(w) = outline;
    const QString t = trace(xml ? QStringLiteral("processXMLFile") : QStringLiteral("processINIFile"));
    const bool shown = xml ? shared->sharedXMLFile(*m_engine, slot(w), t, mainWindow(host()))
                           : shared->sharedINIFile(*m_engine, slot(w), t, mainWindow(host()));
    // A refused outline is forgotten, so later refreshes do not design it.
    if (!shown) slot(w).reset();
    if (m_grid) m_grid->viewport()->update();
    // A refused outline also returns true. False is kept for a missing engine, missing shared
    // functions or a window that could not be made.
    return true;
}

bool cResultPane::processINIFile() { return openOutline(Window::INI, false); }
bool cResultPane::processXMLFile() { return openOutline(Window::XML, true); }

// ---- the file-information report ----

bool cResultPane::processFileInfoItemClick(const QString& kind) {
    const QString t = trace(QStringLiteral("processFileInfoItemClick")) + kind;
    Proc p(t);
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    if (!m_engine || !m_grid) return true;
    useRow(m_grid->Row());
    // An empty file is answered with a message and counts as handled. The test comes before the
    // one for the shared functions, so the message appears even without them.
    if (m_engine->ownFileSize() == 0) {
        DialogService::instance().msgBox(m_engine->fileName() + QStringLiteral(" is Zero bytes in length and cannot be shown"),
                                         Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        return true;
    }
    if (!shared) return false;
    std::shared_ptr<PaneTool> report = shared->sharedFileInfoItemClick(*m_engine, m_icons[0], t, mainWindow(host()), kind);
    if (!report) return false;
    const QString title = viewerTitleModifier(QStringLiteral("cFileInfoForm"));
    if (!title.isEmpty()) report->titleModifier(title);
    // Stored only when complete, so a request that fails leaves the report held before in its
    // slot.
    slot(Owned::FileInfo) = std::move(report);
    return true;
}

// Does the icon step of doClick for a given box and list. The handle is set to 0 once drawn, so a
// second call without a new icon clears the box instead of repeating the picture.
void cResultPane::showFileIcon(ImageBox* icon, cFindFiles* set) {
    if (!icon || !set) return;
    if (set->handleToAnIcon() != 0) {
        icon->setPicture(set->selectedIcon().pixmap(32, 32));
        set->handleToAnIcon(0);
    } else {
        icon->setPicture(QPixmap());
    }
}
