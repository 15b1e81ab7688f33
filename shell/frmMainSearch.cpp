/*
 * Carries a search from its start to its display. beginSearch finds the operation's row in
 * kSearchPanes, puts up the progress panel, makes the result pane and runs the search inside the
 * pane's beginJob. The end of the search comes back through prepareDisplay, which walks
 * kEndOfSearch and builds the panes that exist or, for a count of zero, clears them and returns to
 * the waiting panel. The criteria travel in m_currentSearch, which createSearchCriteriaClass must
 * create before retrieveSearchSpecs can fill it.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/WorkGuard.h"
#include "core/cFormUtil.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "shell/FunctionFactory.h"
#include "shell/SettingFlags.h"
#include "shell/cInProgress.h"
#include "shell/frmMain.h"
#include "ui/controls/ScreenPointer.h"
#include <QLocale>
#include <algorithm>
#include <memory>
#include <vector>
#include "core/ProcessContext.h"

namespace frmMainSearchDetail {
using Member = frmMain::Ref frmMain::*;

// The search pane of each operation and how its search is started.
struct SearchPane {
    Operation operation;
    // The frmMain slot that receives the pane. Operations may share a slot: the plain, Word and
    // MP3 duplicate searches all fill cDuplicates.
    Member member;
    bool archiveProgress;  // the progress panel follows the criteria's archive choice
    bool useNovell;        // the pane's beginJob takes the NetWare switch
    bool criteriaHeld;     // the main window keeps the criteria record after a started search
    bool displayType;      // the pane is told its operation code
};

// An operation without a row here ends in the "not programmed" message of beginSearch. The flags
// stand in the order of the struct: FolderMap's false, false, true, false means no archive
// progress, no NetWare switch, criteria kept after the start and no operation code passed to the
// pane.
constexpr SearchPane kSearchPanes[] = {
    {Operation::DuplicateFiles, &frmMain::cDuplicates, true, false, false, false},
    {Operation::WordDuplicates, &frmMain::cDuplicates, true, false, false, false},
    {Operation::Mp3Duplicates, &frmMain::cDuplicates, true, false, false, false},
    {Operation::FileFinder, &frmMain::cFoundFiles, true, true, false, true},
    {Operation::ProgramFiles, &frmMain::cFoundFiles, true, true, false, true},
    {Operation::OfficeFiles, &frmMain::cFoundFiles, true, true, false, true},
    {Operation::ShortcutLinks, &frmMain::cFoundFiles, true, true, false, true},
    {Operation::DependencyList, &frmMain::cDependencyDisplay, true, false, false, false},
    {Operation::FilesByType, &frmMain::cExtensions, true, false, false, false},
    {Operation::Synchronize, &frmMain::cSynchronize, false, true, true, false},
    {Operation::FolderMap, &frmMain::cMapFiles, false, false, true, false},
    {Operation::EmptyFolders, &frmMain::cEmptyFolders, false, false, true, false},
    {Operation::FolderNameSearch, &frmMain::cFolderNameSearch, false, false, true, false},
};

// How a finished search pane builds its display: the calls, in order, and what follows.
enum class Call { Load, LoadNovell, Set, Prepare, Grid, Trigger };
// Both timed values write searchSeconds to the status line; DuplicateTime also asks the form
// utility for message 2.
enum class After { Nothing, DuplicateTime, ByTypeTime };

// A row with fewer than four calls leaves the rest of the array zero-initialised, which reads as
// Call::Load. The loop must therefore stop at callCount and not at the end of the array, or the
// pane would be loaded twice.
struct EndOfSearch {
    Member member;
    std::array<Call, 4> calls;
    int callCount;
    After after;
};

// Rows are chosen by which slots hold a pane, not by the current operation. The order of calls is
// part of each row: cMapFiles prepares before it sets its widgets, cFoundFiles sets them first.
constexpr EndOfSearch kEndOfSearch[] = {
    {&frmMain::cFoundFiles, {Call::LoadNovell, Call::Set, Call::Prepare}, 3, After::Nothing},
    {&frmMain::cMapFiles, {Call::Load, Call::Prepare, Call::Set}, 3, After::Nothing},
    {&frmMain::cEmptyFolders, {Call::Load, Call::Prepare, Call::Set, Call::Grid}, 4, After::Nothing},
    {&frmMain::cFolderNameSearch, {Call::Load, Call::Prepare, Call::Set, Call::Grid}, 4, After::Nothing},
    {&frmMain::cSynchronize, {Call::LoadNovell, Call::Set, Call::Prepare}, 3, After::Nothing},
    {&frmMain::cDependencyDisplay, {Call::Load, Call::Set, Call::Trigger}, 3, After::Nothing},
    {&frmMain::cDuplicates, {Call::Load, Call::Set, Call::Prepare}, 3, After::DuplicateTime},
    {&frmMain::cExtensions, {Call::Load, Call::Set, Call::Prepare}, 3, After::ByTypeTime},
};

// The result points into the constant table, so it stays valid while the program runs; null means
// that the operation has no row.
const SearchPane* paneFor(Operation operation) {
    for (const SearchPane& p : kSearchPanes)
        if (p.operation == operation) return &p;
    return nullptr;
}

// The seconds between the ticks the engine recorded at the start and the end of its last folder
// search, with two decimals and the locale's digit grouping. Worked out in single precision, as the
// ticks are kept, so a time on a half hundredth rounds as the engine's own report of it does.
QString searchSeconds() {
    // The ticks are subtracted as they are and only then divided: 1000 and 3500 give 2.5, shown as
    // 2.50 in an English locale.
    const float seconds = (AppState::searchEndTick - AppState::searchStartTick) / 1000.0f;
    QLocale locale;
    // Grouping is switched on even if the default locale leaves it out, so 1234567 ticks read
    // 1,234.57 in an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(seconds), 'f', 2);
}

// A variant as the forms convert it to a Boolean; anything else is a type mismatch.
bool variantToBoolean(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return SettingFlags::toBoolean(v.toString());
    // Any number but zero counts as true, so -1 and 0.5 are true. An empty variant cannot be
    // converted to a number and ends in error 13 as well.
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) throw AppError::of(13);
        return d != 0;
    }
    }
}

// Fewer than six dates raise error 9, with the caller's name as source, before an element is read.
// Entries after the sixth are ignored.
std::array<double, 6> sixDates(const QList<double>& dates, const QString& source) {
    if (dates.size() < 6) throw AppError::of(9, source);
    return {dates[0], dates[1], dates[2], dates[3], dates[4], dates[5]};
}
}
using namespace frmMainSearchDetail;

// Needs m_currentOperation and m_currentSearch set beforehand. The steps depend on each other, so
// the first one that leaves ends the whole start through leave().
void frmMain::beginSearch() {
    // The search and its display stop when the user closes the window meanwhile.
    WorkGuard work(static_cast<const QObject*>(this));
    const QString trace = Name() + QStringLiteral("beginSearch");
    Proc p(trace);
    auto releaseCriteria = [&] { p.step(20, [&] { clearObj(m_currentSearch, trace + QStringLiteral("cSearchCriteria")); }); };
    // A step that leaves (the program is exiting) still releases the criteria record.
    auto leave = [&] {
        // When a step leaves while the program is not exiting, the record stays in
        // m_currentSearch.
        if (AppState::exitFlag) releaseCriteria();
    };
    if (!p.step(1, [&] {
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            clearObj(cSelectOps, trace + QStringLiteral("cSelectOps"));
            clearObj(cInProgress, trace + QStringLiteral("cInProgress"));
            clearObj(cDuplicates, trace + QStringLiteral("cDuplicates"));
        }))
        return leave();
    const SearchPane* row = paneFor(m_currentOperation);
    // The row is tested first because the class name is derived from it. Both tests come before
    // the progress panel is made, so a refused operation leaves no panel behind.
    if (!row || !FunctionFactory::has(QString::fromLatin1(traitsOf(row->operation).paneClass))) {
        p.step(9, [&] {
            DialogService::instance().msgBox(QStringLiteral("not programmed") + numberText(m_currentOperation), Vb::vbOKOnly);
        });
        releaseCriteria();
        return;
    }
    const QString className = QString::fromLatin1(traitsOf(row->operation).paneClass);
    // This second reference keeps the record alive until the method returns, even after
    // m_currentSearch has been cleared.
    const std::shared_ptr<cSearchCriteria> criteria = m_currentSearch;
    if (!p.step(4, [&] {
            // The leading :: names the class, since inside frmMain the plain name means the member
            // that holds the panel.
            auto panel = std::make_shared<::cInProgress>();
            cInProgress = panel;
            panel->regClass(QStringLiteral("cInProgress"), Name());
            // Zip progress needs a row that allows it, a criteria record and a zips value above
            // zero. A Synchronize search therefore gets the plain panel whatever its criteria say.
            const bool zips = row->archiveProgress && criteria && criteria->zips() > 0;
            panel->searchingInZips(zips);
            if (zips) panel->textSearchingZips(!criteria->textSearch().isEmpty());
            panel->widgetsLoad(trace);
            panel->widgetsSet();
        }))
        return leave();
    bool useNovell = false;
    if (!p.step(5, [&] {
            if (row->useNovell) useNovell = SettingFlags::isTrue(QStringLiteral("UseNovell"));
        }))
        return leave();
    Ref pane;
    if (!p.step(6, [&] {
            pane = FunctionFactory::make(className);
            // The slot must be filled before beginJob runs, because prepareDisplay is reached from
            // inside that call and finds the pane through this slot.
            this->*(row->member) = pane;
            pane->regClass(className, Name());
            pane->acceptSearch(m_currentSearch);
            if (row->displayType) pane->displayType(numberText(row->operation));
        }))
        return leave();
    bool shown = false;
    // The search runs inside beginJob; its end builds the display through prepareDisplay.
    if (!p.step(7, [&] {
            if (pane) shown = pane->beginJob(useNovell);
        }))
        return leave();
    if (shown) {
        if (!row->criteriaHeld) releaseCriteria();
        return;
    }
    // Nothing was shown: the progress panel is removed and QSpecialTimer started. The criteria
    // record is then released even for rows marked criteriaHeld.
    if (!p.step(8, [&] {
            clearObj(cInProgress, trace + QStringLiteral("cInProgress"));
            QSpecialTimer->start();
        }))
        return leave();
    releaseCriteria();
}

// Repeats the search from m_currentOperation and m_currentSearch as they stand; nothing is set up
// anew here.
void frmMain::reLoadProcess() {
    Proc p(Name() + QStringLiteral("reLoadProcess"));
    p.step(1, [&] { beginSearch(); });
}

// Brings back a saved duplicate result through the pane's beginReload instead of beginJob, so
// neither a criteria record nor a progress panel is involved.
void frmMain::reloadSavedDupSearch() {
    const QString trace = Name() + QStringLiteral("reloadSavedDupSearch");
    Proc p = Proc::silent(trace);
    if (!p.step(1, [&] {
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            status(QStringLiteral("Loading Saved Duplicate Search - Please Wait"));
            // After the clearing, events are processed until the waiting panel is gone or the
            // program exits; only then is the operation switched to DuplicateFiles.
            ClearAllObjects(trace);
            while (cAppWaiting && !AppState::exitFlag) DoEvents();
            m_allowNoMenuClick = true;
            m_currentOperation = Operation::DuplicateFiles;
        }))
        return;
    if (!FunctionFactory::has(QStringLiteral("cDuplicates"))) {
        p.step(2, [&] { DialogService::instance().msgBox(QStringLiteral("not programmed1"), Vb::vbOKOnly); });
        // The step above took the waiting panel down, so it is loaded again when there is no pane
        // to put in its place.
        loadAppWaiting(trace);
        return;
    }
    p.step(3, [&] {
        Ref pane = FunctionFactory::make(QStringLiteral("cDuplicates"));
        cDuplicates = pane;
        pane->regClass(QStringLiteral("cDuplicates"), Name());
        pane->beginReload();
    });
}

// A count other than zero builds the display, zero reports that nothing was found. useNovell
// matters only to the rows that use Call::LoadNovell.
void frmMain::prepareDisplay(qint32 count, bool useNovell) {
    const QString trace = Name() + QStringLiteral("prepareDisplay");
    Proc p(trace, ErrorPreset{true, true, true, true, false});
    if (AppState::exitFlag) return;
    // The display yields; after the user's close of the window, or of a pane, meanwhile nothing
    // is built further.
    std::vector<std::unique_ptr<WorkGuard>> work;
    // The guards are held by pointer, so a growing vector does not move them. One watches the
    // window and one each pane that exists at this moment.
    work.push_back(std::make_unique<WorkGuard>(static_cast<const QObject*>(this)));
    for (const EndOfSearch& row : kEndOfSearch)
        if (const Ref& pane = this->*(row.member)) work.push_back(std::make_unique<WorkGuard>(pane.get()));
    // One closing guard is enough: closing any watched pane stops the display of the others too.
    const auto closed = [&](const Ref& pane) {
        return std::any_of(work.begin(), work.end(), [&](const auto& w) { return w->closing(); }) || !pane;
    };
    p.step(1, [&] { clearObj(cInProgress, trace + QStringLiteral("cInProgress")); });
    if (count != 0) {
        for (const EndOfSearch& row : kEndOfSearch) {
            // A copy of the slot's reference, so the calls below keep working on this pane even if
            // the slot changes while one of them yields.
            Ref pane = this->*(row.member);
            if (!pane) continue;
            for (int i = 0; i < row.callCount; ++i) {
                // Asked again before each call, since the previous one may have yielded. It leaves
                // the whole method, so later rows and the search time are dropped too.
                if (closed(pane)) return;
                p.step(2, [&] {
                    switch (row.calls[static_cast<size_t>(i)]) {
                    case Call::Load: pane->widgetsLoad(trace); break;
                    case Call::LoadNovell: pane->widgetsLoad(trace, useNovell); break;
                    case Call::Set: pane->widgetsSet(); break;
                    case Call::Prepare: pane->prepareDisplay(); break;
                    case Call::Grid: pane->loadGrid(); break;
                    case Call::Trigger: pane->triggerUpdate(trace); break;
                    }
                });
            }
            if (row.after == After::DuplicateTime) {
                p.step(3, [&] {
                    status(QStringLiteral("Duplicate Search Time: ") + searchSeconds() + QStringLiteral("  seconds"));
                    if (ProcessContext::formUtil()) ProcessContext::formUtil()->showMessage(2);
                });
            } else if (row.after == After::ByTypeTime) {
                p.step(4, [&] { status(QStringLiteral("By Type Search Time: ") + searchSeconds() + QStringLiteral("  seconds")); });
            }
        }
        return;
    }
    p.step(5, [&] {
        // The duplicates pane is told that there are no files while it still exists; the loop
        // below clears its slot with the others.
        if (Ref d = cDuplicates) d->noFiles(true);
        for (Ref* r : {&cFoundFiles, &cExtensions, &cMapFiles, &cEmptyFolders, &cFolderNameSearch, &cDuplicates,
                       &cSynchronize, &cDependencyDisplay})
            clearObj(*r, trace);
    });
    p.step(6, [&] {
        const bool folders = traitsOf(m_currentOperation).foldersOnly;
        DialogService::instance().msgBox(folders ? QStringLiteral("No Folders met the search criteria") : StringTable::text(524),
                                         Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
    });
    // The result panes are gone by now, so the work area goes back to the waiting panel once the
    // message is answered.
    loadAppWaiting(trace);
}

// Each call puts a fresh record in m_currentSearch, so values set in an earlier one do not carry
// over.
void frmMain::createSearchCriteriaClass(const QString& callerTrace) {
    auto record = std::make_shared<cSearchCriteria>();
    m_currentSearch = record;
    record->regClass(QStringLiteral("cSearchCriteria"), QStringLiteral("cSearchCriteria:") + callerTrace);
}

// Copies the panel's values unchanged; the folder dictionary is the panel's to fill.
void frmMain::retrieveSearchSpecs(const QString& includes, const QString& excludes, double sizeSmallest,
                                  double sizeLargest, const QString& attributes, qint16 zips, const QList<double>& dates,
                                  const QString& textSearch, qint16 dupOptions, const QString& netwareOwner,
                                  const QString& netwareAccessed, const QString& ntfsOwner, bool syncWithFolders,
                                  bool syncCheckContent, bool syncOnlyDiff, bool syncOnlyMissing,
                                  bool syncShowOnlyIdentical, const QVariant& folderNameExact) {
    // Designated initialisers must follow the declaration order of SearchSpec, so a field moved
    // there has to move here. Too few dates or a folderNameExact that cannot be converted throw
    // while the spec is being built, before the record is touched.
    retrieveSearchSpecs(SearchSpec{.includes = includes, .excludes = excludes, .sizeSmallest = sizeSmallest,
                                   .sizeLargest = sizeLargest, .attributes = attributes, .zips = zips,
                                   .dates = sixDates(dates, Name() + QStringLiteral("retrieveSearchSpecs")),
                                   .textSearch = textSearch, .dupOptions = dupOptions, .netwareOwner = netwareOwner,
                                   .netwareAccessed = netwareAccessed, .ntfsOwner = ntfsOwner,
                                   .syncWithFolders = syncWithFolders, .syncCheckContent = syncCheckContent,
                                   .syncOnlyDiff = syncOnlyDiff, .syncOnlyMissing = syncOnlyMissing,
                                   .syncShowOnlyIdentical = syncShowOnlyIdentical,
                                   .folderNameExact = variantToBoolean(folderNameExact)});
}

// Raises error 91 when there is no record, so createSearchCriteriaClass has to run first.
void frmMain::retrieveSearchSpecs(const SearchSpec& spec) {
    if (!m_currentSearch)
        throw AppError::of(91, Name() + QStringLiteral("retrieveSearchSpecs"));
    m_currentSearch->spec(spec);
    // The dates were set one position after another: the pointer stands at the last.
    m_currentSearch->datePointer(5);
}
