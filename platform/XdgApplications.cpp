#include "platform/XdgApplications.h"
#include "platform/DesktopApps.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The groups of one mimeapps.list: MIME type (lower case) → desktop ids, in file order.
struct MimeappsGroups {
    QHash<QString, QStringList> defaults, added, removed;
};

MimeappsGroups readMimeapps(const QString& path) {
    MimeappsGroups g;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return g;
    const QByteArray text = f.readAll();
    const std::pair<const char*, QHash<QString, QStringList>*> groups[] = {
        {"Default Applications", &g.defaults}, {"Added Associations", &g.added}, {"Removed Associations", &g.removed}};
    for (const auto& [name, target] : groups) {
        const QString group = QString::fromLatin1(name);
        for (const QString& key : DesktopApps::groupKeys(text, group)) {
            QStringList& ids = (*target)[key.toLower()];
            for (const QString& id : DesktopApps::entryValue(text, group, key).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString t = id.trimmed();
                if (!t.isEmpty() && !ids.contains(t)) ids.append(t);
            }
        }
    }
    return g;
}

}  // namespace

XdgApplications::XdgApplications()
    : m_configDirs(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)),
      m_applicationFolders(DesktopApps::applicationFolders()) {
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        m_desktops.append(d.toLower());
}

XdgApplications::XdgApplications(QStringList configDirs, QStringList applicationFolders, QStringList desktops)
    : m_configDirs(std::move(configDirs)), m_applicationFolders(std::move(applicationFolders)), m_desktops(std::move(desktops)) {}

QStringList XdgApplications::mimeappsFiles() const {
    QStringList out;
    auto addFolder = [&](const QString& folder) {
        for (const QString& d : m_desktops) out.append(folder + QLatin1Char('/') + d + QStringLiteral("-mimeapps.list"));
        out.append(folder + QStringLiteral("/mimeapps.list"));
    };
    for (const QString& c : m_configDirs) addFolder(c);
    for (const QString& a : m_applicationFolders) addFolder(a);
    return out;
}

void XdgApplications::index() {
    if (m_indexed) return;
    m_indexed = true;
    for (const QString& folder : m_applicationFolders) {
        const QString apps = QDir(folder).absolutePath();
        QStringList ids;
        QDirIterator it(apps, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A file in a sub-folder has the folder in its id: kde/foo.desktop is kde-foo.desktop.
            QString id = path.mid(apps.size() + 1);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (m_idToFile.contains(id)) continue;  // a more important folder already has it
            m_idToFile.insert(id, path);
            ids.append(id);
        }
        std::sort(ids.begin(), ids.end());  // stable results whatever the file system's order
        m_orderedIds += ids;
    }
}

std::optional<DesktopEntry> XdgApplications::entry(const QString& desktopId) {
    index();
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
    if (!t.isValid()) return defaultForOne({mimeType.toLower()});
    auto namesOf = [](const QMimeType& m) {
        QStringList names{m.name().toLower()};
        for (const QString& a : m.aliases()) names.append(a.toLower());
        return names;
    };
    if (auto found = defaultForOne(namesOf(t))) return found;
    for (const QString& parent : t.allAncestors()) {
        const QMimeType p = db.mimeTypeForName(parent);
        if (auto found = defaultForOne(p.isValid() ? namesOf(p) : QStringList{parent.toLower()})) return found;
    }
    return std::nullopt;
}

std::optional<DesktopEntry> XdgApplications::defaultForOne(const QStringList& names) {
    index();
    QList<MimeappsGroups> files;
    for (const QString& path : mimeappsFiles()) files.append(readMimeapps(path));

    for (const MimeappsGroups& g : files)
        for (const QString& name : names)
            for (const QString& id : g.defaults.value(name))
                if (auto e = entry(id)) return e;

    // A removal hides the association from the files that rank below it and from desktop files.
    QSet<QString> removed;
    QStringList candidates;
    for (const MimeappsGroups& g : files) {
        for (const QString& name : names)
            for (const QString& id : g.added.value(name))
                if (!removed.contains(id) && !candidates.contains(id)) candidates.append(id);
        for (const QString& name : names)
            for (const QString& id : g.removed.value(name)) removed.insert(id);
    }
    for (const QString& id : candidates)
        if (auto e = entry(id)) return e;
    for (const QString& id : m_orderedIds) {
        if (removed.contains(id)) continue;
        const auto e = entry(id);
        if (!e) continue;
        for (const QString& m : e->mimeTypes())
            if (names.contains(m.toLower())) return e;
    }
    return std::nullopt;
}
