#include "platform/DesktopApps.h"
#include "core/DoEvents.h"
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
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        fn(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders += applicationFolders();
    QStringList out;
    for (const QString& folder : folders) {
        const QString path = folder + QStringLiteral("/mimeapps.list");
        if (QFileInfo::exists(path) && !out.contains(path)) out.append(path);
    }
    return out;
}

QString entryValue(const QByteArray& text, const QString& group, const QString& key) {
    QString found;
    bool have = false;
    forEachEntry(text, group, [&](const QString& k, const QString& v) {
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

QStringList declaredMimeTypes() {
    QStringList out;
    QSet<QString> seen;
    QSet<QString> ids;
    const QString entryGroup = QStringLiteral("Desktop Entry");
    for (const QString& folder : applicationFolders()) {
        const QString root = QDir(folder).absolutePath();
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files.append(it.next());
        files.sort();  // results must not depend on the file system's order
        for (const QString& file : files) {
            // The desktop-file id: the path below the folder with "/" as "-".
            QString id = file.mid(root.size() + 1);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (ids.contains(id)) continue;
            ids.insert(id);
            const QByteArray text = readAll(file);
            if (entryValue(text, entryGroup, QStringLiteral("Hidden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                continue;
            addTypes(entryValue(text, entryGroup, QStringLiteral("MimeType")), out, seen);
            DoEvents();
        }
    }
    for (const QString& list : mimeAppsLists()) {
        const QByteArray text = readAll(list);
        for (const char* group : {"Default Applications", "Added Associations"}) {
            const QStringList keys = groupKeys(text, QString::fromLatin1(group));
            for (const QString& key : keys) addTypes(key, out, seen);
        }
    }
    return out;
}

}
