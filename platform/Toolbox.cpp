#include "platform/Toolbox.h"
#include "platform/FileStat.h"
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ToolboxState {
// The last failure of a routine on this thread.
thread_local int lastError = 0;

int fail(int err) {
    lastError = err;
    return -1;
}
}

int stamLastError() { return ToolboxState::lastError; }

QString stamErrorText() {
    if (ToolboxState::lastError == 0) return QString();
    return QString::fromLocal8Bit(std::strerror(ToolboxState::lastError));
}

void stamClearError() { ToolboxState::lastError = 0; }

QString stamTrim(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

QString stamTrimRight(const QString& text) {
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.left(e);
}

QString stamCutAtNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(u'\0'));
    return at < 0 ? text : text.left(at);
}

int stamPutText(QString& target, int position, const QString& text) {
    if (position < 1 || position > target.size() + 1) return ToolboxState::fail(EINVAL);
    const qsizetype n = std::min<qsizetype>(text.size(), target.size() - (position - 1));
    if (n > 0) std::copy_n(text.constData(), n, target.data() + (position - 1));
    return static_cast<int>(n);
}

int stamReplaceChar(QString& text, QChar from, QChar to) {
    int count = 0;
    for (QChar& c : text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int stamDeleteFile(const QString& path) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    if (::unlink(QFile::encodeName(path).constData()) != 0) return ToolboxState::fail(errno);
    return 0;
}

int stamFileExists(const QString& path) {
    if (path.isEmpty()) return 0;
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? 1 : 0;
}

int stamMakeFolder(const QString& path) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    errno = 0;
    if (!QDir().mkpath(path)) return ToolboxState::fail(errno ? errno : EACCES);
    return 0;
}

namespace ToolboxTree {
// Empties the folder open as `dirFd` (which it closes), entry by entry relative to it, so a
// renamed or linked parent can never lead the delete out of the tree.
int emptyFolder(int dirFd) {
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        const int err = errno;
        ::close(dirFd);
        return err;
    }
    int result = 0;
    while (struct dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat st {};
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            result = errno;
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                result = errno;
                break;
            }
            if ((result = emptyFolder(sub)) != 0) break;
            if (::unlinkat(dirFd, name, AT_REMOVEDIR) != 0) {
                result = errno;
                break;
            }
        } else if (::unlinkat(dirFd, name, 0) != 0) {
            result = errno;
            break;
        }
    }
    ::closedir(dir);
    return result;
}
}

int stamDeleteTree(const QString& path) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0) return errno == ENOENT ? 0 : ToolboxState::fail(errno);
    if (!S_ISDIR(st.st_mode)) return ::unlink(p.constData()) == 0 ? 0 : ToolboxState::fail(errno);
    const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return ToolboxState::fail(errno);
    if (const int err = ToolboxTree::emptyFolder(fd)) return ToolboxState::fail(err);
    if (::rmdir(p.constData()) != 0) return ToolboxState::fail(errno);
    return 0;
}

int DxMatchingFiles(const QString& specification, quint32 attributeMask) {
    const qsizetype slash = specification.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : specification.left(slash));
    const QString pattern = slash < 0 ? specification : specification.mid(slash + 1);
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) return -1;
    const QRegularExpression whole(
        QRegularExpression::wildcardToRegularExpression(pattern.isEmpty() ? QStringLiteral("*") : pattern),
        QRegularExpression::CaseInsensitiveOption);
    // Bits a find-first search only lists when the mask asks for them.
    constexpr quint32 kMaskedBits = FileStat::Hidden | FileStat::System | FileStat::Directory;
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int count = 0;
    for (const QString& name : names) {
        if (!whole.match(name).hasMatch()) continue;
        const FileStat::Facts facts = FileStat::lookup(dir.filePath(name));
        if (!facts.exists) continue;
        if ((facts.attributes & kMaskedBits & ~attributeMask) != 0) continue;
        ++count;
    }
    return count;
}
