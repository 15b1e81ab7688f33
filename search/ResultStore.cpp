/*
 * Keeps the per-entry data of a result set in step: the file array, the name arena and the columns
 * indexed by the same entry number are cut and emptied together. Names and flags go through
 * setters that pick the compact place in the hot record or, for rare values, a sparse column, and
 * the getters follow the same marker back. The status array and the operation's side array have
 * resize and erase calls of their own, so a change of the entry count must be made in each.
 */
#include "search/ResultStore.h"

// Column values past the new end are dropped with their records. The pools are left alone, since
// the kept records still hold ids into them.
void ResultStore::redimFilesPreserve(qint32 upper) {
    // Read before the resize, because afterwards ubound() would already give the new bound. Bytes
    // of cut names stay in the arena; only its spare capacity goes.
    const bool trim = aFF.dimensioned() && upper < aFF.ubound();
    aFF.redimPreserve(upper);
    if (trim) m_names.shrink_to_fit();
    comparisonKey.truncate(upper);
    digest.truncate(upper);
    netwareOwner.truncate(upper);
    netwareAccessedBy.truncate(upper);
    m_longNames.truncate(upper);
    m_otherFlags.truncate(upper);
    m_ownerIds.truncate(upper);
    m_dupSets.truncate(upper);
}

// Erasing first keeps long names, flags and owners of the previous entries from showing up under
// the same numbers.
void ResultStore::redimFiles(qint32 upper) {
    eraseFiles();
    aFF.redim(upper);
}

void ResultStore::reserveFiles(qint32 entries) {
    aFF.reserve(entries);
    status.reserve(entries);
    // Names average well under 24 bytes.
    m_names.reserve(static_cast<size_t>(entries) * 24);
}

void ResultStore::eraseFiles() {
    aFF.erase();
    m_names = PodVector<char>();
    exts.clear();
    owners.clear();
    comparisonKey.clear();
    digest.clear();
    netwareOwner.clear();
    netwareAccessedBy.clear();
    m_longNames.clear();
    m_otherFlags.clear();
    m_ownerIds.clear();
    m_dupSets.clear();
}

QByteArray ResultStore::name(qint32 i) const {
    const HotRecord& r = aFF.at(i);
    if (r.nameLength == HotRecord::kLongName) return m_longNames.get(i);
    return QByteArray(m_names.data() + r.nameOffset, r.nameLength);
}

QByteArrayView ResultStore::nameView(qint32 i) const {
    const HotRecord& r = aFF.at(i);
    if (r.nameLength == HotRecord::kLongName) return QByteArrayView(m_longNames.get(i));
    return QByteArrayView(m_names.data() + r.nameOffset, r.nameLength);
}

void ResultStore::setName(qint32 i, QByteArrayView name) {
    HotRecord& r = aFF.mut(i);
    // A former long name goes first, so an entry renamed to a short one leaves nothing behind in
    // the sparse column.
    m_longNames.set(i, QByteArray());
    // 65535 is the marker itself, so 65534 bytes is the longest name the arena takes.
    if (name.size() >= HotRecord::kLongName) {
        r.nameOffset = 0;
        r.nameLength = HotRecord::kLongName;
        m_longNames.set(i, name.toByteArray());
        return;
    }
    // Offsets are 32-bit: the arena holds the names of millions of entries well below that.
    if (m_names.size() + static_cast<size_t>(name.size()) > 0xFFFFFFFFu) throw AppError::of(7);
    r.nameOffset = static_cast<quint32>(m_names.size());
    r.nameLength = static_cast<quint16>(name.size());
    // Setting a name again points the record at newly appended bytes and leaves the old ones
    // unused until eraseFiles.
    m_names.append(name.constData(), static_cast<size_t>(name.size()));
}

QString ResultStore::flag(qint32 i) const {
    const HotRecord& r = aFF.at(i);
    switch (r.flag) {
    case 0: return QString();
    case HotRecord::kOtherFlag: return m_otherFlags.get(i);
    default: return QString(QChar(r.flag));
    }
}

void ResultStore::setFlag(qint32 i, const QString& flag) {
    HotRecord& r = aFF.mut(i);
    m_otherFlags.set(i, QString());
    if (flag.isEmpty()) r.flag = 0;
    else if (flag == QLatin1String("Z") || flag == QLatin1String("C")) r.flag = static_cast<quint8>(flag.at(0).unicode());
    else {
        // The comparison is exact, so "z" or "ZC" is kept here as text, while "Z" fits the record
        // as its code, 90.
        r.flag = HotRecord::kOtherFlag;
        m_otherFlags.set(i, flag);
    }
}

void ResultStore::redimStatusPreserve(qint32 upper) {
    status.redimPreserve(upper);
    reason.truncate(upper);
    memberName.truncate(upper);
    savedAmount.truncate(upper);
}

void ResultStore::redimStatus(qint32 upper) {
    eraseStatus();
    status.redim(upper);
}

void ResultStore::eraseStatus() {
    status.erase();
    reason.clear();
    memberName.clear();
    savedAmount.clear();
}

// Clearing a bit that is not set only reads. The cast brings the int from ~bit back to a byte:
// status 0x05 without 0x04 is 0x05 & 0xFB = 0x01.
void ResultStore::setStatusBit(qint32 i, quint8 bit, bool on) {
    if (on) status.mut(i) |= bit;
    else if (status.at(i) & bit) status.mut(i) &= static_cast<quint8>(~bit);
}

bool ResultStore::sideDimensioned(SideArray side) const {
    switch (side) {
    case SideArray::Counts: return counts.dimensioned();
    case SideArray::Versions: return versions.dimensioned();
    case SideArray::Documents: return documents.dimensioned();
    case SideArray::Shortcuts: return shortcuts.dimensioned();
    case SideArray::None: break;
    }
    return false;
}

void ResultStore::redimSidePreserve(SideArray side, qint32 upper) {
    switch (side) {
    case SideArray::Counts: counts.redimPreserve(upper); break;
    case SideArray::Versions: versions.redimPreserve(upper); break;
    case SideArray::Documents: documents.redimPreserve(upper); break;
    case SideArray::Shortcuts: shortcuts.redimPreserve(upper); break;
    case SideArray::None: break;
    }
}

void ResultStore::redimSide(SideArray side, qint32 upper) {
    switch (side) {
    case SideArray::Counts: counts.redim(upper); break;
    case SideArray::Versions: versions.redim(upper); break;
    case SideArray::Documents: documents.redim(upper); break;
    case SideArray::Shortcuts: shortcuts.redim(upper); break;
    case SideArray::None: break;
    }
}

void ResultStore::eraseSide(SideArray side) {
    switch (side) {
    case SideArray::Counts: counts.erase(); break;
    case SideArray::Versions: versions.erase(); break;
    case SideArray::Documents: documents.erase(); break;
    case SideArray::Shortcuts: shortcuts.erase(); break;
    case SideArray::None: break;
    }
}

// An estimate: names count by arena length, not reserved capacity, and ten filled sparse values
// count as 640 bytes.
size_t ResultStore::bytesUsed() const {
    // Sparse columns are counted at a typical 64 bytes per filled value with its hash node.
    const size_t sparse = static_cast<size_t>(comparisonKey.filled() + netwareOwner.filled() +
                                              netwareAccessedBy.filled() + reason.filled() + memberName.filled() +
                                              savedAmount.filled() + m_longNames.filled() + m_otherFlags.filled()) *
                          64;
    size_t folderBytes = folders.bytesUsed();
    for (const FolderRecord& f : folders.storage()) folderBytes += static_cast<size_t>(f.path.capacity());
    return aFF.bytesUsed() + m_ownerIds.bytesUsed() + m_dupSets.bytesUsed() + digest.bytesUsed() + m_names.size() + exts.bytesUsed() + owners.bytesUsed() + status.bytesUsed() +
           newest.bytesUsed() + counts.bytesUsed() + versions.bytesUsed() + documents.bytesUsed() +
           shortcuts.bytesUsed() + folderBytes + sparse;
}
