/*
 * Reads dpkg's text files directly, without running dpkg. The status file is split into packages,
 * and those packages are then the input for reading file lists, for finding which package owns a
 * path and for counting dependents. Paths inside the lists are system paths, so physical() and
 * systemPath() translate between them and the files below the chosen root. Both the owner index
 * and the dependent counts leave out packages whose state is not "installed".
 */
#include "platform/DpkgDatabase.h"
#include "platform/BoundedRead.h"
#include <QDir>
#include <QFile>
#include <QSet>

namespace DpkgDatabaseDetail {
// Reads at most the database's limit of a file; nothing when it cannot be opened.
std::optional<QByteArray> readBounded(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return BoundedRead::upTo(f, DpkgDatabase::kMaxFileBytes);
}
}
using namespace DpkgDatabaseDetail;

// With fewer than three words the state is empty, so such a package counts as not installed.
QString DpkgDatabase::Package::state() const {
    const QStringList words = status.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() >= 3 ? words.at(2) : QString();
}

DpkgDatabase::DpkgDatabase(QString rootFolder) : m_root(rootFolder.isEmpty() ? QStringLiteral("/") : std::move(rootFolder)) {}

QString DpkgDatabase::physical(const QString& systemPath) const {
    if (m_root == QLatin1String("/")) return QDir::cleanPath(systemPath);
    // The doubled slash this can produce, as in "/srv/a//var/lib", is collapsed by cleanPath.
    return QDir::cleanPath(m_root + QLatin1Char('/') + systemPath);
}

QString DpkgDatabase::systemPath(const QString& physicalPath) const {
    const QString clean = QDir::cleanPath(physicalPath);
    if (m_root == QLatin1String("/")) return clean;
    const QString root = QDir::cleanPath(m_root);
    if (clean == root) return QStringLiteral("/");
    // The added slash keeps a sibling out: with root "/srv/a", the path "/srv/ab/x" is not below
    // it.
    if (!clean.startsWith(root + QLatin1Char('/'))) return QString();
    // Cuts the root but keeps the slash after it, so "/srv/a/usr" becomes "/usr".
    return clean.mid(root.size());
}

QList<DpkgDatabase::Package> DpkgDatabase::parseStatus(const QByteArray& text) {
    QList<Package> out;
    Package current;
    QString lastField;
    // Runs at each blank line and once at the end. Several blank lines in a row add nothing,
    // because the package is then still nameless.
    auto finish = [&] {
        // A stanza without a name cannot be listed or depended on.
        if (!current.name.isEmpty()) {
            current.architecture = current.fields.value(QStringLiteral("architecture"));
            current.status = current.fields.value(QStringLiteral("status"));
            current.priority = current.fields.value(QStringLiteral("priority"));
            current.version = current.fields.value(QStringLiteral("version"));
            current.essential = current.fields.value(QStringLiteral("essential")).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
            current.depends = current.fields.value(QStringLiteral("depends"));
            current.preDepends = current.fields.value(QStringLiteral("pre-depends"));
            out.append(current);
        }
        current = Package();
        lastField.clear();
    };
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        // Tested before the continuation case, so a line of nothing but spaces ends the stanza
        // instead of extending a field.
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        if (line.startsWith(' ') || line.startsWith('\t')) {
            // A continuation with no field before it, or after a malformed line, is dropped.
            if (!lastField.isEmpty()) {
                QString& value = current.fields[lastField];
                value += QLatin1Char('\n') + QString::fromUtf8(line.trimmed());
            }
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // Rejects a line with no colon and one with an empty field name. Forgetting the last field
        // keeps following continuation lines from being joined to the wrong value.
        if (colon <= 0) {
            lastField.clear();
            continue;
        }
        // Lower case lets the look-ups in finish match "Pre-Depends" however it is written.
        lastField = QString::fromUtf8(line.left(colon)).trimmed().toLower();
        // Only the first colon splits, so "Version: 1:2.3" keeps its epoch and gives "1:2.3". A
        // field repeated within a stanza keeps its last value.
        const QString value = QString::fromUtf8(line.mid(colon + 1)).trimmed();
        current.fields.insert(lastField, value);
        if (lastField == QLatin1String("package")) current.name = value;
    }
    // The last stanza may end without a blank line after it.
    finish();
    return out;
}

std::optional<QList<DpkgDatabase::Package>> DpkgDatabase::packages() const {
    const auto text = readBounded(physical(QStringLiteral("/var/lib/dpkg/status")));
    if (!text) return std::nullopt;
    return parseStatus(*text);
}

QStringList DpkgDatabase::listedFiles(const Package& package) const {
    // A name that could leave the info folder is no package of ours.
    if (package.name.isEmpty() || package.name.contains(QLatin1Char('/')) || package.name.startsWith(QLatin1Char('.')))
        return {};
    const QString info = physical(QStringLiteral("/var/lib/dpkg/info")) + QLatin1Char('/');
    // The plain name is tried first. The name with architecture, such as "libc6:amd64.list", is
    // read only when the plain file cannot be opened; an empty plain list is taken as the answer.
    std::optional<QByteArray> text = readBounded(info + package.name + QStringLiteral(".list"));
    if (!text && !package.architecture.isEmpty() && !package.architecture.contains(QLatin1Char('/')))
        text = readBounded(info + package.name + QLatin1Char(':') + package.architecture + QStringLiteral(".list"));
    if (!text) return {};
    QStringList out;
    for (const QByteArray& raw : text->split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r')) line.chop(1);
        if (!line.startsWith('/')) continue;
        // These are file names, so they are decoded as Qt decodes names from the file system.
        out.append(QFile::decodeName(line));
    }
    return out;
}

// Opens at least one list file for nearly every installed package, so callers should keep the
// result rather than ask per path. A folder such as "/usr", listed by many packages, goes to the
// first of them in the order given.
QHash<QString, QString> DpkgDatabase::ownerIndex(const QList<Package>& packages) const {
    QHash<QString, QString> owners;
    for (const Package& p : packages) {
        if (!p.installed()) continue;
        for (const QString& path : listedFiles(p))
            if (!owners.contains(path)) owners.insert(path, p.name);
    }
    return owners;
}

QStringList DpkgDatabase::namesInRelation(const QString& field) {
    QStringList names;
    for (const QString& clause : field.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        for (QString alternative : clause.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            // "name:any (>= 1.0) [amd64] <!nocheck>": the name is what comes before all of these.
            alternative = alternative.simplified();
            // Starts at the full length so a bare name stays whole; the earliest stop then wins.
            // In "libc6:any (>= 2.3)" the space is at 9, the bracket at 10 and the colon at 5,
            // which leaves "libc6".
            qsizetype cut = alternative.size();
            for (QChar stop : {QLatin1Char(' '), QLatin1Char('('), QLatin1Char('['), QLatin1Char('<'), QLatin1Char(':')}) {
                const qsizetype at = alternative.indexOf(stop);
                if (at >= 0 && at < cut) cut = at;
            }
            const QString name = alternative.left(cut).trimmed();
            if (!name.isEmpty()) names.append(name);
        }
    }
    // Alternatives are listed side by side and repeats are kept: "a | b, a" gives a, b, a.
    return names;
}

QHash<QString, int> DpkgDatabase::dependentCounts(const QList<Package>& packages) {
    QHash<QString, int> counts;
    for (const Package& p : packages) {
        if (!p.installed()) continue;
        // The set makes a package that names libc6 in both fields count once for it. Each
        // alternative of a clause still counts, and a counted name need not be an installed
        // package.
        QSet<QString> named;
        for (const QString& n : namesInRelation(p.depends)) named.insert(n);
        for (const QString& n : namesInRelation(p.preDepends)) named.insert(n);
        for (const QString& n : named) ++counts[n];
    }
    return counts;
}
