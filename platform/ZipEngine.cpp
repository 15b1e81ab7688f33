#include "platform/ZipEngine.h"
#include "platform/FileStat.h"
#include "platform/ZipCallbacks.h"
#include <QDate>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace ZipEngineDetail {

constexpr qsizetype kBlock = 256 * 1024;

// An open descriptor, closed when it goes out of scope; not copyable, as two owners would close
// it twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Opens a regular file read-only without blocking; the error number or 0.
int openRegular(const QString& path, Descriptor& fd, struct stat& st) {
    if (path.isEmpty()) return ENOENT;
    fd.reset(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return errno;
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    return 0;
}

qsizetype readAt(int fd, char* buf, qsizetype n, qint64 offset) {
    qsizetype got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, buf + got, static_cast<size_t>(n - got), offset + got);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        got += r;
    }
    return got;
}

// The local day count of a time as wall time (30 December 1899 is day 0).
double localDays(time_t t) {
    struct tm tmv {};
    if (t <= 0 || !::localtime_r(&t, &tmv)) return 0;
    const qint64 days = QDate(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return static_cast<double>(days) + (tmv.tm_hour * 3600 + tmv.tm_min * 60 + tmv.tm_sec) / 86400.0;
}

// A member name that may be written below a target: relative, without "..", NUL or an empty part.
bool safeName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p == QLatin1String("..") || p == QLatin1String(".")) return false;
        if (p.isEmpty() && i + 1 < parts.size()) return false;
    }
    return !parts.last().isEmpty();
}

QString libraryText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

}

ZipEngine::ZipEngine(ZipCallbacks* callbacks) : m_callbacks(callbacks) {}

ZipEngine::~ZipEngine() { close(); }

int ZipEngine::fail(int err, const QString& text) {
    m_errorText = text.isEmpty() ? QString::fromLocal8Bit(std::strerror(err)) : text;
    return err;
}

bool ZipEngine::isZipContent(const QString& path) {
    using namespace ZipEngineDetail;
    Descriptor fd;
    struct stat st {};
    if (openRegular(path, fd, st) != 0) return false;
    unsigned char head[4] = {};
    if (readAt(fd.get(), reinterpret_cast<char*>(head), 4, 0) == 4 && head[0] == 'P' && head[1] == 'K' &&
        ((head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6)))
        return true;
    // A program with an archive appended: the end record lies in the last 64 KiB + 22 bytes,
    // with its comment reaching no further than the file.
    const qsizetype tailSize = static_cast<qsizetype>(std::min<qint64>(st.st_size, 0xFFFF + 22));
    if (tailSize < 22) return false;
    QByteArray tail(tailSize, Qt::Uninitialized);
    if (readAt(fd.get(), tail.data(), tailSize, st.st_size - tailSize) != tailSize) return false;
    const auto* t = reinterpret_cast<const unsigned char*>(tail.constData());
    for (qsizetype i = tailSize - 22; i >= 0; --i) {
        if (t[i] == 'P' && t[i + 1] == 'K' && t[i + 2] == 5 && t[i + 3] == 6) {
            const qsizetype comment = t[i + 20] | (t[i + 21] << 8);
            if (i + 22 + comment <= tailSize) return true;
        }
    }
    return false;
}

quint32 ZipEngine::attributesOf(const QString& name, quint8 madeBy, quint32 external) {
    quint32 a = 0;
    const quint32 mode = external >> 16;
    if (madeBy == ZIP_OPSYS_UNIX && mode != 0) {
        if (S_ISDIR(mode)) a |= FileStat::Directory;
        if (!(mode & S_IWUSR)) a |= FileStat::ReadOnly;
        if (S_ISLNK(mode)) a |= FileStat::ReparsePoint;
        const QString last = name.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        if (last.startsWith(QLatin1Char('.'))) a |= FileStat::Hidden;
        a |= FileStat::Archive;
    } else {
        a = external & 0x37;  // read-only, hidden, system, folder, archive
    }
    if (name.endsWith(QLatin1Char('/'))) a |= FileStat::Directory;
    return a == 0 ? quint32(FileStat::Normal) : a;
}

void ZipEngine::close() {
    if (m_archive) zip_discard(m_archive);
    m_archive = nullptr;
    m_members.clear();
    m_path.clear();
}

int ZipEngine::open(const QString& path) {
    using namespace ZipEngineDetail;
    close();
    m_errorText.clear();
    Descriptor fd;
    struct stat st {};
    if (const int err = openRegular(path, fd, st)) return fail(err, QString());
    int code = 0;
    zip_t* za = zip_fdopen(fd.get(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const int sys = zip_error_system_type(&error) == ZIP_ET_SYS ? zip_error_code_system(&error) : 0;
        const int err = sys != 0 ? sys : (code == ZIP_ER_MEMORY ? ENOMEM : EBADMSG);
        const QString text = libraryText(&error);
        zip_error_fini(&error);
        return fail(err, text);
    }
    fd.release();  // the archive owns it now
    m_archive = za;
    m_path = path;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    m_members.reserve(static_cast<size_t>(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t s;
        zip_stat_init(&s);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &s) != 0) {
            const QString text = libraryText(zip_get_error(za));
            close();
            return fail(EBADMSG, text);
        }
        ZipMember m;
        m.index = i;
        m.name = (s.valid & ZIP_STAT_NAME) && s.name ? QString::fromUtf8(s.name) : QString();
        m.size = (s.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(s.size) : 0;
        m.compressedSize = (s.valid & ZIP_STAT_COMP_SIZE) ? static_cast<qint64>(s.comp_size) : 0;
        m.encrypted = (s.valid & ZIP_STAT_ENCRYPTION_METHOD) && s.encryption_method != ZIP_EM_NONE;
        zip_uint8_t madeBy = ZIP_OPSYS_DOS;
        zip_uint32_t external = 0;
        zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &madeBy, &external);
        m.attributes = attributesOf(m.name, madeBy, external);
        m.isLink = madeBy == ZIP_OPSYS_UNIX && S_ISLNK(external >> 16);
        m.isFolder = (m.attributes & FileStat::Directory) != 0;
        // The DOS time is local wall time; libzip turned it into a time through the local zone.
        if (s.valid & ZIP_STAT_MTIME) m.lastWriteTime = localDays(s.mtime);
        m_members.push_back(std::move(m));
    }
    return 0;
}

qint64 ZipEngine::indexOf(const QString& name) const {
    for (const ZipMember& m : m_members)
        if (m.name == name) return m.index;
    return -1;
}

bool ZipEngine::cancelled() { return m_callbacks && m_callbacks->unzipCancelPoll(*this); }

zip_file* ZipEngine::openMember(qint64 index, int& err) {
    err = 0;
    const ZipMember& m = m_members[static_cast<size_t>(index)];
    zip_file_t* f = nullptr;
    if (m.encrypted) {
        if (m_password.isEmpty()) {
            err = fail(EACCES, QStringLiteral("the member is encrypted"));
            return nullptr;
        }
        const QByteArray pw = m_password.toUtf8();
        f = zip_fopen_index_encrypted(m_archive, static_cast<zip_uint64_t>(index), 0, pw.constData());
    } else {
        f = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    }
    if (!f) {
        zip_error_t* e = zip_get_error(m_archive);
        const int code = zip_error_code_zip(e);
        err = fail(code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD ? EACCES : EBADMSG, ZipEngineDetail::libraryText(e));
        zip_error_clear(m_archive);
    }
    return f;
}

int ZipEngine::readMember(qint64 index, const std::function<bool(const char*, qsizetype)>& sink) {
    if (!m_archive) return fail(EBADF, QString());
    if (index < 0 || index >= static_cast<qint64>(m_members.size())) return fail(ENOENT, QString());
    int err = 0;
    zip_file_t* f = openMember(index, err);
    if (!f) return err;
    QByteArray buffer(ZipEngineDetail::kBlock, Qt::Uninitialized);
    int result = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (n < 0) {
            const zip_error_t* e = zip_file_get_error(f);
            result = fail(zip_error_code_zip(e) == ZIP_ER_WRONGPASSWD ? EACCES : EBADMSG,
                          QString::fromUtf8(zip_error_strerror(const_cast<zip_error_t*>(e))));
            break;
        }
        if (n == 0 || !sink(buffer.constData(), static_cast<qsizetype>(n))) break;
    }
    zip_fclose(f);
    return result;
}

int ZipEngine::readMember(qint64 index, QByteArray& content, qint64 limit) {
    content.clear();
    bool tooLarge = false;
    const int r = readMember(index, [&](const char* data, qsizetype n) {
        if (content.size() + n > limit) {
            tooLarge = true;
            return false;
        }
        content.append(data, n);
        return true;
    });
    if (r == 0 && tooLarge) return fail(EFBIG, QString());
    return r;
}

int ZipEngine::extractToMemory(const QString& name) {
    const qint64 index = indexOf(name);
    if (index < 0) return fail(ENOENT, QStringLiteral("no such member"));
    return readMember(index, [&](const char* data, qsizetype n) {
        if (!m_callbacks) return true;
        const QByteArray chunk(data, n);
        const QString text = m_hexOutput ? QString::fromLatin1(chunk.toHex().toUpper()) : QString::fromLatin1(chunk);
        int answer = 0;
        m_callbacks->unzipMemoryOutput(*this, 1, text, static_cast<int>(n), answer);
        return !cancelled();
    });
}

int ZipEngine::extractMember(const QString& name, const QString& targetFolder, bool overwrite, QString& extractedPath) {
    using namespace ZipEngineDetail;
    extractedPath.clear();
    if (!m_archive) return fail(EBADF, QString());
    const qint64 index = indexOf(name);
    if (index < 0) return fail(ENOENT, QStringLiteral("no such member"));
    const ZipMember& m = m_members[static_cast<size_t>(index)];
    if (!safeName(name) || m.isLink || m.isFolder)
        return fail(EPERM, QStringLiteral("the member would be written outside its folder"));
    // Each folder below the target is entered by descriptor without following a link.
    Descriptor dir(::open(QFile::encodeName(targetFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return fail(errno, QString());
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QByteArray part = QFile::encodeName(parts[i]);
        if (::mkdirat(dir.get(), part.constData(), 0755) != 0 && errno != EEXIST) return fail(errno, QString());
        const int next = ::openat(dir.get(), part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return fail(errno == ELOOP ? EPERM : errno, QString());
        dir.reset(next);
    }
    const QByteArray leaf = QFile::encodeName(parts.last());
    struct stat existing {};
    const bool exists = ::fstatat(dir.get(), leaf.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && (!overwrite || !S_ISREG(existing.st_mode))) return fail(EEXIST, QString());
    // The content goes to a temporary name first, which then replaces the target in one step:
    // a hard link at the target's name is never written through.
    const QByteArray temporary = QByteArray(".kx4unzip.") + QByteArray::number(::getpid()) + '.' + leaf.left(100);
    ::unlinkat(dir.get(), temporary.constData(), 0);
    int err = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        Descriptor out(::openat(dir.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (out.get() < 0) return fail(errno, QString());
        bool writeFailed = false, stopped = false;
        const qint64 total = std::max<qint64>(m.size, 1);
        qint64 done = 0;
        err = readMember(index, [&](const char* data, qsizetype n) {
            for (qsizetype at = 0; at < n;) {
                const ssize_t w = ::write(out.get(), data + at, static_cast<size_t>(n - at));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    writeFailed = true;
                    err = errno;
                    return false;
                }
                at += w;
            }
            done += n;
            if (m_callbacks && m_callbacks->unzipItemProgress(*this, name, static_cast<int>(done * 100 / total))) {
                stopped = true;
                return false;
            }
            return true;
        });
        if (writeFailed) err = fail(err, QString());
        if (stopped && err == 0) err = fail(ECANCELED, QStringLiteral("cancelled"));
        if (err == EACCES && m.encrypted && m_callbacks) {
            ::unlinkat(dir.get(), temporary.constData(), 0);
            QString first, caption;
            int answer = 0;
            m_callbacks->unzipMessage(*this, ZipCallbacks::PasswordNeeded, first, caption, answer);
            if (answer == ZipCallbacks::Retry) continue;
            return fail(ECANCELED, QStringLiteral("bypassed"));
        }
        break;
    }
    if (err != 0) {
        ::unlinkat(dir.get(), temporary.constData(), 0);
        return err;
    }
    if (::renameat(dir.get(), temporary.constData(), dir.get(), leaf.constData()) != 0) {
        const int e = errno;
        ::unlinkat(dir.get(), temporary.constData(), 0);
        return fail(e, QString());
    }
    QString folder = targetFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    extractedPath = folder + parts.join(QLatin1Char('/'));
    return 0;
}
