// Entries of a folder synchronisation: one real or placeholder entry per file of a pair.
#include "core/Proc.h"
#include "platform/PathText.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include <QFile>

void cFindFiles::addFile4Synch(const QString& fullName, bool found, const QString& digest) {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("addFile4Synch") + fullName);
    SearchServices::FileFacts facts;
    if (!p.step(1, [&] { facts = m_services.fileFacts(fullName); })) return;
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
            m_store.setName(i, PathText::encode(facts.fileNameOnly));
            m_store.setFlag(i, QString());
            r.folder = subListFolder(PathText::encode(facts.path));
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

void cFindFiles::dimSyncLatest(qint32 upperBound) {
    Proc p(m_traceTag + QStringLiteral("dimSyncLatest"));
    p.step(1, [&] { m_store.newest.redim(upperBound); });
}
