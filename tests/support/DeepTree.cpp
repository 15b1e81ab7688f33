/*
 * Works on folders by descriptor, opening each name relative to its parent, so no path handed to
 * the system grows with the depth. openBelow() walks down from m_top for chain() and file(), which
 * close the descriptor it gives them. countFiles() and removeBelow() recurse through forEntries()
 * and hold one descriptor open per level.
 */
#include "DeepTree.h"
#include <QList>
#include <QPair>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Calls `each(type, name)` for every entry of the folder but "." and "..".
template <class Each>
void forEntries(int folder, Each each) {
    // closedir() also closes its descriptor, so it gets a duplicate and the caller's stays open.
    // The two share one read position, hence the rewind before reading.
    const int fd = ::dup(folder);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        if (fd >= 0) ::close(fd);
        return;
    }
    ::rewinddir(d);
    // Collected before the first callback, so removeBelow() can delete entries without disturbing
    // the listing.
    QList<QPair<unsigned char, QByteArray>> entries;
    while (const dirent* e = ::readdir(d))
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0) entries.append({e->d_type, QByteArray(e->d_name)});
    ::closedir(d);
    for (const auto& e : entries) each(e.first, e.second);
}

}  // namespace

DeepTree::DeepTree(const QByteArray& folder) : m_top(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

DeepTree::~DeepTree() {
    if (m_top < 0) return;
    removeBelow(m_top);
    ::close(m_top);
}

// O_NOFOLLOW refuses a symbolic link as the name, so a walk can't leave the tree through one.
int DeepTree::openFolder(int at, const char* name) { return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

bool DeepTree::makeFile(int at, const char* name, const QByteArray& bytes) {
    const int fd = ::openat(at, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    ::close(fd);
    return written;
}

qint64 DeepTree::countFiles(int folder) {
    qint64 n = 0;
    forEntries(folder, [&](unsigned char type, const QByteArray& name) {
        if (type == DT_REG) ++n;
        if (type != DT_DIR) return;
        const int sub = openFolder(folder, name.constData());
        if (sub < 0) return;
        n += countFiles(sub);
        ::close(sub);
    });
    return n;
}

void DeepTree::removeBelow(int folder) {
    forEntries(folder, [&](unsigned char type, const QByteArray& name) {
        if (type == DT_DIR) {
            const int sub = openFolder(folder, name.constData());
            if (sub >= 0) {
                // The contents go first, as AT_REMOVEDIR takes only an empty folder.
                removeBelow(sub);
                ::close(sub);
            }
            ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
        } else {
            ::unlinkat(folder, name.constData(), 0);
        }
    });
}

int DeepTree::openBelow(const QByteArray& relative) const {
    int at = ::dup(m_top);
    // "a/b/" splits into "a", "b" and ""; empty names are skipped, so "" gives a duplicate of the
    // top.
    for (const QByteArray& name : relative.split('/')) {
        if (name.isEmpty() || at < 0) continue;
        const int next = openFolder(at, name.constData());
        ::close(at);
        at = next;
    }
    return at;
}

QByteArray DeepTree::chain(const QByteArray& relative, const QByteArray& level, int depth) const {
    int at = openBelow(relative);
    QByteArray made = relative;
    for (int i = 0; i < depth && at >= 0; ++i) {
        if (::mkdirat(at, level.constData(), 0755) != 0) {
            ::close(at);
            return QByteArray();
        }
        const int next = openFolder(at, level.constData());
        ::close(at);
        at = next;
        made += level + '/';
    }
    if (at < 0) return QByteArray();
    ::close(at);
    return made;
}

bool DeepTree::file(const QByteArray& relative, const QByteArray& bytes) const {
    // For "a/b/f" the slash is at 3: "a/b/" is opened and "f" made there. Without a slash, -1 + 1
    // selects the top and the whole name.
    const qsizetype slash = relative.lastIndexOf('/');
    const int at = openBelow(relative.first(slash + 1));
    if (at < 0) return false;
    const bool made = makeFile(at, relative.constData() + slash + 1, bytes);
    ::close(at);
    return made;
}
