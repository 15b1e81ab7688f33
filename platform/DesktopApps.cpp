/*
 * Gathers MIME types by reading desktop-entry text from folders in order of importance.
 * forEachEntry is the one line parser; entryValue and groupKeys each run it over the whole text
 * with their own callback. declaredMimeTypes joins the parts: it lists each folder's files, reads
 * their keys, then adds the types from the mimeapps.list files. The order of visits matters, as
 * the first file of an id and the first spelling of a type win.
 */
#include "platform/DesktopApps.h"
#include "platform/MimeAppsList.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace DesktopApps {

namespace {

// Calls `fn(key, value)` for every entry of `group`; comments and other groups are skipped.
template <typename Fn>
void forEachEntry(const QByteArray& text, const QString& group, Fn fn) {
    bool inGroup = false;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The header must match exactly, case included. A group that occurs twice in the text
            // contributes the entries of both places.
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" and lines with an empty key. The first "=" splits, so "Exec=env
        // A=1" gives the key "Exec" and the value "env A=1".
        if (eq <= 0) continue;
        fn(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `seen` holds lower-case keys while `out` keeps the spelling first met: "Text/Plain;text/plain;"
// adds just "Text/Plain". The same set must be passed for the whole run, or types repeated between
// files would appear twice.
void addTypes(const QString& list, QStringList& out, QSet<QString>& seen) {
    const QStringList types = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& t : types) {
        const QString type = t.trimmed();
        const QString key = type.toLower();  // MIME type names ignore case
        if (type.isEmpty() || seen.contains(key)) continue;
        seen.insert(key);
        out.append(type);
    }
}

}

QStringList applicationFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QStringList mimeAppsLists() {
    const QStringList candidates = MimeAppsList::candidatePaths(
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation), applicationFolders(), {});
    QStringList out;
    for (const QString& path : candidates)
        if (QFileInfo::exists(path) && !out.contains(path)) out.append(path);
    return out;
}

QList<DesktopFile> desktopFiles(const QString& folder) {
    const QString root = QDir(folder).absolutePath();
    QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) paths.append(it.next());
    // Must come before ids are given out: a-b.desktop and a/b.desktop share the id a-b.desktop,
    // and the first in path order keeps it.
    paths.sort();
    QList<DesktopFile> out;
    QSet<QString> ids;
    for (const QString& path : paths) {
        QString id = path.mid(root.size() + 1);
        id.replace(QLatin1Char('/'), QLatin1Char('-'));
        if (ids.contains(id)) continue;
        ids.insert(id);
        out.append(DesktopFile{id, path});
    }
    return out;
}

QString entryValue(const QByteArray& text, const QString& group, const QString& key) {
    QString found;
    bool have = false;
    forEachEntry(text, group, [&](const QString& k, const QString& v) {
        // The walk cannot stop early, so `have` guards the first value. An empty first value
        // counts too, which a test on `found` would miss.
        if (!have && k == key) {
            found = v;
            have = true;
        }
    });
    return found;
}

QStringList groupKeys(const QByteArray& text, const QString& group) {
    QStringList keys;
    forEachEntry(text, group, [&](const QString& k, const QString&) { keys.append(k); });
    return keys;
}

QStringList declaredMimeTypes(const std::function<void()>& pump) {
    QStringList out;
    QSet<QString> seen;
    QSet<QString> ids;
    const QString entryGroup = QStringLiteral("Desktop Entry");
    for (const QString& folder : applicationFolders()) {
        for (const DesktopFile& file : desktopFiles(folder)) {
            if (ids.contains(file.id)) continue;
            // Taken before the Hidden test, so that a hidden file also blocks files of its id in
            // later folders.
            ids.insert(file.id);
            const QByteArray text = readAll(file.path);
            if (entryValue(text, entryGroup, QStringLiteral("Hidden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                continue;
            addTypes(entryValue(text, entryGroup, QStringLiteral("MimeType")), out, seen);
            if (pump) pump();
        }
    }
    for (const QString& path : mimeAppsLists()) {
        const MimeAppsList list = MimeAppsList::read(path);
        for (const auto group : {MimeAppsList::Group::DefaultApplications, MimeAppsList::Group::AddedAssociations})
            for (const QString& type : list.types(group)) addTypes(type, out, seen);
    }
    return out;
}

}
