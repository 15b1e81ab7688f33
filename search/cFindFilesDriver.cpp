// The search driver: arrays, exclusions and milestones, the walk of each chosen folder, then
// trimming, the default sort, the folder numbering and the analysis of the operation.
#include "core/AppState.h"
#include "core/WorkGuard.h"
#include "core/EntryText.h"
#include "platform/PathText.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include "search/WalkContext.h"
#include "search/cFindFiles.h"
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

namespace cFindFilesDriverDetail {

// Milliseconds of a monotonic clock counted from the first search of the run, as a 32-bit
// count: stored as a single-precision number it stays exact for hours, where the time since the
// system started would already be rounded to tens of milliseconds.
float tick() {
    // The lambda runs once, at the first call, so the first search starts near 0. A float holds
    // whole numbers exactly up to 16,777,216, which in milliseconds is about 4 hours 40 minutes;
    // beyond that the ticks round to 2 ms and then more.
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<float>(static_cast<qint32>(started.elapsed()));
}

void progress(SearchHost& host, const QString& text) {
    // The host gets a modifiable copy, so the caller's text stays as it was whatever happens to
    // the argument.
    QString t = text;
    host.updateProgress(t, 0, 0, 0, 0);
}

}

// Runs numbered steps in a fixed order, each building on the state the earlier ones left in the
// members. A step that reports false ends the search, except in the folder loop, where it only
// ends the loop. Inside a step's lambda `return` leaves that step alone, which is why the stop
// flag is tested again between steps.
void cFindFiles::doSearch(const QString& callerTrace) {
    using namespace cFindFilesDriverDetail;
    WorkGuard work(this);
    Busy searching(searchKey());
    Proc p(m_traceTag + QStringLiteral("doSearch:") + callerTrace);
    SearchHost& host = m_host;
    const Operation op = m_currentOperation;
    const OperationTraits& traits = traitsOf(op);
    CriteriaBlock& c = m_criteria;
    int loc = 0;
    // Puts the position into the trace keys before each stage, so a failure can be placed even
    // between two steps.
    auto at = [&](int n) {
        loc = n;
        p.keys(QStringLiteral("doSearch=LOC") + QString::number(loc));
    };
    // Reads the member afresh at each call; a copy taken here would miss a stop requested while
    // the search runs.
    auto stopped = [&] { return m_stopNow; };

    at(1);
    if (!p.step(1, [&] {
            AppState::searchStartTick = tick();
            // The counter is the index of the last folder record and is raised before a record is
            // written, so -1 makes the first record 0 and also means "no folder yet".
            m_folderCounter = -1;
            m_listedFacts.clear();
            progress(m_host, QStringLiteral("Allocating Memory"));
            host.programStatus(QStringLiteral("In progress on Search"));
            m_arrayCapacity = m_initialArraySize;
        }))
        return;
    at(2);
    if (!p.step(2, [&] {
            // Comes after step 1 because the capacity set there is what the arrays start from.
            sizeSearchArrays();
            m_store.folders.redim(20000);
        }))
        return;
    // The archive arrays belong to the archive pass, which sizes them when it runs.
    at(4);
    if (!p.step(4, [&] {
            m_visitedFolders = std::make_unique<QSet<QByteArray>>();
            progress(m_host, QStringLiteral("Beginning Search"));
            m_milestones = std::make_unique<StringDict>(CompareMode::Binary);
        }))
        return;
    at(5);
    if (!p.step(5, [&] {
            // -1 means "no limit" on that side, so one real bound is enough: smallest 0 with
            // largest -1 still turns the size test on.
            m_sizeCriteria = !(c.smallestSize == -1 && c.largestSize == -1);
            for (double d : c.dateLimits)
                if (d != 0) m_dateCriteria = true;
        }))
        return;
    at(6);
    for (qsizetype i = 0; i < m_searchFlags.size(); ++i) {
        if (m_searchFlags[i] != QLatin1String("YES")) continue;
        // Flags and folders are parallel lists, matched by index. Milestones for the whole
        // selection are gathered before the walk because their count becomes the progress maximum
        // in step 8.
        if (!p.step(6, [&] { addMilestones(m_searchedFolders[i], p.name()); })) return;
    }
    at(7);
    if (op == Operation::Synchronize && !p.step(7, [&] {
            m_sync1 = m_searchedFolders.value(0);
            m_sync2 = m_searchedFolders.value(1);
            host.programStatus(QStringLiteral("Searching: ") + m_sync1 + QStringLiteral(" and ") + m_sync2);
        }))
        return;
    at(8);
    if (!p.step(8, [&] {
            m_progressTotal = static_cast<qint32>(m_milestones->count());
            host.programStatus(QStringLiteral("In progress on Search: ") + QString::number(m_progressTotal) +
                               QStringLiteral(" Top Level Folders Selected"));
            host.setProgressMax(m_progressTotal);
            // Cleared here, before steps 9 and 10, which set it again as soon as one exclusion
            // setting is not blank.
            m_exclusionsFlag = false;
        }))
        return;
    auto addExclusions = [&](const QString& setting) {
        if (setting.trimmed().isEmpty()) return;
        m_exclusionsFlag = true;
        if (!m_exclusions) m_exclusions = std::make_unique<StringDict>(CompareMode::Binary);
        // The lists hold escaped folder names, so a name with "|" or "%" stays one folder.
        const QStringList parts = setting.split(QLatin1Char('|'));
        // Each name in a setting is closed by "|", so the piece after the last bar is left out:
        // "/a|/b|" splits into "/a", "/b" and "", and two folders are added. Unescaping has to
        // follow the split, or a bar inside a name would cut it in two.
        for (qsizetype k = 0; k + 1 < parts.size(); ++k) m_exclusions->add(EntryText::unescapePath(parts[k]), QStringLiteral("X"));
    };
    at(9);
    if (!p.step(9, [&] {
            host.programStatus(QStringLiteral("Checking Excludes"));
            addExclusions(m_services.ExcludeFoldersAll());
        }))
        return;
    at(10);
    if (!p.step(10, [&] {
            host.programStatus(QStringLiteral("Searching..."));
            // Duplicate searches add their own list to the general one from step 9; both end up in
            // the same dictionary.
            if (traits.duplicate) addExclusions(m_services.ExcludeFoldersDuplicates());
            // Defaults for a pattern text without any ";", which the loop below leaves untouched.
            c.findMask = QStringLiteral("*");
            m_singlePattern = false;
        }))
        return;
    at(11);
    // The walk state is prepared once for all chosen folders and released after the loop, also
    // when a step fails or the user stops.
    prepareWalk();
    for (qsizetype i = 0; i < m_searchFlags.size(); ++i) {
        if (!p.step(11, [&] {
                QByteArray folder = PathText::encode(m_searchedFolders[i]);
                // Names are appended straight to this path, so it must end in "/"; the root "/"
                // already does and is not doubled.
                if (!folder.endsWith('/')) folder += '/';
                c.currentFolder = folder;
                const qsizetype separators = c.includePatterns.count(QLatin1Char(';'));
                // Archives are recognised among all files, so a search that looks inside them lists
                // every name, as one with several patterns does.
                if (separators > 1 || (separators == 1 && (c.includePatterns.contains(QLatin1Char('?')) || c.archiveOption != 0))) {
                    c.findMask = QStringLiteral("*");
                    m_singlePattern = false;
                } else if (separators == 1) {
                    // This changes the criteria themselves: for the next folder the text has no
                    // ";" left, neither branch runs, and the single-pattern choice made here stays
                    // in force.
                    c.includePatterns = c.includePatterns.replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
                    m_singlePattern = true;
                }
                // Leaves only this folder's step; the loop goes on with the next one.
                if (m_searchFlags[i] != QLatin1String("YES")) return;
                if (traits.foldersOnly) searchAll();
                else yieldNow();
                SearchForFiles(c);
            }))
            break;
        if (m_stopNow) break;
    }
    m_walk.reset();
    // A stop during the walk discards the result: the entry count goes to 0 although records may
    // already be in the arrays.
    if (stopped()) {
        m_entryCount = 0;
        return;
    }
    at(13);
    if (!p.step(13, [&] {
            m_resultExamined = m_filesExamined;
            QString text = QStringLiteral("Basic Search Completed");
            // Folder-only operations report the folder counter, the others the files found so far;
            // archive members are not yet among them.
            host.updateProgress(text, m_filesExamined, traits.foldersOnly ? m_folderCounter : m_filePtr, m_zipExamined, 0);
        }))
        return;
    at(14);
    if (!p.step(14, [&] {
            // No folder listed leaves no record: the array is not dimensioned then.
            if (m_folderCounter >= 0) m_store.folders.redimPreserve(m_folderCounter);
            else m_store.folders.erase();
            if (c.archiveOption > 0) addDevorovStructureToFound();
        }))
        return;
    // Taken after the archive pass, since that pass raises m_filePtr for each member it accepts.
    // All later sizes and the final count rest on this value.
    const qint32 found = m_filePtr;
    at(15);
    if (found == 0) {
        m_entryCount = 0;
        // Without files only the folder operations have something left to work on, namely the
        // folder records.
        if (!traits.foldersOnly) return;
        yieldNow();
    }
    at(16);
    if (stopped()) {
        m_entryCount = 0;
        return;
    }
    if (!p.step(16, [&] {
            host.setProgressValue(m_progressTotal);
            progress(m_host, QStringLiteral("Releasing Unneeded Memory"));
            yieldNow();
        }))
        return;
    at(17);
    if (!p.step(17, [&] {
            // The bound is the last index, so 5 entries give 4. A folder-only search can arrive
            // with 0 entries; the floor of 0 then keeps one slot instead of asking for -1.
            const qint32 upper = std::max(found - 1, 0);
            if (found - 1 < 0 && traits.foldersOnly) yieldNow();
            m_store.redimFilesPreserve(upper);
            if (m_store.sideDimensioned(traits.side)) m_store.redimSidePreserve(traits.side, upper);
            m_store.redimStatusPreserve(found);
            // From here on a stop no longer resets the count, so the entries found stay available.
            m_entryCount = found;
        }))
        return;
    at(18);
    if (stopped()) return;
    if (!p.step(18, [&] {
            const bool dup = traits.duplicate;
            // Key 0 shows the text without sorting, and a null column leaves the remembered sort
            // column and order as they were.
            auto sortBy = [&](const char* text, qint32 key, const char* column, qint32 order) {
                progress(m_host, QString::fromLatin1(text));
                if (key != 0) SortFile(key);
                if (column) {
                    m_lastSortCol = QString::fromLatin1(column);
                    m_lastSortOrder = order;
                }
            };
            if (dup && (c.duplicateOption == 1 || c.duplicateOption == 4)) sortBy("Sorting on File Name", 1, "File Name", 1);
            else if (dup && c.duplicateOption == 2) sortBy("Sorting on File Name", 1, "Size", 1);
            else if (dup) sortBy("Sorting on File Name", 0, nullptr, 0);
            else if (op == Operation::FileFinder || op == Operation::ProgramFiles || op == Operation::OfficeFiles ||
                     op == Operation::ShortcutLinks)
                sortBy("Sorting on File Name", 1, "File Name", 1);
            else if (op == Operation::DependencyList) {
            } else if (op == Operation::FilesByType) sortBy("Sorting on File Extension", 503, "Ext", 1);
            else if (op == Operation::Synchronize) sortBy("Sorting on Folder Names", 2, "Folder Path", 2);
            // Sorted at the end, once its records are final, so the map builds on this order.
            else if (op == Operation::FolderMap) sortBy("Sorting on Folder Names", 0, "Folder Path", 2);
            else if (op == Operation::EmptyFolders) {
                // Order matters: the search for empty folders comes first and the array is
                // condensed afterwards, unless a stop came in between.
                findEmptyFolders();
                if (stopped()) return;
                condenceArray();
            } else if (op == Operation::FolderNameSearch) {
                matchFolderNames();
                yieldNow();
            } else {
                DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + numberText(op), Vb::vbOKOnly,
                                                 QString::fromLatin1(AppState::appTitle));
            }
        }))
        return;
    at(19);
    if (stopped()) return;
    if (!p.step(19, [&] {
            if (traits.foldersOnly) {
                yieldNow();
                return;
            }
            // One sequence: entries refer to their folder by number, so updating them comes last,
            // after the folders have been numbered and sorted again.
            sortFolders(1);
            numberFolders();
            sortFolders(2);
            updateaFFs();
        }))
        return;
    at(20);
    if (stopped()) return;
    if (!p.step(20, [&] {
            auto say = [&](const QString& text) { progress(m_host, text); };
            switch (op) {
            case Operation::DuplicateFiles:
                say(QStringLiteral("Resolving File Types"));
                if (stopped()) return;
                resolveAllFType();
                if (stopped()) return;
                say(QStringLiteral("Summarizing Duplicates"));
                if (stopped()) return;
                createDuplicatesArray();
                break;
            case Operation::FileFinder: case Operation::ProgramFiles: case Operation::OfficeFiles:
            case Operation::ShortcutLinks:
                say(QStringLiteral("Resolving File Types"));
                resolveAllFType();
                break;
            case Operation::WordDuplicates: case Operation::Mp3Duplicates:
                say(QStringLiteral("Summarizing Duplicates"));
                if (stopped()) return;
                createDuplicatesArray();
                break;
            case Operation::DependencyList: {
                say(QStringLiteral("Identifying Dependencies"));
                // Module keys are real paths: letter case tells them apart.
                m_dependencies = std::make_unique<StringDict>(CompareMode::Binary);
                host.applyTextToProgressBar(QStringLiteral("Identifying Dependencies"));
                if (stopped()) return;
                determineDependency();
                if (stopped()) return;
                // The hand-over has to precede removeAll and reset, which empty and destroy the
                // dictionary.
                host.acceptDependencyDict(*getDependencyDictionary());
                m_dependencies->removeAll();
                m_dependencies.reset();
                host.acceptDependencyFindFiles(this);
                break;
            }
            case Operation::FilesByType:
                say(QStringLiteral("Resolving File Types"));
                if (stopped()) return;
                resolveAllFType();
                say(StringTable::text(425));
                if (stopped()) return;
                createExtensionsArray();
                break;
            case Operation::Synchronize:
                say(QStringLiteral("Resolving File Types"));
                if (stopped()) return;
                resolveAllFType();
                break;
            case Operation::FolderMap:
                say(QStringLiteral("Resolving File Types"));
                if (stopped()) return;
                resolveAllFType();
                // Renumbering folders and resolving types keep every entry's path, name and size:
                // the order is the one a sort before them gives.
                SortFile(2);
                say(StringTable::text(424));
                break;
            case Operation::EmptyFolders: case Operation::FolderNameSearch: yieldNow(); break;
            default:
                DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + numberText(op), Vb::vbOKOnly,
                                                 QString::fromLatin1(AppState::appTitle));
            }
        }))
        return;
    // Catches the early returns of step 20, which end only that step; a stopped analysis thus
    // reports no time.
    if (stopped()) return;
    at(21);
    p.step(21, [&] {
        AppState::searchEndTick = tick();
        // Ticks are milliseconds: 12500 to 14000 gives 1.5, shown with two decimals in the user's
        // number format.
        const float seconds = (AppState::searchEndTick - AppState::searchStartTick) / 1000.0f;
        host.programStatus(QLocale().toString(static_cast<double>(seconds), 'f', 2) + QStringLiteral("  seconds, files = ") +
                           Format::thousands(found));
    });
}
