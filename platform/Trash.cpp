#include "platform/Trash.h"
#include "platform/UniqueFd.h"
#include "platform/FileSystemScope.h"
#include "platform/PathText.h"
#include "platform/PinnedFile.h"
#include "platform/MountTable.h"
#include "platform/Toolbox.h"
#include "platform/DirReader.h"
#include "platform/RenameNoReplace.h"
#include <QDateTime>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>

namespace TrashParts {
Trash::RefusalHook& hook() {
    static Trash::RefusalHook h;
    return h;
}

// The info file's path value: every byte but the unreserved ones and "/" as "%" and two hex
// digits, so a name of any bytes (no UTF-8, a line break) is kept.
QByteArray encodedPath(const QByteArray& path) {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_' || u == '.' ||
            u == '~' || u == '/') {
            out += c;
        } else {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 0xF];
        }
    }
    return out;
}

// A folder of the user's own, made when missing, never a link: 0 when it can be used, else why not.
int ownFolder(const QByteArray& path, bool privateMode) {
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return errno;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return EACCES;
    return !privateMode || (st.st_mode & 0777) == 0700 ? 0 : EACCES;
}

// Where a name goes: the trash folder, and the folder its info file's path counts from (empty
// for an absolute path, as in the home trash).
struct Place {
    QByteArray trash;
    QByteArray top;
};

// The trash of the file system holding `folder` (its real path), the file system `scope` is bound to.
int placeFor(const QByteArray& folder, const FileSystemScope& scope, Place& place) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The data folder is made first: the home trash lives in it.
    if (data.isEmpty() || !QDir().mkpath(data)) return EACCES;
    const QByteArray home = PathText::encode(data) + "/Trash";
    struct stat dataSt {};
    if (::stat(PathText::encode(data).constData(), &dataSt) == 0 && scope.holds(dataSt)) {
        if (const int err = ownFolder(home, false)) return err;
        place = {home, QByteArray()};
        return 0;
    }
    // The top folder of the file system: the last folder upwards on the same device.
    QByteArray top = folder;
    while (top.size() > 1) {
        const qsizetype slash = top.lastIndexOf('/');
        const QByteArray up = slash <= 0 ? QByteArray("/") : top.left(slash);
        struct stat upSt {};
        if (::stat(up.constData(), &upSt) != 0 || !scope.holds(upSt)) break;
        top = up;
    }
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::geteuid());
    // A shared ".Trash" counts only as a real folder with the sticky bit.
    struct stat shared {};
    if (::lstat((base + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) &&
        ownFolder(base + "/.Trash/" + uid, false) == 0) {
        place = {base + "/.Trash/" + uid, top};
        return 0;
    }
    if (ownFolder(base + "/.Trash-" + uid, true) == 0) {
        place = {base + "/.Trash-" + uid, top};
        return 0;
    }
    return EXDEV;
}

// The name in the trash for the n-th try: the name itself, then "name.2", "name.3", ...; cut
// short (never inside a UTF-8 sequence) where its info file name would pass the 255-byte limit.
QByteArray trashName(const QByteArray& name, int n) {
    const QByteArray suffix = n <= 1 ? QByteArray() : "." + QByteArray::number(n);
    const qsizetype room = 255 - qsizetype(sizeof(".trashinfo") - 1) - suffix.size();
    QByteArray base = name;
    if (base.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.truncate(cut);
    }
    return base + suffix;
}

int writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Moves `path` (lstat `st`) into its trash: the info file is made first (its exclusive creation
// reserves the name), then the file is renamed beside it without replacing anything; a refused
// rename takes the info file away again.
int send(const QByteArray& given, const struct stat& st) {
    QByteArray path = given;
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") return EINVAL;
    QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    char real[PATH_MAX];
    if (!::realpath(parent.constData(), real)) return errno;
    parent = real;
    Place place;
    if (const int err = placeFor(parent, FileSystemScope(FileSystemScope::deviceOf(st)), place)) return err;
    const QByteArray files = place.trash + "/files";
    const QByteArray info = place.trash + "/info";
    for (const QByteArray& folder : {files, info})
        if (const int err = ownFolder(folder, false)) return err;
    UniqueFd infoDir(::open(info.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (infoDir.get() < 0) return errno;
    // The original place as the info file keeps it: absolute for the home trash, else from the
    // top folder of the file system holding the trash.
    QByteArray original = (parent == "/" ? QByteArray() : parent) + '/' + name;
    if (!place.top.isEmpty() && place.top != "/") original = original.mid(place.top.size() + 1);
    else if (!place.top.isEmpty()) original = original.mid(1);
    const QByteArray text = "[Trash Info]\nPath=" + encodedPath(original) + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
    for (int n = 1; n < 10000; ++n) {
        const QByteArray trashed = trashName(name, n);
        const QByteArray infoName = trashed + ".trashinfo";
        UniqueFd out(::openat(infoDir.get(), infoName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.get() < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (const int err = writeAll(out.get(), text)) {
            ::unlinkat(infoDir.get(), infoName.constData(), 0);
            return err;
        }
        const int err = RenameNoReplace::rename(path, files + '/' + trashed);
        if (err == 0) return 0;
        ::unlinkat(infoDir.get(), infoName.constData(), 0);
        if (err != EEXIST) return err;
    }
    return EEXIST;
}
}

namespace Trash {

void refusalHook(RefusalHook h) { TrashParts::hook() = std::move(h); }

QString homeTrash() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

int sendFile(const QByteArray& path, const PinnedFile& expected) {
    if (!expected.stillAt(path)) return ESTALE;
    if (TrashParts::hook()) {
        if (const int err = TrashParts::hook()(path)) return err;
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    return TrashParts::send(path, st);
}

int sendFolder(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (TrashParts::hook()) {
        if (const int err = TrashParts::hook()(path)) return err;
    }
    return TrashParts::send(path, st);
}

QString refusalText(int error) {
    switch (error) {
    case 0: return QString();
    case EXDEV: return QStringLiteral("its file system has no trash folder this user can use");
    case ESTALE: return QStringLiteral("it is no longer the file that was listed");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

QStringList userTrashFolders() {
    QStringList folders;
    auto isRealFolder = [](const QString& path) {
        struct stat st {};
        return ::lstat(PathText::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    const QString home = homeTrash();
    if (isRealFolder(home)) folders << home;
    const QString uid = QString::number(::getuid());
    for (const MountTable::Drive& d : MountTable::drives()) {
        QString top = d.mountPoint;
        if (!top.endsWith(QLatin1Char('/'))) top += QLatin1Char('/');
        const QString own = top + QStringLiteral(".Trash-") + uid;
        if (isRealFolder(own) && !folders.contains(own)) folders << own;
        const QString shared = top + QStringLiteral(".Trash");
        if (isRealFolder(shared) && isRealFolder(shared + QLatin1Char('/') + uid) && !folders.contains(shared + QLatin1Char('/') + uid))
            folders << shared + QLatin1Char('/') + uid;
    }
    return folders;
}

void emptyUserTrash() {
    for (const QString& trash : userTrashFolders()) {
        for (const char* part : {"files", "info"}) {
            const QByteArray folder = PathText::encode(trash + QLatin1Char('/') + QLatin1String(part));
            DirReader dir = DirReader::open(folder, false);
            if (!dir.isOpen()) continue;
            std::vector<char> names;
            std::vector<DirReader::Entry> entries;
            dir.readAll(names, entries);
            for (const DirReader::Entry& e : entries)
                stamDeleteTree(PathText::decode(folder + '/' + QByteArray(names.data() + e.nameOffset, e.nameLength)));
        }
        stamDeleteTree(trash + QStringLiteral("/directorysizes"));
    }
}

}
