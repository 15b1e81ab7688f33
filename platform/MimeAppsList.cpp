/*
 * Turns the text of a mimeapps.list into per-group lookups and works out where such lists are to
 * be sought. read() loads a file and hands its bytes to parse(), which leaves finding keys and
 * values to DesktopApps and does the trimming, case folding and removal of duplicates itself.
 * candidatePaths() only builds names and does not touch the disk.
 */
#include "platform/MimeAppsList.h"
#include "platform/DesktopApps.h"
#include <QFile>

MimeAppsList MimeAppsList::read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? parse(f.readAll()) : MimeAppsList();
}

MimeAppsList MimeAppsList::parse(const QByteArray& text) {
    MimeAppsList list;
    const std::pair<Group, const char*> names[] = {{Group::DefaultApplications, "Default Applications"},
                                                   {Group::AddedAssociations, "Added Associations"},
                                                   {Group::RemovedAssociations, "Removed Associations"}};
    for (const auto& [group, name] : names) {
        const QString section = QString::fromLatin1(name);
        Entries& out = list.m_groups[index(group)];
        for (const QString& key : DesktopApps::groupKeys(text, section)) {
            const QString type = key.trimmed();
            if (type.isEmpty()) continue;
            const QString lower = type.toLower();
            // Tested before ids[lower] below creates the entry. With keys text/plain and then
            // Text/Plain, `types` keeps only the first spelling, and both keys add to one id list.
            if (!out.ids.contains(lower)) out.types.append(type);
            QStringList& ids = out.ids[lower];
            // A key written twice: the first one wins, as in any desktop-entry group.
            for (const QString& id : DesktopApps::entryValue(text, section, key).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString t = id.trimmed();
                if (!t.isEmpty() && !ids.contains(t)) ids.append(t);
            }
        }
    }
    return list;
}

QStringList MimeAppsList::candidatePaths(const QStringList& configDirs, const QStringList& applicationFolders,
                                         const QStringList& desktops) {
    QStringList out;
    auto addFolder = [&](const QString& folder) {
        for (const QString& d : desktops) out.append(folder + QLatin1Char('/') + d + QStringLiteral("-mimeapps.list"));
        out.append(folder + QStringLiteral("/mimeapps.list"));
    };
    for (const QString& c : configDirs) addFolder(c);
    for (const QString& a : applicationFolders) addFolder(a);
    return out;
}
