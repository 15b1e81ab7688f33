#include "platform/ZipEngine.h"
#include "platform/ConfinedFolder.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/PathText.h"
#include "platform/FileStat.h"
#include "platform/PinnedFile.h"
#include "platform/ReadLease.h"
#include "platform/ZipCallbacks.h"
#include <QDate>
#include <QFile>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace ZipEngineDetail {

constexpr qsizetype kBlock = 256 * 1024;

using Descriptor = RegularFile;

int openRegular(const QString& path, Descriptor& fd, struct stat& st) { return RegularFile::open(path, fd, &st); }

// Whether the regular file `leaf` of the folder `dirFd` has the CRC-32 `crc`.
bool sameCrc(int dirFd, const QByteArray& leaf, quint32 crc) {
    Descriptor in(::openat(dirFd, leaf.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    static thread_local std::vector<unsigned char> buffer(1 << 18);
    uLong sum = ::crc32(0L, Z_NULL, 0);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        sum = ::crc32(sum, buffer.data(), uInt(n));
    }
    return quint32(sum) == crc;
}
qsizetype readAt(int fd, char* buf, qsizetype n, qint64 offset) { return RegularFile::readAt(fd, buf, n, offset); }

// The local day count of a time as wall time (30 December 1899 is day 0); 0 for one the system
// cannot place.
double localDays(time_t t) {
    struct tm tmv {};
    if (!::localtime_r(&t, &tmv)) return 0;
    const qint64 days = QDate(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return static_cast<double>(days) + (tmv.tm_hour * 3600 + tmv.tm_min * 60 + tmv.tm_sec) / 86400.0;
}

// The folders and name a member lands in below a target: "." and empty parts are dropped and
// ".." takes back the folder before it. False for a name that leaves the target (absolute, a
// drive, ".." above the top), names a folder or holds a NUL.
bool partsInside(const QString& name, QStringList& out) {
    out.clear();
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || name.contains(QChar(0)) ||
        (name.size() >= 2 && name[1] == QLatin1Char(':')))
        return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    const QString& last = parts.last();
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return false;
    for (const QString& p : parts) {
        if (p.isEmpty() || p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            if (out.isEmpty()) return false;
            out.removeLast();
            continue;
        }
        out << p;
    }
    return !out.isEmpty();
}

QString libraryText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

int errnoOfZip(int code) {
    switch (code) {
    case ZIP_ER_CRC: return EILSEQ;
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD: return EACCES;
    case ZIP_ER_MEMORY: return ENOMEM;
    case ZIP_ER_CANCELLED: return ECANCELED;
    case ZIP_ER_NOENT: return ESRCH;
    default: return EBADMSG;
    }
}

quint16 le16(const unsigned char* p) { return static_cast<quint16>(p[0] | (p[1] << 8)); }
quint32 le32(const unsigned char* p) { return p[0] | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

quint64 le64(const unsigned char* p) { return quint64(le32(p)) | (quint64(le32(p + 4)) << 32); }

// The DOS stamp (date in the high half) of 18 January 2038: Info-ZIP's unzip reads an extended
// timestamp whose sign bit is set as a time after 2038 when the DOS date is this one or later,
// else as one before 1970.
constexpr quint32 kDos2038 = (quint32(2038 - 1980) << 25) | (1u << 21) | (18u << 16);

// What a central directory entry says beyond what libzip gives: its DOS date and time, the
// modification time of its extended timestamp field (0x5455, which Info-ZIP's zip writes for
// every file: the only place a time before 1980 or after 2107 is kept, as the DOS date stops
// there), and for a WinZip AES member its AES field (0x9901) and where its data lies.
struct CentralEntry {
    quint32 dos = 0;
    bool hasUnixTime = false;
    qint64 unixTime = 0;  // seconds since the epoch (UTC)
    int aesVersion = 0;   // 1 AE-1, 2 AE-2 (which stores no CRC); 0 no AES field
    int aesStrength = 0;  // 1, 2, 3: AES-128, -192, -256
    int aesMethod = 0;    // the compression method under the encryption
    qint64 localHeader = 0;  // the place of its local header in the file
    qint64 compressedSize = 0;
};

struct CentralDirectory {
    std::vector<CentralEntry> entries;
    // Extra-field areas that do not parse (a block longer than its room), each with the bytes that
    // make them parse: libzip refuses a whole archive for one of them, where unzip lists every
    // member; the member's own fields are read up to the broken block.
    std::vector<std::pair<qint64, QByteArray>> mends;
};

// Walks the blocks of an extra-field area, handing each whole block to `block`; the offset at
// which the area stops parsing (a block longer than its room, or a tail too short for a block
// that is not the zero padding libzip allows), or -1 when all of it parses.
template <typename Block>
qsizetype walkExtra(const unsigned char* extra, qsizetype size, Block&& block) {
    qsizetype at = 0;
    for (; at + 4 <= size;) {
        const quint16 tag = le16(extra + at), length = le16(extra + at + 2);
        if (at + 4 + length > size) return at;
        block(tag, extra + at + 4, length);
        at += 4 + length;
    }
    for (qsizetype k = at; k < size; ++k)
        if (extra[k] != 0) return at;
    return -1;
}

// The bytes that replace an area's tail from its broken block on: that block's length cut to the
// room left (or zero padding where no block header fits), so the fields after it are none.
QByteArray mendedTail(const unsigned char* extra, qsizetype size, qsizetype brokenAt) {
    QByteArray tail(reinterpret_cast<const char*>(extra + brokenAt), size - brokenAt);
    if (tail.size() < 4) return QByteArray(tail.size(), '\0');
    const quint16 room = static_cast<quint16>(tail.size() - 4);
    tail[2] = char(room & 0xFF);
    tail[3] = char(room >> 8);
    return tail;
}

// The entries of the central directory, in order, read from the file itself: libzip normalises
// an impossible DOS date (month 0, day 0) into a real one, which must read as 0, reads no
// extended timestamp, and checks an AE-2 member against the CRC it does not have. A 64-bit
// archive's directory is found through its zip64 end record. Empty when the directory cannot be
// walked.
CentralDirectory centralDirectory(int fd, qint64 fileSize) {
    CentralDirectory out;
    const qsizetype tailSize = static_cast<qsizetype>(std::min<qint64>(fileSize, 0xFFFF + 22));
    if (tailSize < 22) return out;
    QByteArray tail(tailSize, Qt::Uninitialized);
    if (readAt(fd, tail.data(), tailSize, fileSize - tailSize) != tailSize) return out;
    const auto* t = reinterpret_cast<const unsigned char*>(tail.constData());
    qsizetype end = -1;
    for (qsizetype i = tailSize - 22; i >= 0; --i)
        if (t[i] == 'P' && t[i + 1] == 'K' && t[i + 2] == 5 && t[i + 3] == 6) {
            end = i;
            break;
        }
    if (end < 0) return out;
    const qint64 endAt = fileSize - tailSize + end;
    qint64 count = le16(t + end + 10), cdSize = le32(t + end + 12), cdOffset = le32(t + end + 16);
    qint64 cdEnd = endAt;
    if (count == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
        // The zip64 end record, named by the locator right before the end record; a program
        // with the archive appended moves it, which then stands right before the locator.
        unsigned char locator[20];
        if (endAt < 20 || readAt(fd, reinterpret_cast<char*>(locator), 20, endAt - 20) != 20 || le32(locator) != 0x07064b50)
            return out;
        unsigned char record[56];
        bool found = false;
        for (const quint64 at : {le64(locator + 8), quint64(std::max<qint64>(endAt - 20 - 56, 0))}) {
            if (at > quint64(endAt - 20) || readAt(fd, reinterpret_cast<char*>(record), 56, qint64(at)) != 56 || le32(record) != 0x06064b50)
                continue;
            cdEnd = qint64(at);
            found = true;
            break;
        }
        if (!found) return out;
        count = qint64(std::min<quint64>(le64(record + 32), quint64(fileSize)));
        cdSize = qint64(std::min<quint64>(le64(record + 40), quint64(fileSize)));
        cdOffset = qint64(std::min<quint64>(le64(record + 48), quint64(fileSize)));
    }
    if (cdSize > cdEnd || cdSize <= 0) return out;
    const qint64 cdAt = cdEnd - cdSize;
    // Offsets count from where the archive starts, which a program before it moves.
    const qint64 shift = cdAt - cdOffset;
    QByteArray cd(static_cast<qsizetype>(cdSize), Qt::Uninitialized);
    if (readAt(fd, cd.data(), cd.size(), cdAt) != cd.size()) return out;
    const auto* c = reinterpret_cast<const unsigned char*>(cd.constData());
    qsizetype at = 0;
    out.entries.reserve(static_cast<size_t>(std::min<qint64>(count, cdSize / 46)));
    while (at + 46 <= cd.size() && static_cast<qint64>(out.entries.size()) < count) {
        if (le32(c + at) != 0x02014b50) return {};
        CentralEntry e;
        e.dos = le32(c + at + 12);
        quint64 compressed = le32(c + at + 20), size = le32(c + at + 24), offset = le32(c + at + 42);
        const qsizetype nameLength = le16(c + at + 28), extraLength = le16(c + at + 30);
        const qsizetype extraAt = at + 46 + nameLength;
        if (extraAt + extraLength <= cd.size()) {
            const qsizetype broken = walkExtra(c + extraAt, extraLength, [&](quint16 tag, const unsigned char* d, quint16 n) {
                if (tag == 0x0001) {
                    // Zip64: the 64-bit values of the fields that hold all ones, in this order.
                    qsizetype k = 0;
                    if (size == 0xFFFFFFFF && k + 8 <= n) size = le64(d + k), k += 8;
                    if (compressed == 0xFFFFFFFF && k + 8 <= n) compressed = le64(d + k), k += 8;
                    if (offset == 0xFFFFFFFF && k + 8 <= n) offset = le64(d + k);
                } else if (tag == 0x5455 && n >= 5 && (d[0] & 1) && !e.hasUnixTime) {
                    // The flags byte; its bit 0 says the modification time follows (the central
                    // copy holds that time alone, whatever else the flags name).
                    const quint32 raw = le32(d + 1);
                    e.unixTime = (raw & 0x80000000u) && e.dos >= kDos2038 ? qint64(raw) : qint64(static_cast<qint32>(raw));
                    e.hasUnixTime = true;
                } else if (tag == 0x9901 && n >= 7) {
                    e.aesVersion = le16(d);
                    e.aesStrength = d[4];
                    e.aesMethod = le16(d + 5);
                }
            });
            if (broken >= 0) out.mends.emplace_back(cdAt + extraAt + broken, mendedTail(c + extraAt, extraLength, broken));
        }
        e.compressedSize = qint64(std::min<quint64>(compressed, quint64(fileSize)));
        e.localHeader = qint64(std::min<quint64>(offset, quint64(fileSize))) + shift;
        out.entries.push_back(e);
        at += 46 + nameLength + extraLength + le16(c + at + 32);
    }
    if (static_cast<qint64>(out.entries.size()) != count) out.entries.clear();
    return out;
}

// A DOS date and time as a local day count; 0 for an impossible one.
double dosDays(quint32 stamp) {
    const int date = static_cast<int>(stamp >> 16), time = static_cast<int>(stamp & 0xFFFF);
    const QDate d(1980 + (date >> 9), (date >> 5) & 15, date & 31);
    const int h = time >> 11, m = (time >> 5) & 63, sec = (time & 31) * 2;
    if (!d.isValid() || h > 23 || m > 59 || sec > 59) return 0;
    return static_cast<double>(d.toJulianDay() - QDate(1899, 12, 30).toJulianDay()) + (h * 3600 + m * 60 + sec) / 86400.0;
}

// A time as a DOS date (high half) and time of the local zone, held to the years a DOS date can
// tell: before 1980 is 1 January 1980, 00:00, after 2107 is its last second.
quint32 dosStamp(time_t t) {
    struct tm tmv {};
    if (!::localtime_r(&t, &tmv) || tmv.tm_year < 80) return (1u << 21) | (1u << 16);
    if (tmv.tm_year > 207) return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
    return (quint32(tmv.tm_year - 80) << 25) | (quint32(tmv.tm_mon + 1) << 21) | (quint32(tmv.tm_mday) << 16) |
           (quint32(tmv.tm_hour) << 11) | (quint32(tmv.tm_min) << 5) | quint32(tmv.tm_sec / 2);
}

// Gives an added member its time as Info-ZIP's zip does: the DOS date and time, and the exact
// time in an extended timestamp field (0x5455) in its local header and its directory entry, as
// 32 bits that unzip reads signed before 2038 and unsigned after (see kDos2038). A time outside
// both gets the DOS date alone.
bool stampTime(zip_t* za, zip_uint64_t index, time_t t) {
    const quint32 dos = dosStamp(t);
    if (zip_file_set_dostime(za, index, zip_uint16_t(dos & 0xFFFF), zip_uint16_t(dos >> 16), 0) != 0) return false;
    const qint64 seconds = static_cast<qint64>(t);
    if (seconds < -0x80000000LL || seconds > 0xFFFFFFFFLL || (seconds > 0x7FFFFFFFLL && dos < kDos2038)) return true;
    const auto raw = static_cast<quint32>(seconds);
    // Flags: the modification time follows.
    const zip_uint8_t field[5] = {1, zip_uint8_t(raw), zip_uint8_t(raw >> 8), zip_uint8_t(raw >> 16), zip_uint8_t(raw >> 24)};
    return zip_file_extra_field_set(za, index, 0x5455, ZIP_EXTRA_FIELD_NEW, field, sizeof field, ZIP_FL_LOCAL | ZIP_FL_CENTRAL) == 0;
}

// A source that opens its file only when libzip reads it, without following a link and only as
// the regular file that was seen, so a run of any length holds one descriptor at a time.
struct FileSource {
    QByteArray path;
    struct stat seen {};
    int fd = -1;
    std::optional<ReadLease> lease;  // over each read; given back before the descriptor closes
    char* writerSeen = nullptr;      // the caller's flag for this source, when it asked
    zip_error_t error{};
    void closeFile() {
        if (lease && lease->writerSeen() && writerSeen) *writerSeen = 1;
        lease.reset();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

zip_int64_t fileSourceCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* f = static_cast<FileSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN: {
        f->fd = ::open(f->path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat now {};
        if (f->fd < 0 || ::fstat(f->fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != f->seen.st_ino ||
            now.st_dev != f->seen.st_dev) {
            const int e = f->fd < 0 ? errno : ESTALE;
            if (f->fd >= 0) ::close(f->fd);
            f->fd = -1;
            zip_error_set(&f->error, ZIP_ER_OPEN, e);
            return -1;
        }
        f->lease.emplace(f->fd);
        return 0;
    }
    case ZIP_SOURCE_READ: {
        for (;;) {
            const ssize_t n = ::read(f->fd, data, static_cast<size_t>(std::min<zip_uint64_t>(len, 1u << 30)));
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            zip_error_set(&f->error, ZIP_ER_READ, errno);
            return -1;
        }
    }
    case ZIP_SOURCE_CLOSE:
        f->closeFile();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->size = static_cast<zip_uint64_t>(f->seen.st_size);
        st->mtime = f->seen.st_mtime;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&f->error, data, len);
    case ZIP_SOURCE_FREE:
        f->closeFile();
        zip_error_fini(&f->error);
        delete f;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&f->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The archive being changed: read from the old file, written as a new file (see AtomicFile)
// that takes the archive's name only when libzip wrote all of it.
struct ArchiveSource {
    QByteArray path;
    int in = -1;  // the old archive; -1 when there is none yet
    struct stat seen {};
    qint64 readAt = 0;
    std::unique_ptr<AtomicFile> out;
    // libzip writes headers a few bytes at a time: gathered here into blocks.
    QByteArray pending;
    zip_error_t error{};
    bool flush() {
        const int err = pending.isEmpty() ? 0 : out->write(pending);
        pending.clear();
        if (err) zip_error_set(&error, ZIP_ER_WRITE, err);
        return err == 0;
    }
};

zip_int64_t archiveSourceCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* a = static_cast<ArchiveSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        a->readAt = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        for (;;) {
            const ssize_t n = ::pread(a->in, data, static_cast<size_t>(std::min<zip_uint64_t>(len, 1u << 30)), a->readAt);
            if (n >= 0) {
                a->readAt += n;
                return n;
            }
            if (errno == EINTR) continue;
            zip_error_set(&a->error, ZIP_ER_READ, errno);
            return -1;
        }
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        if (a->in < 0) {
            // No archive yet: libzip makes a new one.
            zip_error_set(&a->error, ZIP_ER_READ, ENOENT);
            return -1;
        }
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->size = static_cast<zip_uint64_t>(a->seen.st_size);
        st->mtime = a->seen.st_mtime;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = zip_source_seek_compute_offset(zip_uint64_t(a->readAt), zip_uint64_t(a->seen.st_size), data, len, &a->error);
        if (at < 0) return -1;
        a->readAt = at;
        return 0;
    }
    case ZIP_SOURCE_TELL: return a->readAt;
    case ZIP_SOURCE_BEGIN_WRITE: {
        a->out = std::make_unique<AtomicFile>(a->path, true);
        if (const int err = a->out->create()) {
            a->out.reset();
            zip_error_set(&a->error, ZIP_ER_TMPOPEN, err);
            return -1;
        }
        return 0;
    }
    case ZIP_SOURCE_WRITE:
        a->pending.append(static_cast<const char*>(data), qsizetype(len));
        if (a->pending.size() >= 256 * 1024 && !a->flush()) return -1;
        return zip_int64_t(len);
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &a->error);
        if (!args || !a->flush()) return -1;
        if (::lseek(a->out->fd(), args->offset, args->whence) < 0) {
            zip_error_set(&a->error, ZIP_ER_SEEK, errno);
            return -1;
        }
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = ::lseek(a->out->fd(), 0, SEEK_CUR);
        if (at < 0) zip_error_set(&a->error, ZIP_ER_TELL, errno);
        return at < 0 ? -1 : at + a->pending.size();
    }
    case ZIP_SOURCE_COMMIT_WRITE: {
        if (!a->flush()) {
            a->out.reset();
            return -1;
        }
        const int err = a->out->commit();
        a->out.reset();
        if (err) {
            zip_error_set(&a->error, ZIP_ER_WRITE, err);
            return -1;
        }
        return 0;
    }
    case ZIP_SOURCE_ROLLBACK_WRITE:
        a->pending.clear();
        a->out.reset();
        return 0;
    case ZIP_SOURCE_REMOVE:
        if (::unlink(a->path.constData()) != 0 && errno != ENOENT) {
            zip_error_set(&a->error, ZIP_ER_REMOVE, errno);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&a->error, data, len);
    case ZIP_SOURCE_FREE:
        if (a->in >= 0) ::close(a->in);
        zip_error_fini(&a->error);
        delete a;
        return 0;
    case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
        zip_error_set(&a->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Opens `path` for changes (a missing archive is made with ZIP_CREATE); null with `error` set.
zip_t* openForWriting(const QByteArray& path, int flags, zip_error_t* error) {
    auto* state = new ArchiveSource;
    state->path = path;
    zip_error_init(&state->error);
    state->in = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (state->in < 0 && errno != ENOENT) {
        zip_error_set(error, ZIP_ER_OPEN, errno);
        delete state;
        return nullptr;
    }
    if (state->in >= 0 && (::fstat(state->in, &state->seen) != 0 || !S_ISREG(state->seen.st_mode))) {
        ::close(state->in);
        delete state;
        zip_error_set(error, ZIP_ER_OPEN, EPERM);
        return nullptr;
    }
    zip_source_t* src = zip_source_function_create(archiveSourceCallback, state, error);
    if (!src) {
        if (state->in >= 0) ::close(state->in);
        delete state;
        return nullptr;
    }
    zip_t* za = zip_open_from_source(src, flags, error);
    if (!za) zip_source_free(src);
    return za;
}

// The archive's file as libzip reads it, with the extra-field areas that do not parse mended in
// what it reads; the file itself is never changed.
struct MendedSource {
    int fd = -1;
    struct stat seen {};
    qint64 at = 0;
    std::vector<std::pair<qint64, QByteArray>> mends;
    zip_error_t error{};
};

zip_int64_t mendedSourceCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* m = static_cast<MendedSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        m->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qsizetype n = readAt(m->fd, static_cast<char*>(data), static_cast<qsizetype>(std::min<zip_uint64_t>(len, 1u << 30)), m->at);
        if (n < 0) {
            zip_error_set(&m->error, ZIP_ER_READ, errno);
            return -1;
        }
        for (const auto& [place, bytes] : m->mends) {
            const qint64 from = std::max(place, m->at), to = std::min(place + bytes.size(), m->at + n);
            if (from < to) std::memcpy(static_cast<char*>(data) + (from - m->at), bytes.constData() + (from - place), size_t(to - from));
        }
        m->at += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->size = static_cast<zip_uint64_t>(m->seen.st_size);
        st->mtime = m->seen.st_mtime;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = zip_source_seek_compute_offset(zip_uint64_t(m->at), zip_uint64_t(m->seen.st_size), data, len, &m->error);
        if (at < 0) return -1;
        m->at = at;
        return 0;
    }
    case ZIP_SOURCE_TELL: return m->at;
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&m->error, data, len);
    case ZIP_SOURCE_FREE:
        if (m->fd >= 0) ::close(m->fd);
        zip_error_fini(&m->error);
        delete m;
        return 0;
    case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
        zip_error_set(&m->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Opens the archive of `fd` read-only through a mended source, which takes the descriptor over
// when it opens; null with `error` set.
zip_t* openMended(Descriptor& fd, const struct stat& st, std::vector<std::pair<qint64, QByteArray>> mends, zip_error_t* error) {
    auto* state = new MendedSource;
    state->seen = st;
    state->mends = std::move(mends);
    zip_error_init(&state->error);
    zip_source_t* src = zip_source_function_create(mendedSourceCallback, state, error);
    if (!src) {
        zip_error_fini(&state->error);
        delete state;
        return nullptr;
    }
    state->fd = fd.release();
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, error);
    if (!za) zip_source_free(src);
    return za;
}

ZipEngine::WriteHook& writeHookSlot() {
    static ZipEngine::WriteHook hook;
    return hook;
}

// State of one write: the owner's callbacks asked through libzip's progress and cancel hooks.
struct WriteRun {
    ZipEngine* engine;
    ZipCallbacks* callbacks;
    QByteArray archive;
    bool cancelled = false;
    int hookError = 0;
    bool hookAsked = false;
};

}

// Marks the engine busy for one action; an action started meanwhile (from a callback) is refused.
class ZipEngineBusy {
public:
    explicit ZipEngineBusy(ZipEngine& e) : m_engine(e), m_was(e.m_busy) { e.m_busy = true; }
    ~ZipEngineBusy() { m_engine.m_busy = m_was; }
    ZipEngineBusy(const ZipEngineBusy&) = delete;
    ZipEngineBusy& operator=(const ZipEngineBusy&) = delete;
    bool refused() const { return m_was; }

private:
    ZipEngine& m_engine;
    bool m_was;
};

void ZipEngine::writeHook(WriteHook hook) { ZipEngineDetail::writeHookSlot() = std::move(hook); }

ZipEngine::ZipEngine(ZipCallbacks* callbacks) : m_callbacks(callbacks) {}

ZipEngine::~ZipEngine() {
    close();
    if (m_dirFd >= 0) ::close(m_dirFd);
}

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
    return hasEndRecord(path);
}

bool ZipEngine::hasEndRecord(const QString& path) {
    using namespace ZipEngineDetail;
    Descriptor fd;
    struct stat st {};
    if (openRegular(path, fd, st) != 0) return false;
    // The end record lies in the last 64 KiB + 22 bytes (also where a program has an archive
    // appended), with its comment reaching no further than the file.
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
        a = external & 0x3F;  // read-only, hidden, system, volume label, folder, archive
    }
    if (name.endsWith(QLatin1Char('/'))) a |= FileStat::Directory;
    return a == 0 ? quint32(FileStat::Normal) : a;
}

void ZipEngine::close() {
    if (m_archive) zip_discard(m_archive);
    m_archive = nullptr;
    if (m_dataFd >= 0) ::close(m_dataFd);
    m_dataFd = -1;
    m_ae2.clear();
    m_members.clear();
    m_byName.clear();
    m_path.clear();
}

int ZipEngine::open(const QString& path) {
    using namespace ZipEngineDetail;
    m_errorText.clear();
    if (m_busy) return fail(EBUSY, QStringLiteral("busy"));
    if (m_archive && path == m_path) {
        // Still the archive that is open: nothing to read again.
        struct stat now {};
        if (::stat(PathText::encode(path).constData(), &now) == 0 && S_ISREG(now.st_mode) && m_dev == qint64(now.st_dev) &&
            m_ino == qint64(now.st_ino) && m_size == now.st_size &&
            m_mtimeNs == qint64(now.st_mtim.tv_sec) * 1000000000 + now.st_mtim.tv_nsec)
            return 0;
    }
    Descriptor fd;
    struct stat st {};
    if (const int err = openRegular(path, fd, st)) {
        close();
        return fail(err, QString());
    }
    const qint64 mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (m_archive && path == m_path && m_dev == qint64(st.st_dev) && m_ino == qint64(st.st_ino) && m_size == st.st_size &&
        m_mtimeNs == mtimeNs)
        return 0;
    close();
    // Read before libzip takes the descriptor over (it closes the one it was given).
    CentralDirectory directory = centralDirectory(fd.get(), st.st_size);
    std::vector<CentralEntry>& dates = directory.entries;
    // AE-2 members are read here from the file itself: a descriptor of its own for that.
    Descriptor dataFd;
    for (const CentralEntry& e : dates)
        if (e.aesVersion == 2) {
            dataFd.reset(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
            break;
        }
    zip_error_t error;
    zip_error_init(&error);
    zip_t* za = nullptr;
    if (directory.mends.empty()) {
        int code = 0;
        za = zip_fdopen(fd.get(), ZIP_RDONLY, &code);
        if (!za) zip_error_init_with_code(&error, code);
        else fd.release();  // the archive owns it now
    } else {
        za = openMended(fd, st, std::move(directory.mends), &error);
    }
    if (!za) {
        const int sys = zip_error_system_type(&error) == ZIP_ET_SYS ? zip_error_code_system(&error) : 0;
        const int code = zip_error_code_zip(&error);
        const int err = sys != 0 ? sys : (code == ZIP_ER_MEMORY ? ENOMEM : EBADMSG);
        const QString text = libraryText(&error);
        zip_error_fini(&error);
        return fail(err, text);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (static_cast<qint64>(dates.size()) != count) dates.clear();
    m_dataFd = dataFd.release();
    m_archive = za;
    m_path = path;
    m_dev = qint64(st.st_dev);
    m_ino = qint64(st.st_ino);
    m_size = st.st_size;
    m_mtimeNs = mtimeNs;
    m_members.reserve(static_cast<size_t>(std::max<zip_int64_t>(count, 0)));
    // The listing of a huge archive is long work too: the owner's cancel poll (and its yield)
    // every few thousand members; other actions on this engine are refused meanwhile.
    ZipEngineBusy busy(*this);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (i > 0 && i % 4096 == 0 && cancelled()) {
            close();
            return fail(ECANCELED, QStringLiteral("cancelled"));
        }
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
        m.crc = (s.valid & ZIP_STAT_CRC) ? s.crc : 0;
        m.encrypted = (s.valid & ZIP_STAT_ENCRYPTION_METHOD) && s.encryption_method != ZIP_EM_NONE;
        zip_uint8_t madeBy = ZIP_OPSYS_DOS;
        zip_uint32_t external = 0;
        zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &madeBy, &external);
        m.attributes = attributesOf(m.name, madeBy, external);
        const quint32 mode = external >> 16;
        m.isLink = madeBy == ZIP_OPSYS_UNIX && S_ISLNK(mode);
        m.isFolder = (m.attributes & FileStat::Directory) != 0;
        // A mode without type bits (as Python's zipfile stores 0600) is a regular file.
        m.isSpecial = madeBy == ZIP_OPSYS_UNIX && (mode & S_IFMT) != 0 && !S_ISREG(mode) && !S_ISDIR(mode) && !S_ISLNK(mode);
        m.method = (s.valid & ZIP_STAT_COMP_METHOD) ? s.comp_method : 0;
        // An extended timestamp is the member's time, as unzip takes it. Else the DOS time,
        // local wall time; libzip turned it into a time through the local zone.
        const CentralEntry* stamp = dates.empty() ? nullptr : &dates[static_cast<size_t>(i)];
        // An AE-2 member carries no CRC: its authentication code is its check, read here.
        if (stamp && stamp->aesVersion == 2 && m.encrypted && (stamp->aesMethod == ZIP_CM_STORE || stamp->aesMethod == ZIP_CM_DEFLATE) &&
            m_dataFd >= 0)
            m_ae2.insert(i, Ae2Entry{stamp->localHeader, stamp->compressedSize, stamp->aesStrength, stamp->aesMethod});
        if (stamp && stamp->hasUnixTime) {
            m.lastWriteTime = localDays(static_cast<time_t>(stamp->unixTime));
            m.modified = stamp->unixTime;
            m.hasModified = true;
        } else {
            if (stamp) m.lastWriteTime = dosDays(stamp->dos);
            else if ((s.valid & ZIP_STAT_MTIME) && s.mtime > 0) m.lastWriteTime = localDays(s.mtime);
            // libzip read the DOS time through the local zone as well; an impossible one gives none.
            m.hasModified = m.lastWriteTime != 0 && (s.valid & ZIP_STAT_MTIME) && s.mtime > 0;
            if (m.hasModified) m.modified = static_cast<qint64>(s.mtime);
        }
        const QString key = QString(m.name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!m_byName.contains(key)) m_byName.insert(key, i);
        m_members.push_back(std::move(m));
    }
    return 0;
}

qint64 ZipEngine::indexOf(const QString& name) const {
    return m_byName.value(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')), -1);
}

int ZipEngine::md5Member(qint64 index, QString& digest) {
    digest.clear();
    ZipEngineBusy busy(*this);
    if (busy.refused()) return fail(EBUSY, QStringLiteral("busy"));
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return fail(ENOMEM, QString());
    bool stopped = false;
    const int err = readMember(index, [&](const char* data, qsizetype n) {
        EVP_DigestUpdate(ctx.get(), data, static_cast<size_t>(n));
        stopped = cancelled();
        return !stopped;
    });
    if (err != 0) return err;
    // A digest of the bytes read before a cancel would name content the member does not hold.
    if (stopped) return fail(ECANCELED, QStringLiteral("cancelled"));
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), md, &len);
    digest = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), static_cast<qsizetype>(len)).toHex());
    return 0;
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
        err = fail(ZipEngineDetail::errnoOfZip(code), ZipEngineDetail::libraryText(e));
        zip_error_clear(m_archive);
    }
    return f;
}

int ZipEngine::readMember(qint64 index, const std::function<bool(const char*, qsizetype)>& sink) {
    if (!m_archive) return fail(EBADF, QString());
    if (index < 0 || index >= static_cast<qint64>(m_members.size())) return fail(ESRCH, QString());
    if (const auto ae2 = m_ae2.constFind(index); ae2 != m_ae2.cend()) return readAe2(index, *ae2, sink);
    int err = 0;
    zip_file_t* f = openMember(index, err);
    if (!f) return err;
    QByteArray buffer(ZipEngineDetail::kBlock, Qt::Uninitialized);
    int result = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (n < 0) {
            const zip_error_t* e = zip_file_get_error(f);
            result = fail(ZipEngineDetail::errnoOfZip(zip_error_code_zip(e)),
                          QString::fromUtf8(zip_error_strerror(const_cast<zip_error_t*>(e))));
            break;
        }
        if (n == 0 || !sink(buffer.constData(), static_cast<qsizetype>(n))) break;
    }
    zip_fclose(f);
    return result;
}

// WinZip AES: PBKDF2-HMAC-SHA1 (1000 rounds) of the password and the salt gives the AES key, the
// HMAC-SHA1 key and a 2-byte password check; the data is AES in counter mode (a little-endian
// counter from 1), sealed by the first 10 bytes of the HMAC of the encrypted data.
int ZipEngine::readAe2(qint64 index, const Ae2Entry& entry, const std::function<bool(const char*, qsizetype)>& sink) {
    using namespace ZipEngineDetail;
    const ZipMember& m = m_members[static_cast<size_t>(index)];
    if (m_password.isEmpty()) return fail(EACCES, QStringLiteral("the member is encrypted"));
    if (entry.strength < 1 || entry.strength > 3) return fail(EBADMSG, QStringLiteral("unknown AES strength"));
    const int keyLength = 8 + 8 * entry.strength, saltLength = keyLength / 2;
    constexpr int kCheck = 2, kSeal = 10;
    unsigned char head[30];
    if (readAt(m_dataFd, reinterpret_cast<char*>(head), 30, entry.localHeader) != 30 || le32(head) != 0x04034b50)
        return fail(EBADMSG, QStringLiteral("damaged local header"));
    qint64 at = entry.localHeader + 30 + le16(head + 26) + le16(head + 28);
    qint64 left = entry.stored - saltLength - kCheck - kSeal;
    if (left < 0) return fail(EBADMSG, QStringLiteral("damaged member"));
    unsigned char salt[16 + kCheck];
    if (readAt(m_dataFd, reinterpret_cast<char*>(salt), saltLength + kCheck, at) != saltLength + kCheck)
        return fail(EBADMSG, QStringLiteral("damaged member"));
    at += saltLength + kCheck;
    const QByteArray pw = m_password.toUtf8();
    unsigned char keys[2 * 32 + kCheck];
    if (PKCS5_PBKDF2_HMAC_SHA1(pw.constData(), int(pw.size()), salt, saltLength, 1000, 2 * keyLength + kCheck, keys) != 1)
        return fail(ENOMEM, QString());
    if (std::memcmp(keys + 2 * keyLength, salt + saltLength, kCheck) != 0) return fail(EACCES, QStringLiteral("wrong password"));

    const EVP_CIPHER* cipher = entry.strength == 1 ? EVP_aes_128_ecb() : entry.strength == 2 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> aes(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::unique_ptr<EVP_MAC, void (*)(EVP_MAC*)> hmac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    std::unique_ptr<EVP_MAC_CTX, void (*)(EVP_MAC_CTX*)> seal(hmac ? EVP_MAC_CTX_new(hmac.get()) : nullptr, EVP_MAC_CTX_free);
    char digestName[] = "SHA1";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0), OSSL_PARAM_construct_end()};
    if (!aes || !seal || EVP_EncryptInit_ex(aes.get(), cipher, nullptr, keys, nullptr) != 1 || EVP_CIPHER_CTX_set_padding(aes.get(), 0) != 1 ||
        EVP_MAC_init(seal.get(), keys + keyLength, size_t(keyLength), params) != 1)
        return fail(ENOMEM, QString());

    const bool deflated = entry.method == ZIP_CM_DEFLATE;
    z_stream inflater {};
    if (deflated && inflateInit2(&inflater, -MAX_WBITS) != Z_OK) return fail(ENOMEM, QString());
    const auto endInflater = qScopeGuard([&] {
        if (deflated) inflateEnd(&inflater);
    });
    QByteArray data(kBlock, Qt::Uninitialized), stream(kBlock, Qt::Uninitialized), out(deflated ? kBlock : 0, Qt::Uninitialized);
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    auto* keyStream = reinterpret_cast<unsigned char*>(stream.data());
    quint64 counter = 0;
    qint64 produced = 0;
    bool ended = !deflated;
    while (left > 0) {
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(left, kBlock));
        if (readAt(m_dataFd, data.data(), n, at) != n) return fail(EBADMSG, QStringLiteral("unexpected end of the archive"));
        at += n;
        left -= n;
        if (EVP_MAC_update(seal.get(), bytes, size_t(n)) != 1) return fail(ENOMEM, QString());
        const qsizetype blocks = (n + 15) / 16;
        for (qsizetype b = 0; b < blocks; ++b) {
            ++counter;
            unsigned char* block = keyStream + 16 * b;
            std::memset(block, 0, 16);
            for (int k = 0; k < 8; ++k) block[k] = static_cast<unsigned char>(counter >> (8 * k));
        }
        int made = 0;
        if (EVP_EncryptUpdate(aes.get(), keyStream, &made, keyStream, int(16 * blocks)) != 1) return fail(ENOMEM, QString());
        for (qsizetype k = 0; k < n; ++k) bytes[k] ^= keyStream[k];
        if (!deflated) {
            produced += n;
            if (!sink(data.constData(), n)) return 0;
            continue;
        }
        inflater.next_in = bytes;
        inflater.avail_in = uInt(n);
        while (!ended && (inflater.avail_in > 0 || inflater.avail_out == 0)) {
            inflater.next_out = reinterpret_cast<Bytef*>(out.data());
            inflater.avail_out = uInt(out.size());
            const int r = inflate(&inflater, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return fail(EILSEQ, QStringLiteral("damaged compressed data"));
            const qsizetype got = out.size() - qsizetype(inflater.avail_out);
            produced += got;
            if (got > 0 && !sink(out.constData(), got)) return 0;
            ended = r == Z_STREAM_END;
            if (r == Z_BUF_ERROR) break;
        }
    }
    unsigned char stored[kSeal], computed[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (readAt(m_dataFd, reinterpret_cast<char*>(stored), kSeal, at) != kSeal) return fail(EBADMSG, QStringLiteral("unexpected end of the archive"));
    if (EVP_MAC_final(seal.get(), computed, &length, sizeof computed) != 1 || length < size_t(kSeal)) return fail(ENOMEM, QString());
    // The authentication code stands for the CRC: a mismatch is the member's check failing.
    if (std::memcmp(stored, computed, kSeal) != 0) return fail(EILSEQ, QStringLiteral("authentication failed"));
    if (!ended || produced != m.size) return fail(EILSEQ, QStringLiteral("damaged compressed data"));
    return 0;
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
    ZipEngineBusy busy(*this);
    if (busy.refused()) return fail(EBUSY, QStringLiteral("busy"));
    const qint64 index = indexOf(name);
    if (index < 0) return fail(ESRCH, QStringLiteral("no such member"));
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
    extractedPath.clear();
    if (!m_archive) return fail(EBADF, QString());
    const qint64 index = indexOf(name);
    if (index < 0) return fail(ESRCH, QStringLiteral("no such member"));
    return extractMember(index, targetFolder, overwrite, extractedPath);
}

int ZipEngine::extractMember(qint64 index, const QString& targetFolder, bool overwrite, QString& extractedPath) {
    using namespace ZipEngineDetail;
    extractedPath.clear();
    ZipEngineBusy busy(*this);
    if (busy.refused()) return fail(EBUSY, QStringLiteral("busy"));
    if (!m_archive) return fail(EBADF, QString());
    if (index < 0 || index >= static_cast<qint64>(m_members.size())) return fail(ESRCH, QStringLiteral("no such member"));
    const ZipMember& m = m_members[static_cast<size_t>(index)];
    const QString name = m.name;
    // The member's own time, left alone for the access time.
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(m.modified), 0}};
    QStringList parts;
    if (!partsInside(name, parts) || m.isLink || m.isFolder || m.isSpecial)
        return fail(EPERM, QStringLiteral("the member would be written outside its folder"));
    if (cancelled()) return fail(ECANCELED, QStringLiteral("cancelled"));
    // The folder of the last member is kept open: members of one folder follow each other. It is
    // used again only while its path still leads to that very folder.
    const QByteArray parentPath = PathText::encode(targetFolder) + '/' + PathText::encode(parts.mid(0, parts.size() - 1).join(QLatin1Char('/')));
    struct stat parent {};
    int dirFd = -1;
    if (m_dirFd >= 0 && m_dirPath == parentPath && ::stat(parentPath.constData(), &parent) == 0 && qint64(parent.st_dev) == m_dirDev &&
        qint64(parent.st_ino) == m_dirIno) {
        dirFd = m_dirFd;
    } else {
        // Each folder below the target is entered by descriptor without following a link.
        QList<QByteArray> names;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) names << PathText::encode(parts[i]);
        ConfinedFolder folder(PathText::encode(targetFolder), names);
        if (folder.fd() < 0) return fail(folder.error(), QString());
        Descriptor dir(folder.release());
        if (::fstat(dir.get(), &parent) != 0) return fail(errno, QString());
        if (m_dirFd >= 0) ::close(m_dirFd);
        m_dirFd = dir.release();
        m_dirPath = parentPath;
        m_dirDev = qint64(parent.st_dev);
        m_dirIno = qint64(parent.st_ino);
        dirFd = m_dirFd;
    }
    const QByteArray leaf = PathText::encode(parts.last());
    struct stat existing {};
    const bool exists = ::fstatat(dirFd, leaf.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return fail(EPERM, QStringLiteral("a link or folder is in the way"));
    if (exists && !overwrite) return fail(EEXIST, QString());
    QString folder = targetFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    if (exists && existing.st_size == m.size && !m.encrypted && sameCrc(dirFd, leaf, m.crc)) {
        // The content is the member's already: only its time is given.
        if (m.hasModified) (void)::utimensat(dirFd, leaf.constData(), times, AT_SYMLINK_NOFOLLOW);
        extractedPath = folder + parts.join(QLatin1Char('/'));
        return 0;
    }
    // The content goes to a temporary name first, which then takes the target's name in one
    // step: a hard link at the target's name is never written through. The folder is reached
    // through its open descriptor, so no link swapped in on the way is followed.
    const QByteArray target = "/proc/self/fd/" + QByteArray::number(dirFd) + '/' + leaf;
    int err = 0;
    int wrongTries = 0;
    for (;;) {
        AtomicFile out(target, exists, parentPath);
        // A new file is not synced (a kill cannot tear it); one that replaces a file is.
        out.durable(exists);
        if (m.hasModified) out.times(times[0], times[1]);
        if (const int e = out.create()) return fail(e, QString());
        bool writeFailed = false, stopped = false;
        const qint64 total = std::max<qint64>(m.size, 1);
        qint64 done = 0;
        err = readMember(index, [&](const char* data, qsizetype n) {
            if (out.write(data, n) != 0) {
                writeFailed = true;
                return false;
            }
            done += n;
            if (m_callbacks && m_callbacks->unzipItemProgress(*this, name, static_cast<int>(done * 100 / total))) {
                stopped = true;
                return false;
            }
            return true;
        });
        // The sink's failure is the member's, whatever the read said after it stopped.
        if (writeFailed) return fail(out.error(), QString());
        if (stopped && err == 0) return fail(ECANCELED, QStringLiteral("cancelled"));
        if (err == EACCES && m.encrypted) {
            out.abort();
            if (!m_password.isEmpty() && ++wrongTries >= 3) return fail(EKEYREJECTED, QStringLiteral("wrong password"));
            if (!m_callbacks)
                return m_password.isEmpty() ? fail(ENOKEY, QStringLiteral("bypassed")) : fail(EKEYREJECTED, QStringLiteral("wrong password"));
            QString first, caption;
            int answer = 0;
            m_callbacks->unzipMessage(*this, ZipCallbacks::PasswordNeeded, first, caption, answer);
            if (answer == ZipCallbacks::Retry && !m_password.isEmpty()) continue;
            return fail(ENOKEY, QStringLiteral("bypassed"));
        }
        if (err != 0) return err;
        if (const int e = out.commit()) return fail(e, QString());
        break;
    }
    extractedPath = folder + parts.join(QLatin1Char('/'));
    return 0;
}

int ZipEngine::replaceWith(const QByteArray& archive, const QByteArray& bytes) {
    AtomicFile out(archive, true);
    int err = out.create();
    if (err == 0) err = out.write(bytes);
    if (err == 0 && ZipEngineDetail::writeHookSlot()) err = ZipEngineDetail::writeHookSlot()(out.temporary());
    if (err == 0) err = out.commit();
    return err == 0 ? 0 : fail(err, QString());
}

namespace ZipEngineDetail {
int progressCancel(zip_t*, void* state) {
    auto* run = static_cast<WriteRun*>(state);
    if (!run->hookAsked && writeHookSlot()) {
        run->hookAsked = true;
        run->hookError = writeHookSlot()(run->archive);
    }
    // A stop the progress callback took is not asked again: the owner's poll may yield.
    if (run->hookError != 0 || run->cancelled) return 1;
    if (run->callbacks && run->callbacks->zipCancelPoll(*run->engine)) run->cancelled = true;
    return run->cancelled ? 1 : 0;
}
void progress(zip_t*, double done, void* state) {
    auto* run = static_cast<WriteRun*>(state);
    if (run->callbacks && run->callbacks->zipProgress(*run->engine, static_cast<int>(done * 100))) run->cancelled = true;
}

// Closes and writes an archive; the old file stays as it was on any failure (libzip writes a
// temporary file beside it and renames it over the archive only at the end).
int commit(zip_t* za, WriteRun& run, QString& text) {
    zip_register_progress_callback_with_state(za, 0.01, progress, nullptr, &run);
    zip_register_cancel_callback_with_state(za, progressCancel, nullptr, &run);
    if (zip_close(za) == 0) return 0;
    zip_error_t* e = zip_get_error(za);
    text = libraryText(e);
    const int code = zip_error_code_zip(e);
    const int sys = zip_error_code_system(e);
    zip_discard(za);
    if (run.hookError != 0) return run.hookError;
    if (run.cancelled || code == ZIP_ER_CANCELLED) return ECANCELED;
    if (code == ZIP_ER_READ || code == ZIP_ER_OPEN) return sys == ENOENT ? ENOENT : EIO;
    if (code == ZIP_ER_TMPOPEN) return sys != 0 ? sys : EACCES;
    if (code == ZIP_ER_WRITE) return sys != 0 ? sys : ENOSPC;
    return errnoOfZip(code);
}
}

int ZipEngine::addFiles(const QString& archive, const std::vector<AddItem>& items, const QString& password, std::vector<char>* writers) {
    using namespace ZipEngineDetail;
    ZipEngineBusy busy(*this);
    if (busy.refused()) return fail(EBUSY, QStringLiteral("busy"));
    m_errorText.clear();
    // zlib's state per member is freed and taken again for each one: without raised thresholds
    // glibc hands it back to the kernel every time.
    static std::once_flag tuned;
    std::call_once(tuned, [] {
        ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        ::mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    });
    if (items.empty()) return fail(ENODATA, QStringLiteral("nothing to do"));
    std::set<QByteArray> names;
    for (const AddItem& item : items)
        if (item.storedName.isEmpty() || !names.insert(item.storedName).second)
            return fail(ENOTUNIQ, QStringLiteral("a name is stored twice"));
    const QByteArray path = PathText::encode(archive);
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(EPERM, QStringLiteral("the archive is no regular file"));
    // Every source is a regular file seen now; libzip reads it only while it writes.
    std::vector<struct stat> seen(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (::lstat(items[i].source.constData(), &seen[i]) != 0) return fail(errno, QString());
        if (!S_ISREG(seen[i].st_mode)) return fail(EPERM, QStringLiteral("not a regular file"));
    }
    if (m_path == archive) close();
    zip_error_t error;
    zip_error_init(&error);
    zip_t* za = openForWriting(path, ZIP_CREATE, &error);
    if (!za) {
        const int code = zip_error_code_zip(&error);
        const int sys = zip_error_system_type(&error) == ZIP_ET_SYS ? zip_error_code_system(&error) : 0;
        const QString text = libraryText(&error);
        zip_error_fini(&error);
        return fail(sys != 0 ? sys : (code == ZIP_ER_MEMORY ? ENOMEM : EBADMSG), text);
    }
    const QByteArray pw = password.toUtf8();
    if (writers) writers->assign(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        auto* state = new FileSource;
        state->path = items[i].source;
        state->seen = seen[i];
        if (writers) state->writerSeen = &(*writers)[i];
        zip_error_init(&state->error);
        zip_source_t* src = zip_source_function(za, fileSourceCallback, state);
        if (!src) {
            zip_error_fini(&state->error);
            delete state;
            zip_discard(za);
            return fail(ENOMEM, QString());
        }
        const zip_int64_t at = zip_file_add(za, items[i].storedName.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        bool ok = at >= 0;
        if (!ok) zip_source_free(src);
        const auto index = static_cast<zip_uint64_t>(at);
        ok = ok && zip_set_file_compression(za, index, ZIP_CM_DEFLATE, 6) == 0 && stampTime(za, index, seen[i].st_mtime) &&
             zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (seen[i].st_mode & 0xFFFF) << 16) == 0;
        if (ok && !pw.isEmpty()) ok = zip_file_set_encryption(za, index, ZIP_EM_AES_256, pw.constData()) == 0;
        if (!ok) {
            const QString text = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            return fail(EBADMSG, text);
        }
    }
    WriteRun run{this, m_callbacks, path};
    QString text;
    const int err = commit(za, run, text);
    return err == 0 ? 0 : fail(err, text);
}

int ZipEngine::deleteMember(const QString& archive, const QString& member) {
    if (m_busy) return fail(EBUSY, QStringLiteral("busy"));
    const QByteArray path = PathText::encode(archive);
    const PinnedFile pinned = PinnedFile::of(path);
    if (!pinned.isValid()) {
        struct stat st {};
        return fail(::lstat(path.constData(), &st) != 0 ? errno : EPERM, QString());
    }
    return deleteMember(path, pinned, member);
}

int ZipEngine::deleteMember(const QByteArray& archive, const PinnedFile& expected, const QString& member) {
    using namespace ZipEngineDetail;
    ZipEngineBusy busy(*this);
    if (busy.refused()) return fail(EBUSY, QStringLiteral("busy"));
    m_errorText.clear();
    if (!expected.stillAt(archive)) return fail(ESTALE, QStringLiteral("The archive is no longer the file that was listed"));
    if (PathText::encode(m_path) == archive) close();
    zip_error_t error;
    zip_error_init(&error);
    zip_t* za = openForWriting(archive, 0, &error);
    if (!za) {
        const QString text = libraryText(&error);
        zip_error_fini(&error);
        return fail(EBADMSG, text);
    }
    const QByteArray name = member.toUtf8();
    const zip_int64_t index = zip_name_locate(za, name.constData(), 0);
    if (index < 0) {
        zip_discard(za);
        return fail(ESRCH, QStringLiteral("no such member"));
    }
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count <= 1) {
        // libzip would remove an archive left empty: an empty archive is written instead.
        zip_discard(za);
        QByteArray empty("PK\x05\x06", 4);
        empty.append(18, '\0');
        return replaceWith(archive, empty);
    }
    if (zip_delete(za, static_cast<zip_uint64_t>(index)) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        return fail(EBADMSG, text);
    }
    WriteRun run{this, m_callbacks, archive};
    QString text;
    const int err = commit(za, run, text);
    return err == 0 ? 0 : fail(err, text);
}
