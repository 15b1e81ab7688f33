// The trash layer: names of any bytes go to the home trash with an info file whose path, percent-
// encoded, gives the very name back, as the desktop's trash reads it to restore the file.
#include "platform/PinnedFile.h"
#include "platform/Trash.h"
#include "support/TestDir.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace TrashTestParts {
// A file's bytes by its raw name (Qt's file classes cannot name a byte that is no UTF-8).
QByteArray readRaw(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    ::close(fd);
    return out;
}

// The original path an info file records, decoded as a restore decodes it.
QByteArray restoredPath(const QByteArray& info) {
    const qsizetype at = info.indexOf("\nPath=");
    if (at < 0) return QByteArray();
    const qsizetype end = info.indexOf('\n', at + 1);
    return QByteArray::fromPercentEncoding(info.mid(at + 6, end - at - 6));
}

class TrashTest : public ::testing::Test {
protected:
    void TearDown() override { QDir(Trash::homeTrash()).removeRecursively(); }
    QByteArray trash() const { return QFile::encodeName(Trash::homeTrash()); }
    TestDir dir;
};
}  // namespace TrashTestParts
using namespace TrashTestParts;

// A byte that is no UTF-8, a line break, a percent sign and blanks: each name is moved, its info
// file written in the trash's format, and a second file of the same name gets a name of its own.
TEST_F(TrashTest, AnyNameGoesToTheTrashAndCanBeFoundAgain) {
    const QList<QByteArray> names{QByteArray("caf\xE9 menu.txt"), QByteArray("line1\nline2.txt"), QByteArray("100% done.txt")};
    for (const QByteArray& name : names) {
        const QByteArray path = dir.bytesPath(name);
        dir.file(name, "content of " + name);
        ASSERT_EQ(Trash::sendFile(path, PinnedFile::of(path)), 0) << name.toStdString();
        EXPECT_FALSE(QFile::exists(QFile::decodeName(path)));
        EXPECT_EQ(readRaw(trash() + "/files/" + name), "content of " + name);
        const QByteArray info = readRaw(trash() + "/info/" + name + ".trashinfo");
        const QRegularExpression form(QStringLiteral("^\\[Trash Info\\]\nPath=[A-Za-z0-9%/._~-]+\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$"));
        EXPECT_TRUE(form.match(QString::fromLatin1(info)).hasMatch()) << info.toStdString();
        EXPECT_EQ(restoredPath(info), path);
    }
    EXPECT_TRUE(readRaw(trash() + "/info/line1\nline2.txt.trashinfo").contains("Path=" + dir.root().toPercentEncoding("/") +
                                                                                "/line1%0Aline2.txt\n"));

    const QByteArray again = dir.bytesPath(names[0]);
    dir.file(names[0], "second");
    ASSERT_EQ(Trash::sendFile(again, PinnedFile::of(again)), 0);
    EXPECT_EQ(readRaw(trash() + "/files/" + names[0] + ".2"), "second");
    EXPECT_EQ(restoredPath(readRaw(trash() + "/info/" + names[0] + ".2.trashinfo")), again);
}

// A name as long as a name can be: its trash name is cut so that its info file's name fits, and
// the info file still records the whole name. A folder goes whole; a file changed since it was
// listed, and a link, stay where they are.
TEST_F(TrashTest, LongNamesFoldersAndRefusals) {
    const QByteArray longName = QByteArray(250, 'n') + ".txt";
    const QByteArray path = dir.bytesPath(longName);
    dir.file(longName, "long");
    ASSERT_EQ(Trash::sendFile(path, PinnedFile::of(path)), 0);
    const QByteArray cut = QByteArray(245, 'n');
    EXPECT_EQ(readRaw(trash() + "/files/" + cut), "long");
    EXPECT_EQ(restoredPath(readRaw(trash() + "/info/" + cut + ".trashinfo")), path);

    dir.file("tree/inner/a.txt", "a");
    ASSERT_EQ(Trash::sendFolder(dir.bytesPath("tree")), 0);
    EXPECT_EQ(readRaw(trash() + "/files/tree/inner/a.txt"), "a");
    EXPECT_EQ(restoredPath(readRaw(trash() + "/info/tree.trashinfo")), dir.bytesPath("tree"));

    const QByteArray swapped = dir.bytesPath("swapped.txt");
    dir.file("swapped.txt", "old");
    const PinnedFile listed = PinnedFile::of(swapped);
    // Another file put under the name (both exist at once: never the same inode).
    dir.file("new.txt", "new");
    ASSERT_EQ(::rename(dir.bytesPath("new.txt").constData(), swapped.constData()), 0);
    EXPECT_EQ(Trash::sendFile(swapped, listed), ESTALE);
    EXPECT_FALSE(Trash::refusalText(ESTALE).isEmpty());
    dir.symLink("swapped.txt", "link");
    EXPECT_EQ(Trash::sendFolder(dir.bytesPath("link")), ENOTDIR);
    EXPECT_TRUE(QFile::exists(QFile::decodeName(swapped)));
    EXPECT_FALSE(QFile::exists(Trash::homeTrash() + QStringLiteral("/info/swapped.txt.trashinfo")));
}
