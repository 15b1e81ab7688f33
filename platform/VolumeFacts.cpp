/*
 * Answers questions about a volume from udev's link folders, from sysfs and from direct system
 * calls. The udev and sysfs paths are built with below(), so the one process-wide root string
 * redirects them together; labelAt, the two path probes and statvfsWithin use their paths as
 * given. labelOf and serialOf share one search, udevName, and differ in the folder searched and in
 * how they rewrite the name found. The root and the replaceable statvfs call are statics without a
 * lock, so set them before other threads ask.
 */
#include "platform/VolumeFacts.h"
#include "platform/PathText.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <fcntl.h>
#include <linux/fs.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace VolumeFactsDetail {
QString& root() {
    static QString r = QStringLiteral("/");
    return r;
}

// The leading slash is cut because QDir::filePath returns an absolute path unchanged, which would
// leave the root. With root "/tmp/r", "/dev/sda1" becomes "/tmp/r/dev/sda1".
QString below(const QString& path) { return QDir(root()).filePath(path.startsWith(QLatin1Char('/')) ? path.mid(1) : path); }

// The name in dev/disk/<folder> that names `source`'s device.
QString udevName(const QString& folder, const QString& source) {
    // Sources that are no device path, such as "tmpfs" or "server:/share", end here.
    if (!source.startsWith(QLatin1String("/dev/"))) return QString();
    // Both sides are compared fully resolved, since the source may itself be a link, as under
    // /dev/mapper. A device that does not exist resolves to an empty path.
    const QString device = QFileInfo(below(source)).canonicalFilePath();
    if (device.isEmpty()) return QString();
    QDir dir(below(QStringLiteral("dev/disk/")) + folder);
    // Without QDir::System the list would lack links to device nodes, which are neither regular
    // files nor folders. Sorting by name settles which link wins when several lead to one device.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (QFileInfo(dir.filePath(name)).canonicalFilePath() == device) return name;
    }
    return QString();
}

// 0 stands for a missing file, an unreadable one and text that is no number alike.
int readNumber(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().toInt();
}

std::function<int(const char*, struct statvfs*)>& statvfsCall() {
    static std::function<int(const char*, struct statvfs*)> call;
    return call;
}

// Result slot of one statvfsWithin call, owned jointly by the caller and its detached thread, so
// it lives until the later of the two lets go. The lock guards the other fields.
struct Shared {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    int result = -1;
    int error = 0;
    struct statvfs facts {};
};
}

void VolumeFacts::setRoot(const QString& root) { VolumeFactsDetail::root() = root.isEmpty() ? QStringLiteral("/") : root; }

QString VolumeFacts::labelOf(const QString& source) {
    const QString name = VolumeFactsDetail::udevName(QStringLiteral("by-label"), source);
    if (name.isEmpty()) return QString();
    // udev writes unsafe characters as \xNN; bytes that are no UTF-8 stay as they are.
    const QByteArray raw = PathText::encode(name);
    QByteArray label;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // Both hex digits must lie inside the name. In "My\x20Disk" the escape starts at i = 2,
        // "20" gives a space, and i moves to 5 so that the loop goes on at "D". Without valid
        // digits the backslash is kept as it is.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int c = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                label += static_cast<char>(c);
                i += 3;
                continue;
            }
        }
        label += raw[i];
    }
    return PathText::decode(label);
}

QString VolumeFacts::labelAt(const QString& mountPoint) {
#ifdef FS_IOC_GETFSLABEL
    // The mount point is a folder: opened as one, without following a link, it cannot be a device.
    const int fd = ::open(PathText::encode(mountPoint).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return QString();
    // One byte longer than the longest label, so a terminating zero always fits.
    std::array<char, FSLABEL_MAX + 1> label{};
    const int r = ::ioctl(fd, FS_IOC_GETFSLABEL, label.data());
    ::close(fd);
    if (r != 0) return QString();
    label.back() = '\0';
    return PathText::decode(QByteArray(label.data()));
#else
    Q_UNUSED(mountPoint);
    return QString();
#endif
}

bool VolumeFacts::keepsExtendedAttributes(const QString& path) {
    // A name no file carries: a file system that keeps such attributes answers that it has none.
    const ssize_t r = ::lgetxattr(PathText::encode(path).constData(), "user.kavrix4.probe", nullptr, 0);
    // ENODATA means supported but absent; any other error, a missing path included, counts as no.
    return r >= 0 || errno == ENODATA;
}

bool VolumeFacts::givesFileHandles(const QString& path) {
    // Asked with no room for the handle: a file system that gives handles says how much it needs.
    struct file_handle probe {};
    int mountId = 0;
    return ::name_to_handle_at(AT_FDCWD, PathText::encode(path).constData(), &probe, &mountId, 0) == 0 || errno == EOVERFLOW;
}

QString VolumeFacts::serialOf(const QString& source) {
    QString uuid = VolumeFactsDetail::udevName(QStringLiteral("by-uuid"), source);
    if (uuid.isEmpty()) return QString();
    uuid.remove(QLatin1Char('-'));
    uuid = uuid.toUpper();
    // Stopping before the last character keeps one digit: "0000-0000" gives "0", not an empty
    // text, and "0A1B-2C3D" gives "A1B2C3D".
    qsizetype zeros = 0;
    while (zeros < uuid.size() - 1 && uuid.at(zeros) == QLatin1Char('0')) ++zeros;
    return uuid.mid(zeros);
}

int VolumeFacts::sectorSize(quint32 major, quint32 minor) {
    using namespace VolumeFactsDetail;
    const QString device = below(QStringLiteral("sys/dev/block/%1:%2").arg(major).arg(minor));
    int size = readNumber(device + QStringLiteral("/queue/logical_block_size"));
    // A partition has no queue of its own: its disk is the folder above it.
    if (size <= 0) {
        // The sysfs entry is a link, so its parent is the disk only once resolved:
        // ".../block/sda/sda1" leads to ".../block/sda".
        const QString real = QFileInfo(device).canonicalFilePath();
        if (!real.isEmpty()) size = readNumber(QFileInfo(real).path() + QStringLiteral("/queue/logical_block_size"));
    }
    return size > 0 ? size : 512;
}

void VolumeFacts::setStatvfsCall(std::function<int(const char*, struct statvfs*)> call) { VolumeFactsDetail::statvfsCall() = std::move(call); }

bool VolumeFacts::statvfsWithin(const QByteArray& path, int timeoutMs, struct statvfs& out) {
    auto shared = std::make_shared<VolumeFactsDetail::Shared>();
    const std::function<int(const char*, struct statvfs*)> call = VolumeFactsDetail::statvfsCall();
    // Everything is captured by value, because this thread may still run after the caller has
    // returned.
    std::thread([shared, path, call] {
        struct statvfs s {};
        const int r = call ? call(path.constData(), &s) : ::statvfs(path.constData(), &s);
        // errno belongs to each thread, so it is saved here and set again in the caller's thread.
        const int e = errno;
        std::lock_guard<std::mutex> g(shared->lock);
        shared->result = r;
        shared->error = e;
        shared->facts = s;
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> g(shared->lock);
    // The predicate covers a result that came before the wait began, as well as spurious wake-ups.
    if (!shared->done.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return shared->finished; })) {
        errno = ETIMEDOUT;
        return false;
    }
    if (shared->result != 0) {
        errno = shared->error;
        return false;
    }
    // Only success writes `out`; after a failure or a timeout it is untouched.
    out = shared->facts;
    return true;
}
