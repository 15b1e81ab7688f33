#include "platform/SourceOpener.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include "support/OpenDescriptors.h"
#include "support/TestDir.h"
#include <QFile>
#include <gtest/gtest.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace SourceOpenerTestDetail {
// Waits (a few seconds at most) until the worker is done with source `index`.
bool waitUntilReached(SourceOpener& opener, size_t index) {
    for (int i = 0; i < 5000; ++i) {
        if (opener.reached(index)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

struct stat lookedAt(const QByteArray& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.constData(), &st), 0) << path.constData();
    return st;
}

QByteArray readFrom(int fd) {
    char buf[64] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    return n > 0 ? QByteArray(buf, static_cast<qsizetype>(n)) : QByteArray();
}

// A writer waiting in its open of a FIFO: any open of the FIFO for reading releases it (an open
// by path alone does not). Released at the end through the FIFO's own descriptor, wherever its
// name went meanwhile.
class WaitingWriter {
public:
    explicit WaitingWriter(const QByteArray& fifo) : m_fifo(::open(fifo.constData(), O_PATH | O_CLOEXEC)) {
        m_thread = std::thread([this, fifo] {
            m_tid = static_cast<int>(::gettid());
            const int fd = ::open(fifo.constData(), O_WRONLY | O_CLOEXEC);
            m_opened = true;
            if (fd >= 0) ::close(fd);
        });
        for (int i = 0; i < 5000 && !waiting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~WaitingWriter() {
        // An open for reading through the FIFO's descriptor lets the writer go.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fifo.get());
        const int reader = ::open(self.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (reader >= 0) ::close(reader);
    }
    WaitingWriter(const WaitingWriter&) = delete;  // one thread, joined once
    WaitingWriter& operator=(const WaitingWriter&) = delete;

    // Whether the writer still waits in its open: its thread is asleep in that very system call.
    bool waiting() const {
        if (m_opened || m_tid == 0) return false;
        QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(m_tid.load()));
        if (!call.open(QIODevice::ReadOnly)) return false;
        return call.readAll().split(' ').value(0) == QByteArray::number(SYS_openat);
    }

private:
    UniqueFd m_fifo;
    std::atomic<int> m_tid{0};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};
}  // namespace SourceOpenerTestDetail
using namespace SourceOpenerTestDetail;

// Each kind of entry as the run finds it: only a regular file, still the one opened ahead, is
// handed over; a FIFO is never opened (a writer finds no reader), nor is a link followed.
TEST(SourceOpener, HandsOverOnlyTheRegularFileTheRunLooksAt) {
    TestDir dir;
    dir.file("d/plain.txt", "plain");
    dir.file("d/r\xE9sum\xE9.txt", "raw name");
    dir.symLink("plain.txt", "d/link.txt");
    dir.fifo("d/pipe");
    dir.folder("d/sub");
    dir.file("d/replaced.txt", "opened ahead");
    dir.file("d/other.txt", "put in its place");
    const QString folder = dir.path("d") + QLatin1Char('/');
    const QStringList names = {QStringLiteral("plain.txt"), PathText::decode("r\xE9sum\xE9.txt"), QStringLiteral("link.txt"),
                               QStringLiteral("pipe"), QStringLiteral("sub"), QStringLiteral("missing.txt"), QStringLiteral("replaced.txt")};
    const int before = openDescriptors();
    {
        std::vector<SourceOpener::Source> sources;
        for (const QString& n : names) sources.push_back({folder, n});
        SourceOpener opener(std::move(sources));
        ASSERT_TRUE(waitUntilReached(opener, static_cast<size_t>(names.size() - 1)));
        const QByteArray pipe = dir.bytesPath("d/pipe");
        errno = 0;
        EXPECT_EQ(::open(pipe.constData(), O_WRONLY | O_NONBLOCK), -1);
        EXPECT_EQ(errno, ENXIO);
        ASSERT_EQ(::rename(dir.bytesPath("d/other.txt").constData(), dir.bytesPath("d/replaced.txt").constData()), 0);

        struct Case {
            const char* name;
            QByteArray expected;  // the content read from the descriptor handed over; none when empty
        };
        const Case cases[] = {{"plain.txt", "plain"}, {"r\xE9sum\xE9.txt", "raw name"}, {"link.txt", {}}, {"pipe", {}}, {"sub", {}},
                              {"missing.txt", {}}, {"replaced.txt", {}}};
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            struct stat seen {};
            ::lstat(dir.bytesPath(QByteArray("d/") + cases[i].name).constData(), &seen);
            UniqueFd fd = opener.take(i, seen);
            EXPECT_EQ(bool(fd), !cases[i].expected.isEmpty());
            if (fd) EXPECT_EQ(readFrom(fd.get()), cases[i].expected);
            opener.closeLater(std::move(fd));
        }
    }
    EXPECT_EQ(openDescriptors(), before);  // nothing left open
}

// A FIFO put in a source's place between the look and the open, with a writer waiting in its open,
// is never opened, by the run's own open nor by the worker's ahead of it: the writer still waits.
TEST(SourceOpener, AFifoSwappedInBetweenTheLookAndTheOpenIsNeverOpened) {
    for (const bool worker : {false, true}) {
        SCOPED_TRACE(worker ? "the worker's open" : "the run's open");
        TestDir dir;
        dir.file("d/a.txt", "a");
        dir.fifo("d/swap");
        const QByteArray source = dir.bytesPath("d/a.txt");
        const struct stat seen = lookedAt(source);
        WaitingWriter writer(dir.bytesPath("d/swap"));
        ASSERT_TRUE(writer.waiting());
        const FileTransfer::Calls real = FileTransfer::realCalls();
        FileTransfer::Calls swapping;
        int swaps = 0;
        swapping.openEntry = [&](int folder, const char* name, int flags) {
            if (swaps++ == 0) EXPECT_EQ(::rename(dir.bytesPath("d/swap").constData(), source.constData()), 0);
            return real.openEntry(folder, name, flags);
        };
        const int before = openDescriptors();
        {
            FileTransfer::ScopedCalls calls(swapping);
            if (worker) {
                SourceOpener opener({{dir.path("d"), QStringLiteral("a.txt")}});
                ASSERT_TRUE(waitUntilReached(opener, 0));
                EXPECT_FALSE(opener.take(0, seen));
            } else {
                EXPECT_EQ(FileTransfer::copy(source, dir.bytesPath("copy.txt"), false, seen), FileTransfer::kNotAFile);
                EXPECT_FALSE(dir.exists("copy.txt"));
            }
        }
        EXPECT_EQ(swaps, 1);
        EXPECT_TRUE(writer.waiting());
        EXPECT_EQ(openDescriptors(), before);
    }
}

// The worker keeps within its reach of the run, drops what the run went past, and closes all
// it still holds when it goes.
TEST(SourceOpener, StaysWithinReachAndClosesWhatTheRunPassed) {
    TestDir dir;
    const size_t count = SourceOpener::kAhead * 3;
    std::vector<SourceOpener::Source> sources;
    for (size_t i = 0; i < count; ++i) {
        const QByteArray name = "f" + QByteArray::number(static_cast<qulonglong>(i));
        dir.file("d/" + name, name);
        sources.push_back({dir.path("d"), QString::fromLatin1(name)});
    }
    const int before = openDescriptors();
    {
        SourceOpener opener(std::move(sources));
        ASSERT_TRUE(waitUntilReached(opener, SourceOpener::kAhead - 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(opener.reached(SourceOpener::kAhead));
        EXPECT_LE(openDescriptors(), before + static_cast<int>(SourceOpener::kAhead) + 1);  // and its folder

        // Straight to the last source within reach: those before it are closed, and the worker
        // goes on as far again.
        const size_t later = SourceOpener::kAhead - 1;
        const QByteArray name = "d/f" + QByteArray::number(static_cast<qulonglong>(later));
        UniqueFd fd = opener.take(later, lookedAt(dir.bytesPath(name)));
        ASSERT_TRUE(fd);
        EXPECT_EQ(readFrom(fd.get()), name.mid(2));
        opener.closeLater(std::move(fd));
        ASSERT_TRUE(waitUntilReached(opener, later + SourceOpener::kAhead));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(opener.reached(later + SourceOpener::kAhead + 1));
        EXPECT_LE(openDescriptors(), before + static_cast<int>(SourceOpener::kAhead) + 2);
    }
    EXPECT_EQ(openDescriptors(), before);
}

// With few descriptors allowed, nothing is opened ahead: the run opens each source itself.
TEST(SourceOpener, OpensNothingWhereDescriptorsAreFew) {
    TestDir dir;
    dir.file("d/a.txt", "a");
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    struct rlimit few = was;
    few.rlim_cur = 300;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    {
        SourceOpener opener({{dir.path("d"), QStringLiteral("a.txt")}});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(opener.reached(0));
        EXPECT_FALSE(opener.take(0, lookedAt(dir.bytesPath("d/a.txt"))));
    }
    ::setrlimit(RLIMIT_NOFILE, &was);
}
