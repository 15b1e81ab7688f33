/*
 * Runs the criteria panel from creation to release: it builds the pages through the page builders,
 * switches between them, acts on the command buttons and holds the save prompt. The main window's
 * events arrive here as control indexes, which are mapped to actions or to one of three date
 * groups. The controls in c belong to the window and are usable between widgetsLoad and
 * clearClass; m_cleared marks the end of that span for handlers still running. Both Process and a
 * named save first collect the folders and then call runProcess.
 */
#include "ui/criteria/cSelectOps.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/ControlTag.h"
#include "ui/criteria/AttributePageBuilder.h"
#include "ui/criteria/CompressedPageBuilder.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/DatePageBuilder.h"
#include "ui/criteria/OwnerPageBuilder.h"
#include "ui/criteria/TextPageBuilder.h"
#include "ui/criteria/CriteriaFrameBuilder.h"
#include "ui/criteria/CriteriaLayout.h"
#include "ui/criteria/CriteriaTabs.h"
#include "ui/criteria/DuplicatePageBuilder.h"
#include "ui/criteria/FolderPageBuilder.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/criteria/PatternPageBuilder.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/criteria/SizePageBuilder.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/tools/frmTools.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"

namespace cSelectOpsParts {

// Falls back to the standard window colour when no session options exist.
qint32 backgroundRGB() {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? o->backgroundRGB() : VbColor::kWindowBackground;
}
}
using namespace cSelectOpsParts;

// killSaveCriteria is registered under its name as well, so it can be reached through the base
// class's member table.
cSelectOps::cSelectOps() : cFunctionObject(QStringLiteral("cSelectOps")) {
    addMember(QStringLiteral("killSaveCriteria"), [this](const QVariantList&) {
        killSaveCriteria();
        return QVariant();
    });
    if (FormHost* h = host()) h->hideMenus();
}

cSelectOps::~cSelectOps() {
    if (FormHost* h = host()) h->noShowAppWaiting(false);
}

// Gives 0 when there is no host, so comparisons with a particular operation fail quietly.
int cSelectOps::operation() const {
    FormHost* h = host();
    return h ? static_cast<int>(h->currentOperation()) : 0;
}

// The flag, not the text, tells showSaveCriteria to save, so an empty name counts as given too. It
// must be set while the prompt is open, because the flag is reset just before the prompt is shown.
void cSelectOps::savedName(const QString& name) {
    m_savedName = name;
    m_nameGiven = true;
}

QStringList cSelectOps::uncheckedFolders() const {
    QStringList out;
    for (const QString& k : m_uncheckedFolders.keys()) out << k;
    return out;
}

// Builds the pages in sequence with one CriteriaBuild, which refers to the host, to c and to the
// local Proc and so must not outlive this call. Without a host nothing is built and
// m_widgetsLoaded stays false.
void cSelectOps::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    p.skipRestOnceLeft();
    FormHost* h = host();
    if (!h) return;
    CriteriaBuild b{*h, c, p, operation(), p.name(), [this] { showTopNode(); }};
    // Read before the first builder runs, so that all of them work with the same options.
    b.readSessionOptions();
    CriteriaFrameBuilder::build(b);
    FolderPageBuilder::build(b);
    DuplicatePageBuilder::build(b);
    SizePageBuilder::build(b);
    DatePageBuilder::buildKinds(b);
    PatternPageBuilder::build(b);
    OwnerPageBuilder::build(b);
    AttributePageBuilder::buildWordDuplicatesButton(b);
    // Synchronisation offers none of the pages that follow: they stay as loaded, hidden.
    if (b.operation != 25) {
        AttributePageBuilder::build(b);
        CompressedPageBuilder::build(b);
        TextPageBuilder::build(b);
        DatePageBuilder::buildQuickPicks(b);
    }
    p.location(40);
    // A build that was left early does not count as loaded.
    if (!p.left()) m_widgetsLoaded = true;
}

// Gives the controls back to the window. During program exit only the trace line is written.
// Otherwise the prompt is closed first, then the panel drops its own references, and last the host
// clears the controls.
void cSelectOps::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    if (!AppState::exitFlag) {
        p.step(1, [&] { m_uncheckedFolders.removeAll(); });
        p.step(2, [&] {
            if (QPointer<frmTools> dialog = m_saveCriteriaDialog) {
                // Forgotten before it is closed: a killSaveCriteria call raised by the closing
                // then finds nothing to close, and the wait in showSaveCriteria sees that the
                // prompt is gone.
                m_saveCriteriaDialog = nullptr;
                dialog->close();
            }
        });
        p.step(3, [&] {
            c.clear();
            // Stops useCommandControl and useOptCtl from acting on controls that are no longer
            // held, and keeps a prompt that was still waiting from saving.
            m_cleared = true;
            m_widgetsLoaded = false;
        });
        p.step(4, [&] {
            if (FormHost* h = host()) h->clearControls(t);
        });
    }
    traceLine(t + QStringLiteral("EXIT"));
}

// Hides all pages, then sizes and shows the one whose caption was clicked. The page is found by
// caption, not by tab number. If hiding fails, no page is shown.
void cSelectOps::Tab_TabClick(int index, int tab, const QString& caption) {
    Proc p(trace(QStringLiteral("Tab_TabClick")) + QString::number(index) + QLatin1Char('|') + QString::number(tab));
    if (!c.tabCriteria) return;
    if (!p.step(1, [&] {
            for (const auto& page : c.picPage)
                if (page) page->hide();
        }))
        return;
    int page = CriteriaTabs::pageOfCaption(caption);
    if (page < 0) {
        p.step(2, [&] { DialogService::instance().msgBox(QStringLiteral("not programmed:") + caption, Vb::vbOKOnly); });
        // An unknown caption is reported and then treated as page 0, so the index into picPage is
        // never negative.
        page = 0;
    }
    m_currentPage = page;
    m_tabClicked = true;
    p.step(3, [&] {
        PictureBox* shown = c.picPage[static_cast<size_t>(page)];
        const QWidget* area = c.picWorkArea;
        const CriteriaLayout::Rect r = CriteriaLayout::page({0, 0, widthTw(area), heightTw(area)}, 400);
        // Placed anew on each click, from the work area's current size, so a page that was hidden
        // during a resize still fits.
        moveTw(shown, r.left, r.top, r.width, r.height);
        shown->show();
        shown->setBackColor(VbColor::toColor(backgroundRGB()));
        // One title label serves all pages and moves to the page shown; re-parenting hides it, so
        // it is shown again.
        c.lblPanelTitle->setParent(shown);
        c.lblPanelTitle->show();
    });
}

void cSelectOps::mouseEnter(int index) {
    // Only the buttons for loading (7), processing (8) and saving (14) take the focus when the
    // pointer enters them.
    if (index != 7 && index != 8 && index != 14) return;
    FormHost* h = host();
    if (QPushButton* b = h ? h->CommandCtl.at(index) : nullptr) b->setFocus();
}

void cSelectOps::showCommandButtons(bool show) {
    // Buttons that were not created are skipped, so this may run on a partly built panel.
    for (QPushButton* b : {c.cmdLoadCriteria.data(), c.cmdSaveCriteria.data(), c.cmdProcessCriteria.data(), c.cmdCancelSearch.data()})
        if (b) b->setVisible(show);
}

void cSelectOps::openHelp(int context) {
    HelpWindow::HtmlHelp(Forms::byName(QStringLiteral("frmMain")), HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT,
                         context);
}

// Carries out a click on a command button, chosen by its index. Indexes 1 to 3 open the date
// pickers of a group and 4 to 6 close them; the others are single actions. Clicks during program
// exit or after clearClass are ignored.
void cSelectOps::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl"));
    Proc p(t);
    if (AppState::exitFlag) return;
    FormHost* h = host();
    if (!h || m_cleared) return;
    AppState::reloadedDupProtocol = -1;
    // The window disabled the button before passing the click on; most are enabled again here.
    const auto enableAgain = [&] {
        if (QPushButton* b = h->CommandCtl.at(index)) b->setEnabled(true);
    };
    p.step(1, [&] {
        if (index >= 1 && index <= 3) {
            // Index 2 gives g = 1, the created dates: its read-out button and its fourth quick
            // option give way to the two pickers and the accept button.
            const size_t g = static_cast<size_t>(index - 1);
            QRadioButton* withinRange[] = {c.optAccessedQuick[3], c.optCreatedQuick[3], c.optModifiedQuick[3]};
            c.cmdDateRange[g]->hide();
            c.cmdDateRange[g]->setEnabled(false);
            withinRange[g]->hide();
            for (QWidget* w : {static_cast<QWidget*>(c.dtpDateFrom[g]), static_cast<QWidget*>(c.dtpDateTo[g]),
                               static_cast<QWidget*>(c.cmdAcceptDates[g])}) {
                w->show();
                w->setEnabled(true);
            }
            // The pickers can still be invisible after show() if their page is hidden; focus is
            // then left alone.
            if (c.dtpDateFrom[g]->isVisible()) c.dtpDateFrom[g]->setFocus();
            return;
        }
        if (index >= 4 && index <= 6) {
            // The reverse of the branch above: index 5 gives g = 1, hides and disables that
            // group's pickers, and brings back the read-out button and the fourth quick option.
            const size_t g = static_cast<size_t>(index - 4);
            QRadioButton* withinRange[] = {c.optAccessedQuick[3], c.optCreatedQuick[3], c.optModifiedQuick[3]};
            for (QWidget* w : {static_cast<QWidget*>(c.dtpDateFrom[g]), static_cast<QWidget*>(c.dtpDateTo[g]),
                               static_cast<QWidget*>(c.cmdAcceptDates[g])}) {
                w->hide();
                w->setEnabled(false);
            }
            c.cmdDateRange[g]->show();
            c.cmdDateRange[g]->setEnabled(true);
            withinRange[g]->show();
            withinRange[g]->setEnabled(true);
            return;
        }
        switch (index) {
        case 7:
            LoadINI();
            if (c.picWorkArea) c.picWorkArea->repaint();
            if (operation() == 25 && c.folderTree2) c.folderTree2->viewport()->update();
            enableAgain();
            break;
        case 8:
            h->status(QStringLiteral("Building Selection Criteria for Search... Please Wait"));
            // The buttons disappear before the folders are collected, so no second run can be
            // started from them meanwhile. This case does not enable its button again.
            showCommandButtons(false);
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            BuildSelectedFoldersDict();
            runProcess(QStringLiteral("YES"));
            break;
        case 9:
            h->QSpecialTimer->start();
            break;
        case 10:
            addToExtGrid();
            enableAgain();
            break;
        case 11:
            unselectCheckBoxes();
            // Unticking the boxes is not enough: the current search record keeps its own folder
            // dictionary, which is emptied as well if there is a record.
            if (const auto& record = h->currentSearch()) record->FVFolderDictRemoveAll();
            enableAgain();
            break;
        case 12:
            openHelp(operation() == 9 ? 1013 : 1006);
            enableAgain();
            break;
        case 13:
            openHelp(1010);
            enableAgain();
            break;
        case 14:
            showSaveCriteria();
            enableAgain();
            break;
        case 15:
            clearPatternGrid();
            enableAgain();
            break;
        case 16:
            // The tag is set before the timer starts, so it is in place when the timer fires;
            // index 9 starts the same timer without setting a tag.
            ControlTag::setTag(h->QSpecialTimer, QStringLiteral("RELOAD"));
            h->QSpecialTimer->start();
            break;
        default:
            DialogService::instance().msgBox(QStringLiteral("Not Programmed") + QString::number(index) + t, Vb::vbOKOnly);
            break;
        }
    });
}


// Shows the save prompt and waits until it is gone, then saves if a name was given. The wait ends
// when m_saveCriteriaDialog becomes null, through killSaveCriteria, through clearClass or by the
// dialog's destruction.
void cSelectOps::showSaveCriteria() {
    const QString t = trace(QStringLiteral("showSaveCriteria"));
    Proc p(t);
    FormHost* h = host();
    if (!h) return;
    QWidget* main = Forms::byName(QStringLiteral("frmMain"));
    frmTools* dialog = nullptr;
    if (!p.step(1, [&] {
            dialog = new frmTools;
            m_saveCriteriaDialog = dialog;
        }))
        return;
    p.step(2, [&] {
        dialog->Tag(QStringLiteral("SaveCriteria"));
        if (main) dialog->myDaddy(main);
        dialog->setWindowTitle(QStringLiteral("Save Search Criteria"));
        AutoLabel* label = dialog->Label(0);
        label->WordWrap(true);
        label->setPointSize(12);
        moveTw(label, 500, 1000, 5000);
        label->AutoSize(true);
        label->Caption(StringTable::text(446) + kNoteBreaks + StringTable::text(447));
        label->show();
        QLineEdit* name = dialog->TextCtl(0);
        // Placed 200 twips below the label, whose height depends on its wrapped text; the caption
        // must therefore be set first.
        moveTw(name, 1000, topTw(label) + heightTw(label) + 200, 2500);
        name->setText(QStringLiteral("Enter Name Here"));
        name->show();
        PowerButton* save = dialog->CommandCtl(0);
        save->Caption(QStringLiteral("Save"));
        moveTw(save, 3000, 4400);
        save->show();
        // The second button may already exist in the dialog's control array; it is loaded only if
        // it does not.
        PowerButton* cancel = dialog->CommandCtl.exists(1) ? dialog->CommandCtl(1) : dialog->CommandCtl.load(1);
        cancel->Caption(QStringLiteral("Cancel"));
        moveTw(cancel, 5000, 4400);
        cancel->show();
    });
    p.step(3, [&] {
        // Centred on the main window's client area.
        const QWidget* client = main ? main->window() : nullptr;
        const QPoint origin = client ? client->mapToGlobal(QPoint(0, 0)) : QPoint();
        // A client width of 12500 gives an offset of (12500 - 6500) / 2 = 3000. Without a main
        // window the fallback equals the dialog's own size, so both offsets are 0 and the dialog
        // goes to the screen origin.
        const int clientWidth = client ? pixelsToTwips(client->width()) : 6500;
        const int clientHeight = client ? pixelsToTwips(client->height()) : 5900;
        moveTw(dialog, pixelsToTwips(origin.x()) + (clientWidth - 6500) / 2, pixelsToTwips(origin.y()) + (clientHeight - 5900) / 2,
               6500, 5900);
    });
    p.step(4, [&] {
        // DesignForm is called by name and directly, so it has finished before the dialog is
        // shown.
        QMetaObject::invokeMethod(dialog, "DesignForm", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("SaveCriteria")));
    });
    // Cleared for each prompt; a name left from an earlier save would otherwise turn Cancel into a
    // save.
    m_nameGiven = false;
    p.step(5, [&] {
        h->Qmatte->setEnabled(false);
        // The prompt may have been closed during the steps before; then nothing is shown and the
        // wait below finds its condition already met.
        if (!m_saveCriteriaDialog) return;
        dialog->Show(main);
        dialog->repaint();
        if (dialog->TextCtl(0)->isVisible()) dialog->TextCtl(0)->setFocus();
    });
    p.step(6, [&] {
        ToolsDialogWait::wait(m_saveCriteriaDialog, [this] { return m_saveCriteriaDialog.isNull(); }, {h->Qmatte},
                              QStringLiteral("Save Search Criteria"));
    });
    // Only a name handed over by the dialog's Save saves; Cancel and the close box save nothing.
    if (!m_cleared && m_nameGiven) {
        p.step(7, [&] {
            BuildSelectedFoldersDict();
            runProcess(QStringLiteral("NO"));
        });
    }
    // Runs after Cancel too; otherwise the panel would stay disabled.
    p.step(8, [&] { h->Qmatte->setEnabled(true); });
}

// The member is emptied before close(), so a nested call from the dialog's own closing finds null
// and ends there.
void cSelectOps::killSaveCriteria() {
    QPointer<frmTools> dialog = m_saveCriteriaDialog;
    m_saveCriteriaDialog = nullptr;
    // Already closing when its own closing asked; close() does nothing then.
    if (dialog) dialog->close();
}

QString cSelectOps::setDupLabelText(int protocolIndex) {
    struct Note {
        const char* caption;
        int first;
    };
    // The order must match option buttons 32 to 35, since useOptCtl passes index - 32. Each entry
    // names the first of two consecutive texts: index 2 joins 442 and 443.
    static const Note notes[] = {
        {"Identical File Names", 438}, {"Exact Duplicates", 440}, {"Identical Content", 442}, {"non-Type Specific", 444}};
    if (protocolIndex < 0 || protocolIndex > 3) return QString();
    const Note& n = notes[protocolIndex];
    return QString::fromLatin1(n.caption) + kNoteBreaks + StringTable::text(n.first) + kNoteBreaks + StringTable::text(n.first + 1) + kNoteBreaks;
}

// Keeps boxes 16 to 19 consistent: 17, 18 and 19 exclude one another, 16 excludes 19, and 19
// brings 16 with it. setChecked raises further check events, which the busy flag swallows; without
// it, ticking 16 on behalf of 19 would untick 19 again.
void cSelectOps::useCheckCtl(int index) {
    if (m_checkEventBusy) return;
    m_checkEventBusy = true;
    FormHost* h = host();
    const auto untick = [&](int i) {
        if (QCheckBox* box = h ? h->CheckCtl.at(i) : nullptr) box->setChecked(false);
    };
    switch (index) {
    case 16: untick(19); break;
    case 17:
        untick(18);
        untick(19);
        break;
    case 18:
        untick(19);
        untick(17);
        break;
    case 19:
        untick(18);
        untick(17);
        if (QCheckBox* box = h ? h->CheckCtl.at(16) : nullptr) box->setChecked(true);
        break;
    case 20:
        // isHidden() reads the label's own state. isVisible() would also be false whenever the
        // page is hidden, so the toggle could then only show the note.
        if (AutoLabel* note = c.lblTextSearch[7]) note->setVisible(note->isHidden());
        break;
    default: break;
    }
    m_checkEventBusy = false;
}
