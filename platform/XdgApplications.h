#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/DesktopEntry.h"

// Finds the desktop's default application for a MIME type: the [Default Applications] of the
// mimeapps.list files, then the [Added Associations] and the desktop files that declare the type
// in MimeType=, less the [Removed Associations]; a type without one falls back to its parent
// types. The folders are fixed when the object is made, and the desktop files are indexed
// once per object.
class XdgApplications {
public:
    // The XDG config folders, the applications folders and XDG_CURRENT_DESKTOP of the environment.
    XdgApplications();
    // Explicit folders, most important first: config folders and applications folders.
    XdgApplications(QStringList configDirs, QStringList applicationFolders, QStringList desktops = {});

    // The default application of a MIME type (name or alias), or nullopt.
    std::optional<DesktopEntry> defaultFor(const QString& mimeType);
    // The installed, valid desktop entry of a desktop id ("org.example.App.desktop"), or nullopt.
    std::optional<DesktopEntry> entry(const QString& desktopId);

    // The mimeapps.list files in the order they are consulted.
    QStringList mimeappsFiles() const;

private:
    void index();
    std::optional<DesktopEntry> defaultForOne(const QStringList& names);

    QStringList m_configDirs;
    QStringList m_applicationFolders;
    QStringList m_desktops;
    bool m_indexed = false;
    // Desktop id → the file that wins for it, and the ids in the order their folders rank.
    QHash<QString, QString> m_idToFile;
    QStringList m_orderedIds;
    QHash<QString, std::optional<DesktopEntry>> m_entries;
};
