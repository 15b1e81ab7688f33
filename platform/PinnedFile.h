#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <sys/types.h>

struct stat;

// The identity of one regular file as it was seen (device, inode and change time: an inode freed
// by a deletion is soon given to a new file), and the operations that
// act on a name only while it still names that very file. Every operation looks at the name
// without following a final symbolic link and works relative to its folder, opened without
// following a link either, so a name swapped for a link, a folder or another file since it was
// seen is refused (ESTALE) and nothing else is touched. A file that some process holds open for
// writing is refused too (ReadLease::kOpenForWriting): writes through a mapping leave its change
// time alone. Failures return -1 and leave their code for stamLastError, as the toolbox does.
class PinnedFile {
public:
    PinnedFile() = default;
    // The identity of a regular file by its raw name; invalid for anything else or nothing.
    static PinnedFile of(const QByteArray& path);

    bool isValid() const { return m_valid; }
    dev_t device() const { return m_dev; }
    ino_t inode() const { return m_ino; }
    bool operator==(const PinnedFile& other) const;

    // True when the name still names this regular file.
    bool stillAt(const QByteArray& path) const;
    // Removes the name (never a link's target). 0 on success.
    int unlinkAt(const QByteArray& path) const;
    // Overwrites the file's whole length with zeros, syncs it and removes its name. Refused with
    // EMLINK while the file has other hard links: their content would go too. 0 on success.
    int eraseAt(const QByteArray& path) const;

    // Tests: called before each removal or erase with the raw name; a non-zero errno value makes
    // the operation fail with it, touching nothing.
    using FailureHook = std::function<int(const QByteArray& path)>;
    static void failureHook(FailureHook hook);

private:
    bool m_valid = false;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    qint64 m_ctimeSec = 0;
    qint64 m_ctimeNsec = 0;
    friend bool pinnedMatches(const struct stat& st, const PinnedFile& id);
};

// True when a stat record is the pinned regular file.
bool pinnedMatches(const struct stat& st, const PinnedFile& id);
