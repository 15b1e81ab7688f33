#include "search/sync/SyncStudy.h"
#include "core/AheadWorkers.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include "search/sync/SyncHost.h"
#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

const QString SyncStudy::kNoFilesQualified = QStringLiteral("No Files Qualified using the Requested Criteria.");
const QString SyncStudy::kFoldersIdentical = QStringLiteral("The folders are identical based on the options used.");

namespace SyncStudyDetail {

const QString kWait = QStringLiteral("\r\n\r\nPlease Wait!");

QByteArray withSlash(QByteArray path) {
    if (!path.endsWith('/')) path += '/';
    return path;
}

// Gives the message loop a pass once per time slice, so the window stays alive without paying
// for a pass per file.
class SyncSlice {
public:
    explicit SyncSlice(SyncHost& host) : m_host(host) { DoEventsSliceRestart(); }
    bool due() const { return DoEventsDue(); }
    void tick() {
        DoEventsOnSlice([this] { m_host.yield(); });
    }

private:
    SyncHost& m_host;
};

// Where a pair's copy came from in the search: its entry there, or none.
struct SyncSource {
    qint32 entry[2] = {-1, -1};
};

}  // namespace SyncStudyDetail
using namespace SyncStudyDetail;

SyncStudy::SyncStudy(SyncHost& host) : m_host(host) {}

SyncStudy::Ending SyncStudy::run(cFindFiles& mainSet, const SyncFlags& flags, cFindFiles& leftSet, cFindFiles& rightSet) {
    return run(mainSet, mainSet.sync1(), mainSet.sync2(), flags, leftSet, rightSet);
}

int SyncStudy::sideOf(const QByteArray& folder, const QByteArray& leftRoot, const QByteArray& rightRoot) {
    const bool inLeft = !leftRoot.isEmpty() && folder.startsWith(leftRoot);
    const bool inRight = !rightRoot.isEmpty() && folder.startsWith(rightRoot);
    // A root inside the other: its files are its own, never the outer side's as well.
    if (inLeft && inRight) return rightRoot.size() > leftRoot.size() ? 1 : 0;
    if (inLeft) return 0;
    if (inRight) return 1;
    return -1;
}

QString SyncStudy::differenceOf(const SyncCopyFacts& left, const SyncCopyFacts& right, bool checkContent) {
    if (!left.present || !right.present) return QStringLiteral("Missing");
    QString text;
    if (checkContent && left.digest != right.digest) text = QStringLiteral("Content");
    if (left.size != right.size) text = QStringLiteral("Size");
    if (left.writeSeconds != right.writeSeconds) text = text.isEmpty() ? QStringLiteral("Date") : text + QStringLiteral(",Date");
    return text;
}

bool SyncStudy::isRealDifference(const QString& text) {
    return text.contains(QLatin1String("Content")) || text.contains(QLatin1String("Size")) ||
           text.contains(QLatin1String("Missing"));
}

const SyncPair& SyncStudy::pair(qint32 entry) const { return m_pairs.at(static_cast<size_t>(entry)); }

QString SyncStudy::differenceText(qint32 row) const {
    if (row < 1 || static_cast<size_t>(row) > m_differences.size()) return QString();
    return m_differences[static_cast<size_t>(row - 1)];
}

bool SyncStudy::rowHidden(qint32 row) const {
    if (row < 1 || static_cast<size_t>(row) > m_hidden.size()) return false;
    return m_hidden[static_cast<size_t>(row - 1)];
}

SyncStudy::Ending SyncStudy::run(cFindFiles& mainSet, const QString& leftRoot, const QString& rightRoot,
                                 const SyncFlags& flags, cFindFiles& leftSet, cFindFiles& rightSet) {
    Proc p(QStringLiteral("SyncStudy.run"));
    m_flags = flags;
    m_pairs.clear();
    m_differences.clear();
    m_hidden.clear();
    m_twoGridMode = false;
    m_pendingLeftOut = !mainSet.searchesRecycleBin();
    m_roots[0] = stamAddBackslash(leftRoot);
    m_roots[1] = stamAddBackslash(rightRoot);
    const QByteArray roots[2] = {withSlash(PathText::encode(m_roots[0])), withSlash(PathText::encode(m_roots[1]))};
    SyncSlice slice(m_host);

    // ---- split: each found file to its side, under its path below that side's root ----
    m_host.progressLabel(QStringLiteral("Spliting Found Files into Synchronization Sets...") + kWait, 12);
    const qint32 found = mainSet.filesFound();
    const ResultStore& store = mainSet.results();
    m_host.progressRange(0, 0, std::max(0, found - 1));
    QHash<QByteArray, qint32> keys;
    keys.reserve(found);
    std::vector<SyncPair> all;
    std::vector<SyncSource> sources;
    qint32 lastFolder = 0;
    int side = -1;
    QByteArray below;
    all.reserve(static_cast<size_t>(found));
    sources.reserve(static_cast<size_t>(found));
    for (qint32 i = 0; i < found; ++i) {
        if (slice.due()) {
            m_host.progressValue(0, i);
            slice.tick();
        }
        const HotRecord& r = store.aFF.at(i);
        // Found files come folder by folder: a folder's side and path below its root are
        // worked out when it changes.
        if (i == 0 || r.folder != lastFolder) {
            lastFolder = r.folder;
            const QByteArray folder = withSlash(store.folderPath(r.folder));
            side = sideOf(folder, roots[0], roots[1]);
            // The leading root is cut once: the same name further down is part of the path.
            if (side >= 0) below = folder.mid(roots[side].size());
        }
        if (side < 0) continue;
        const QByteArrayView name = store.nameView(i);
        QByteArray key;
        key.reserve(below.size() + name.size());
        key += below;
        key += name;
        auto it = keys.constFind(key);
        qint32 at;
        if (it == keys.constEnd()) {
            at = static_cast<qint32>(all.size());
            keys.insert(key, at);
            all.push_back(SyncPair{key, {}});
            sources.push_back(SyncSource{});
        } else {
            at = *it;
        }
        const cFindFiles::SyncEntryFacts seen = mainSet.syncEntryFacts(i);
        SyncCopyFacts& f = all[static_cast<size_t>(at)].side[side];
        f.present = true;
        f.size = r.size;
        f.writeSeconds = seen.writeSeconds;
        f.writeNanoseconds = seen.writeNanoseconds;
        f.changeSeconds = seen.changeSeconds;
        f.changeNanoseconds = seen.changeNanoseconds;
        f.device = seen.device;
        f.inode = seen.inode;
        sources[static_cast<size_t>(at)].entry[side] = i;
    }
    m_host.progressValue(0, std::max(0, found - 1));
    keys.clear();

    // ---- pairing ----
    for (cFindFiles* set : {&leftSet, &rightSet}) {
        set->currentOperation(Operation::Synchronize);
        set->createSubSet();
        set->createFolderDict(QStringLiteral("SyncStudy"));
        set->filePointer(0);
    }
    const qint32 last = static_cast<qint32>(all.size()) - 1;
    m_host.progressRange(1, 0, std::max(0, last));
    m_host.progressLabel(QStringLiteral("Pairing Found Files...") + kWait, 10);
    m_host.statusText(QStringLiteral("Synch Items to Process: ") + QString::number(all.size()));
    cFindFiles* sets[2] = {&leftSet, &rightSet};
    std::vector<SyncPair> kept;
    kept.reserve(all.size());
    auto orNoHit = [](QString d) {
        if (d.isEmpty())
            d = QStringLiteral("NOHIT") + QStringLiteral("%1").arg(SearchHost::installed().NoHitMD5(), 10, 10, QLatin1Char('0'));
        return d;
    };
    // The digests of the pairs to compare are read on worker threads ahead of this loop, which
    // takes them in order; a missing copy or a size difference needs none.
    std::vector<qint32> compared;
    if (flags.checkContent && !flags.onlyMissing)
        for (qint32 i = 0; i <= last; ++i) {
            const SyncPair& pr = all[static_cast<size_t>(i)];
            if (pr.side[0].present && pr.side[1].present && pr.side[0].size == pr.side[1].size) compared.push_back(i);
        }
    // A pair of the same bytes that only-different drops needs no digest: its comparison is read.
    // A worker takes a run of pairs at a time, so that the digests of their small files are made
    // together.
    constexpr size_t kRun = 16;
    const std::array<QByteArray, 2> rootBytes = {roots[0], roots[1]};
    AheadWorkers<std::vector<PairDigests>> digests((compared.size() + kRun - 1) / kRun, [&](size_t run) {
        std::vector<QByteArrayView> relative;
        relative.reserve(kRun);
        for (size_t k = run * kRun; k < std::min(compared.size(), (run + 1) * kRun); ++k)
            relative.emplace_back(all[static_cast<size_t>(compared[k])].relativePath);
        return stamPairsDigests(rootBytes, relative, !flags.onlyDiff);
    });
    std::vector<PairDigests> run;
    size_t nextDigest = 0;
    QByteArray relFolderBytes("\0", 1);  // no path starts so
    QString folderText[2];
    QByteArray folderBytes[2];  // as the set keeps its folders: the encoded texts
    for (qint32 i = 0; i <= last; ++i) {
        if (slice.due()) {
            m_host.progressValue(1, i);
            slice.tick();
        }
        SyncPair& pr = all[static_cast<size_t>(i)];
        SyncCopyFacts& lf = pr.side[0];
        SyncCopyFacts& rf = pr.side[1];
        bool keep = true;
        if (flags.onlyMissing) keep = !lf.present || !rf.present;
        if (!keep) continue;
        // A missing copy has nothing to digest: its row is "Missing" whatever the other holds.
        if (flags.checkContent && lf.present && rf.present && lf.size == rf.size) {
            traceLine(PathText::decode(pr.relativePath));
            if (slice.due())
                m_host.progressLabel(QStringLiteral("Pairing Found Files...\r\nFile: ") + PathText::decode(pr.relativePath) + kWait, 10);
            if (nextDigest % kRun == 0) run = digests.take(nextDigest / kRun, [&] { slice.tick(); });
            PairDigests d = std::move(run[nextDigest++ % kRun]);
            if (flags.onlyDiff && d.same) continue;
            lf.digest = orNoHit(std::move(d.md5[0]));
            rf.digest = orNoHit(std::move(d.md5[1]));
        }
        const SyncSource& src = sources[static_cast<size_t>(i)];
        const qsizetype slash = pr.relativePath.lastIndexOf('/') + 1;
        // Pairs come mostly folder by folder: the folders' texts are made when it changes.
        if (QByteArrayView(pr.relativePath).first(slash) != QByteArrayView(relFolderBytes)) {
            relFolderBytes = pr.relativePath.first(slash);
            const QString relFolder = PathText::decode(relFolderBytes);
            for (int s = 0; s < 2; ++s) {
                folderText[s] = m_roots[s] + relFolder;
                folderBytes[s] = PathText::encode(folderText[s]);
            }
        }
        const QByteArrayView nameBytes = QByteArrayView(pr.relativePath).sliced(slash);
        const QString name = PathText::decode(nameBytes);
        for (int s = 0; s < 2; ++s) {
            SearchServices::FileFacts facts;
            facts.fileNameOnly = name;
            facts.path = folderText[s];
            const qint32 e = src.entry[s];
            if (e >= 0) {
                const HotRecord& r = store.aFF.at(e);
                facts.LastWriteTime = r.modified;
                facts.LastAccessTime = r.accessed;
                facts.CreationTime = r.created;
                facts.fileSize = r.size;
                facts.attributes = static_cast<qint32>(r.attributes);
                facts.Ext = store.ext(e);
            }
            sets[s]->addFile4Synch(facts.path + name, e >= 0, pr.side[s].digest, facts, folderBytes[s], nameBytes);
        }
        kept.push_back(std::move(pr));
    }
    m_host.progressValue(1, std::max(0, last));
    all.clear();
    sources.clear();
    m_pairs = std::move(kept);

    const qint32 count = pairCount();
    if (count == 0) {
        // The box stands over the progress display; the status line follows it.
        m_host.messageBox(kNoFilesQualified, Vb::vbInformation);
        m_host.statusText(QStringLiteral("Synchronization Study Completed"));
        return Ending::NoFilesQualified;
    }
    // One order for both sides: the left's sort, taken over by the right, so row k is pair k.
    for (cFindFiles* set : sets) {
        set->redimArray(count - 1);
        set->convertFolderDict();
    }
    leftSet.SortFile(1);
    rightSet.useSortOrderOf(leftSet);
    for (cFindFiles* set : sets) set->checkForDeleted();

    // ---- differences ----
    m_host.progressRange(2, 1, count);
    m_host.progressLabel(QStringLiteral("Identifying Differences...") + kWait, 10);
    m_differences.assign(static_cast<size_t>(count), QString());
    m_hidden.assign(static_cast<size_t>(count), false);
    bool differs = false;
    if (flags.onlyMissing) {
        m_twoGridMode = true;
        // Every row left lacks a copy: that is a difference.
        differs = true;
    } else {
        for (qint32 row = 1; row <= count; ++row) {
            if (slice.due()) {
                m_host.progressValue(2, row);
                slice.tick();
            }
            const qint32 e = leftSet.usePointer(row - 1);
            const SyncPair& pr = m_pairs[static_cast<size_t>(e)];
            const QString text = differenceOf(pr.side[0], pr.side[1], flags.checkContent);
            m_differences[static_cast<size_t>(row - 1)] = text;
            const bool real = isRealDifference(text);
            if (flags.showOnlyIdentical && real) m_hidden[static_cast<size_t>(row - 1)] = true;
            if (flags.onlyDiff) {
                if (text.isEmpty()) m_hidden[static_cast<size_t>(row - 1)] = true;
                else if (real) {
                    m_hidden[static_cast<size_t>(row - 1)] = false;
                    differs = true;
                }
            }
        }
    }
    m_host.progressValue(2, count);

    // ---- newer copies: the later modification second, neither on equal times ----
    m_host.progressLabel(QStringLiteral("Identifying Most Recent...") + kWait, 10);
    for (cFindFiles* set : sets) set->dimSyncLatest(count - 1);
    for (qint32 e = 0; e < count; ++e) {
        slice.tick();
        const SyncPair& pr = m_pairs[static_cast<size_t>(e)];
        if (!pr.side[0].present || !pr.side[1].present) continue;
        if (pr.side[0].writeSeconds < pr.side[1].writeSeconds) {
            rightSet.filePointer(e);
            rightSet.syncLatest(true);
        } else if (pr.side[1].writeSeconds < pr.side[0].writeSeconds) {
            leftSet.filePointer(e);
            leftSet.syncLatest(true);
        }
    }
    leftSet.filePointer(0);
    rightSet.filePointer(0);

    m_host.statusText(QStringLiteral("Synchronization Study Completed"));
    if (flags.onlyDiff && !differs) {
        // The study is over before the word that nothing differs: its progress display goes first.
        m_host.studyEnding();
        m_host.messageBox(kFoldersIdentical, Vb::vbInformation);
        return Ending::FoldersIdentical;
    }
    if (!flags.onlyDiff && !flags.checkContent) m_twoGridMode = true;
    return Ending::Shown;
}
