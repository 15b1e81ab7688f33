#include "platform/AtomicFile.h"
#include "platform/FileTransfer.h"
#include "support/TestDir.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A file that takes the name while the new one is written is kept; the new one goes, and so does
// its temporary. Where replacing was asked the complete new file takes the name. A caller that
// closes the new file itself gets it only once it is named.
TEST(AtomicFile, NeverReplacesAFileThatAppearedMeanwhile) {
    TestDir dir;
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "no replace");
        const QByteArray target = dir.bytesPath(replace ? "r.txt" : "n.txt");
        AtomicFile out(target, replace);
        UniqueFd handed;
        out.handOverWhenNamed(&handed);
        ASSERT_EQ(out.create(), 0);
        ASSERT_EQ(out.write("new"), 0);
        dir.file(replace ? "r.txt" : "n.txt", "appeared");
        EXPECT_EQ(out.commit(), replace ? 0 : EEXIST);
        EXPECT_EQ(dir.read(replace ? "r.txt" : "n.txt"), replace ? QByteArray("new") : QByteArray("appeared"));
        EXPECT_FALSE(handed);  // not linked; or named, so closed before its rename
    }
    // A file made without a name is handed over still open once it took its name.
    UniqueFd handed;
    AtomicFile fresh(dir.bytesPath("fresh.txt"), false);
    fresh.handOverWhenNamed(&handed);
    ASSERT_EQ(fresh.create(), 0);
    ASSERT_EQ(fresh.write("fresh"), 0);
    ASSERT_EQ(fresh.commit(), 0);
    ASSERT_TRUE(handed);
    struct stat opened {}, named {};
    ASSERT_EQ(::fstat(handed.get(), &opened), 0);
    ASSERT_EQ(::lstat(dir.bytesPath("fresh.txt").constData(), &named), 0);
    EXPECT_EQ(opened.st_ino, named.st_ino);
    EXPECT_EQ(dir.read("fresh.txt"), "fresh");
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(AtomicFile::isTemporaryName(QFile::encodeName(name))) << name.toStdString();
}

// Start-up removes what the record lists as left by a process that is gone, when its name still
// has the temporary form; nothing else: not an unlisted temporary, not a closed entry, not a
// living process's file, not a user's file the record names.
TEST(AtomicFile, StartUpRemovesOnlyListedLeftovers) {
    TestDir dir;
    const QByteArray d = dir.bytesPath("files");
    const QByteArray dead = d + "/.kavrix4-tmp-999999999-abc";
    const QByteArray closed = d + "/.kavrix4-tmp-999999999-def";
    const QByteArray unlisted = d + "/.kavrix4-tmp-999999998-zz";
    const QByteArray living = d + "/.kavrix4-tmp-" + QByteArray::number(::getppid()) + "-x1";
    const QByteArray user = d + "/notes.txt";
    const QByteArray odd = d + "/.kavrix4-tmp-abc-def";
    // A database's journal beside a temporary is one too; other additions are not.
    const QByteArray journal = dead + "-journal";
    const QByteArray oddSuffix = dead + "-Journal";
    for (const QByteArray& p : {dead, closed, unlisted, living, user, odd, journal, oddSuffix}) dir.file(p.mid(dir.root().size() + 1), "x");
    dir.file("ws/" + QByteArray(AtomicFile::kRecordName), "+" + dead + "\n+" + closed + "\n-" + closed + "\n+" + living + "\n+" + user +
                                                              "\n+" + odd + "\n+" + journal + "\n+" + oddSuffix + "\n+" + d +
                                                              "/.kavrix4-tmp-1-torn");
    EXPECT_EQ(AtomicFile::recordIn(dir.bytesPath("ws")), 2);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(dead)));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(journal)));
    for (const QByteArray& p : {closed, unlisted, living, user, odd, oddSuffix})
        EXPECT_TRUE(QFile::exists(QFile::decodeName(p))) << p.constData();
    // The record keeps only what may still go: the living process's file.
    EXPECT_EQ(dir.read("ws/" + QByteArray(AtomicFile::kRecordName)), "+" + living + "\n");
    AtomicFile::recordIn(QByteArray());
}

namespace {
// One byte through a pipe: the two processes take turns.
void pass(int fd) { ASSERT_EQ(::write(fd, "x", 1), 1); }
bool await(int fd) {
    char c = 0;
    return ::read(fd, &c, 1) == 1;
}
}  // namespace

// A second start on the workspace while a first run still writes: the first run's later
// temporaries are still listed (in the one record both use, also after the second run rewrote it
// for growing large), and the start after the first run was killed removes every one of them.
TEST(AtomicFile, TwoRunsOnOneWorkspaceShareTheRecord) {
    TestDir dir;
    const QByteArray ws = dir.bytesPath("ws");
    dir.folder("ws");
    dir.folder("files");
    int toFirst[2], toTest[2];
    ASSERT_EQ(::pipe(toFirst), 0);
    ASSERT_EQ(::pipe(toTest), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        AtomicFile::recordIn(ws);
        AtomicFile early(dir.bytesPath("files/early.bin"), true);
        early.create();
        pass(toTest[1]);
        await(toFirst[0]);  // the second start has run
        AtomicFile late(dir.bytesPath("files/late.bin"), true);
        late.create();
        pass(toTest[1]);
        ::pause();  // killed here, both temporaries open
        ::_exit(0);
    }
    ASSERT_GT(first, 0);
    ASSERT_TRUE(await(toTest[0]));
    EXPECT_EQ(AtomicFile::recordIn(ws), 0);  // the first run lives: its temporary stays
    pass(toFirst[1]);
    ASSERT_TRUE(await(toTest[0]));
    // Enough notes of this run to make it rewrite the record.
    const QByteArray record = ws + '/' + AtomicFile::kRecordName;
    const QByteArray longName = dir.bytesPath("files/") + QByteArray(4000, 'n');
    for (int i = 0; i < 160; ++i) {
        AtomicFile::listTemporary(longName);
        AtomicFile::unlistTemporary(longName);
    }
    struct stat st {};
    ASSERT_EQ(::stat(record.constData(), &st), 0);
    EXPECT_LT(st.st_size, 1 << 20);
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    for (const int fd : {toFirst[0], toFirst[1], toTest[0], toTest[1]}) ::close(fd);

    QStringList left = QDir(dir.path("files")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 2);  // the two temporaries the kill left
    EXPECT_EQ(AtomicFile::recordIn(ws), 2);
    left = QDir(dir.path("files")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    AtomicFile::recordIn(QByteArray());
}

// A copy asked between its parts: a stop at the second ask ends it there, with ECANCELED, the
// source as it was and the target too (a replaced one whole, a new one absent), no temporary left.
// A cross-device move's copy stops alike and keeps its source.
TEST(AtomicFile, ACopyStoppedBetweenItsPartsKeepsTheTargetAsItWas) {
    TestDir dir;
    const QByteArray content(5 << 20, 'c');  // three parts
    struct Case {
        const char* name;
        bool replace;
        bool move;
    };
    for (const Case c : {Case{"new", false, false}, Case{"replaced", true, false}, Case{"moved", false, true}}) {
        SCOPED_TRACE(c.name);
        const QString folder = QString::fromLatin1(c.name);
        dir.file(folder + QStringLiteral("/src.bin"), content);
        if (c.replace) dir.file(folder + QStringLiteral("/dst.bin"), "old");
        int asks = 0;
        FileTransfer::Calls otherDevice;
        otherDevice.renameNoReplace = [](const char*, const char*) {
            errno = EXDEV;
            return -1;
        };
        FileTransfer::ScopedCalls calls(otherDevice);
        FileTransfer::BetweenParts parts([&] { return ++asks == 2; });
        const QByteArray src = dir.bytesPath(folder + QStringLiteral("/src.bin")), dst = dir.bytesPath(folder + QStringLiteral("/dst.bin"));
        FileTransfer::MoveResult moved;
        const int err = c.move ? FileTransfer::move(src, dst, false, moved) : FileTransfer::copy(src, dst, c.replace);
        EXPECT_EQ(err, ECANCELED);
        EXPECT_EQ(asks, 2);
        EXPECT_FALSE(moved.targetWritten);
        EXPECT_EQ(dir.read(folder + QStringLiteral("/src.bin")), content);
        const QStringList left = QDir(dir.path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (c.replace) {
            EXPECT_EQ(dir.read(folder + QStringLiteral("/dst.bin")), "old");
            EXPECT_EQ(left, (QStringList{"dst.bin", "src.bin"}));
        } else {
            EXPECT_EQ(left, QStringList{"src.bin"});
        }
    }
}

// A move to another file system removes its source only while it is as its copy found it: one
// rewritten in place during the copy (same size), or rewritten and given its old modification
// time back, stays beside the copy, which holds what the file was; an untouched one goes.
TEST(AtomicFile, AMoveAcrossFileSystemsKeepsASourceWrittenDuringItsCopy) {
    TestDir dir;
    const QByteArray before(5 << 20, 'o');  // three parts
    const QByteArray rewrite(1 << 20, 'N');
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    FileTransfer::Calls otherDevice;
    otherDevice.renameNoReplace = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    FileTransfer::ScopedCalls calls(otherDevice);
    struct Case {
        const char* name;
        bool rewritten;
        bool oldTimeBack;
    };
    for (const Case c : {Case{"rewritten", true, false}, Case{"old time back", true, true}, Case{"untouched", false, false}}) {
        SCOPED_TRACE(c.name);
        const QString folder = QString::fromLatin1(c.name);
        dir.file(folder + QStringLiteral("/src.bin"), before, old);
        const QByteArray src = dir.bytesPath(folder + QStringLiteral("/src.bin")), dst = dir.bytesPath(folder + QStringLiteral("/dst.bin"));
        struct stat listed {};
        ASSERT_EQ(::lstat(src.constData(), &listed), 0);
        int asks = 0;
        FileTransfer::BetweenParts parts([&] {
            if (++asks != 1 || !c.rewritten) return false;
            // Another program writes the first MiB over while the copy is past it.
            const int fd = ::open(src.constData(), O_WRONLY);
            EXPECT_GE(fd, 0);
            struct stat now {};
            // The change time moves on the system's coarse clock: write until it has.
            do {
                EXPECT_EQ(::pwrite(fd, rewrite.constData(), static_cast<size_t>(rewrite.size()), 0), rewrite.size());
                if (c.oldTimeBack) {
                    const struct timespec times[2] = {listed.st_atim, listed.st_mtim};
                    EXPECT_EQ(::futimens(fd, times), 0);
                }
                EXPECT_EQ(::fstat(fd, &now), 0);
            } while (now.st_ctim.tv_sec == listed.st_ctim.tv_sec && now.st_ctim.tv_nsec == listed.st_ctim.tv_nsec && ::usleep(2000) == 0);
            ::close(fd);
            return false;
        });
        FileTransfer::MoveResult moved;
        const int err = FileTransfer::move(src, dst, false, moved);
        EXPECT_TRUE(moved.targetWritten);
        EXPECT_EQ(dir.read(folder + QStringLiteral("/dst.bin")), before);
        if (c.rewritten) {
            EXPECT_EQ(err, FileTransfer::kSourceChanged);
            EXPECT_FALSE(moved.sourceRemoved);
            EXPECT_EQ(dir.read(folder + QStringLiteral("/src.bin")), rewrite + before.mid(rewrite.size()));
        } else {
            EXPECT_EQ(err, 0);
            EXPECT_TRUE(moved.sourceRemoved);
            EXPECT_FALSE(dir.exists(folder + QStringLiteral("/src.bin")));
        }
    }
}
