// Entries of a folder synchronisation: one real or placeholder entry per file of a pair.
#include "core/AppError.h"
#include "core/Proc.h"
#include "platform/PathText.h"
#include "search/Operation.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <sys/stat.h>
#include <sys/sysmacros.h>

void cFindFiles::addFile4Synch(const QString& fullName, bool found, const QString& digest) {
    SearchServices::FileFacts facts;
    {
        Proc p(m_traceTag + QStringLiteral("addFile4Synch") + fullName);
        if (!p.step(1, [&] { facts = m_services.fileFacts(fullName); })) return;
    }
    addFile4Synch(fullName, found, digest, facts);
}

void cFindFiles::addFile4Synch(const QString& fullName, bool found, const QString& digest,
                               const SearchServices::FileFacts& facts) {
    addFile4Synch(fullName, found, digest, facts, PathText::encode(facts.path), PathText::encode(facts.fileNameOnly));
}

void cFindFiles::addFile4Synch(const QString& fullName, bool found, const QString& digest,
                               const SearchServices::FileFacts& facts, const QByteArray& folderBytes, QByteArrayView nameBytes) {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("addFile4Synch") + fullName);
    const qint32 i = m_filePtr;
    if (!p.step(2, [&] {
            HotRecord& r = m_store.aFF.mut(i);
            m_store.status.at(i);
            if (found) {
                r.modified = facts.LastWriteTime;
                r.accessed = facts.LastAccessTime;
                r.created = facts.CreationTime;
                r.size = facts.fileSize;
                r.attributes = static_cast<quint32>(facts.attributes);
                m_store.setExt(i, facts.Ext);
                m_store.comparisonKey.set(i, digest);
                m_store.digest.set(i, digest);
            } else {
                r.modified = r.accessed = r.created = 0;
                r.size = 0;
                r.attributes = 0;
                m_store.setExt(i, QString());
                m_store.comparisonKey.set(i, QString());
                m_store.digest.set(i, QStringLiteral("0"));
                m_store.setStatusBit(i, EntryStatus::SyncMissing, true);
            }
            m_store.setName(i, nameBytes);
            m_store.setFlag(i, QString());
            r.folder = subListFolder(folderBytes);
        }))
        return;
    p.step(3, [&] {
        ++m_filePtr;
        if (m_filePtr == m_store.aFF.ubound()) {
            m_store.redimFilesPreserve(m_filePtr * 2);
            m_store.redimStatusPreserve(m_filePtr * 2);
        }
    });
}

qint32 cFindFiles::synchPlaceholders() const {
    // Only a synchronisation side holds them; the other sets are not looked through.
    if (m_currentOperation != Operation::Synchronize) return 0;
    qint32 n = 0;
    for (qint32 i = 0; i < filesFound(); ++i)
        if (m_store.statusBit(i, EntryStatus::SyncMissing)) ++n;
    return n;
}

void cFindFiles::dimSyncLatest(qint32 upperBound) {
    Proc p(m_traceTag + QStringLiteral("dimSyncLatest"));
    p.step(1, [&] { m_store.newest.redim(upperBound); });
}

void cFindFiles::keepSyncFacts(qint32 entry, const struct statx& st) {
    if (entry < 0) return;
    if (static_cast<size_t>(entry) >= m_syncFacts.size()) m_syncFacts.resize(static_cast<size_t>(entry) + 1);
    m_syncFacts[static_cast<size_t>(entry)] =
        SyncEntryFacts{makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino,           st.stx_mtime.tv_sec,
                       static_cast<qint32>(st.stx_mtime.tv_nsec),    st.stx_ctime.tv_sec, static_cast<qint32>(st.stx_ctime.tv_nsec)};
}

cFindFiles::SyncEntryFacts cFindFiles::syncEntryFacts(qint32 entry) const {
    if (entry < 0 || static_cast<size_t>(entry) >= m_syncFacts.size()) return SyncEntryFacts{};
    return m_syncFacts[static_cast<size_t>(entry)];
}

void cFindFiles::useSortOrderOf(const cFindFiles& other) {
    Proc p(m_traceTag + QStringLiteral("useSortOrderOf"));
    p.step(1, [&] {
        if (other.m_sortIndexIsNumber || other.m_sortIndex.size() != static_cast<size_t>(filesFound()))
            throw AppError::of(9);
        m_sortIndex.assign(other.m_sortIndex.data(), other.m_sortIndex.size());
        m_sortIndexKey = 0;
        m_sortIndexIsNumber = false;
    });
}
