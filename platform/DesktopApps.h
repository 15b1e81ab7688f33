#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What the installed applications declare about file types, from the XDG folders: the
// "MimeType=" lists of desktop files and the association lists of mimeapps.list.
namespace DesktopApps {

// The applications folders, most important first ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
QStringList applicationFolders();
// The mimeapps.list files that exist, most important first (config folders, then the
// applications folders).
QStringList mimeAppsLists();

// One desktop file below an applications folder; its id is the path below the folder with "/"
// as "-" (kde/foo.desktop is kde-foo.desktop).
struct DesktopFile {
    QString id;
    QString path;
};
// The desktop files below one applications folder, sub-folders included, in path order so
// results do not depend on the file system's order; an id met twice keeps its first file.
QList<DesktopFile> desktopFiles(const QString& folder);

// Every MIME type that an installed application declares or that mimeapps.list associates
// with one, each once, in the order met. A desktop file hidden by "Hidden=true" or shadowed by
// one of the same id in a more important folder declares nothing. `pump`, when given, runs
// after each desktop file so a caller on the GUI thread can keep its window alive.
QStringList declaredMimeTypes(const std::function<void()>& pump = {});

// The values of one key in one group of a desktop-entry style text, or nothing when absent.
QString entryValue(const QByteArray& text, const QString& group, const QString& key);
// The keys of one group of a desktop-entry style text, in file order.
QStringList groupKeys(const QByteArray& text, const QString& group);
}
