#include "platform/AttributeFlags.h"
#include "platform/UniqueFd.h"
#include "platform/PathText.h"
#include "platform/FileStat.h"
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AttributeFlags {
namespace {
std::function<int(const QByteArray&)>& hook() {
    static std::function<int(const QByteArray&)> h;
    return h;
}

Result failed(int err) { return {Outcome::Failed, err ? err : EIO}; }
}

void failureHook(std::function<int(const QByteArray&)> h) { hook() = std::move(h); }

Result change(const QString& path, quint32 bit, bool on) {
    if (bit != 0x1 && bit != 0x20 && bit != 0x2 && bit != 0x4) return {Outcome::NotWritable, 0};
    const QByteArray raw = PathText::encode(path);
    if (bit == 0x2 || bit == 0x4) {
        // Derived from the name and the owner: the file has the asked state or cannot have it.
        struct stat st {};
        if (::lstat(raw.constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Result{Outcome::Gone, errno} : failed(errno);
        if (!S_ISREG(st.st_mode)) return {Outcome::NotRegular, 0};
        const FileStat::Facts facts = FileStat::lookup(path);
        return ((facts.attributes & bit) != 0) == on ? Result{Outcome::AlreadySet, 0} : Result{Outcome::NotWritable, 0};
    }
    // O_PATH needs no read permission, so a file without it can still have its mode changed.
    UniqueFd node(::open(raw.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (node.get() < 0) return errno == ENOENT || errno == ENOTDIR ? Result{Outcome::Gone, errno} : failed(errno);
    struct stat st {};
    if (::fstat(node.get(), &st) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return {Outcome::NotRegular, 0};
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(node.get());
    if (bit == 0x1) {
        const mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
        const bool readOnly = !(st.st_mode & S_IWUSR);
        if (readOnly == on) return {Outcome::AlreadySet, 0};
        const mode_t mode = on ? (st.st_mode & ~writeBits) : (st.st_mode | S_IWUSR);
        if (hook())
            if (const int err = hook()(raw)) return failed(err);
        // The descriptor's own inode, through its /proc name: the path is not looked up again.
        if (::chmod(self.constData(), mode & 07777) != 0) return failed(errno);
        return {Outcome::Changed, 0};
    }
    UniqueFd file(::open(self.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return failed(errno);
    int flags = 0;
    if (::ioctl(file.get(), FS_IOC_GETFLAGS, &flags) != 0) {
        // A file system that keeps no file flags has no archive attribute to change.
        if (errno == ENOTTY || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) return {Outcome::NotWritable, errno};
        return failed(errno);
    }
    const bool noDump = flags & FS_NODUMP_FL;
    // Archive on means the no-dump flag is clear.
    if (noDump != on) return {Outcome::AlreadySet, 0};
    flags = on ? (flags & ~FS_NODUMP_FL) : (flags | FS_NODUMP_FL);
    if (hook())
        if (const int err = hook()(raw)) return failed(err);
    if (::ioctl(file.get(), FS_IOC_SETFLAGS, &flags) != 0) return failed(errno);
    return {Outcome::Changed, 0};
}
}
