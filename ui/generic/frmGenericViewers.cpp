// The generic window's viewer launchers on its current file and the follow of its open views
// when the selected row changes.
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/controls/Twips.h"
#include "ui/viewers/cHexdump.h"
#include "ui/viewers/cSharedFunctions.h"
#include "ui/viewers/cTextViewer.h"
#include "ui/viewers/cZipViewer.h"
#include "ui/tools/frmTools.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "files/HexDumpSearch.h"
#include "ui/controls/HexDumpView.h"
#include "ui/controls/ScreenPointer.h"
#include <QPointer>
#include <QWindow>
#include <cstring>
#include <optional>

namespace frmGenericViewersParts {

// The hourglass for as long as the hex dump search reads.
class SearchHourglass {
public:
    // The destructor sets the default shape, not the one found here, so these objects do not nest:
    // an inner one would end the hourglass of the outer one.
    SearchHourglass() { ScreenPointer::set(ScreenPointer::Shape::Hourglass); }
    ~SearchHourglass() { ScreenPointer::set(ScreenPointer::Shape::Default); }
    SearchHourglass(const SearchHourglass&) = delete;  // restores once
    SearchHourglass& operator=(const SearchHourglass&) = delete;
};

// One slot for the whole process, returned by reference so that both paneServices members work on
// the same pointer. It is null until a caller sets it, and nothing here deletes what it points to.
PaneServices*& servicesSlot() {
    static PaneServices* services = nullptr;
    return services;
}

// The process-wide launchers; a private one when the shell has given none (a window on its own).
cSharedFunctions& shared() {
    // Asked again on each call, so services that are set later take over from the private object.
    // That object is made on first need and then kept.
    if (PaneServices* s = servicesSlot(); s && s->sharedFunctions()) return *s->sharedFunctions();
    static cSharedFunctions own;
    return own;
}

// A new viewer of a class: through the shell's factory, else the three text viewers of this layer.
std::shared_ptr<PaneTool> makeViewer(const QString& cls) {
    // A factory result that is null or no PaneTool falls through to the classes below. A null
    // return means the class cannot be made, and callers answer it with notLanded or pass the null
    // on.
    if (PaneServices* s = servicesSlot())
        if (auto made = std::dynamic_pointer_cast<PaneTool>(s->make(cls))) return made;
    if (cls == QLatin1String("cTextViewer")) return std::make_shared<cTextViewer>();
    if (cls == QLatin1String("cHexdump")) return std::make_shared<cHexdump>();
    if (cls == QLatin1String("cZipViewer")) return std::make_shared<cZipViewer>();
    return nullptr;
}

void notLanded(const QString& caption) {
    DialogService::instance().msgBox(QStringLiteral("not programmed file Menu Click") + caption, Vb::vbOKOnly,
                                     QString::fromLatin1(AppState::appTitle));
}

void zeroBytes() {
    DialogService::instance().msgBox(QStringLiteral("File is zero bytes in length therefore it cannot be Displayed."),
                                     Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}

// Returns the file name first and the folder second. The object is given the full name before
// splitPath runs, and the parts are read only after that.
std::pair<QString, QString> split(const QString& full) {
    cSplitFileName s;
    s.regClass(QStringLiteral("cSplit"), QStringLiteral("frmGeneric"));
    s.splitFullName(full);
    s.splitPath();
    return {s.splitFullFileName(), s.splitfullPathName()};
}

void bringForward(QWidget* w) {
    if (!w) return;
    w->raise();
    w->activateWindow();
}

}  // namespace frmGenericViewersParts
using namespace frmGenericViewersParts;

// Sets the services for every generic window in the process, not just for one.
void frmGeneric::paneServices(PaneServices* services) { servicesSlot() = services; }
PaneServices* frmGeneric::paneServices() { return servicesSlot(); }

PowerButton* frmGeneric::viewerBarButton(const QString& caption, const QString& iconKey, int top) {
    return addBarButton(1, caption, iconKey, top);
}

namespace frmGenericViewersParts {
// The window's kept viewer of a reference, made and registered on first use.
std::shared_ptr<PaneTool> kept(frmGeneric& w, const char* ref, const QString& cls, const QString& instance,
                               const QString& caller, bool ownerForm) {
    // An object of another type under this reference also gives null here and is replaced below.
    // When no viewer can be made, nothing is stored, so the next request tries again.
    auto v = std::dynamic_pointer_cast<PaneTool>(w.childObject(ref));
    if (v) return v;
    v = makeViewer(cls);
    if (!v) return nullptr;
    v->regClass(instance, caller);
    if (ownerForm) v->classOwnedByForm(&w);
    w.childObject(ref, v);
    return v;
}
}

void frmGeneric::processAudioItemClick(const QString& how) {
    Proc p(traceName(QStringLiteral("processAudioItemClick")) + how);
    auto v = kept(*this, "audioViewer", QStringLiteral("cAudioViewer"), QStringLiteral("m.cAudioViewer"), Tag(), true);
    if (!v) return notLanded(QStringLiteral("Play Audio"));
    p.step(1, [&] { shared().sharedAudioItemClick(frmCurrentFile, legendImages[0].data(), how, *v, QString()); });
}

void frmGeneric::processTextItemClick(const QString& how) {
    Proc p(traceName(QStringLiteral("processTextItemClick")) + how);
    auto v = kept(*this, "textViewer", QStringLiteral("cTextViewer"), QStringLiteral("cTextViewer"), Tag(), true);
    if (!v) return notLanded(QStringLiteral("View Text"));
    p.step(1, [&] { shared().sharedTextItemClick(frmCurrentFile, legendImages[0].data(), how, *v, false); });
    // The parent window is raised first and this one after it, so that this window ends up in
    // front.
    p.step(2, [&] {
        bringForward(myDaddy());
        bringForward(this);
    });
}

void frmGeneric::processImageItemClick() {
    auto v = kept(*this, "imageViewer", QStringLiteral("cImageViewer"), QStringLiteral("cImageViewer"), objectName(), true);
    if (!v) return notLanded(QStringLiteral("View Image"));
    shared().sharedImageItemClick(frmCurrentFile, legendImages[0].data(), QStringLiteral("NEW"), *v);
}

void frmGeneric::processHexDumpClick(const QString& how) {
    auto v = kept(*this, "hexDumpViewer", QStringLiteral("cHexdump"), QStringLiteral("cHexdump"), Tag(), true);
    if (!v) return notLanded(QStringLiteral("View Hex Dump"));
    const int lists = Grid.count();
    // Only a window with one or two grids goes on to the dump. The viewer made above stays
    // registered either way.
    if (lists != 1 && lists != 2) return;
    // A second pointer to the same viewer, passed so that the callee can clear it as its sign of
    // failure. The test after the call looks at this pointer and not at v, which still holds the
    // object until the method ends.
    std::shared_ptr<PaneTool> ref = v;
    shared().sharedHexDumpClickPassFile(frmCurrentFile, traceName(QStringLiteral("processHexDumpClick")), this, how, ref,
                                        QString());
    // A file that cannot be read leaves no viewer: the next request makes a new one.
    if (!ref) m_objects.erase(QStringLiteral("hexDumpViewer"));
}

void frmGeneric::processFileInfoItemClick(const QString& how) {
    ErrorPreset preset = ErrorPreset::standard();
    Proc p(traceName(QStringLiteral("processFileInfoItemClick")) + how, preset);
    // Has to come before the size test, which reads currentFileBytes. The test also applies to
    // "OLD" refreshes: moving to an empty file while a report is open shows the message and leaves
    // the report as it was.
    setCurrentFile();
    if (currentFileBytes == 0) return zeroBytes();
    std::shared_ptr<PaneTool> report = std::dynamic_pointer_cast<PaneTool>(childObject("fileInfoReport"));
    // "NEW" replaces a report that is already held; with other values the held one is reused and a
    // new one is made only when there is none.
    if (how == QLatin1String("NEW") || !report) {
        report = makeViewer(QStringLiteral("cFileInfoForm"));
        if (!report) return notLanded(QStringLiteral("File Information"));
        report->regClass(QStringLiteral("cFileInfoForm"), Tag());
        childObject("fileInfoReport", report);
    }
    report->classOwnedByForm(this);
    p.step(1, [&] { report->passFileInfo(currentFileInfo(), how); });
    bringForward(myDaddy());
    bringForward(this);
}

void frmGeneric::processZipFileViewer() {
    Proc p(traceName(QStringLiteral("processZipFileViewer")));
    std::shared_ptr<PaneTool> v = makeViewer(QStringLiteral("cZipViewer"));
    if (!v) return notLanded(QStringLiteral("Show Zipped File Contents"));
    // A new viewer each time; the one held before is dropped (its window stays with it until it goes).
    v->regClass(QStringLiteral("cZipViewer"), Tag());
    // Its window tells this window when it closes, as the active window it was made under.
    v->classOwnedByForm(this);
    childObject("zipViewer", v);
    const auto [name, folder] = split(frmCurrentFile);
    p.step(1, [&] {
        // Only a cZipViewer is told the name and folder. Another PaneTool from the factory is
        // started without them.
        if (auto* zip = dynamic_cast<cZipViewer*>(v.get())) {
            zip->useFile(name);
            zip->usePath(folder);
        }
        v->processZipFileViewer();
    });
}

void frmGeneric::processUnzipFile() {
    Proc p(traceName(QStringLiteral("processUnzipFile")));
    std::shared_ptr<PaneTool> dialog = makeViewer(QStringLiteral("frmMoveCopy"));
    if (!dialog) return notLanded(QStringLiteral("Unzip File"));
    unzipTargetTool = dialog;
    // Leaves unzipTargetTool as the only reference this method holds, so clearing that member
    // during the call is not held up by a local copy.
    dialog.reset();
    const auto [name, folder] = split(frmCurrentFile);
    QWidget* main = dynamic_cast<QWidget*>(FormHost::main());
    shared().sharedProcessUnzipFile(folder, name, unzipTargetTool, Tag() + QStringLiteral("processUnzipFile"), main);
}

void frmGeneric::requestHexDumpSearchValues() {
    Proc p(traceName(QStringLiteral("requestHexDumpSearchValues")));
    auto* dialog = new frmTools;
    dialog->myDaddy(this);
    // Must be registered before the wait below, which ends as soon as this reference is empty.
    childWindow("hexSearchDialog", dialog);
    dialog->Tag(QStringLiteral("HexSearch"));
    dialog->setWindowTitle(QStringLiteral("Enter hex Dump Search values"));
    dialog->buildHexSearch();
    dialog->DesignForm(QStringLiteral("HexSearch"));
    QList<QWidget*> disabled;
    FormHost* main = FormHost::main();
    if (main && main->Qmatte) disabled << main->Qmatte;
    for (QWidget* w : disabled) w->setEnabled(false);
    if (main) main->takeHexFormValues();  // values nobody took are no answer to this request
    // The wait lets other events run, so this window or the main window may be gone when it
    // returns. The pointer then reads null and the search is skipped; the main window is compared
    // with FormHost::main() before it is used again.
    QPointer<frmGeneric> self(this);
    ToolsDialogWait::wait(dialog, [this] { return childWindow("hexSearchDialog") == nullptr; }, disabled,
                          QStringLiteral("Enter hex Dump Search values"));
    // "Continue" handed the values to the main window; "Cancel" and the close box none.
    if (main && main == FormHost::main())
        if (const auto values = main->takeHexFormValues(); values && self) searchHexDump(values->first, values->second);
}

// Searches the dumped file for a byte sequence and selects the row where it is found. Hex values
// take precedence: text, searched as its UTF-8 bytes, is used only when the hex field is empty.
// Without an open dump or anything to search for it returns silently.
void frmGeneric::searchHexDump(const QString& hexValues, const QString& textValues) {
    Proc p(traceName(QStringLiteral("searchHexDump")));
    auto* view = dynamic_cast<HexDumpView*>(hexDumpView.data());
    if (!view || !view->source()) return;
    const QString title = QString::fromLatin1(AppState::appTitle);
    QByteArray needle;
    if (!hexValues.isEmpty()) {
        const std::optional<QByteArray> bytes = HexDumpSearch::bytesOfHex(hexValues);
        if (!bytes) {
            DialogService::instance().msgBox(QStringLiteral("Hex Values must be pairs of the digits 0 to 9 and A to F (00 to FF)."),
                                             Vb::vbInformation | Vb::vbOKOnly, title);
            return;
        }
        needle = *bytes;
    } else {
        needle = textValues.toUtf8();
    }
    if (needle.isEmpty()) return;
    // From the selected row on; again on the row of the last match, after that match.
    const qint64 row = std::max<qint64>(view->currentRow(), 0);
    // A row shows 16 bytes. With the last match at offset 35, a search from row 2 (35 / 16) goes
    // on at 36, while one from row 5 starts at 80. Before the first match the hit is negative and
    // the row alone decides.
    const qint64 from = m_hexSearchHit >= 0 && m_hexSearchHit / 16 == row ? m_hexSearchHit + 1 : row * 16;
    const QString file = view->source()->sourceFile();
    // The search runs pending events between slices, so this window can start to close in the
    // middle of it. The guard stops the search then, and the test after it returns before the view
    // or any member is used again.
    WorkGuard work(static_cast<const QObject*>(this));
    HexDumpSearch::Found found;
    {
        // Lives only as long as the inner block, so the normal pointer is back before a message
        // box opens.
        const SearchHourglass wait;
        found = HexDumpSearch::find(file, needle, from, view->rowCount() * 16, [&] {
            DoEventsOnSlice();
            return !work.closing();
        });
    }
    if (found.stopped || work.closing()) return;
    if (found.error != 0) {
        DialogService::instance().msgBox(QStringLiteral("View Hex Error: ") + QString::fromLocal8Bit(std::strerror(found.error)) +
                                             QStringLiteral(" occurred on file \r\n\r\n") + file,
                                         Vb::vbCritical | Vb::vbOKOnly, title);
        return;
    }
    if (found.offset < 0) {
        DialogService::instance().msgBox(QStringLiteral("The search values were not found from the selected row to the end of the file."),
                                         Vb::vbInformation | Vb::vbOKOnly, title);
        return;
    }
    // Set only on a match. After a search without one the old hit remains, so searching again from
    // the same row covers the same range.
    m_hexSearchHit = found.offset;
    // The row of the last byte is visited first, then that of the first byte: 4 bytes at offset 30
    // give row 2 (33 / 16), then row 1. The first byte's row has to come last, because the next
    // search compares the current row with the row of the hit.
    view->selectRow((found.offset + needle.size() - 1) / 16);
    view->selectRow(found.offset / 16, true);
    view->setFocus();
}

// Brings views that are already open to the newly selected file. Each step tests its own reference
// first, so moving through the rows opens no viewer that was not asked for, and "OLD" asks the
// open one to change its content.
void frmGeneric::updateChildDisplay() {
    Proc p(traceName(QStringLiteral("updateChildDisplay")));
    const cFile* facts = ProcessContext::file();
    const QString name = facts ? facts->fileNameOnly() : QString();
    const QString folder = facts ? facts->path() : QString();
    p.step(1, [&] {
        if (childObject("fileInfoReport")) processFileInfoItemClick(QStringLiteral("OLD"));
    });
    p.step(2, [&] {
        // If the new file cannot be read, the call drops the viewer's reference, and the dump
        // stops following the selection until it is requested again.
        if (childObject("hexDumpViewer")) processHexDumpClick(QStringLiteral("OLD"));
    });
    p.step(3, [&] {
        if (auto v = std::dynamic_pointer_cast<PaneTool>(childObject("textViewer"))) {
            v->fileName(name);
            v->pathName(folder);
            v->showText(QStringLiteral("OLD"));
        }
    });
    for (const char* ref : {"iniWindow", "xmlWindow"}) {
        p.step(4, [&] {
            // The child window only gets new captions here. assignedPath and assignedFile belong
            // to this window, so with both children open they are set twice to the same values.
            auto* child = qobject_cast<frmGeneric*>(childWindow(ref));
            if (!child) return;
            const auto [childName, childFolder] = split(frmCurrentFile);
            assignedPath = childFolder;
            assignedFile = childName;
            child->QlblSelected->Caption(childName);
            child->QlblProgramStatus->Caption(childFolder);
        });
    }
    p.step(6, [&] {
        if (auto v = std::dynamic_pointer_cast<PaneTool>(childObject("imageViewer"))) {
            v->fileName(name);
            v->pathName(folder);
            v->showImage(QStringLiteral("OLD"));
        }
    });
}
