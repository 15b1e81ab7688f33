#include "search/sync/SyncRun.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/ProcessContext.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "search/cFindFiles.h"
#include "search/sync/SyncHost.h"
#include "search/sync/SyncStudy.h"
#include <QSet>
#include <sys/stat.h>

namespace SyncRunDetail {

enum class Want { TargetMissing, TargetNotNewer, SourceOnDiskTargetNotNewer };

// The copied-files counter, stored once per time slice and at the end rather than once per file.
class SyncCopyCounter {
public:
    SyncCopyCounter() = default;
    ~SyncCopyCounter() { flush(); }
    SyncCopyCounter(const SyncCopyCounter&) = delete;  // flushes once
    SyncCopyCounter& operator=(const SyncCopyCounter&) = delete;
    void add(qint64 bytes) {
        ++m_files;
        m_bytes += bytes;
        if (m_slice.due()) flush();
    }
    void flush() {
        if (m_files == 0) return;
        cCommon* common = ProcessContext::common();
        if (common) {
            if (AppState::copiedStuff.isEmpty())
                AppState::copiedStuff = common->RegDB_GetValue(QStringLiteral("CopiedStuff"), QStringLiteral("0,0"));
            common->AddSize(m_bytes, m_files, AppState::copiedStuff, QStringLiteral("CopiedStuff"));
        }
        m_files = 0;
        m_bytes = 0;
    }

private:
    DoEventsSliceClock m_slice;
    qint32 m_files = 0;
    qint64 m_bytes = 0;
};

bool syncLstat(const QByteArray& path, struct stat& st) { return ::lstat(path.constData(), &st) == 0; }

// What the study saw of a copy, in the form the file layer compares.
struct stat syncSeen(const SyncCopyFacts& f) {
    struct stat st {};
    st.st_mode = S_IFREG;
    st.st_dev = static_cast<dev_t>(f.device);
    st.st_ino = static_cast<ino_t>(f.inode);
    st.st_size = static_cast<off_t>(f.size);
    st.st_mtim = {static_cast<time_t>(f.writeSeconds), f.writeNanoseconds};
    st.st_ctim = {static_cast<time_t>(f.changeSeconds), f.changeNanoseconds};
    return st;
}

// Why a target the study did not see is not written over, when it is no file: the study lists
// regular files only, so a folder or a link standing there was left out, not made since.
QString syncNotAFile(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return QStringLiteral("The target is a folder: ");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("The target is a symbolic link: ");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("The target is not a regular file: ");
    return QString();
}

}  // namespace SyncRunDetail
using namespace SyncRunDetail;

SyncRun::SyncRun(SyncHost& host, const SyncStudy& study, cFindFiles& leftSet, cFindFiles& rightSet)
    : m_host(host), m_study(study), m_sets{&leftSet, &rightSet} {}

QString SyncRun::closingMessage(qint32 copied, qint32 failed, qint32 skipped) {
    QString text = QStringLiteral(
        "Synchronization Process Has Completed! Press Re-Process to Refresh the Display with the Current Results.");
    if (failed > 0 || skipped > 0)
        text += QStringLiteral("\r\n\r\nCopied: %1  Failed: %2  Skipped: %3").arg(copied).arg(failed).arg(skipped);
    return text;
}

qint16 SyncRun::offeredOptions(qint32 selectedLeftRows, bool showOnlyIdentical) {
    if (selectedLeftRows < 2) return 6;
    return showOnlyIdentical ? 10 : 8;
}

void SyncRun::setCopyOps(qint16 option, const std::vector<qint32>& selectedRows) {
    if (s_running) return;
    struct RunningScope {
        RunningScope() { s_running = true; }
        ~RunningScope() { s_running = false; }
    } runningScope;
    Proc p(QStringLiteral("SyncRun.setCopyOps"));
    m_copied = m_failed = m_skipped = m_deleteRequests = 0;
    m_host.mousePointer(SyncHost::Pointer::Hourglass);
    m_host.statusText(QStringLiteral("Processing Synchronization"));
    const qint32 rows = m_study.pairCount();
    const QString roots[2] = {m_study.leftRoot(), m_study.rightRoot()};
    SyncCopyCounter counter;
    std::vector<bool> madeByRun(static_cast<size_t>(rows), false);  // entries this run copied to a free name
    qint32 visited = 0;
    bool stopped = false;
    // One failure, one box: a folder that cannot be made, a full disk or a kind of target left
    // alone is told for its first file; the closing message counts the rest.
    QSet<QString> told;
    auto tellOnce = [&](const QString& kind, const QString& text, int style) {
        if (told.contains(kind)) return;
        told.insert(kind);
        m_host.messageBox(text, style);
    };

    // Copies pair `e` from side `from` to side `to`.
    auto copyRow = [&](qint32 e, int from, int to, bool makeFolder) {
        const SyncPair& pr = m_study.pair(e);
        const SyncCopyFacts& seenTarget = pr.side[to];
        const QByteArray source = PathText::encode(roots[from]) + pr.relativePath;
        const QByteArray target = PathText::encode(roots[to]) + pr.relativePath;
        const QString sourceText = PathText::decode(source);
        const QString targetText = PathText::decode(target);
        auto skip = [&](const QString& why) {
            ++m_skipped;
            tellOnce(why, QStringLiteral("Copy of ") + sourceText + QStringLiteral(" Skipped.  ") + why + targetText,
                     Vb::vbOKOnly | Vb::vbExclamation);
        };
        // A source gone since the study is another failure than a target that cannot be written.
        auto fail = [&](int err, bool atSource) {
            ++m_failed;
            tellOnce((atSource ? QStringLiteral("source ") : QStringLiteral("target ")) + QString::number(err),
                     QStringLiteral("Copy of ") + sourceText + QStringLiteral(" Failed.  Error Message was ") + stamErrorText(err),
                     Vb::vbOKOnly);
        };
        // The target must be as the study saw it: a file made or changed since is never replaced,
        // however its times were set.
        const struct stat seen = syncSeen(seenTarget);
        struct stat now {};
        const bool targetThere = syncLstat(target, now);
        if (seenTarget.present) {
            if (!targetThere || !S_ISREG(now.st_mode) || !FileTransfer::unchanged(now, seen)) {
                skip(QStringLiteral("The target was changed after the study: "));
                return;
            }
        } else if (targetThere) {
            // A search that leaves out the files on the pending-deletes list did not see such a
            // target; one that takes them in saw every file there was.
            cZappedFiles* pending = cZappedFiles::current();
            if (const QString what = syncNotAFile(now); !what.isEmpty())
                skip(what);
            else if (m_study.pendingLeftOut() && pending && pending->checkDictionaryExists(targetText))
                skip(QStringLiteral("The target is on the pending-deletes list, which the study leaves out: "));
            else
                skip(QStringLiteral("The target was made after the study: "));
            return;
        }
        struct stat src {};
        if (!syncLstat(source, src)) {
            fail(errno, true);
            return;
        }
        if (targetThere && src.st_dev == now.st_dev && src.st_ino == now.st_ino) {
            skip(QStringLiteral("The target is the source itself: "));
            return;
        }
        if (makeFolder) {
            const QByteArray folder = target.left(target.lastIndexOf('/') + 1);
            struct stat f {};
            if (!syncLstat(folder, f)) (void)FileTransfer::makeFolder(folder);
        }
        FileTransfer::CopyGuard guard;
        guard.durable = true;
        guard.checkTarget = seenTarget.present;
        guard.target = seen;
        const int err = FileTransfer::copy(source, target, seenTarget.present, guard);
        if (err == FileTransfer::kTargetChanged) {
            skip(QStringLiteral("The target was changed after the study: "));
            return;
        }
        if (err == FileTransfer::kTargetOpenForWriting) {
            skip(QStringLiteral("The target is open for writing in another program: "));
            return;
        }
        if (err != 0) {
            fail(err, false);
            return;
        }
        // A copy reported done is counted only when the file is there, whole.
        struct stat done {};
        if (!syncLstat(target, done) || !syncLstat(source, src) || done.st_size != src.st_size) {
            fail(EIO, false);
            return;
        }
        ++m_copied;
        if (!seenTarget.present) madeByRun[static_cast<size_t>(e)] = true;
        counter.add(done.st_size);
    };

    auto afterRow = [&] {
        m_host.yield();
        if (m_host.stopRequested()) stopped = true;
    };

    // One pass over every data row from `from` to `to`.
    auto pass = [&](int from, int to, Want want, bool makeFolder) {
        cFindFiles& target = *m_sets[to];
        for (qint32 row = 1; row <= rows && !stopped; ++row) {
            ++visited;
            const qint32 e = target.usePointer(row - 1);
            target.filePointer(e);
            m_sets[from]->filePointer(e);
            bool act = false;
            switch (want) {
            case Want::TargetMissing: act = target.synchMissing(); break;
            case Want::TargetNotNewer: act = !target.syncLatest(); break;
            case Want::SourceOnDiskTargetNotNewer:
                // A source the study did not see is taken only when this run made it: a file
                // that appeared since is not copied over a file the user kept.
                act = (m_study.pair(e).side[from].present || madeByRun[static_cast<size_t>(e)]) &&
                      stamFileExists(PathText::decode(PathText::encode(roots[from]) + m_study.pair(e).relativePath)) != 0 &&
                      !target.syncLatest();
                break;
            }
            if (act) {
                copyRow(e, from, to, makeFolder);
                m_host.progressValue(0, visited);
            }
            afterRow();
        }
    };

    auto startProgress = [&](qint64 n) {
        m_host.progressRange(0, 1, std::max<qint64>(1, n));
        m_host.progressValue(0, 1);
        m_host.progressVisible(0, true);
    };

    switch (option) {
    case 0:
    case 1:
        startProgress(rows);
        pass(option == 0 ? 0 : 1, option == 0 ? 1 : 0, Want::TargetMissing, true);
        break;
    case 2:
        startProgress(2 * static_cast<qint64>(rows));
        pass(0, 1, Want::TargetMissing, true);
        pass(1, 0, Want::TargetMissing, true);
        break;
    case 3:
    case 4:
        startProgress(rows);
        pass(option == 3 ? 0 : 1, option == 3 ? 1 : 0, Want::TargetNotNewer, false);
        break;
    case 5:
        startProgress(2 * static_cast<qint64>(rows));
        pass(0, 1, Want::SourceOnDiskTargetNotNewer, false);
        pass(1, 0, Want::SourceOnDiskTargetNotNewer, false);
        break;
    case 6:
    case 7: {
        const int from = option == 6 ? 0 : 1, to = option == 6 ? 1 : 0;
        startProgress(static_cast<qint64>(selectedRows.size()));
        for (qint32 row : selectedRows) {
            if (stopped) break;
            m_host.yield();
            if (row < 1 || row > rows) continue;
            ++visited;
            cFindFiles& target = *m_sets[to];
            const qint32 e = target.usePointer(row - 1);
            target.filePointer(e);
            m_sets[from]->filePointer(e);
            if (m_sets[from]->synchMissing()) {
                ++m_skipped;
                m_host.messageBox(QStringLiteral("A [No Entry] File cannot be copied to ") + target.completeFileName(),
                                  Vb::vbOKOnly | Vb::vbInformation);
            } else {
                // The bar moves on the rows a copy was tried for.
                copyRow(e, from, to, true);
                m_host.progressValue(0, visited);
            }
            afterRow();
        }
        break;
    }
    case 8:
    case 9: {
        cFindFiles& side = *m_sets[option == 8 ? 0 : 1];
        cZappedFiles* pending = cZappedFiles::current();
        for (qint32 row : selectedRows) {
            if (row < 1 || row > rows || m_study.rowHidden(row)) continue;
            side.filePointer(side.usePointer(row - 1));
            if (side.synchMissing()) continue;
            if (pending && pending->zapFile(side.completeFileNameBytes(), QStringLiteral("Synchronize Folder Structures"), QString()))
                ++m_deleteRequests;
        }
        break;
    }
    default: break;
    }
    counter.flush();
    m_host.runEnded();
    m_host.statusText(QStringLiteral("Synchronization Completed"));
    m_host.messageBox(closingMessage(m_copied, m_failed, m_skipped), Vb::vbOKOnly | Vb::vbInformation);
    m_host.mousePointer(SyncHost::Pointer::Default);
}
