#pragma once
#include "search/DenseColumn.h"
#include "search/DigestColumn.h"
#include "search/LazyArray.h"
#include "search/Operation.h"
#include "search/PodVector.h"
#include "search/ResultRecords.h"
#include "search/SparseColumn.h"
#include "search/TextPool.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// The arrays of one result set, owned by its cFindFiles: the file array (hot records, names
// arena, interned extensions and owners, sparse rare texts), the status array (a byte of flags
// per entry, sparse reasons and archive member names), the folder array, the side array of the
// operation and the newest-copy flags. Every access is bounds-checked and raises the subscript
// error (9) outside the array.
class ResultStore {
public:
    // ---- file array ----
    LazyArray<HotRecord> aFF;
    bool filesDimensioned() const { return aFF.dimensioned(); }
    void redimFilesPreserve(qint32 upper);
    void redimFiles(qint32 upper);
    // Sets storage aside for a search of `entries` entries, so the arrays fill without copies.
    void reserveFiles(qint32 entries);
    void eraseFiles();

    QByteArray name(qint32 i) const;
    // The stored name bytes without a copy; valid until the next name is written.
    QByteArrayView nameView(qint32 i) const;
    void setName(qint32 i, QByteArrayView name);
    QString flag(qint32 i) const;
    void setFlag(qint32 i, const QString& flag);
    const QString& ext(qint32 i) const { return exts.text(aFF.at(i).ext); }
    void setExt(qint32 i, const QString& ext) { aFF.mut(i).ext = exts.intern(ext); }
    const QString& ntOwner(qint32 i) const { return owners.text(ntOwnerId(i)); }
    void setNtOwner(qint32 i, const QString& owner) { setNtOwnerId(i, owners.intern(owner)); }
    // The interned owner (0: none) and the duplicate set of an entry; bounds as aFF's.
    quint32 ntOwnerId(qint32 i) const {
        aFF.at(i);
        return m_ownerIds.get(i);
    }
    void setNtOwnerId(qint32 i, quint32 id) {
        aFF.mut(i);
        m_ownerIds.set(i, id);
    }
    qint32 dupSet(qint32 i) const {
        aFF.at(i);
        return m_dupSets.get(i);
    }
    void setDupSet(qint32 i, qint32 set) {
        aFF.mut(i);
        m_dupSets.set(i, set);
    }
    // Both, for a record just written through aFF.mut(i).
    void setWrittenOwnerAndSet(qint32 i, quint32 ownerId, qint32 set) {
        m_ownerIds.set(i, ownerId);
        m_dupSets.set(i, set);
    }

    TextPool exts;
    TextPool owners;
    SparseColumn<QString> comparisonKey;
    DigestColumn digest;
    SparseColumn<QString> netwareOwner;
    SparseColumn<QString> netwareAccessedBy;

    // ---- status array ----
    LazyArray<quint8> status;
    void redimStatusPreserve(qint32 upper);
    void redimStatus(qint32 upper);
    void eraseStatus();
    bool statusBit(qint32 i, quint8 bit) const { return (status.at(i) & bit) != 0; }
    void setStatusBit(qint32 i, quint8 bit, bool on);
    SparseColumn<QString> reason;
    SparseColumn<QString> memberName;
    SparseColumn<qint64> savedAmount;

    // ---- folders ----
    LazyArray<FolderRecord> folders;
    const QByteArray& folderPath(qint32 folderIndex) const { return folders.at(folderIndex).path; }

    // ---- side array of the operation; SideArray::None names none and these do nothing ----
    LazyArray<CountsRecord> counts;
    LazyArray<VersionRecord> versions;
    LazyArray<DocumentRecord> documents;
    LazyArray<ShortcutRecord> shortcuts;
    bool sideDimensioned(SideArray side) const;
    void redimSidePreserve(SideArray side, qint32 upper);
    void redimSide(SideArray side, qint32 upper);
    void eraseSide(SideArray side);

    // ---- newest-copy flags of a synchronisation ----
    LazyArray<qint16> newest;

    // Memory held by the entries (storage, arena, pools, sparse columns), for the size check.
    size_t bytesUsed() const;

private:
    PodVector<char> m_names;  // raw name bytes of every entry, appended
    DenseColumn<quint32> m_ownerIds;
    DenseColumn<qint32> m_dupSets;
    SparseColumn<QByteArray> m_longNames;
    SparseColumn<QString> m_otherFlags;
};
