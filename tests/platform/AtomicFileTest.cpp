#include "platform/AtomicFile.h"
#include "support/TestDir.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

// A file that takes the name while the new one is written is kept; the new one goes, and so does
// its temporary. Where replacing was asked the complete new file takes the name.
TEST(AtomicFile, NeverReplacesAFileThatAppearedMeanwhile) {
    TestDir dir;
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "no replace");
        const QByteArray target = dir.bytesPath(replace ? "r.txt" : "n.txt");
        AtomicFile out(target, replace);
        ASSERT_EQ(out.create(), 0);
        ASSERT_EQ(out.write("new"), 0);
        dir.file(replace ? "r.txt" : "n.txt", "appeared");
        EXPECT_EQ(out.commit(), replace ? 0 : EEXIST);
        EXPECT_EQ(dir.read(replace ? "r.txt" : "n.txt"), replace ? QByteArray("new") : QByteArray("appeared"));
    }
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
    for (const QByteArray& p : {dead, closed, unlisted, living, user, odd}) dir.file(p.mid(dir.root().size() + 1), "x");
    dir.file("ws/" + QByteArray(AtomicFile::kRecordName),
             "+" + dead + "\n+" + closed + "\n-" + closed + "\n+" + living + "\n+" + user + "\n+" + odd + "\n+" + d + "/.kavrix4-tmp-1-torn");
    EXPECT_EQ(AtomicFile::recordIn(dir.bytesPath("ws")), 1);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(dead)));
    for (const QByteArray& p : {closed, unlisted, living, user, odd}) EXPECT_TRUE(QFile::exists(QFile::decodeName(p))) << p.constData();
    // The record keeps only what may still go: the living process's file.
    EXPECT_EQ(dir.read("ws/" + QByteArray(AtomicFile::kRecordName)), "+" + living + "\n");
    AtomicFile::recordIn(QByteArray());
}
