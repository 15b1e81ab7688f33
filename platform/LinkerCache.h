#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The shared libraries the dynamic linker knows, below a root folder ("/" or a fixture): the
// paths of etc/ld.so.cache, or, when that file is missing or damaged, the "*.so*" files of the
// linker's folders. Paths are system paths (as the cache names them), each once, in cache order.
class LinkerCache {
public:
    explicit LinkerCache(QString rootFolder = QStringLiteral("/"));

    // The cache's paths, else the folders' libraries.
    QStringList libraryPaths() const;
    // The paths of a cache image; nothing when it is no readable cache (wrong magic, a count or
    // an offset beyond its end). Entries whose path lies outside the string table are skipped.
    static std::optional<QStringList> parseCache(const QByteArray& bytes);
    // The folders the linker searches without a cache: etc/ld.so.conf with its includes, the
    // multiarch folders, /lib and /usr/lib; system paths, each once.
    QStringList searchFolders() const;

private:
    QString physical(const QString& systemPath) const;
    void readConf(const QString& systemPath, QStringList& folders, int depth) const;
    QString m_root;
};
