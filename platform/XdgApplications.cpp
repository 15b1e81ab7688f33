/*
 * Resolves a MIME type to a desktop entry in ranked steps, on top of two caches filled on demand:
 * the index of desktop ids, built once, and the entries read so far. defaultFor goes from the type
 * to its ancestors and hands the names of each to defaultForOne, which calls for the mimeapps.list
 * files anew each time. Ids become entries through entry(), so one without a valid file is passed
 * over and the next is tried. Lookups change the caches without a lock, so threads must not share
 * an object unguarded.
 */
#include "platform/XdgApplications.h"
#include "platform/DesktopApps.h"
#include "platform/MimeAppsList.h"
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

XdgApplications::XdgApplications()
    : m_configDirs(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)),
      m_applicationFolders(DesktopApps::applicationFolders()) {
    // "ubuntu:GNOME" gives "ubuntu", then "gnome". The other constructor keeps its desktop names
    // as passed.
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        m_desktops.append(d.toLower());
}

XdgApplications::XdgApplications(QStringList configDirs, QStringList applicationFolders, QStringList desktops)
    : m_configDirs(std::move(configDirs)), m_applicationFolders(std::move(applicationFolders)), m_desktops(std::move(desktops)) {}

QStringList XdgApplications::mimeappsFiles() const {
    return MimeAppsList::candidatePaths(m_configDirs, m_applicationFolders, m_desktops);
}

void XdgApplications::index() {
    if (m_indexed) return;
    m_indexed = true;
    // The winner is chosen by id before its file is read, so an invalid file in an earlier folder
    // still hides a valid one of the same id further down.
    for (const QString& folder : m_applicationFolders) {
        QStringList ids;
        for (const DesktopApps::DesktopFile& file : DesktopApps::desktopFiles(folder)) {
            if (m_idToFile.contains(file.id)) continue;  // a more important folder already has it
            m_idToFile.insert(file.id, file.path);
            ids.append(file.id);
        }
        std::sort(ids.begin(), ids.end());  // within a folder, desktop files rank by id
        m_orderedIds += ids;
    }
}

std::optional<DesktopEntry> XdgApplications::entry(const QString& desktopId) {
    index();
    // Misses are cached as nullopt too, so finding the key, not a value, tells whether the id was
    // looked up before.
    auto cached = m_entries.constFind(desktopId);
    if (cached != m_entries.constEnd()) return *cached;
    std::optional<DesktopEntry> result;
    const QString file = m_idToFile.value(desktopId);
    if (!file.isEmpty()) {
        DesktopEntry e = DesktopEntry::read(file);
        if (e.isValid()) result = e;
    }
    m_entries.insert(desktopId, result);
    return result;
}

std::optional<DesktopEntry> XdgApplications::defaultFor(const QString& mimeType) {
    QMimeDatabase db;
    const QMimeType t = db.mimeTypeForName(mimeType);
    // A type the database does not know has no aliases or ancestors to try.
    if (!t.isValid()) return defaultForOne({mimeType.toLower()});
    auto namesOf = [](const QMimeType& m) {
        QStringList names{m.name().toLower()};
        for (const QString& a : m.aliases()) names.append(a.toLower());
        return names;
    };
    if (auto found = defaultForOne(namesOf(t))) return found;
    // The type goes through all steps before an ancestor is asked: an application declaring
    // text/x-csrc beats an explicit default for text/plain.
    for (const QString& parent : t.allAncestors()) {
        const QMimeType p = db.mimeTypeForName(parent);
        if (auto found = defaultForOne(p.isValid() ? namesOf(p) : QStringList{parent.toLower()})) return found;
    }
    return std::nullopt;
}

std::optional<DesktopEntry> XdgApplications::defaultForOne(const QStringList& names) {
    index();
    using Group = MimeAppsList::Group;
    QList<MimeAppsList> files;
    for (const QString& path : mimeappsFiles()) files.append(MimeAppsList::read(path));

    // File rank comes before name order: an alias in the first file beats the main name in the
    // second.
    for (const MimeAppsList& list : files)
        for (const QString& name : names)
            for (const QString& id : list.ids(Group::DefaultApplications, name))
                if (auto e = entry(id)) return e;

    // A removal hides the association from the files that rank below it and from desktop files.
    QSet<QString> removed;
    QStringList candidates;
    // Additions are taken before the same file's removals, so a file cannot cancel its own. If the
    // first file removes b.desktop and the second adds it, it is no candidate.
    for (const MimeAppsList& list : files) {
        for (const QString& name : names)
            for (const QString& id : list.ids(Group::AddedAssociations, name))
                if (!removed.contains(id) && !candidates.contains(id)) candidates.append(id);
        for (const QString& name : names)
            for (const QString& id : list.ids(Group::RemovedAssociations, name)) removed.insert(id);
    }
    for (const QString& id : candidates)
        if (auto e = entry(id)) return e;
    // Last step: entries are read one by one until one declares the type. `names` is already
    // lower-case, so only the declared type is converted.
    for (const QString& id : m_orderedIds) {
        if (removed.contains(id)) continue;
        const auto e = entry(id);
        if (!e) continue;
        for (const QString& m : e->mimeTypes())
            if (names.contains(m.toLower())) return e;
    }
    return std::nullopt;
}
