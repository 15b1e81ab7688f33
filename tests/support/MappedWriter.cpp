/*
 * Forks a child that maps a file shared and copies bytes into the mapping on request. Two pipes
 * join the processes: orders carry an offset, a size and the bytes, and answers carry one byte per
 * finished step, the first meaning that the mapping is ready. Closing a pipe is the only stop
 * signal, so each side must drop its copies of the other's ends.
 */
#include "support/MappedWriter.h"
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace MappedWriterDetail {
// Pipes may deliver less than asked, so this loops until the full size is in. End of file counts
// as failure, which is how the child learns that the parent is gone.
bool readAll(int fd, void* data, size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Sent as raw memory; both ends are the same program after the fork, so the layout agrees.
struct Order {
    std::uint64_t offset;
    std::uint32_t size;
};

[[noreturn]] void child(const char* path, int orders, int answers) {
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    struct stat st {};
    // An empty file cannot be mapped, so the child exits and the parent finds no answer to read.
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) ::_exit(1);
    auto* map = static_cast<volatile char*>(::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (map == MAP_FAILED) ::_exit(1);
    ::close(fd);
    // The volatile pointer keeps the compiler from dropping this self-assignment.
    map[0] = map[0];  // the page is written once now: later writes leave the times alone
    char ok = 1;
    if (!writeAll(answers, &ok, 1)) ::_exit(1);
    Order o {};
    char bytes[4096];
    while (readAll(orders, &o, sizeof o)) {
        if (o.size > sizeof bytes || !readAll(orders, bytes, o.size)) break;
        if (o.offset + o.size <= static_cast<std::uint64_t>(st.st_size))
            for (std::uint32_t i = 0; i < o.size; ++i) map[o.offset + i] = bytes[i];
        if (!writeAll(answers, &ok, 1)) break;
    }
    ::munmap(const_cast<char*>(map), static_cast<size_t>(st.st_size));
    ::_exit(0);
}
}  // namespace MappedWriterDetail
using namespace MappedWriterDetail;

MappedWriter::MappedWriter(const QByteArray& path) {
    int orders[2], answers[2];
    if (::pipe2(orders, O_CLOEXEC) != 0) return;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(orders[0]);
        ::close(orders[1]);
        return;
    }
    const QByteArray name = path;  // the child reads it without allocating
    m_child = ::fork();
    if (m_child == 0) {
        // The parent's ends are closed here, so the child sees the end of the orders.
        ::close(orders[1]);
        ::close(answers[0]);
        child(name.constData(), orders[0], answers[1]);
    }
    ::close(orders[0]);
    ::close(answers[1]);
    m_orders = orders[1];
    m_answers = answers[0];
    char ok = 0;
    // If the child exits early, the read ends with failure instead of blocking, because the parent
    // has closed its own copy of the answering end.
    m_ready = m_child > 0 && readAll(m_answers, &ok, 1) && ok == 1;
}

MappedWriter::~MappedWriter() {
    // Must come before waitpid: the child leaves its loop only when the order pipe closes, and
    // waiting first would hang.
    if (m_orders >= 0) ::close(m_orders);
    if (m_answers >= 0) ::close(m_answers);
    if (m_child > 0) {
        int status = 0;
        while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool MappedWriter::write(qint64 offset, const QByteArray& bytes) {
    // 4096 is the size of the child's buffer; a larger order would make it leave its loop.
    if (!m_ready || bytes.size() > 4096) return false;
    const Order o{static_cast<std::uint64_t>(offset), static_cast<std::uint32_t>(bytes.size())};
    char ok = 0;
    return writeAll(m_orders, &o, sizeof o) && writeAll(m_orders, bytes.constData(), static_cast<size_t>(bytes.size())) &&
           readAll(m_answers, &ok, 1) && ok == 1;
}
