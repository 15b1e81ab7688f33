#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <vector>

struct statx;

// One open folder: owns its descriptor from open to destruction, lists the folder in one pass
// and looks its entries up relative to itself. Copying is disabled because two owners would
// close the same descriptor twice; moving hands the descriptor over.
class DirReader {
public:
    // An entry as the listing gives it: its name in the caller's name buffer (NUL-terminated
    // there) and the type the file system reports (DT_REG, DT_DIR, ... or DT_UNKNOWN).
    struct Entry {
        quint32 nameOffset = 0;
        quint32 nameLength = 0;
        quint8 type = 0;
    };

    DirReader() = default;
    ~DirReader();
    DirReader(DirReader&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    DirReader& operator=(DirReader&& other) noexcept;
    DirReader(const DirReader&) = delete;
    DirReader& operator=(const DirReader&) = delete;

    // Opens a folder by path. A symbolic link as the last component is followed only when asked
    // (a folder the user chose by a link's name); links inside a walk never are.
    static DirReader open(const QByteArray& path, bool followLastLink);
    // Opens the sub-folder `name` of an open folder without following a symbolic link.
    static DirReader openAt(int dirFd, const char* name);
    // Opens the folder at `relative` below the open folder `rootFd`, following no symbolic link
    // in any component and never leaving the tree. Not open (ENOSYS) on a kernel without openat2.
    static DirReader openBeneath(int rootFd, const char* relative);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The errno of the last failed open through this class on this thread (0 after a success).
    static int lastError();
    void close();
    // Lets the descriptor go without closing it: the caller closes it.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

    // Appends every entry except "." and ".." to `entries`, their names to `names`. False when
    // the listing failed part way (what was read stays).
    bool readAll(std::vector<char>& names, std::vector<Entry>& entries);

    // The folder's own facts (device and inode), read from the descriptor.
    bool identity(quint64& device, quint64& inode, quint32& devMajor, quint32& devMinor) const;
    // The identity and when the folder's entries last changed (modification and change times in
    // nanoseconds): equal stamps mean the same folder with the same entries.
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        quint32 major = 0;
        quint32 minor = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    bool stamp(Stamp& out) const;

    // statx of an entry relative to this folder; links are not followed, automounts not triggered.
    bool statAt(const char* name, unsigned int mask, struct statx& out) const;

private:
    explicit DirReader(int fd) : m_fd(fd) {}
    int m_fd = -1;
};
