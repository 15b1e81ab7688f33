#pragma once
#include <QByteArray>
#include <QList>

// Where the dynamic linker looks for a library after the importer's own runpaths: the folders
// of /etc/ld.so.conf (with its includes), then the default folders. Everything is read below a
// root, "/" but for tests.
namespace LibraryPath {
QList<QByteArray> systemFolders();
// Tests: the root the configuration and the default folders are read below; empty: "/".
void setRoot(const QByteArray& root);
QByteArray root();
}
