#include "platform/PinnedFile.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "platform/ZipEngine.h"
#include <cerrno>
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <zip.h>

namespace ZipEngineDeleteTestParts {
void makeZip(const QByteArray& path, const std::vector<QByteArray>& names) {
    int err = 0;
    zip_t* za = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const QByteArray& name : names) zip_file_add(za, name.constData(), zip_source_buffer(za, "x", 1, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
}
}
using namespace ZipEngineDeleteTestParts;

// Whatever cannot be done leaves the archive byte for byte as it was.
TEST(ZipEngineDelete, FailuresLeaveTheArchiveWhole) {
    TestDir dir;
    makeZip(dir.bytesPath("a.zip"), {"one.txt", "two.txt"});
    dir.file("not.zip", "this is no archive");
    dir.symLink("a.zip", "link.zip");
    const QByteArray archive = dir.read("a.zip");
    struct Case {
        const char* file;
        const char* member;
        int result;
    };
    const Case cases[] = {
        {"a.zip", "three.txt", ESRCH},
        {"not.zip", "one.txt", EBADMSG},
        {"link.zip", "one.txt", ESTALE},  // a link is no archive here
    };
    ZipEngine engine;
    for (const Case& c : cases) {
        const QByteArray path = dir.bytesPath(c.file);
        const QByteArray before = dir.read(c.file);
        EXPECT_EQ(engine.deleteMember(path, PinnedFile::of(path), QString::fromLatin1(c.member)), c.result) << c.file;
        EXPECT_EQ(dir.read(c.file), before) << c.file;
    }
    EXPECT_EQ(dir.read("a.zip"), archive);

    // An identity taken before the archive was rewritten no longer names it.
    const PinnedFile old = PinnedFile::of(dir.bytesPath("a.zip"));
    EXPECT_EQ(engine.deleteMember(dir.bytesPath("a.zip"), old, QStringLiteral("one.txt")), 0);
    EXPECT_EQ(engine.deleteMember(dir.bytesPath("a.zip"), old, QStringLiteral("two.txt")), ESTALE);
    // The last member leaves a valid empty archive, written beside and renamed over the old one.
    const PinnedFile now = PinnedFile::of(dir.bytesPath("a.zip"));
    EXPECT_EQ(engine.deleteMember(dir.bytesPath("a.zip"), now, QStringLiteral("two.txt")), 0);
    ASSERT_TRUE(dir.exists("a.zip"));
    EXPECT_EQ(dir.read("a.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    EXPECT_EQ(engine.open(PathText::decode(dir.bytesPath("a.zip"))), 0);
    EXPECT_TRUE(engine.members().empty());
}

// The pinned operations act on the name only while it names the file that was seen.
TEST(PinnedFile, ActsOnlyOnTheFileItWasGiven) {
    TestDir dir;
    dir.file("target.txt", "target");
    dir.file("plain.txt", "plain");
    dir.symLink("target.txt", "link.txt");
    EXPECT_FALSE(PinnedFile::of(dir.bytesPath("link.txt")).isValid());
    EXPECT_FALSE(PinnedFile::of(dir.bytesPath("")).isValid());
    const PinnedFile plain = PinnedFile::of(dir.bytesPath("plain.txt"));
    ASSERT_TRUE(plain.isValid());
    // Another file's identity never removes or erases this name.
    const PinnedFile target = PinnedFile::of(dir.bytesPath("target.txt"));
    EXPECT_EQ(target.unlinkAt(dir.bytesPath("plain.txt")), -1);
    EXPECT_EQ(stamLastError(), ESTALE);
    EXPECT_EQ(target.eraseAt(dir.bytesPath("link.txt")), -1);
    EXPECT_EQ(dir.read("target.txt"), QByteArray("target"));
    EXPECT_EQ(dir.read("plain.txt"), QByteArray("plain"));
    EXPECT_EQ(plain.eraseAt(dir.bytesPath("plain.txt")), 0);
    EXPECT_FALSE(dir.exists("plain.txt"));
    EXPECT_EQ(target.unlinkAt(dir.bytesPath("target.txt")), 0);
    EXPECT_TRUE(dir.exists("link.txt"));  // the link itself stays, dangling
}
