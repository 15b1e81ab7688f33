#include "files/cZappedFiles.h"
#include "platform/PathText.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/cFile.h"
#include "core/cStackTrace.h"
#include "files/PendingHost.h"
#include "files/cZipWork.h"
#include "platform/DeepPath.h"
#include "platform/DialogService.h"
#include "platform/FileStat.h"
#include "platform/Toolbox.h"
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include "core/ProcessContext.h"

namespace ZappedListParts {
cZappedFiles* g_zappedFiles = nullptr;

// One statx of the raw name, so names that are no UTF-8 are looked up as they are.
bool rawFacts(const QByteArray& path, FileStat::Facts& facts) {
    struct statx st {};
    const DeepPath at(path);
    if (::statx(at.dir(), at.name(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return false;
    if (!S_ISREG(st.stx_mode)) return false;
    const qsizetype slash = path.lastIndexOf('/');
    facts.exists = true;
    facts.size = static_cast<qint64>(st.stx_size);
    facts.attributes = FileStat::attributesOf(st, QByteArrayView(path).sliced(slash + 1));
    facts.lastWriteTime = stamFileTimeToDate(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    facts.lastAccessTime = stamFileTimeToDate(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
    facts.creationTime = (st.stx_mask & STATX_BTIME) ? stamFileTimeToDate(st.stx_btime.tv_sec, st.stx_btime.tv_nsec) : 0;
    return true;
}

// The type description of a name by its extension, through the shared file facts.
QString typeOf(const QByteArray& path) {
    cFile* facts = ProcessContext::file();
    if (!facts) return QString();
    facts->fileName(PathText::decode(path));
    return facts->fType();
}
}
using namespace ZappedListParts;

QByteArray cZappedFiles::Entry::fullName() const {
    // A cabinet member ("C") is named like a zip member, though only a zip member is acted on as one.
    if (isMember() || compressionFlag == QLatin1String("C")) return path + '\\' + name;
    return path.endsWith('/') ? path + name : path + '/' + name;
}

cZappedFiles::cZappedFiles(cZipWork* zipWork, PendingHost* host) : cObject(QStringLiteral("cZappedFiles")), m_zipWork(zipWork), m_host(host) {}

cZappedFiles::~cZappedFiles() {
    if (g_zappedFiles == this) g_zappedFiles = nullptr;
}

cZappedFiles* cZappedFiles::current() { return g_zappedFiles; }
void cZappedFiles::current(cZappedFiles* list) { g_zappedFiles = list; }

QString cZappedFiles::listFile() { return AppState::workspaceFolder + QStringLiteral("/pending.del"); }

cZipWork& cZappedFiles::zip() {
    if (m_zipWork) return *m_zipWork;
    if (!m_ownZipWork) m_ownZipWork = std::make_unique<cZipWork>();
    return *m_ownZipWork;
}

void cZappedFiles::status(const QString& text) const {
    if (m_host) m_host->status(text);
}

void cZappedFiles::busy(bool on) const {
    if (m_host) m_host->busy(on);
}

void cZappedFiles::growTo(qint32 upperBound) {
    if (upperBound + 1 > static_cast<qint32>(m_entries.size())) m_entries.resize(static_cast<size_t>(upperBound) + 1);
}

QString cZappedFiles::displayName(const QByteArray& raw) { return PathText::shown(PathText::decode(raw)); }

QString cZappedFiles::shownFullName(const Entry& e) { return displayName(e.fullName()); }

bool cZappedFiles::makeEntry(const QByteArray& fullName, bool member, Entry& e, bool withType) const {
    e = Entry();
    if (!member) {
        const qsizetype slash = fullName.lastIndexOf('/');
        FileStat::Facts facts;
        if (slash < 0 || slash == fullName.size() - 1 || !rawFacts(fullName, facts)) return false;
        e.pinned = PinnedFile::of(fullName);
        if (!e.pinned.isValid()) return false;
        e.path = fullName.left(slash + 1);
        e.name = fullName.mid(slash + 1);
        e.size = facts.size;
        e.modified = facts.lastWriteTime;
        e.accessed = facts.lastAccessTime;
        e.created = facts.creationTime;
        e.attributes = facts.attributes;
        if (withType) e.fileType = typeOf(fullName);
        return true;
    }
    const qsizetype cut = fullName.lastIndexOf('\\');
    if (cut <= 0 || cut == fullName.size() - 1) return false;
    // Every archive is looked up as a zip: a cabinet, which no code here can change, is no
    // archive to the list and its members are refused.
    const QByteArray archive = fullName.left(cut);
    e.pinned = PinnedFile::of(archive);
    if (!e.pinned.isValid()) return false;  // only a regular file is an archive here
    const ZipMember* m = memberOf(archive, fullName.mid(cut + 1));
    if (!m) return false;
    e.path = archive;
    e.name = fullName.mid(cut + 1);
    e.compressionFlag = QStringLiteral("Z");
    e.size = m->size;
    e.created = m->lastWriteTime;
    if (withType) e.fileType = typeOf(e.name);
    return true;
}

const ZipMember* cZappedFiles::memberOf(const QByteArray& archive, const QByteArray& member) const {
    return m_memberIndex.find(archive, QString::fromUtf8(member));
}

QByteArray cZappedFiles::keyOf(const QString& fullName, bool member) {
    const qsizetype cut = member ? fullName.lastIndexOf(QLatin1Char('\\')) : -1;
    if (cut < 0) return PathText::encode(fullName);
    return PathText::encode(fullName.left(cut)) + '\\' + fullName.mid(cut + 1).toUtf8();
}

bool cZappedFiles::zapFile(const QString& fullName, const QString& reason, const QString& compressedType) {
    return zapFile(keyOf(fullName, !compressedType.isEmpty()), reason, compressedType);
}

bool cZappedFiles::markFile(const QString& fullName, const QString& reason, const QString& compressedType) {
    return markFile(keyOf(fullName, !compressedType.isEmpty()), reason, compressedType);
}

bool cZappedFiles::markFile(const QByteArray& rawFullName, const QString& reason, const QString& compressedType) {
    return zapFile(rawFullName, reason, compressedType) || (m_indexAlive && m_index.contains(rawFullName));
}

bool cZappedFiles::wentAway(const QString& fullName) const {
    if (m_gone.isEmpty()) return false;
    const qsizetype cut = fullName.lastIndexOf(QLatin1Char('\\'));
    QByteArray key = keyOf(fullName, cut >= 0);
    if (!m_gone.contains(key)) {
        key = PathText::encode(fullName);
        if (!m_gone.contains(key)) return false;
    }
    // A member's archive or a file of that name may be back: then the name is not gone.
    struct stat st {};
    return cut >= 0 ? true : DeepPath::lstat(key, &st) != 0;
}

bool cZappedFiles::zapFile(const QByteArray& rawFullName, const QString& reason, const QString& compressedType) {
    if (upperBound() < m_zapCount) growTo(m_zapCount + 512);
    if (m_indexAlive && m_index.contains(rawFullName)) return false;
    const bool member = !compressedType.isEmpty();
    Entry e;
    if (!makeEntry(rawFullName, member, e)) {
        if (member) {
            const qsizetype cut = rawFullName.lastIndexOf('\\');
            DialogService::instance().msgBox(QStringLiteral("failure to load: ") + PathText::decode(rawFullName.left(cut)) +
                                                 QLatin1Char('\\') + QString::fromUtf8(rawFullName.mid(cut + 1)),
                                             Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        }
        return false;
    }
    e.deleteReason = reason;
    e.compressionFlag = compressedType == QLatin1String("ZIPPED") ? QStringLiteral("Z") : compressedType;
    m_entries[static_cast<size_t>(m_zapCount)] = std::move(e);
    addToDictionary();
    return true;
}

bool cZappedFiles::checkDictionaryExists(const QString& fullName) {
    if (!m_indexAlive) return false;
    if (m_index.contains(PathText::encode(fullName))) return true;
    // A member's part after "\" is kept as UTF-8.
    const qsizetype cut = fullName.lastIndexOf(QLatin1Char('\\'));
    return cut >= 0 && m_index.contains(PathText::encode(fullName.left(cut)) + '\\' + fullName.mid(cut + 1).toUtf8());
}

QString cZappedFiles::retrieveReason(const QString& fullName) {
    if (!m_indexAlive) return QString();
    const QByteArray key = PathText::encode(fullName);
    if (m_index.contains(key)) return m_index.value(key);
    const qsizetype cut = fullName.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? QString() : m_index.value(PathText::encode(fullName.left(cut)) + '\\' + fullName.mid(cut + 1).toUtf8());
}

void cZappedFiles::addToDictionary() {
    growTo(m_zapCount);
    const Entry& e = m_entries[static_cast<size_t>(m_zapCount)];
    m_index.insert(e.fullName(), e.deleteReason);
    incrementZapCounter();
}

void cZappedFiles::removeFromZapped(qint32 entryNumber) {
    const qint32 i = entryNumber - 1;
    if (i < 0 || i >= m_zapCount || i > upperBound()) return;
    m_entries[static_cast<size_t>(i)].size = -1;
}

void cZappedFiles::removePurgedItemsFromZapped() {
    // Downwards, so the positions not yet visited stay valid while later entries move down. From
    // the highest slot: after a load and one more file the last entry fills it, with no spare.
    for (qint32 i = upperBound(); i >= 0; --i) {
        if (m_entries[static_cast<size_t>(i)].size == -1 && !m_entries[static_cast<size_t>(i)].isEmpty()) {
            const QByteArray key = m_entries[static_cast<size_t>(i)].fullName();
            if (m_index.remove(key)) {
                m_entries.erase(m_entries.begin() + i);
                m_entries.emplace_back();
            }
        }
        DoEvents();
    }
}

qint64 cZappedFiles::zapSize() const {
    qint64 total = 0;
    for (qint32 i = 0; i < m_zapCount && i <= upperBound(); ++i) total += m_entries[static_cast<size_t>(i)].size;
    return total;
}

QString cZappedFiles::Name() const {
    if (m_zapPointer < 0 || m_zapPointer > upperBound()) return QString();
    return PathText::decode(m_entries[static_cast<size_t>(m_zapPointer)].name);
}
void cZappedFiles::Name(const QString& name) {
    growTo(m_zapCount);
    m_entries[static_cast<size_t>(m_zapCount)].name = PathText::encode(name);
}
QString cZappedFiles::path() const {
    if (m_zapPointer < 0 || m_zapPointer > upperBound()) return QString();
    return PathText::decode(m_entries[static_cast<size_t>(m_zapPointer)].path);
}
void cZappedFiles::path(const QString& folder) {
    growTo(m_zapCount);
    m_entries[static_cast<size_t>(m_zapCount)].path = PathText::encode(folder);
}
QString cZappedFiles::deleteReason() const {
    if (m_zapPointer < 0 || m_zapPointer > upperBound()) return QString();
    return m_entries[static_cast<size_t>(m_zapPointer)].deleteReason;
}
void cZappedFiles::deleteReason(const QString& reason) {
    growTo(m_zapCount);
    m_entries[static_cast<size_t>(m_zapCount)].deleteReason = reason;
}

void cZappedFiles::clearClass() {
    m_index.clear();
    m_indexAlive = false;
    m_entries.clear();
    m_entries.shrink_to_fit();
    cObject::clearClass();
}
