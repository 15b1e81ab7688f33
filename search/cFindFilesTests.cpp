// The per-file tests: every file of the folder being walked is tested in a fixed order and kept
// as a new entry when it passes. Cheap tests on the name come before the one look-up of the
// file's facts; the content and owner tests come last.
#include "core/AppState.h"
#include "platform/PathText.h"
#include "core/Proc.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/FileStat.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include "search/WalkContext.h"
#include "search/cFFUtil.h"
#include "search/NamePatterns.h"
#include "search/SystemKinds.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <cstring>
#include <memory>
#include <utility>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace cFindFilesTestsDetail {

constexpr unsigned int kStatMask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_BLOCKS | STATX_ATIME |
                                   STATX_MTIME | STATX_CTIME | STATX_BTIME | STATX_INO | STATX_NLINK;

// The folder name and an entry's name joined; the root gives "/name".
QByteArray joinName(const QByteArray& folderName, QByteArrayView name) {
    QByteArray full;
    full.reserve(folderName.size() + name.size() + 1);
    full += folderName;
    if (!folderName.endsWith('/')) full += '/';
    full += name;
    return full;
}

bool knownBirth(const struct statx& st) {
    return (st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0);
}

}

bool cFindFiles::testAttributes(quint32 attributes) const {
    if (m_criteria.attributeSwitch == -1) return false;
    for (qint32 mask : m_criteria.attributeMasks)
        if (mask != -1 && (attributes & static_cast<quint32>(mask))) return true;
    return false;
}

bool cFindFiles::testExtension(QByteArrayView fileName) {
    WalkContext& w = *m_walk;
    if (!m_criteria.includePatterns.isEmpty()) {
        m_criteria.patternListSelector = 1;
        return cFFUtil::MatchSpec(fileName, w.include, 1);
    }
    m_criteria.patternListSelector = 0;
    return cFFUtil::MatchSpec(fileName, w.exclude, 0);
}

bool cFindFiles::testSize(qint64 size) const {
    const double s = static_cast<double>(size);
    if (m_criteria.smallestSize != -1 && s < m_criteria.smallestSize) return false;
    if (m_criteria.largestSize != -1 && s > m_criteria.largestSize) return false;
    return true;
}

quint32 cFindFiles::extensionId(QByteArrayView name) {
    WalkContext& w = *m_walk;
    const qsizetype dot = name.lastIndexOf('.');
    // A leading dot marks a hidden file, not an extension: ".bashrc" has none.
    if (dot <= 0) return 0;
    const QByteArrayView ext = name.sliced(dot);
    auto intern = [&] { return m_store.exts.intern(PathText::decode(ext.toByteArray()).toLower()); };
    if (ext.size() <= 8) {
        // Names hold no NUL byte, so the zero-padded bytes name the extension exactly.
        quint64 key = 0;
        std::memcpy(&key, ext.data(), static_cast<size_t>(ext.size()));
        const size_t mask = WalkContext::kExtSlots - 1;
        for (size_t s = (key * 0x9E3779B97F4A7C15ull) >> 54, probes = 0; probes < WalkContext::kExtSlots; ++s, ++probes) {
            WalkContext::ExtSlot& slot = w.extSlots[s & mask];
            if (slot.key == key) return slot.id;
            if (slot.key != 0) continue;
            // The table stays at most three quarters full; further extensions take the hash.
            if (w.extSlotsFilled >= WalkContext::kExtSlots * 3 / 4) break;
            slot.key = key;
            slot.id = intern();
            ++w.extSlotsFilled;
            return slot.id;
        }
    }
    const auto found = w.extIds.constFind(QByteArray::fromRawData(ext.data(), ext.size()));
    if (found != w.extIds.constEnd()) return *found;
    const quint32 id = intern();
    w.extIds.insert(ext.toByteArray(), id);
    return id;
}

bool cFindFiles::GetFileInformation(CriteriaBlock& c) {
    WalkContext& w = *m_walk;
    w.trace(w.fileInformationTag, PathText::decode(c.currentFolder));
    traceLine(w.fileInformationStart);
    auto leave = [&] {
        traceLine(w.fileInformationExit);
        return false;
    };
    if (m_stopNow || m_finishUp) return leave();
    const Operation op = m_currentOperation;
    QByteArray folderPath = c.currentFolder;
    if (!folderPath.endsWith('/')) folderPath += '/';
    const QByteArray folderName = folderPath.size() > 1 ? folderPath.left(folderPath.size() - 1) : folderPath;
    if (!m_searchInternetCache && inArea(folderName, w.cacheArea)) return leave();
    if (op != Operation::DependencyList && op != Operation::FolderMap && !m_searchWindows && inArea(folderName, w.windowsArea)) return leave();
    // Listed once: a key already there leaves the set as it was.
    const qsizetype listed = m_visitedFolders->size();
    m_visitedFolders->insert(folderPath + w.findMask);
    if (m_visitedFolders->size() == listed) return leave();
    if (m_singlePattern && w.listing.spec() != c.includePatterns) w.listing = NamePatterns(c.includePatterns);
    if (op == Operation::FolderNameSearch) return leave();

    // Whether this folder's files may be kept is the same for all of them.
    bool accepted = true;
    const auto flag = w.folderFlags.constFind(folderName);
    if (flag != w.folderFlags.constEnd()) accepted = *flag;
    if (op == Operation::Synchronize && !c.syncSwitches[0]) {
        const QString folderText = PathText::decode(folderName);
        accepted = accepted && (folderText == m_sync1 || folderText == m_sync2);
    }
    if (!accepted) return leave();
    if (w.include.spec() != c.includePatterns) w.include = NamePatterns(c.includePatterns);
    if (w.exclude.spec() != c.excludePatterns) w.exclude = NamePatterns(c.excludePatterns);
    w.folderName = folderName;
    return true;
}

unsigned int cFindFiles::fileStatMask() { return cFindFilesTestsDetail::kStatMask; }

std::shared_ptr<const FolderPrefetch::StatFilter> cFindFiles::aheadNameTest(const CriteriaBlock& c) const {
    // A dependency or program search also tests files by their mode, whatever their names.
    if (m_currentOperation == Operation::DependencyList || m_currentOperation == Operation::ProgramFiles) return nullptr;
    // The walk's own name tests: a single pattern, else the includes, else the excludes; the
    // shortcut search's desktop entries besides.
    const bool includes = m_singlePattern || !c.includePatterns.isEmpty();
    return std::make_shared<const FolderPrefetch::StatFilter>(
        [names = NamePatterns(includes ? c.includePatterns : c.excludePatterns), selector = includes ? 1 : 0,
         desktop = m_currentOperation == Operation::ShortcutLinks](const SortedListing::Entry& e) {
            return cFFUtil::MatchSpec(e.view(), names, selector) || (desktop && SystemKinds::isDesktopEntry(e.view()));
        });
}

bool cFindFiles::testFile(const FolderWalk::Folder& folder, const SortedListing::Entry& e) {
    using namespace cFindFilesTestsDetail;
    WalkContext& w = *m_walk;
    if (!w.fileProc) {
        w.fileProc.emplace(Proc::silent(w.fileInformationTag, ErrorPreset{true, true, true, true, false}));
        w.fileProc->trap([this](const AppError& error) -> std::optional<Proc::Outcome> {
            WalkContext& walk = *m_walk;
            WalkContext::FileTest& test = *walk.fileTest;
            test.goOn = false;
            if (AppState::exitFlag) {
                m_stopNow = true;
                return Proc::Outcome::Leave;
            }
            walk.fileProc->keys(PathText::decode(joinName(walk.folderName, test.entry->view())));
            if (error.number() != 7) {
                test.goOn = true;
                return std::nullopt;
            }
            // Said once per search object; the walk goes on with the next folder.
            if (!m_memoryMessageShown) {
                m_memoryMessageShown = true;
                DialogService::instance().msgBox(QStringLiteral("There is insufficent meomory available to complete this operation."),
                                                 Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
            }
            return Proc::Outcome::Leave;
        });
    }
    WalkContext::FileTest test{&e, true};
    WalkContext::FileTest* const outer = std::exchange(w.fileTest, &test);
    const bool done = w.fileProc->step([&] { testEntry(*w.criteria, folder, e); });
    w.fileTest = outer;
    return done && test.goOn;
}

// One entry of the folder: the tests in order and, when all pass, the new entry.
bool cFindFiles::testEntry(CriteriaBlock& c, const FolderWalk::Folder& folder, const SortedListing::Entry& e) {
    using namespace cFindFilesTestsDetail;
    WalkContext& w = *m_walk;
    // The walk offers regular files only: links, pipes, sockets and devices are never opened.
    const char* cname = e.name;
    const QByteArrayView name = e.view();
    const QByteArray& folderName = w.folderName;
    const Operation op = m_currentOperation;
    // With a single include pattern the listing itself returns only matching names.
    if (m_singlePattern && !w.listing.matches(name)) return false;
    if (op != Operation::EmptyFolders) {
        if (m_filesExamined % (m_singlePattern ? 50 : 2000) == 0) {
            QString text = PathText::decode(folderName) + (folderName.endsWith('/') ? QString() : QStringLiteral("/")) +
                           (m_singlePattern ? c.includePatterns : c.findMask);
            m_host.updateProgress(text, m_filesExamined, m_filePtr, m_zipExamined, 0);
        }
        ++m_filesExamined;
    }
    QByteArray full;
    auto fullName = [&]() -> const QByteArray& {
        if (full.isEmpty()) full = joinName(folderName, name);
        return full;
    };
    // A link is listed as a link: nothing is read through it.
    const bool linkEntry = e.type == SortedListing::Type::Link;
    if (c.archiveOption != 0) {
        if (!linkEntry) GetCompressedFileInfo(c, fullName());
        if (c.archiveOption >= 8) return false;
    }
    // Besides the Windows patterns, a dependency search takes what may be a program here and
    // the program search what is one, both checked on the file below; the shortcut search takes
    // every link and desktop entry.
    const bool nameMatched = m_singlePattern || testExtension(name);
    if (!nameMatched && op != Operation::DependencyList && op != Operation::ProgramFiles &&
        !(op == Operation::ShortcutLinks && (linkEntry || SystemKinds::isDesktopEntry(name))))
        return false;
    if (op == Operation::WordDuplicates) {
        if (name.startsWith('~')) return false;
        if (!m_services.isWordDoc(PathText::decode(fullName()))) return false;
    }
    if (!m_searchRecycleBin && w.pending && w.pending->checkDictionaryExists(PathText::decode(fullName()))) return false;
    if (op == Operation::EmptyFolders) return false;

    // The one look-up of the file's facts, relative to its folder.
    struct statx st;  // filled by the call
    if (!folder.statAt(e, kStatMask, st)) return false;  // gone meanwhile
    const bool link = S_ISLNK(st.stx_mode);
    if (!S_ISREG(st.stx_mode) && !(link && op == Operation::ShortcutLinks)) return false;
    if (!nameMatched && op == Operation::DependencyList && !SystemKinds::mayBeProgram(name, st.stx_mode)) return false;
    if (!nameMatched && op == Operation::ProgramFiles && !SystemKinds::isProgram(folder.dir.fd(), cname, st.stx_mode)) return false;
    const quint32 attributes = FileStat::attributesOf(st, name, folder.onRamDevice);
    if (c.attributeSwitch != -1 && !testAttributes(attributes)) return false;
    if (m_dateCriteria) {
        const WalkContext::DayLimit& access = w.days[0];
        const WalkContext::DayLimit& creation = w.days[1];
        const WalkContext::DayLimit& write = w.days[2];
        if (access.active) {
            const qint64 d = w.dayCount.dayOf(st.stx_atime.tv_sec);
            if (d < access.low || d > access.high) return false;
        }
        if (creation.active) {
            // An unknown creation time meets no limit.
            if (!knownBirth(st)) return false;
            const qint64 d = w.dayCount.dayOf(st.stx_btime.tv_sec);
            if (d < creation.low || d > creation.high) return false;
        }
        if (write.active) {
            const qint64 d = w.dayCount.dayOf(st.stx_mtime.tv_sec);
            if (d < write.low || d > write.high) return false;
        }
    }
    const auto size = static_cast<qint64>(st.stx_size);
    if (traitsOf(op).duplicate && c.duplicateOption != 1 && size == 0) return false;
    if (m_sizeCriteria && !testSize(size)) return false;
    // A link holds no text of its own.
    if (!m_textMode.isEmpty() && (link || !textTest(folder, e, fullName))) return false;
    quint32 owner = 0;
    if (w.readOwners && st.stx_uid == w.lastUid) {
        if (!w.lastOwner.passes) return false;
        owner = w.lastOwner.id;
    } else if (w.readOwners) {
        auto it = w.owners.constFind(st.stx_uid);
        if (it == w.owners.constEnd()) {
            WalkContext::Owner o;
            const QString account = w.accounts.name(st.stx_uid);
            o.id = m_store.owners.intern(account);
            if (w.ownerFilter) {
                o.passes = false;
                for (const QString& spec : c.ntfsOwnerSpec)
                    if (!spec.isEmpty() && account.compare(spec, Qt::CaseInsensitive) == 0) o.passes = true;
            }
            it = w.owners.insert(st.stx_uid, o);
        }
        w.lastUid = st.stx_uid;
        w.lastOwner = *it;
        if (!it->passes) return false;
        owner = it->id;
    }

    const qint32 i = m_filePtr;
    // Every field is set, so the record does not depend on what the slot held before.
    HotRecord& r = m_store.aFF.mut(i);
    r.size = size;
    r.attributes = attributes;
    r.modified = w.dayCount.fromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    r.accessed = w.dayCount.fromUnix(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
    r.created = knownBirth(st) ? w.dayCount.fromUnix(st.stx_btime.tv_sec, st.stx_btime.tv_nsec) : 0.0;
    r.folder = c.archiveOption != 0 ? m_currentFolderIndex : m_folderCounter;
    r.ext = extensionId(name);
    r.flag = 0;
    r.spare = 0;
    r.typeIndex = 0;
    m_store.setWrittenOwnerAndSet(i, owner, 0);
    m_store.setName(i, name);
    netwareFields(i, c.currentFolder);
    // The folder map counts a file of several names once: it keeps the identity of those only.
    if (traitsOf(op).duplicate || (op == Operation::FolderMap && st.stx_nlink > 1))
        keepIdentity(i, makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino);
    if (op == Operation::Synchronize) keepSyncFacts(i, st);
    switch (traitsOf(op).side) {
    case SideArray::Shortcuts: fillShortcutRecord(i, fullName()); break;
    case SideArray::Versions: fillVersionRecord(i, fullName()); break;
    case SideArray::Documents: loadArrayElement(PathText::decode(fullName()), m_store.documents.mut(i)); break;
    case SideArray::Counts:
    case SideArray::None: break;
    }
    ++m_filePtr;
    if (m_filePtr > m_arrayCapacity) enlargeSearchArrays();
    return true;
}
