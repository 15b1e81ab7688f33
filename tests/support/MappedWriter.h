#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <sys/types.h>

// Another program that keeps a file mapped for writing (MAP_SHARED) and writes through the
// mapping when told: a child process that maps the file, closes its descriptor (the mapping
// keeps the file open for writing) and dirties the first page, so that later writes through it
// change neither the file's modification nor its change time. It writes on each write() call and
// answers once the bytes are in place; it unmaps and ends when the object goes. The child makes
// only async-signal-safe calls.
class MappedWriter {
public:
    explicit MappedWriter(const QByteArray& path);
    ~MappedWriter();
    MappedWriter(const MappedWriter&) = delete;  // one child, ended once
    MappedWriter& operator=(const MappedWriter&) = delete;

    // The file is mapped, the child waits for orders.
    bool ready() const { return m_ready; }
    // Writes `bytes` at `offset` of the mapping (within the file's length); true once written.
    bool write(qint64 offset, const QByteArray& bytes);

private:
    pid_t m_child = -1;
    int m_orders = -1;   // parent's end of the order pipe
    int m_answers = -1;  // parent's end of the answer pipe
    bool m_ready = false;
};
