/*
 * Shows a file, or the summary of a search, as read-only text in a generic window. showText is the
 * way in: two requests build a window in numbered steps (create, fill, design, menus and bar,
 * show), and the others go to reload, which refills the window already held. Both paths load
 * through fillBox, using the file name, folder and Word flag set beforehand. Between its steps the
 * building path tests whether the work has been stopped, and it shows the window in the last one.
 */
#include "ui/viewers/cTextViewer.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "core/WorkGuard.h"
#include "files/cWordAutomation.h"
#include "files/formats/RtfDocument.h"
#include "files/formats/ViewText.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/cMenu.h"
#include "ui/generic/frmGeneric.h"
#include <QTextDocument>
#include <QTextEdit>
#include <QMenu>
#include <QWindow>

namespace cTextViewerParts {
const QString kTextDisplay = QStringLiteral("Text Display");
const QString kCriteria = QStringLiteral("Current Search Criteria");
}
using namespace cTextViewerParts;

cTextViewer::cTextViewer() : ViewerBase(QStringLiteral("cTextViewer"), AtEnd::Unload) {}

cTextViewer::~cTextViewer() = default;

void cTextViewer::clearClass() { classOwnedByForm(nullptr); }

// The text comes from Word automation when wordContent is set, whatever the file's type, and
// otherwise from the loaded bytes, as rich or plain text. An empty note tells the callers to leave
// the status label alone.
QString cTextViewer::fillBox(QTextEdit& box, const QString& fullName, bool wordContent, const QString& source) {
    box.setReadOnly(true);
    box.setAcceptRichText(false);
    if (wordContent) {
        cWordAutomation word;
        word.regClass(QStringLiteral("cWDAuto"), QStringLiteral("cTextViewer"));
        box.setPlainText(word.extractText(fullName));
        return QString();
    }
    const ViewText v = ViewText::load(fullName);
    if (v.outcome == ViewText::Outcome::Refused) {
        // Cleared before the throw, or a refilled window would still show the previous file's text
        // under the new file's name.
        box.clear();
        throw AppError::forFile(v.error, fullName, source);
    }
    if (v.rtf) {
        // The box owns the new document and deletes the one it had.
        auto* doc = new QTextDocument(&box);
        // Reading finishes before the box switches documents, so the box does not show a half-read
        // one.
        RtfDocument::read(v.bytes, *doc);
        box.setDocument(doc);
    } else {
        box.setPlainText(ViewText::plainText(v.bytes));
    }
    return v.truncationNote();
}

bool cTextViewer::showText(const QString& request) {
    // Making the window yields: the viewer is not freed before this returns.
    WorkGuard work(this);
    Proc p(className() + QStringLiteral("showText") + request);
    // Only these two requests open a window; any other text, not just OLD, ends up in reload.
    const bool criteria = request == QLatin1String("SEARCHCRITERIA");
    if (!criteria && request != QLatin1String("NEW")) {
        reload(p);
        return true;
    }
    bool declined = false;
    // Settled before a window exists. A declined request also returns true, so the result does not
    // tell the caller whether a window was opened.
    const Place at = placementB(kTextDisplay, declined);
    if (declined) return true;
    frmGeneric* w = nullptr;
    p.step(2, [&] {
        const QString mode = criteria ? kCriteria : kTextDisplay;
        w = newGenericWindow(mode, mode);
        work.watch(w);
        // This return leaves only the lambda; the same test after the step is what leaves the
        // method.
        if (stopMaking(work)) return;
        // Step 5 reads this tag back to hide menu 3 and to choose which bar group opens.
        if (criteria) w->TextCtl(0)->setProperty("Tag", QStringLiteral("NO_NAVIGATION"));
        placeWindow(w, at, QRect(2000, 2000, 8000, 8000), 8000, 8000);
        dressLabels(*w, m_fileName, m_pathName, m_pathName);
        w->RTF(0)->setReadOnly(true);
        w->RTF(0)->show();
    });
    // w is still null if the step ended before the window was made, and the later steps use it
    // unchecked.
    if (!w || p.left() || stopMaking(work)) return true;
    // A file the box cannot load is an error box; Ignore shows the window with the empty box.
    p.step(3, [&] {
        // Folder and name are joined with nothing between them, so m_pathName must already end in
        // a separator.
        const QString note = fillBox(*w->RTF(0), m_pathName + m_fileName, m_useWordContent, p.name());
        if (!note.isEmpty()) w->QlblProgramStatus->Caption(m_pathName + note);
    });
    if (p.left() || stopMaking(work)) return true;
    p.step(4, [&] { w->DesignForm(kTextDisplay); });
    if (p.left() || stopMaking(work)) return true;
    p.step(5, [&] {
        const bool noNavigation = w->TextCtl(0)->property("Tag").toString() == QLatin1String("NO_NAVIGATION");
        for (int m : {0, 1, 9}) w->QGenericMenu[m]->menuAction()->setVisible(true);
        w->QGenericMenu[3]->menuAction()->setVisible(!noNavigation);
        cMenu menu;
        menu.assignGenericOperationsMenuItems(w, 1, true);
        menu.assignGenericOperationsMenuItems(w, 2, true);
        menu.assignGenericOperationsMenuItems(w, 0, false);
        const cSessionOptions* options = ProcessContext::sessionOptions();
        // Without the explorer menu the bar is left alone, but only this step ends: step 6 still
        // shows the window.
        if (!options || !options->ShowExplorerMenu()) return;
        const qint32 n = w->btnCounter();
        w->viewerBarButton(QStringLiteral("Print Text"), QStringLiteral("printers2"), 600);
        w->viewerBarButton(QStringLiteral("Set Display Font"), QStringLiteral("font"), -1);
        // Set from the count read before the two buttons were added, so 3 becomes 5 however
        // viewerBarButton counts.
        w->btnCounter(n + 2);
        ShortcutBar* bar = w->QShortcutBar;
        // Redrawing is off until the groups are set. A return added before Redraw(true) would
        // leave it off.
        bar->Redraw(false);
        for (const char* key : {"GENFUNCTIONS", "GENOPERATIONS"})
            if (ShortcutGroup* g = bar->Group(QString::fromLatin1(key))) g->Visible(true);
        // Search criteria have no navigation, so their window opens the operations group. A file's
        // window opens the navigation group, which the loop above has not made visible.
        ShortcutGroup* open = bar->Group(noNavigation ? QStringLiteral("GENOPERATIONS") : QStringLiteral("GENNAVIGATION"));
        if (open) {
            open->Visible(true);
            open->Open();
        }
        bar->Redraw(true);
    });
    if (p.left() || stopMaking(work)) return true;
    p.step(6, [&] {
        OwnedWindow::keepAbove(w, classOwnedByForm());
        w->show();
    });
    return true;
}

// Refills the held window where it is; the menus and bar stay as showText left them.
void cTextViewer::reload(Proc& p) {
    frmGeneric* w = genericWindow();
    // A viewer whose own request was declined has no window to follow the selection with.
    if (!w) return;
    p.step(1, [&] {
        w->Tag(kTextDisplay);
        // The labels change before the load, so when a file is refused the window names the new
        // file over an empty box.
        dressLabels(*w, m_fileName, m_pathName, m_pathName);
        w->RTF(0)->show();
        const QString note = fillBox(*w->RTF(0), m_pathName + m_fileName, m_useWordContent, p.name());
        if (!note.isEmpty()) w->QlblProgramStatus->Caption(m_pathName + note);
    });
}
