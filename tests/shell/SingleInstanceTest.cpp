#include "core/AppState.h"
#include "platform/PathText.h"
#include "core/cStackTrace.h"
#include "platform/InstanceLock.h"
#include "platform/ProcessTable.h"
#include "shell/cKillTheDog.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace single_instance_test {
// A process table of our own: each process with its owner, its executable and its open files.
class FakeProc {
public:
    FakeProc() { ProcessTable::setRoot(m_root.path()); }
    ~FakeProc() { ProcessTable::setRoot(QString()); }
    FakeProc(const FakeProc&) = delete;
    FakeProc& operator=(const FakeProc&) = delete;

    void add(qint64 pid, uint uid, const QString& exe, const QStringList& openFiles) {
        const QString dir = QString::number(pid);
        const QByteArray id = QByteArray::number(uid);
        m_root.folder(dir + QStringLiteral("/fd"));
        m_root.file(dir + QStringLiteral("/status"), "Name:\t" + exe.toUtf8() + "\nUid:\t" + id + "\t" + id + "\t" + id + "\t" + id + "\n");
        m_root.symLink(PathText::encode(QStringLiteral("/opt/somewhere/") + exe), dir + QStringLiteral("/exe"));
        int fd = 3;
        for (const QString& f : openFiles) m_root.symLink(PathText::encode(f), dir + QStringLiteral("/fd/") + QString::number(fd++));
    }

private:
    TestDir m_root;
};
}
using namespace single_instance_test;

TEST(SingleInstance, EndsOnlyOurOwnCopyOnTheSameWorkspace) {
    TestEnv::Workspace ws;
    const uint me = ::getuid();
    const QString lock = InstanceLock::lockPath(AppState::workspaceFolder);
    const QString otherLock = InstanceLock::lockPath(AppState::workspaceFolder + QStringLiteral("-other"));
    const qint64 own = QCoreApplication::applicationPid();
    FakeProc proc;
    proc.add(own, me, QStringLiteral("kavrix4"), {lock});                          // this process
    proc.add(own + 1, me + 1, QStringLiteral("kavrix4"), {lock});                  // another user
    proc.add(own + 2, me, QStringLiteral("kavrix4x"), {lock});                     // another program
    proc.add(own + 3, me, QStringLiteral("Kavrix4"), {lock});                      // another name by case
    proc.add(own + 4, me, QStringLiteral("kavrix4"), {otherLock});                 // another workspace
    proc.add(own + 5, me, QStringLiteral("kavrix4"), {QStringLiteral("/dev/null")}); // no lock at all
    {
        cKillTheDog dog;
        EXPECT_EQ(dog.KillProcess(), 0);
        EXPECT_TRUE(TestEnv::processes().started.isEmpty());
    }
    // Our copy, and a third one: only the first in the table is ended, with the grace time.
    proc.add(own + 7, me, QStringLiteral("kavrix4"), {QStringLiteral("/dev/null"), lock});
    proc.add(own + 8, me, QStringLiteral("kavrix4"), {lock});
    cKillTheDog dog;
    dog.regClass(QStringLiteral("killPrevious"), QStringLiteral("INITIALIZATION=>"));
    EXPECT_EQ(dog.KillProcess(), 1);
    EXPECT_EQ(TestEnv::processes().started, QStringList{QStringLiteral("end %1 8000").arg(own + 7)});
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral(">>cKillTheDogKillProcess\r\n")));
}

TEST(SingleInstance, LockIsHeldByOneHolderAndTakenOverWhenLeft) {
    TestEnv::Workspace ws;
    const QString lockFile = InstanceLock::lockPath(AppState::workspaceFolder);
    // In the workspace itself, whatever the runtime folder.
    EXPECT_EQ(lockFile, QFileInfo(AppState::workspaceFolder).canonicalFilePath() + QStringLiteral("/kavrix4.lock"));
    EXPECT_NE(lockFile, InstanceLock::lockPath(AppState::workspaceFolder + QStringLiteral("2")));
    {
        // A file left by a copy that was killed is not obeyed: nobody holds it.
        QFile stale(lockFile);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("99999\n");
    }
    auto first = std::make_unique<InstanceLock>(AppState::workspaceFolder);
    ASSERT_TRUE(first->tryAcquire());
    InstanceLock second(AppState::workspaceFolder);
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.acquire(60));
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
    EXPECT_TRUE(second.held());
    QFile::remove(lockFile);
}

// A folder or a link where the lock file belongs is neither entered nor followed: the workspace
// folder itself is locked, one holder at a time, and what the name leads to stays untouched.
TEST(SingleInstance, AFolderOrLinkAtTheLocksNameLocksTheWorkspaceFolder) {
    TestEnv::Workspace ws;
    const QString lockFile = InstanceLock::lockPath(AppState::workspaceFolder);
    const TestDir outside;
    const QString target = outside.file("target.txt", "keep");
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "a link");
        if (folder) ASSERT_TRUE(QDir().mkpath(lockFile));
        else ASSERT_TRUE(QFile::link(target, lockFile));
        auto first = std::make_unique<InstanceLock>(AppState::workspaceFolder);
        ASSERT_TRUE(first->tryAcquire());
        EXPECT_EQ(first->heldPath(), InstanceLock::folderLockPath(AppState::workspaceFolder));
        InstanceLock second(AppState::workspaceFolder);
        EXPECT_FALSE(second.tryAcquire());
        first.reset();
        EXPECT_TRUE(second.tryAcquire());
        if (folder) {
            EXPECT_TRUE(QDir(lockFile).isEmpty());
            ASSERT_TRUE(QDir().rmdir(lockFile));
        } else {
            EXPECT_TRUE(QFileInfo(lockFile).isSymLink());
            ASSERT_TRUE(QFile::remove(lockFile));
        }
    }
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
}
