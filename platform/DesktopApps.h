#pragma once
#include <QString>
#include <QStringList>

// What the installed applications declare about file types, from the XDG folders: the
// "MimeType=" lists of desktop files and the association lists of mimeapps.list.
namespace DesktopApps {

// The applications folders, most important first ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
QStringList applicationFolders();
// The mimeapps.list files that exist, most important first (config folders, then the
// applications folders).
QStringList mimeAppsLists();

// Every MIME type that an installed application declares or that mimeapps.list associates
// with one, each once, in the order met. A desktop file hidden by "Hidden=true" or shadowed by
// one of the same id in a more important folder declares nothing.
QStringList declaredMimeTypes();

// The values of one key in one group of a desktop-entry style text, or nothing when absent.
QString entryValue(const QByteArray& text, const QString& group, const QString& key);
// The keys of one group of a desktop-entry style text, in file order.
QStringList groupKeys(const QByteArray& text, const QString& group);
}
