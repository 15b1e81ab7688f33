// Read leases over files that another process writes through a shared mapping, which changes
// neither the modification nor the change time, and the moves and removals that rely on them.
#include "platform/FileTransfer.h"
#include "platform/ReadLease.h"
#include "support/MappedWriter.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ReadLeaseTestParts {
// Clears the test hook whatever way the test ends.
struct HookReset {
    ~HookReset() { ReadLease::hook(nullptr); }
};

UniqueFd reading(const QByteArray& path) { return UniqueFd(::open(path.constData(), O_RDONLY | O_CLOEXEC)); }
}  // namespace ReadLeaseTestParts
using namespace ReadLeaseTestParts;

// Held on a file no one writes; refused while another process holds a writable mapping of it, or
// this one a descriptor open for writing; broken when another process opens it for writing
// while it is held, which it does without waiting on the lease. Where no lease can be had the
// state says so and no writer is claimed.
TEST(ReadLease, SeesEveryWriterAndClaimsNoneItCannotKnow) {
    TestDir dir;
    dir.file("a.txt", "some bytes");
    const QByteArray path = dir.bytesPath("a.txt");
    {
        const UniqueFd fd = reading(path);
        const ReadLease lease(fd.get());
        EXPECT_EQ(lease.state(), ReadLease::State::Held);
        EXPECT_FALSE(lease.writerSeen());
    }
    {
        MappedWriter writer(path);
        ASSERT_TRUE(writer.ready());
        const UniqueFd fd = reading(path);
        const ReadLease lease(fd.get());
        EXPECT_EQ(lease.state(), ReadLease::State::Refused);
        EXPECT_TRUE(lease.writerSeen());
    }
    {
        const UniqueFd writing(::open(path.constData(), O_WRONLY | O_CLOEXEC));
        const UniqueFd fd = reading(path);
        EXPECT_EQ(ReadLease(fd.get()).state(), ReadLease::State::Refused);
    }
    {
        const UniqueFd fd = reading(path);
        const ReadLease lease(fd.get());
        ASSERT_EQ(lease.state(), ReadLease::State::Held);
        MappedWriter writer(path);  // opens the file for writing: the lease breaks and is given up
        ASSERT_TRUE(writer.ready());
        ASSERT_TRUE(writer.write(0, "SOME"));
        EXPECT_TRUE(lease.writerSeen());
    }
    HookReset reset;
    ReadLease::hook([](int) { return EINVAL; });
    MappedWriter writer(path);
    ASSERT_TRUE(writer.ready());
    const UniqueFd fd = reading(path);
    const ReadLease lease(fd.get());
    EXPECT_EQ(lease.state(), ReadLease::State::Unavailable);
    EXPECT_FALSE(lease.writerSeen());
    EXPECT_EQ(dir.read("a.txt"), "SOME bytes");
}

// A move to another file system while another process holds the source mapped for writing:
// the copy is made, the source stays with what was written through the mapping during the copy
// (its times say nothing of it), and the move says why. A removal of a file just copied keeps it
// for the same reason. Where no lease can be had, only the times decide, as before.
TEST(ReadLease, AMoveKeepsASourceMappedForWriting) {
    TestDir dir;
    FileTransfer::Calls calls;
    calls.renameNoReplace = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    const FileTransfer::Calls real = FileTransfer::realCalls();
    MappedWriter* during = nullptr;
    calls.copyChunk = [&](int in, int out, size_t length) {
        const ssize_t n = real.copyChunk(in, out, length);
        if (during && n > 0) EXPECT_TRUE(during->write(0, "LATER"));
        during = nullptr;
        return n;
    };
    FileTransfer::ScopedCalls acrossDevices(calls);
    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes ? "written during the copy" : "only mapped");
        const QByteArray name = writes ? "w.txt" : "m.txt";
        dir.file("src/" + name, "early bytes");
        dir.folder("out");
        const QByteArray source = dir.bytesPath("src/" + name);
        const QByteArray target = dir.bytesPath("out/" + name);
        MappedWriter writer(source);
        ASSERT_TRUE(writer.ready());
        if (writes) during = &writer;
        FileTransfer::MoveResult r;
        EXPECT_EQ(FileTransfer::move(source, target, false, r), FileTransfer::kSourceOpenForWriting);
        EXPECT_TRUE(r.targetWritten);
        EXPECT_FALSE(r.sourceRemoved);
        EXPECT_EQ(dir.read("src/" + name), writes ? QByteArray("LATER bytes") : QByteArray("early bytes"));
        EXPECT_EQ(dir.read("out/" + name), "early bytes");
        struct stat seen {};
        ASSERT_EQ(::lstat(source.constData(), &seen), 0);
        EXPECT_EQ(FileTransfer::removeUnchanged(source, seen), FileTransfer::kSourceOpenForWriting);
        EXPECT_TRUE(dir.exists("src/" + name));
    }
    // No lease on this file system: the times alone, which the mapping leaves as they were.
    HookReset reset;
    ReadLease::hook([](int) { return EINVAL; });
    dir.file("src/n.txt", "plain");
    const QByteArray source = dir.bytesPath("src/n.txt");
    MappedWriter writer(source);
    ASSERT_TRUE(writer.ready());
    FileTransfer::MoveResult r;
    EXPECT_EQ(FileTransfer::move(source, dir.bytesPath("out/n.txt"), false, r), 0);
    EXPECT_TRUE(r.sourceRemoved);
    EXPECT_EQ(dir.read("out/n.txt"), "plain");
}
