// The current entry of a result set: every property reads or writes the records at filePtr.
#include "core/AppError.h"
#include "platform/PathText.h"
#include "search/cFindFiles.h"
#include <QFile>

namespace cFindFilesEntryDetail {

// The text before the last separator ("/" or, for archive records, "\").
QByteArray folderPart(const QByteArray& path) {
    const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return cut < 0 ? path : path.left(cut);
}

}

QByteArray cFindFiles::withSeparator(const QByteArray& path) {
    if (path.endsWith('\\')) return path;
    QByteArray p = path;
    while (p.endsWith('/')) p.chop(1);
    return p + '/';
}

qint32 cFindFiles::usePointer(qint32 row) const {
    if (row < 0) return 0;
    if (m_sortIndexIsNumber) throw AppError::of(13);
    if (static_cast<size_t>(row) >= m_sortIndex.size()) throw LazyArray<qint32>::subscriptError();
    return m_sortIndex[static_cast<size_t>(row)];
}

void cFindFiles::indxPointer(qint32 entry) {
    m_sortIndex.clear();
    m_sortIndexKey = 0;
    m_sortIndexIsNumber = true;
    m_sortIndexNumber = entry;
}

QString cFindFiles::fileName() const { return PathText::decode(m_store.name(m_filePtr)); }

QByteArray cFindFiles::fileNameBytes() const { return m_store.name(m_filePtr); }

void cFindFiles::fileName(const QString& newName) {
    m_store.status.at(m_filePtr);
    m_store.setName(m_filePtr, PathText::encode(newName));
    m_store.setStatusBit(m_filePtr, EntryStatus::Renamed, true);
}

QString cFindFiles::fileExt() const { return m_store.ext(m_filePtr); }
qint32 cFindFiles::fileAttributes() const { return static_cast<qint32>(m_store.aFF.at(m_filePtr).attributes); }
qint32 cFindFiles::fTypeIndx() const { return m_store.aFF.at(m_filePtr).typeIndex; }

QString cFindFiles::md5() const {
    m_store.aFF.at(m_filePtr);
    return m_store.digest.get(m_filePtr);
}

qint64 cFindFiles::fileSize() const { return m_store.aFF.at(m_filePtr).size; }
double cFindFiles::fileDateLastModified() const { return m_store.aFF.at(m_filePtr).modified; }
double cFindFiles::fileDateLastAccessed() const { return m_store.aFF.at(m_filePtr).accessed; }

double cFindFiles::fileDateCreated() const {
    const double created = m_store.aFF.at(m_filePtr).created;
    return created > 29221.0 ? created : 0.0;
}

QString cFindFiles::FilePath() const { return PathText::decode(m_store.folderPath(m_store.aFF.at(m_filePtr).folder)); }

QByteArray cFindFiles::completeFileNameBytes() const {
    if (!m_store.filesDimensioned()) return QByteArray();
    const HotRecord& r = m_store.aFF.at(m_filePtr);
    const QByteArray folder = withSeparator(m_store.folderPath(r.folder));
    if (r.flag == 'Z') return folder + m_store.memberName.get(m_filePtr).toUtf8();
    return folder + m_store.name(m_filePtr);
}

QString cFindFiles::completeFileName() const { return PathText::decode(completeFileNameBytes()); }

QString cFindFiles::compressedFullName() const {
    m_store.status.at(m_filePtr);
    return m_store.memberName.get(m_filePtr);
}

QString cFindFiles::zipFileHolder() const {
    const QByteArray part = cFindFilesEntryDetail::folderPart(m_store.folderPath(m_store.aFF.at(m_filePtr).folder));
    const qsizetype slash = part.lastIndexOf('/');
    return PathText::decode(slash < 0 ? part : part.mid(slash + 1));
}

QString cFindFiles::holdingArchive() const {
    QString folder = FilePath();
    if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder;
}

bool cFindFiles::isZipContent() const { return m_store.aFF.at(m_filePtr).flag == 'Z'; }
bool cFindFiles::isCabContent() const { return m_store.aFF.at(m_filePtr).flag == 'C'; }

bool cFindFiles::fileDeleted() const { return m_store.statusBit(m_filePtr, EntryStatus::Deleted); }
void cFindFiles::fileDeleted(bool deleted) { m_store.setStatusBit(m_filePtr, EntryStatus::Deleted, deleted); }
bool cFindFiles::fileMoved() const { return m_store.statusBit(m_filePtr, EntryStatus::Moved); }
void cFindFiles::fileMoved(bool moved) { m_store.setStatusBit(m_filePtr, EntryStatus::Moved, moved); }
bool cFindFiles::fileRenamed() const { return m_store.statusBit(m_filePtr, EntryStatus::Renamed); }
bool cFindFiles::synchMissing() const { return m_store.statusBit(m_filePtr, EntryStatus::SyncMissing); }
bool cFindFiles::syncLatest() const { return m_store.newest.at(m_filePtr) != 0; }
void cFindFiles::syncLatest(bool latest) { m_store.newest.mut(m_filePtr) = latest ? -1 : 0; }
