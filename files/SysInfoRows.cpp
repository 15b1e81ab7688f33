#include "files/SysInfoRows.h"
#include "core/Format.h"
#include "platform/DpkgDatabase.h"
#include "platform/LinkerCache.h"
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

void SysInfoRows::sortAsGrid(QStringList& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('\t'), 0, 0).compare(b.section(QLatin1Char('\t'), 0, 0), Qt::CaseInsensitive) < 0;
    });
}

QStringList SysInfoRows::protectedFiles(const DpkgDatabase& db, bool* statusMissing) {
    const auto packages = db.packages();
    if (statusMissing) *statusMissing = !packages;
    if (!packages) return {};
    QStringList out;
    QSet<QString> seen;
    for (const DpkgDatabase::Package& p : *packages) {
        if (!p.installed() || !p.vital()) continue;
        for (const QString& listed : db.listedFiles(p)) {
            const QString path = db.physical(listed);
            if (seen.contains(path)) continue;
            // Links are followed: a merged /bin is a folder, a dangling link no file.
            const QFileInfo info(path);
            if (!info.exists() || info.isDir()) continue;
            seen.insert(path);
            out.append(path);
        }
    }
    return out;
}

SysInfoRows::Table SysInfoRows::protectedTable(const DpkgDatabase& db) {
    Table t;
    t.header = QStringLiteral("Windows Protected Files - Physical Location");
    t.rows = protectedFiles(db, &t.sourceMissing);
    sortAsGrid(t.rows);
    for (int i = 0; i < t.rows.size(); ++i) t.bold.append(false);
    return t;
}

QStringList SysInfoRows::sharedLibraryPaths(const DpkgDatabase& db, const LinkerCache& cache) {
    QStringList out;
    for (const QString& p : cache.libraryPaths()) out.append(db.physical(p));
    return out;
}

namespace SysInfoRowsDetail {
// The usr-merge twin of a system path: /lib <-> /usr/lib, /bin <-> /usr/bin, /sbin <-> /usr/sbin.
QString usrMergeAlias(const QString& path) {
    for (const char* top : {"/lib", "/bin", "/sbin", "/lib64", "/lib32"}) {
        const QString t = QString::fromLatin1(top) + QLatin1Char('/');
        const QString u = QStringLiteral("/usr") + t;
        if (path.startsWith(u)) return path.mid(4);
        if (path.startsWith(t)) return QStringLiteral("/usr") + path;
    }
    return QString();
}

QString ownerOf(const QString& systemPath, const DpkgDatabase& db, const QHash<QString, QString>& owners) {
    if (auto it = owners.constFind(systemPath); it != owners.constEnd()) return it.value();
    const QString alias = usrMergeAlias(systemPath);
    if (!alias.isEmpty())
        if (auto it = owners.constFind(alias); it != owners.constEnd()) return it.value();
    // The library a cache name links to (libc.so.6 -> libc-2.36.so on older systems).
    const QString target = db.systemPath(QFileInfo(db.physical(systemPath)).canonicalFilePath());
    if (!target.isEmpty() && target != systemPath) {
        if (auto it = owners.constFind(target); it != owners.constEnd()) return it.value();
        const QString targetAlias = usrMergeAlias(target);
        if (!targetAlias.isEmpty())
            if (auto it = owners.constFind(targetAlias); it != owners.constEnd()) return it.value();
    }
    return QString();
}
}

SysInfoRows::Table SysInfoRows::sharedTable(const DpkgDatabase& db, const LinkerCache& cache) {
    using namespace SysInfoRowsDetail;
    Table t;
    t.header = QStringLiteral("Registered Shared DLLs\tUsage\tFile Exists");
    const QList<DpkgDatabase::Package> packages = db.packages().value_or(QList<DpkgDatabase::Package>());
    const QHash<QString, QString> owners = db.ownerIndex(packages);
    const QHash<QString, int> counts = DpkgDatabase::dependentCounts(packages);
    for (const QString& systemPath : cache.libraryPaths()) {
        const QString owner = ownerOf(systemPath, db, owners);
        const int usage = owner.isEmpty() ? 0 : counts.value(owner, 0);
        const QString path = db.physical(systemPath);
        const bool exists = QFileInfo::exists(path);
        t.rows.append(path + QLatin1Char('\t') + QString::number(usage) + QLatin1Char('\t') +
                      (exists ? QStringLiteral("True") : QStringLiteral("False")));
    }
    sortAsGrid(t.rows);
    for (int i = 0; i < t.rows.size(); ++i) t.bold.append(false);
    return t;
}

QString SysInfoRows::memoryText(qint64 kb) { return kb > 0 ? Format::thousands(kb) + QStringLiteral(" K") : QString(); }

SysInfoRows::Table SysInfoRows::processTable(const QList<ProcessTable::ProcessInfo>& processes) {
    Table t;
    t.header = QStringLiteral("Process ID\tBase Name\tMemory Usage (kBytes)\tExecutable\tModules");
    bool first = true;
    for (const ProcessTable::ProcessInfo& p : processes) {
        const QString id = QString::number(p.pid);
        if (!p.opened || p.modules.isEmpty()) {
            t.rows.append(id + QLatin1Char('\t') + p.comm + QLatin1Char('\t') + QLatin1Char('\t') + QLatin1Char('\t') + QLatin1Char('0'));
            t.bold.append(!first);
            first = false;
            continue;
        }
        for (int i = 0; i < p.modules.size(); ++i) {
            const QString& m = p.modules.at(i);
            QString base = QFileInfo(m).fileName();
            const bool head = i == 0;
            t.rows.append(id + QLatin1Char('\t') + base + QLatin1Char('\t') + (head ? memoryText(p.residentKb) : QString()) +
                          QLatin1Char('\t') + m + QLatin1Char('\t') + (head ? QString::number(p.modules.size()) : QStringLiteral("0")));
            t.bold.append(head && !first);
        }
        first = false;
    }
    return t;
}

QStringList SysInfoRows::activeFiles(const QList<ProcessTable::ProcessInfo>& processes) {
    QStringList out;
    QSet<QString> seen;
    const QString deleted = QStringLiteral(" (deleted)");
    for (const ProcessTable::ProcessInfo& p : processes)
        for (const QString& m : p.modules) {
            // A replaced file's old content is gone: the path now names another file, or none.
            if (m.endsWith(deleted) || seen.contains(m)) continue;
            seen.insert(m);
            out.append(m);
        }
    return out;
}
