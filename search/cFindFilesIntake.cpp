// Search intake: the criteria block, the folder lists and the run guard around a search.
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "search/SearchHost.h"
#include "platform/TextMatcher.h"
#include "search/cFindFiles.h"

namespace cFindFilesIntakeDetail {

// The leading whole number of a text, as a leading-number conversion reads it.
qint32 leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) ++end;
    bool ok = false;
    const qint64 v = t.left(end).toLongLong(&ok);
    if (!ok) return 0;
    return static_cast<qint32>(std::clamp<qint64>(v, INT32_MIN, INT32_MAX));
}

std::array<QString, 3> ownerParts(const QString& text) {
    std::array<QString, 3> out;
    if (text.isEmpty()) return out;
    const QStringList parts = text.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < 3 && i < parts.size(); ++i) out[static_cast<size_t>(i)] = parts[i];
    return out;
}

}

void cFindFiles::acceptSearchSpecs(const QString& excludes, const QString& includes, double smallestSize,
                                   double largestSize, const QString& attributeLetters, qint32 archiveOption,
                                   const std::array<double, 6>& dates, const QString& textSearch,
                                   qint32 duplicateOption, const QString& netwareOwner, const QString& netwareAccessed,
                                   const QString& ntfsOwner, bool syncWithFolders, bool syncCheckContent,
                                   bool syncOnlyDiff, bool syncOnlyMissing, bool folderNameExact) {
    acceptSearchSpecs(SearchSpec{.includes = includes, .excludes = excludes, .sizeSmallest = smallestSize,
                                 .sizeLargest = largestSize, .attributes = attributeLetters, .zips = archiveOption,
                                 .dates = dates, .textSearch = textSearch, .dupOptions = duplicateOption,
                                 .netwareOwner = netwareOwner, .netwareAccessed = netwareAccessed, .ntfsOwner = ntfsOwner,
                                 .syncWithFolders = syncWithFolders, .syncCheckContent = syncCheckContent,
                                 .syncOnlyDiff = syncOnlyDiff, .syncOnlyMissing = syncOnlyMissing,
                                 .folderNameExact = folderNameExact});
}

void cFindFiles::acceptSearchSpecs(const SearchSpec& spec) {
    using namespace cFindFilesIntakeDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("acceptSearchSpecs"));
    CriteriaBlock& c = m_criteria;
    if (!p.step(1, [&] {
            c.excludePatterns = spec.excludes.toLower();
            c.includePatterns = spec.includes.toLower();
        }))
        return;
    if (!p.step(2, [&] {
            c.smallestSize = spec.sizeSmallest;
            c.largestSize = spec.sizeLargest;
        }))
        return;
    if (!p.step(3, [&] {
            c.attributeSwitch = traitsOf(m_currentOperation).foldersOnly ? 32 : -1;
            c.attributeMasks.fill(-1);
        }))
        return;
    if (!p.step(4, [&] {
            if (spec.attributes.isEmpty()) return;
            c.attributeSwitch = 0;
            static const struct {
                char letter;
                CriteriaBlock::Mask slot;
                qint32 mask;
            } letters[] = {{'N', CriteriaBlock::N, 128}, {'R', CriteriaBlock::R, 1},   {'H', CriteriaBlock::H, 2},
                           {'S', CriteriaBlock::S, 4},   {'A', CriteriaBlock::A, 32},  {'C', CriteriaBlock::C, 2048},
                           {'T', CriteriaBlock::T, 256}, {'E', CriteriaBlock::E, 64},  {'D', CriteriaBlock::D, 512}};
            for (const auto& l : letters)
                if (spec.attributes.contains(QLatin1Char(l.letter), Qt::CaseSensitive)) c.attributeMasks[l.slot] = l.mask;
        }))
        return;
    if (!p.step(5, [&] {
            c.archiveOption = spec.zips;
            c.dateLimits = spec.dates;
        }))
        return;
    if (!p.step(6, [&] {
            m_textMode.clear();
            c.textParts.clear();
            m_textMatcher.reset();
            m_textMatcherMade = false;
            m_textModeReported = false;
            if (spec.textSearch.isEmpty()) return;
            m_textMode = spec.textSearch.left(1);
            c.textParts = spec.textSearch.split(QLatin1Char('|'));
            if (m_textMode == QLatin1String("P")) {
                if (c.textParts.size() < 4) throw AppError::of(9);
                c.proximityDistance = leadingNumber(c.textParts[3]);
            }
        }))
        return;
    if (!p.step(7, [&] { c.duplicateOption = spec.dupOptions; })) return;
    if (!p.step(8, [&] {
            c.netwareOwnerSpec = ownerParts(spec.netwareOwner);
            c.netwareAccessedSpec = ownerParts(spec.netwareAccessed);
            c.ntfsOwnerSpec = ownerParts(spec.ntfsOwner);
        }))
        return;
    // The fifth switch is the folder-name match; the record's show-only-identical stays with the pane.
    p.step(9, [&] {
        c.syncSwitches = {spec.syncWithFolders, spec.syncCheckContent, spec.syncOnlyDiff, spec.syncOnlyMissing,
                          spec.folderNameExact};
    });
}

void cFindFiles::analyseFolders() {
    Proc p(m_traceTag + QStringLiteral("analyseFolders"));
    p.step(1, [&] {
        m_searchedFolders.clear();
        m_searchFlags.clear();
        if (!m_searchFolders) return;
        for (const auto& e : *m_searchFolders) {
            m_searchedFolders.append(e.key);
            m_searchFlags.append(e.item);
        }
    });
}

bool cFindFiles::novellAttributesFound() const {
    if (!m_store.filesDimensioned()) return false;
    // Only entries with a name on either list hold a value; the columns keep no empty texts.
    return m_store.netwareOwner.filled() > 0 || m_store.netwareAccessedBy.filled() > 0;
}

void cFindFiles::searchAll() {
    m_searchInternetCache = true;
    m_searchWindows = true;
    m_searchRecycleBin = true;
}

void cFindFiles::searchforDependencies() {
    m_searchInternetCache = false;
    m_searchRecycleBin = false;
}

bool cFindFiles::acceptFolderDictionary(std::shared_ptr<StringDict> folders, const QString& callerTrace) {
    Busy busy(this);
    if (AppState::exitFlag) return false;
    Proc p(m_traceTag + QStringLiteral("acceptFolderDictionary:") + callerTrace);
    if (m_runGuard) {
        traceLine(p.name() + QStringLiteral("CALLED TWICE"));
        return false;
    }
    bool useNovell = false;
    qint32 bounds = 0;
    bool result = true;
    auto context = [&] {
        p.keys(QStringLiteral("UseNovell=") + (useNovell ? QStringLiteral("True") : QStringLiteral("False")) +
               QStringLiteral(" intBounds=") + QString::number(bounds));
    };
    auto finish = [&] {
        m_runGuard = false;
        traceLine(QStringLiteral("acceptFolderDictionary:Termination"));
    };
    // Every way out below clears the guard: a search that failed is not running any more.
    auto leave = [&](bool value) {
        finish();
        return value;
    };
    context();
    m_runGuard = true;
    m_searchFolders = std::move(folders);
    if (!p.step(4, [&] { analyseFolders(); })) return leave(false);
    if (!p.step(5, [&] {
            const Operation op = m_host.currentOperation();
            if (traitsOf(op).contentDuplicate) currentOperation(op);
        }))
        return leave(false);
    if (!p.step(6, [&] {
            traceLine(p.name() + QStringLiteral("CALLING DOSEARCH"));
            doSearch(p.name());
            traceLine(p.name() + QStringLiteral("CALLING DOSEARCH_EXIT"));
        }))
        return leave(false);
    if (!p.step(7, [&] {
            useNovell = novellAttributesFound();
            if (useNovell) {
                m_columnNames.append(QStringLiteral("Owner"));
                m_columnNames.append(QStringLiteral("Accessed By"));
                m_columnKinds.push_back(columnKindOf(QStringLiteral("Owner")));
                m_columnKinds.push_back(columnKindOf(QStringLiteral("Accessed By")));
                m_columnCount += 2;
                bounds = m_columnCount;
            }
            context();
        }))
        return leave(false);
    if (m_stopNow) {
        traceLine(p.name() + QStringLiteral("Terminating on StopNow"));
        m_runGuard = false;
        return false;
    }
    if (!p.step(9, [&] {
            SearchHost& host = m_host;
            if (m_currentOperation == Operation::EmptyFolders) {
                host.prepareDisplay(emptyFoldersUpperBound(), useNovell);
            } else if (m_currentOperation == Operation::FolderNameSearch) {
                host.prepareDisplay(m_foundFolders.dimensioned() ? m_foundFolders.ubound() : -1, useNovell);
            } else if (m_entryCount >= 1) {
                host.prepareDisplay(static_cast<qint32>(m_entryCount), useNovell);
            } else {
                result = false;
                DialogService::instance().msgBox(QStringLiteral("No files were found using the search parameters supplied."),
                                                 Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
            }
        }))
        return leave(false);
    return leave(result);
}
