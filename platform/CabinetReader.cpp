#include "platform/CabinetReader.h"
#include "platform/PathText.h"
#include "platform/FileStat.h"
#include <QDate>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CabinetReaderDetail {

// The name under which the library's output is opened: it never names a file, the write goes
// to the sink of the reader's system.
constexpr const char* kSinkName = "\x01sink";

struct File {
    mspack_file base;
    int fd = -1;  // -1 for the sink
};

// The library's file access: cabinets are opened read-only (regular files only, never a device
// or FIFO), output goes to the sink, warnings stay off the terminal.
struct System {
    mspack_system base;
    const std::function<bool(const char*, qsizetype)>* sink = nullptr;
    bool stopped = false;
};

mspack_file* sysOpen(mspack_system* self, const char* name, int mode) {
    if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(name, kSinkName) == 0) {
        (void)self;
        return &(new File{{0}, -1})->base;
    }
    if (mode != MSPACK_SYS_OPEN_READ) return nullptr;
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return &(new File{{0}, fd})->base;
}

// The library hands back a null handle after a failed switch to a next cabinet (a damaged
// block can claim one) and reads on through it: every call on one fails instead.
int fdOf(mspack_file* f) { return f ? reinterpret_cast<File*>(f)->fd : -1; }

void sysClose(mspack_file* f) {
    if (!f) return;
    auto* file = reinterpret_cast<File*>(f);
    if (file->fd >= 0) ::close(file->fd);
    delete file;
}

int sysRead(mspack_file* f, void* buffer, int bytes) {
    const int fd = fdOf(f);
    if (fd < 0 || !buffer || bytes < 0) return -1;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(bytes));
        if (n >= 0 || errno != EINTR) return static_cast<int>(n);
    }
}

// Set for the one extraction running on this thread.
thread_local System* t_current = nullptr;

int sysWrite(mspack_file* f, void* buffer, int bytes) {
    if (!f || !buffer || bytes < 0 || fdOf(f) >= 0 || !t_current || !t_current->sink) return -1;
    if (!(*t_current->sink)(static_cast<const char*>(buffer), bytes)) {
        t_current->stopped = true;
        return -1;  // ends the extraction
    }
    return bytes;
}

int sysSeek(mspack_file* f, off_t offset, int mode) {
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : (mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END);
    const int fd = fdOf(f);
    if (fd < 0) return -1;
    return ::lseek(fd, offset, whence) < 0 ? -1 : 0;
}

off_t sysTell(mspack_file* f) {
    const int fd = fdOf(f);
    return fd < 0 ? -1 : ::lseek(fd, 0, SEEK_CUR);
}

void sysMessage(mspack_file*, const char*, ...) {}

void* sysAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }

void sysFree(void* p) { std::free(p); }

void sysCopy(void* src, void* dest, size_t bytes) {
    if (bytes) std::memcpy(dest, src, bytes);
}

const char* errorText(int code) {
    switch (code) {
    case MSPACK_ERR_OPEN: return "cannot open the cabinet";
    case MSPACK_ERR_READ: return "cannot read the cabinet";
    case MSPACK_ERR_SEEK: return "cannot seek in the cabinet";
    case MSPACK_ERR_NOMEMORY: return "out of memory";
    case MSPACK_ERR_SIGNATURE: return "not a cabinet";
    case MSPACK_ERR_DATAFORMAT: return "the cabinet is damaged";
    case MSPACK_ERR_CHECKSUM: return "checksum error in the cabinet";
    default: return "cannot read the cabinet";
    }
}

double localDays(int y, int mo, int d, int h, int mi, int s) {
    const QDate date(y, mo, d);
    // An impossible date or time stands for none: the zero date-time.
    if (!date.isValid() || h > 23 || mi > 59 || s > 59) return 0;
    return static_cast<double>(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()) + (h * 3600 + mi * 60 + s) / 86400.0;
}

quint32 le32(const unsigned char* p) { return p[0] | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

}

// The library's decompressor and the cabinet it opened, released together.
struct CabinetReader::Library {
    CabinetReaderDetail::System system{
        {CabinetReaderDetail::sysOpen, CabinetReaderDetail::sysClose, CabinetReaderDetail::sysRead,
         CabinetReaderDetail::sysWrite, CabinetReaderDetail::sysSeek, CabinetReaderDetail::sysTell,
         CabinetReaderDetail::sysMessage, CabinetReaderDetail::sysAlloc, CabinetReaderDetail::sysFree,
         CabinetReaderDetail::sysCopy, nullptr},
        nullptr, false};
    mscab_decompressor* cabd = nullptr;
    mscabd_cabinet* cab = nullptr;
    // The library keeps the name it was opened with and opens it again for every member.
    QByteArray path;
    Library() { cabd = mspack_create_cab_decompressor(&system.base); }
    ~Library() {
        if (cab) cabd->close(cabd, cab);
        if (cabd) mspack_destroy_cab_decompressor(cabd);
    }
};

CabinetReader::CabinetReader() : m_lib(std::make_unique<Library>()) {}

CabinetReader::~CabinetReader() = default;

int CabinetReader::fail(int err, const QString& text) {
    m_libraryError = 0;
    m_errorText = text.isEmpty() ? QString::fromLocal8Bit(std::strerror(err)) : text;
    return err;
}

bool CabinetReader::isCabinetContent(const QString& path) {
    const int fd = ::open(PathText::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    unsigned char h[36] = {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::pread(fd, h, 36, 0) == 36;
    ::close(fd);
    // Signature, the zero reserved word, a size that holds the header, format version 1.
    return ok && std::memcmp(h, "MSCF", 4) == 0 && CabinetReaderDetail::le32(h + 4) == 0 &&
           CabinetReaderDetail::le32(h + 8) >= 36 && h[25] == 1;
}

int CabinetReader::open(const QString& path) {
    m_members.clear();
    m_files.clear();
    m_lib = std::make_unique<Library>();
    {
        // The library cannot tell why a file would not open: look first.
        const int fd = ::open(PathText::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return fail(errno, QString());
        struct stat st {};
        const int err = ::fstat(fd, &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : (S_ISREG(st.st_mode) ? 0 : EINVAL));
        ::close(fd);
        if (err) return fail(err, QString());
    }
    if (!m_lib->cabd) return fail(ENOMEM, QString());
    m_lib->path = PathText::encode(path);
    m_lib->cab = m_lib->cabd->open(m_lib->cabd, m_lib->path.constData());
    if (!m_lib->cab) {
        const int code = m_lib->cabd->last_error(m_lib->cabd);
        const int err = fail(code == MSPACK_ERR_NOMEMORY ? ENOMEM : EBADMSG, QString::fromLatin1(CabinetReaderDetail::errorText(code)));
        m_libraryError = code;
        return err;
    }
    for (const mscabd_file* f = m_lib->cab->files; f; f = f->next) {
        CabinetMember m;
        m.name = (f->attribs & MSCAB_ATTRIB_UTF_NAME) ? QString::fromUtf8(f->filename) : QString::fromLatin1(f->filename);
        m.name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        m.size = f->length;
        const quint32 a = static_cast<quint32>(f->attribs) & 0x27u;
        m.attributes = a == 0 ? quint32(FileStat::Normal) : a;
        m.lastWriteTime = CabinetReaderDetail::localDays(f->date_y, f->date_m, f->date_d, f->time_h, f->time_m, f->time_s);
        m_members.push_back(std::move(m));
        m_files.push_back(f);
    }
    if (m_members.empty()) return fail(EBADMSG, QStringLiteral("the cabinet holds no files"));
    return 0;
}

int CabinetReader::readMember(qsizetype index, const std::function<bool(const char*, qsizetype)>& sink) {
    if (!m_lib->cab) return fail(EBADF, QString());
    if (index < 0 || index >= static_cast<qsizetype>(m_files.size())) return fail(ENOENT, QString());
    CabinetReaderDetail::System& sys = m_lib->system;
    sys.sink = &sink;
    sys.stopped = false;
    CabinetReaderDetail::System* before = CabinetReaderDetail::t_current;
    CabinetReaderDetail::t_current = &sys;
    auto* file = static_cast<mscabd_file*>(const_cast<void*>(m_files[static_cast<size_t>(index)]));
    const int code = m_lib->cabd->extract(m_lib->cabd, file, CabinetReaderDetail::kSinkName);
    CabinetReaderDetail::t_current = before;
    sys.sink = nullptr;
    if (code == MSPACK_ERR_OK || sys.stopped) return 0;
    const int err = fail(code == MSPACK_ERR_NOMEMORY ? ENOMEM : EBADMSG, QString::fromLatin1(CabinetReaderDetail::errorText(code)));
    m_libraryError = code;
    return err;
}
