#include "platform/LinkerCache.h"
#include "platform/BoundedRead.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

namespace LinkerCacheDetail {
constexpr QByteArrayView kOldMagic("ld.so-1.7.0");
constexpr QByteArrayView kNewMagic("glibc-ld.so.cache1.1");
constexpr qsizetype kOldHeader = 16;  // magic padded to 12, entry count
constexpr qsizetype kOldEntry = 12;
constexpr qsizetype kNewHeader = 48;
constexpr qsizetype kNewEntry = 24;
// Caches are a few hundred kilobytes; anything much larger is not read whole.
constexpr qint64 kMaxCacheBytes = 64LL * 1024 * 1024;

quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
}
using namespace LinkerCacheDetail;

LinkerCache::LinkerCache(QString rootFolder) : m_root(rootFolder.isEmpty() ? QStringLiteral("/") : std::move(rootFolder)) {}

QString LinkerCache::physical(const QString& systemPath) const {
    if (m_root == QLatin1String("/")) return QDir::cleanPath(systemPath);
    return QDir::cleanPath(m_root + QLatin1Char('/') + systemPath);
}

std::optional<QStringList> LinkerCache::parseCache(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    qsizetype header = 0;
    // An old-format block may stand first; the new header follows its entries, 8-aligned.
    if (size >= kOldHeader && QByteArrayView(bytes).first(kOldMagic.size()) == kOldMagic) {
        const quint64 oldCount = u32(bytes, 12);
        const quint64 oldEnd = kOldHeader + oldCount * kOldEntry;
        if (oldEnd > static_cast<quint64>(size)) return std::nullopt;
        header = static_cast<qsizetype>((oldEnd + 7) & ~quint64(7));
    }
    if (header + kNewHeader > size || QByteArrayView(bytes).sliced(header, kNewMagic.size()) != kNewMagic) return std::nullopt;
    const quint64 count = u32(bytes, header + 20);
    const quint64 stringsSize = u32(bytes, header + 24);
    const quint64 entriesEnd = static_cast<quint64>(header) + kNewHeader + count * kNewEntry;
    if (entriesEnd > static_cast<quint64>(size)) return std::nullopt;
    // String offsets count from the new header; the strings follow the entries.
    const quint64 stringsEnd = std::min<quint64>(entriesEnd + stringsSize, static_cast<quint64>(size));
    QStringList out;
    QSet<QString> seen;
    for (quint64 i = 0; i < count; ++i) {
        const qsizetype entry = header + kNewHeader + static_cast<qsizetype>(i) * kNewEntry;
        const quint64 value = static_cast<quint64>(header) + u32(bytes, entry + 8);
        if (value >= static_cast<quint64>(size)) return std::nullopt;
        if (value < entriesEnd || value >= stringsEnd) continue;
        const qsizetype from = static_cast<qsizetype>(value);
        const qsizetype nul = bytes.indexOf('\0', from);
        if (nul < 0 || static_cast<quint64>(nul) >= stringsEnd) continue;
        const QString path = QFile::decodeName(bytes.mid(from, nul - from));
        if (!path.startsWith(QLatin1Char('/')) || seen.contains(path)) continue;
        seen.insert(path);
        out.append(path);
    }
    return out;
}

void LinkerCache::readConf(const QString& systemPath, QStringList& folders, int depth) const {
    // Includes may name each other; a few levels are all a real system uses.
    if (depth > 8) return;
    QFile f(physical(systemPath));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray text = BoundedRead::upTo(f, 1024 * 1024);
    const QString confFolder = QFileInfo(systemPath).path();
    for (QByteArray raw : text.split('\n')) {
        if (const qsizetype hash = raw.indexOf('#'); hash >= 0) raw.truncate(hash);
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1String("include")) && line.size() > 7 && line.at(7).isSpace()) {
            QString pattern = line.mid(8).trimmed();
            if (!pattern.startsWith(QLatin1Char('/'))) pattern = confFolder + QLatin1Char('/') + pattern;
            const QFileInfo patternInfo(pattern);
            QDir dir(physical(patternInfo.path()));
            const QStringList names = dir.entryList({patternInfo.fileName()}, QDir::Files, QDir::Name);
            for (const QString& n : names) readConf(patternInfo.path() + QLatin1Char('/') + n, folders, depth + 1);
            continue;
        }
        if (line.startsWith(QLatin1Char('/'))) folders.append(QDir::cleanPath(line));
    }
}

QStringList LinkerCache::searchFolders() const {
    QStringList folders;
    readConf(QStringLiteral("/etc/ld.so.conf"), folders, 0);
    for (const QString& base : {QStringLiteral("/lib"), QStringLiteral("/usr/lib")}) {
        const QStringList arch = QDir(physical(base)).entryList({QStringLiteral("*-linux-*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& a : arch) folders.append(base + QLatin1Char('/') + a);
    }
    folders << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    folders.removeDuplicates();
    return folders;
}

QStringList LinkerCache::libraryPaths() const {
    QFile f(physical(QStringLiteral("/etc/ld.so.cache")));
    if (f.open(QIODevice::ReadOnly)) {
        if (auto paths = parseCache(BoundedRead::upTo(f, kMaxCacheBytes))) return *paths;
    }
    QStringList out;
    QSet<QString> seen;
    for (const QString& folder : searchFolders()) {
        const QStringList names = QDir(physical(folder)).entryList({QStringLiteral("*.so*")}, QDir::Files | QDir::System, QDir::Name);
        for (const QString& n : names) {
            const QString path = folder + QLatin1Char('/') + n;
            if (seen.contains(path)) continue;
            seen.insert(path);
            out.append(path);
        }
    }
    return out;
}
