/*
 * Lays out a cleanup panel, runs the cleanup the user ticks on it and shows the totals.
 * widgetsLoad takes the controls from the host and stores them, widgetsSet places them afterwards,
 * and clearClass drops them again. Button clicks arrive in useCommandControl, which leads to
 * proceed, showCount, the help page or the closing of the panel. proceed scans through cFindFiles,
 * measures its effect by comparing counts before and after, then waits on a result dialog until
 * m_resultDialog becomes null. The long runs hold a WorkGuard and test it before their guarded
 * steps, because the panel can be closed while they yield.
 */
#include "panes/cleanup/cWastedSpace.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cDriveRoutines.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "files/cIntCache.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/Trash.h"
#include "search/cFindFiles.h"
#include "ui/controls/AnimatedPicture.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/ListTabStops.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/tools/frmTools.h"
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace cWastedSpaceDetail {

// These values index m_labels from 0, while the host's label array is loaded from 1: Counter is 5
// here and comes from LabelCtl 6. Reordering the names would give the texts and positions to other
// controls.
enum Label { Heading = 0, Notes, CacheCount, DrivesCaption, Instruction, Counter, CounterNote };
// Slots of m_buttons, one below the numbers useCommandControl receives: Proceed is 0 here and
// arrives there as index 1.
enum Button { Proceed = 0, Close, Help, ShowCount };

// A missing list or a picture lookup that throws gives an empty icon, so a button keeps its text
// and the rest of its loading step still runs.
QIcon listIcon(ImageList* list, const QString& key) {
    if (!list) return QIcon();
    try {
        return QIcon(list->picture(key));
    } catch (...) {
        return QIcon();
    }
}

// Sets the common look only. A caller that wants another size or colour must set it after this
// call, as the notes do when they go from 12 points to 8.
void styleLabel(AutoLabel* l, double points) {
    l->setBold(true);
    l->setPointSize(points);
    l->setBorderStyle(0);
    l->WordWrap(true);
    l->AutoSize(true);
    VbColor::setForeColor(l, Qt::blue);
}

}

using namespace cWastedSpaceDetail;

cWastedSpace::cWastedSpace() : cFunctionObject(QStringLiteral("cWastedSpace")) {
    // QVariantList::value gives an invalid QVariant when the argument is absent, and toInt turns
    // that into 0, so a call without a count shows zero.
    addMember(QStringLiteral("updateCounter"), [this](const QVariantList& a) {
        updateCounter(a.value(0).toInt());
        return QVariant();
    });
    addMember(QStringLiteral("killWastedSpace"), [this](const QVariantList&) {
        killWastedSpace();
        return QVariant();
    });
}

cWastedSpace::~cWastedSpace() = default;

// Without a host this returns before m_loaded is set, and widgetsSet then does nothing. The steps
// build on each other: the one that fills the members must come before those that use them.
void cWastedSpace::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(trace(QStringLiteral("widgetsLoad:")) + whoCalled);
    FormHost* h = host();
    if (!h) return;
    p.step(2, [&] {
        ControlTag::setTag(h->QWinBottom, QString());
        ControlTag::setTag(h->QmenuPic, QString());
        if (h->QWinChild) h->QWinChild->hide();
    });
    p.step(3, [&] {
        m_animation = h->AniGIF.load(1);
        m_options = h->pic.load(2);
        // The host's arrays count from 1 and the members from 0. The ninth box lands in slot 8,
        // which box(ExclusionBox) finds again by subtracting one from 9.
        for (int i = 0; i < 9; ++i) m_boxes[static_cast<size_t>(i)] = h->CheckCtl.load(i + 1);
        for (int i = 0; i < 7; ++i) m_labels[static_cast<size_t>(i)] = h->LabelCtl.load(i + 1);
        for (int i = 0; i < 4; ++i) m_buttons[static_cast<size_t>(i)] = h->CommandCtl.load(i + 1);
        m_exclusionFrame = h->pic.load(1);
        m_driveList = h->ListCtl.load(1);
        // Each entry is a root, a tab and the drive's kind.
        ListTabStops::use(m_driveList);
        m_workArea = h->QWinChild;
    });
    p.step(4, [&] {
        if (m_workArea && h->Qmatte) m_workArea->setParent(h->Qmatte);
    });
    p.step(5, [&] {
        for (Label l : {Heading, Notes, CacheCount, DrivesCaption}) {
            styleLabel(m_labels[l], 12);
            m_labels[l]->setParent(m_options);
        }
        for (QPushButton* b : m_buttons) {
            // Qt hides a widget when its parent changes, so show has to follow setParent.
            b->setParent(m_options);
            moveTw(b, leftTw(b), topTw(b), 2200, 500);
            b->show();
        }
    });
    p.step(6, [&] {
        AutoLabel* l = m_labels[Instruction];
        styleLabel(l, 10);
        l->Caption(QStringLiteral("Choose Options and Select Proceed to Process Deletions"));
        l->setParent(m_workArea);
    });
    // The counter and its note belong to the work area rather than to the options panel, so they
    // can be seen while proceed has that panel hidden. They stay hidden until then.
    p.step(7, [&] {
        AutoLabel* counter = m_labels[Counter];
        styleLabel(counter, 14);
        counter->Caption(QStringLiteral("Files Found: 0"));
        counter->setParent(m_workArea);
        moveTw(counter, leftTw(counter), topTw(counter), 4500);
        counter->hide();
        AutoLabel* note = m_labels[CounterNote];
        styleLabel(note, 14);
        note->Caption(QStringLiteral("Note: Browser Cache Files and Files in the Trash are Not included in this count.  Only files "
                                     "which are sent to the Pending Deletes List are counted."));
        note->setParent(m_workArea);
        moveTw(note, leftTw(note), topTw(note), 6500);
        note->hide();
    });
    p.step(8, [&] {
        m_buttons[Proceed]->setText(QStringLiteral("Proceed with Selection"));
        m_buttons[Proceed]->setIcon(listIcon(h->QiconImages16, QStringLiteral("greencheck")));
        m_buttons[Close]->setText(QStringLiteral("Close Wasted Space Tool"));
        m_buttons[Close]->setIcon(listIcon(h->QiconImages16, QStringLiteral("redx")));
    });
    p.step(9, [&] {
        AutoLabel* l = m_labels[Heading];
        l->Caption(StringTable::text(570));
        // Takes the heading out of the options panel, where step 5 put it, so that it stays in
        // view when a run hides that panel.
        l->setParent(m_workArea);
        moveTw(l, leftTw(l), topTw(l), 4500);
        l->show();
    });
    p.step(10, [&] {
        AutoLabel* l = m_labels[Notes];
        l->Caption(StringTable::text(349) + QStringLiteral("\r\n\r\nNote: Files Removed from the Trash are not sent to Pending Deletes List."));
        l->setPointSize(8);
        moveTw(l, leftTw(l), topTw(l), 7500);
        l->hide();
        AutoLabel* c = m_labels[CacheCount];
        c->Caption(QStringLiteral("...File Count"));
        c->setPointSize(8);
        moveTw(c, leftTw(c), topTw(c), 4500);
        c->show();
        m_labels[DrivesCaption]->Caption(QStringLiteral("Available Drives"));
        m_labels[DrivesCaption]->hide();
    });
    p.step(13, [&] {
        m_animation->setParent(m_workArea);
        if (cResource* res = ProcessContext::res()) {
            // The animation is loaded from a file path, so the load has to fall between making the
            // resource file and removing it.
            res->resourceMakeFile(QStringLiteral("waste"));
            m_animation->loadFile(cResource::resourceFilePath());
            res->resourceKillFile();
        }
        // Still unless the user asked for animations.
        const QString animations =
            ProcessContext::common() ? ProcessContext::common()->RegDB_GetValue(QStringLiteral("Animations"), QStringLiteral("False"))
                                     : QStringLiteral("False");
        // Case and surrounding blanks don't matter, so " true " starts the animation. Any other
        // text, or no common object to ask, leaves it still.
        if (animations.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) m_animation->startAnimation();
        else m_animation->endAnimation();
        moveTw(m_animation, 500, 500);
        m_animation->show();
    });
    p.step(14, [&] {
        for (int i = 0; i < 9; ++i) {
            QCheckBox* b = m_boxes[static_cast<size_t>(i)];
            // The captions are consecutive string table entries in the order of the Box enum:
            // TmpBox takes 571 and ExclusionBox 579. A new box in the middle would shift the
            // captions after it.
            b->setText(StringTable::text(571 + i));
            b->setChecked(false);
            if (i < 8) {
                b->setParent(m_options);
                moveTw(b, leftTw(b), topTw(b), 5000);
            } else {
                b->setParent(m_exclusionFrame);
                moveTw(b, 150, 200, 4500);
            }
            b->show();
        }
    });
    p.step(15, [&] {
        m_buttons[Help]->setText(QStringLiteral("Information\r\nAbout\r\nThese Files"));
        m_buttons[Help]->setIcon(listIcon(h->QiconImages24, QStringLiteral("bluehelp")));
        m_buttons[ShowCount]->setText(QStringLiteral("Show Count"));
    });
    p.step(16, [&] {
        m_exclusionFrame->setBorderStyle(1);
        m_exclusionFrame->setParent(m_options);
    });
    p.step(17, [&] {
        if (cSessionOptions* o = ProcessContext::sessionOptions()) {
            VbColor::setBackColor(m_driveList, VbColor::toColor(o->backgroundRGB()));
            VbColor::setForeColor(m_driveList, VbColor::toColor(o->standardTextColor()));
        }
        m_driveList->setParent(m_options);
        m_driveList->show();
        loadDriveList();
    });
    // Set last, because widgetsSet uses the stored controls without testing them and relies on
    // this flag alone. clearClass resets it together with the pointers.
    m_loaded = true;
}

void cWastedSpace::widgetsSet() {
    if (AppState::exitFlag || !m_loaded) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    FormHost* h = host();
    if (!h) return;
    p.step(2, [&] {
        ControlTag::setTag(h->QmenuPic, QString());
        ControlTag::setTag(h->QWinBottom, QString());
        h->sizeMiddle(trace(QStringLiteral("widgetsSet")));
    });
    // The layout is a chain: positions are computed from the measured place and height of controls
    // set just before, so the order of these moves matters. The instruction, for instance, goes
    // 200 twips below the heading's bottom edge, and the options panel 200 below the
    // instruction's.
    p.step(3, [&] {
        AutoLabel* heading = m_labels[Heading];
        moveTw(heading, 2800, 500, 6000);
        heading->show();
        AutoLabel* instruction = m_labels[Instruction];
        moveTw(instruction, 2800, topTw(heading) + heightTw(heading) + 200, 6000);
        instruction->show();
        moveTw(m_options, 2800, topTw(instruction) + heightTw(instruction) + 200, 10000, 6620);
        m_options->setBorderStyle(1);
        m_options->setParent(m_workArea);
        m_options->show();
        // Measured from the panel's bottom, so the panel must have its size first: 6620 - 900 puts
        // the button at 5720. Close then starts at 4200 + 2600 + 180 = 6980.
        moveTw(m_buttons[Proceed], 4200, heightTw(m_options) - 900, 2600, 500);
        moveTw(m_buttons[Close], leftTw(m_buttons[Proceed]) + widthTw(m_buttons[Proceed]) + 180, topTw(m_buttons[Proceed]), 2600, 500);
        // Eight rows 400 twips apart: the first box goes to 350, the third to 1150 and the eighth,
        // the cache box, to 350 + 7 * 400 = 3150. The ninth box was placed in its own frame by
        // widgetsLoad.
        int top = 350;
        for (int i = 0; i < 8; ++i) {
            QCheckBox* b = m_boxes[static_cast<size_t>(i)];
            QFont f = b->font();
            f.setPointSizeF(10);
            b->setFont(f);
            moveTw(b, 1350, top);
            top += 400;
        }
        QCheckBox* tmp = box(TmpBox);
        QCheckBox* cache = box(CacheBox);
        // The help button spans the whole column of boxes, from the top of the first to the bottom
        // of the eighth, so it can be sized only after the loop above.
        moveTw(m_buttons[Help], 120, topTw(tmp), 1100, topTw(cache) + heightTw(cache) - topTw(tmp));
        moveTw(cache, leftTw(cache), topTw(cache), 2900);
        moveTw(m_buttons[ShowCount], 4120, topTw(cache) - 40, 1100, 375);
        AutoLabel* count = m_labels[CacheCount];
        moveTw(count, leftTw(m_buttons[ShowCount]) + widthTw(m_buttons[ShowCount]) + 90, topTw(cache) + 90);
        VbColor::setForeColor(count, Qt::red);
        AutoLabel* notes = m_labels[Notes];
        moveTw(notes, leftTw(cache) + 800, topTw(cache) + heightTw(cache) + 100);
        notes->show();
        moveTw(m_exclusionFrame, leftTw(notes), topTw(notes) + heightTw(notes) + 200, 5000, 800);
        m_exclusionFrame->show();
        moveTw(m_driveList, 6000, topTw(box(BakBox)), 3500, 2000);
        m_driveList->show();
        if (m_workArea) {
            m_workArea->show();
            m_workArea->repaint();
        }
        AutoLabel* drives = m_labels[DrivesCaption];
        drives->setPointSize(8);
        drives->setAlignment(Qt::AlignHCenter);
        VbColor::setForeColor(drives, Qt::black);
        drives->Caption(QStringLiteral("Available Drives"));
        moveTw(drives, leftTw(m_driveList), topTw(m_driveList) - 280, widthTw(m_driveList));
        drives->show();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
    h->allowNoMenuClick(false);
}

// Mount points with a type text; "/" is chosen where there is one, else the first.
void cWastedSpace::loadDriveList() {
    cDriveRoutines routines;
    routines.regClass(QStringLiteral("cDriveRoutines"), className());
    const QStringList roots = cDriveRoutines::drivesIn(routines.getAllDrives());
    for (const QString& root : roots) {
        const QString type = routines.GetDriveDescription(root);
        if (type.isEmpty()) continue;
        // The root rides beside its text: a root may hold a TAB itself.
        auto* item = new QListWidgetItem(root + QLatin1Char('\t') + type, m_driveList);
        // proceed takes its start folder from this value and not from the row's text, which also
        // holds the drive's kind.
        item->setData(Qt::UserRole, root);
    }
    // Roots without a description get no row, so the list can stay empty. There is then no current
    // item, which proceed has to handle.
    if (m_driveList->count() == 0) return;
    m_driveList->setCurrentRow(0);
    for (int i = 0; i < m_driveList->count(); ++i)
        if (m_driveList->item(i)->data(Qt::UserRole).toString() == QLatin1String("/")) {
            m_driveList->setCurrentRow(i);
            break;
        }
}

// Gives the folder with exactly one closing slash added where none is present: "/tmp" becomes
// "/tmp/", while "/" stays as it is. An empty result tells proceed to skip the scan.
QString cWastedSpace::tempFolderPath() const {
    const QString temp = QDir::tempPath();
    if (temp.isEmpty()) return QString();
    return temp.endsWith(QLatin1Char('/')) ? temp : temp + QLatin1Char('/');
}

// Forgets the controls without deleting them; the host's clearControls comes last, when no member
// points at them any more. The members are reset even when there is no host. Afterwards box()
// returns null and updateCounter does nothing.
void cWastedSpace::clearClass() {
    Proc p(trace(QStringLiteral("clearClass")));
    FormHost* h = host();
    if (m_workArea) m_workArea->hide();
    m_workArea = nullptr;
    m_options = nullptr;
    m_animation = nullptr;
    m_exclusionFrame = nullptr;
    m_driveList = nullptr;
    m_resultDialog = nullptr;
    m_labels.fill(nullptr);
    m_buttons.fill(nullptr);
    m_boxes.fill(nullptr);
    m_loaded = false;
    if (!h) return;
    ControlTag::setTag(h->QmenuPic, QString());
    h->clearControls(trace(QStringLiteral("clearClass")));
}

void cWastedSpace::updateCounter(qint32 count) {
    if (AutoLabel* l = m_labels[Counter]) {
        l->Caption(QStringLiteral("Files Found: ") + Format::thousands(count));
        // repaint draws at once instead of waiting for the event loop, so the number moves while a
        // scan is still busy.
        l->repaint();
    }
}

void cWastedSpace::killWastedSpace() {
    QPointer<frmTools> dialog = m_resultDialog;
    // The member is cleared before the dialog is closed. That meets the condition proceed waits
    // on, and a second call caused by the closing finds null and does nothing. The QPointer copy
    // also covers a dialog that is already gone.
    m_resultDialog = nullptr;
    if (dialog) dialog->close();
}

void cWastedSpace::openHelp(int context) {
    HelpWindow::HtmlHelp(Forms::byName(QStringLiteral("frmMain")), HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, context);
}

void cWastedSpace::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    FormHost* h = host();
    if (!h) return;
    // The button is looked up in the host again after the work, and a missing one is passed over,
    // since the panel may have been closed meanwhile. Close has no such call because its panel
    // goes away.
    auto enable = [&](int i) {
        if (QPushButton* b = h->CommandCtl.at(i)) b->setEnabled(true);
    };
    switch (index) {
    case 1:
        proceed(t);
        enable(1);
        break;
    case 2:
        p.step(2, [&] {
            // Closed while its own run yields: the run stops, and the panel is cleared after it.
            if (!clearAfterOwnWork(this)) clearClass();
            h->handBackByName(QStringLiteral("terminateWastedSpace"));
        });
        break;
    case 3:
        p.step(3, [&] { openHelp(1005); });
        enable(3);
        break;
    case 4:
        showCount(t);
        enable(4);
        break;
    default: {
        QPushButton* b = h->CommandCtl.at(index);
        DialogService::instance().msgBox(QStringLiteral("Not Programmed") + (b ? b->text() : QString()), Vb::vbOKOnly,
                                         QString::fromLatin1(AppState::appTitle));
    }
    }
}

// Steps that go through the local step() are skipped once the run is told to stop; steps 12 and 17
// use p.step directly because they undo what the run did to the timer, the pointer and the menus.
void cWastedSpace::proceed(const QString& t) {
    // The run yields (walks, boxes, the result's wait): once the panel is closed it stops.
    const WorkGuard work(this);
    Proc p(t);
    const auto step = [&](int n, const auto& fn) { return !WorkGuard::stopping() && p.step(n, fn); };
    FormHost* h = host();
    cZappedFiles* pending = cZappedFiles::current();
    bool driveKinds = false;
    QString patterns;
    qint32 pendingAtStart = 0;
    m_filesSent = m_cacheFiles = 0;
    m_cacheBytes = 0;
    auto ticked = [&](Box b) { return box(b) && box(b)->isChecked(); };
    // Read once before anything yields, so the drive scan and the temporary folder scan work under
    // the same two settings.
    const bool zeroOnly = ticked(ZeroLengthBox);
    const bool exclusions = ticked(ExclusionBox);
    // Each scan gets a search object of its own, which is released as soon as the scan returns.
    // ownOnly is true just for the temporary folder.
    auto scan = [&](const QString& start, const QString& kinds, bool ownOnly) {
        cFindFilesPtr search = cFindFiles::create();
        search->regClass(QStringLiteral("cFindFilesWaste"), className());
        search->wastedSpaceZap(start, kinds, zeroOnly, exclusions, ownOnly);
        clearObj(search, t);
    };
    step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        h->hideMenus();
    });
    step(2, [&] {
        m_labels[Instruction]->hide();
        m_options->hide();
    });
    step(3, [&] {
        // This return leaves only the step; the run goes on without a timer.
        if (!h->QTimerCtl) return;
        h->QTimerCtl->setInterval(1000);
        ControlTag::setTag(h->QTimerCtl, QStringLiteral("Wasted Space"));
        h->QTimerCtl->start();
    });
    // Remembers the size of the list before the scans, as it may already hold files from earlier
    // work.
    step(4, [&] { pendingAtStart = pending ? pending->zapCount() : 0; });
    step(5, [&] {
        AutoLabel* counter = m_labels[Counter];
        moveTw(counter, 3000, 3000);
        counter->show();
        AutoLabel* note = m_labels[CounterNote];
        moveTw(note, 3000, topTw(counter) + heightTw(counter) + 200);
        note->show();
    });
    step(6, [&] {
        const std::pair<Box, const char*> kinds[] = {
            {TmpBox, "*.TMP; "}, {BakBox, "*.BAK; "}, {ChkBox, "*.CHK; "}, {HelpIndexBox, "*.GID; *.FTS; "}};
        // Ticking the first and the help index box gives "*.TMP; *.GID; *.FTS; ". Zero length
        // alone leaves the patterns empty but still asks for a drive scan, where zeroOnly makes
        // the choice.
        for (const auto& [b, text] : kinds)
            if (ticked(b)) {
                patterns += QLatin1String(text);
                driveKinds = true;
            }
        if (zeroOnly) driveKinds = true;
    });
    step(7, [&] {
        if (!driveKinds) return;
        QListWidgetItem* chosen = m_driveList ? m_driveList->currentItem() : nullptr;
        if (chosen) {
            scan(chosen->data(Qt::UserRole).toString(), patterns, false);
        } else if (!ticked(TempFolderBox)) {
            DialogService::instance().msgBox(QStringLiteral("No Drive Selected in Drive List"), Vb::vbOKOnly | Vb::vbInformation,
                                             QString::fromLatin1(AppState::appTitle));
        }
    });
    step(8, [&] {
        if (!ticked(TempFolderBox)) return;
        const QString temp = tempFolderPath();
        // Only the user's own files: the temporary folder is shared by every account.
        if (!temp.isEmpty()) scan(temp, QString(), true);
    });
    step(9, [&] {
        // Comes after both scans so that one call covers what either of them added.
        if (pending) pending->persistZappedFiles();
    });
    step(10, [&] {
        if (ticked(RecycleBinBox)) Trash::emptyUserTrash();
    });
    step(11, [&] {
        if (!ticked(CacheBox)) return;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        h->status(QStringLiteral("Deleting Temporary Internet Files... please wait"));
        // The cache is listed before and after the deletion, the second time by a fresh object,
        // and the difference is reported. With 300 files before and 20 left, m_cacheFiles ends at
        // 280, so files that could not be removed are not counted.
        auto cache = std::make_unique<cIntCache>();
        cache->regClass(QStringLiteral("cIntCache"), className());
        cache->GetCacheURLList();
        m_cacheFiles = cache->cacheCount();
        m_cacheBytes = cache->cacheCountSize();
        if (cache->cacheCount() == 0) cache->GetCacheURLList();
        if (cache->cacheCount() > 0) cache->deleteInternetCache();
        cache->clearClass();
        cache = std::make_unique<cIntCache>();
        cache->regClass(QStringLiteral("cIntCache"), className());
        cache->GetCacheURLList();
        m_cacheFiles -= cache->cacheCount();
        m_cacheBytes -= cache->cacheCountSize();
        cache->clearClass();
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
    // The timer stops and the main window comes back whether or not the run was closed.
    p.step(12, [&] {
        if (h->QTimerCtl) h->QTimerCtl->stop();
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
    step(13, [&] {
        m_options->show();
        m_labels[Instruction]->show();
    });
    // Only the growth of the list counts as this run's work: 40 entries at the start and 52 now
    // give 12.
    step(14, [&] { m_filesSent = (pending ? pending->zapCount() : 0) - pendingAtStart; });
    step(15, [&] { h->status(StringTable::text(569)); });
    step(16, [&] {
        QWidget* main = Forms::byName(QStringLiteral("frmMain"));
        frmTools* dialog = new frmTools;
        m_resultDialog = dialog;
        dialog->Tag(QStringLiteral("WastedSpace"));
        if (main) dialog->myDaddy(main);
        dialog->buildWastedSpace(m_filesSent, m_cacheFiles, m_cacheBytes);
        // The direct connection runs DesignForm before this line returns, so the dialog is laid
        // out before it is shown. The method is found by name at run time, so its name and its
        // QString parameter must match.
        QMetaObject::invokeMethod(dialog, "DesignForm", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("WastedSpace")));
        if (h->Qmatte) h->Qmatte->setEnabled(false);
        if (m_resultDialog) {
            dialog->Show(main);
            dialog->repaint();
        }
        QList<QWidget*> disabled;
        if (h->Qmatte) disabled << h->Qmatte;
        // Returns once m_resultDialog is null, either because killWastedSpace cleared it or
        // because the dialog was destroyed, which empties a QPointer by itself. The work area
        // stays disabled meanwhile, and step 17 enables it again.
        ToolsDialogWait::wait(m_resultDialog, [this] { return m_resultDialog.isNull(); }, disabled, QStringLiteral("Wasted Space Cleanup"));
    });
    p.step(17, [&] {
        h->showMenus();
        if (h->Qmatte) h->Qmatte->setEnabled(true);
    });
}

// Only lists the cache and writes the figures into the label beside the button. It leaves
// m_cacheFiles and m_cacheBytes alone, so the results of the last run stay readable.
void cWastedSpace::showCount(const QString& t) {
    // Counting the cache yields: once the panel is closed it stops.
    const WorkGuard work(this);
    Proc p(t);
    const auto step = [&](int n, const auto& fn) { return !WorkGuard::stopping() && p.step(n, fn); };
    step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        m_labels[CacheCount]->Caption(QStringLiteral("Searching..."));
        // Drawn at once, because the listing in the next step keeps the program busy.
        m_labels[CacheCount]->repaint();
    });
    step(2, [&] {
        traceLine(t + QStringLiteral("BEFORE cIntCache"));
        cIntCache cache;
        cache.regClass(QStringLiteral("cIntCache"), className());
        traceLine(t + QStringLiteral("Get Cache"));
        cache.GetCacheURLList();
        m_labels[CacheCount]->Caption(Format::thousands(cache.cacheCount()) + QStringLiteral(" Files, Using ") +
                                      Format::thousands(cache.cacheCountSize()) + QStringLiteral(" Bytes"));
        cache.clearClass();
        traceLine(t + QStringLiteral("AFTER cIntCache"));
        m_labels[CacheCount]->repaint();
    });
    // Outside the guarded steps, so the hourglass goes away even when the count was stopped.
    ScreenPointer::set(ScreenPointer::Shape::Default);
}
