// Paths longer than one kernel lookup takes: folders and files below them are opened and read as
// any other, and a path that names nothing still fails with its reason.
#include "platform/DeepPath.h"
#include "platform/PathText.h"
#include "platform/RegularFile.h"
#include "platform/Toolbox.h"
#include "support/DeepTree.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(DeepPath, OpensFoldersAndFilesAtAnyDepth) {
    TestDir dir;
    const DeepTree tree(dir.root());
    ASSERT_GE(tree.top(), 0);
    // Two chains around the limit: 4,000 and 9,800 bytes below the root.
    const QByteArray level(39, 'd');
    const QByteArray nearer = tree.chain("", level, 100);
    const QByteArray deeper = tree.chain(nearer, level, 145);
    ASSERT_FALSE(deeper.isEmpty());
    const QByteArray bytes = "deep bytes\n";
    ASSERT_TRUE(tree.file(nearer + "near.txt", bytes));
    ASSERT_TRUE(tree.file(deeper + "f.txt", bytes));
    const QByteArray top = dir.root() + '/';
    ASSERT_GE(top.size() + deeper.size(), PATH_MAX);
    errno = 0;
    EXPECT_EQ(::open((top + deeper).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);

    struct Case {
        QByteArray path;
        int flags;
        int error;  // 0: opened, and a folder where O_DIRECTORY was asked
    };
    const Case cases[] = {
        {top + deeper, O_PATH | O_DIRECTORY, 0},
        {top + deeper.chopped(1), O_PATH | O_DIRECTORY, 0},
        {top + deeper + "f.txt", O_RDONLY, 0},
        {top + nearer + "near.txt", O_RDONLY, 0},
        {top + deeper + "missing.txt", O_RDONLY, ENOENT},
        {top + nearer + "gone/" + deeper.mid(nearer.size()), O_PATH | O_DIRECTORY, ENOENT},
        {top + deeper + "f.txt", O_PATH | O_DIRECTORY, ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.path.size()) + " bytes, ends " + c.path.right(20).toStdString());
        errno = 0;
        const int fd = DeepPath::open(c.path, c.flags);
        if (c.error != 0) {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(errno, c.error);
            continue;
        }
        ASSERT_GE(fd, 0) << errno;
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        EXPECT_EQ(S_ISDIR(st.st_mode), (c.flags & O_DIRECTORY) != 0);
        ::close(fd);
    }

    // The readers over it: a deep file's bytes and digest, a deep folder refused as a file.
    const QString deepFile = PathText::decode(top + deeper + "f.txt");
    RegularFile file;
    ASSERT_EQ(RegularFile::open(deepFile, file), 0);
    char got[32] = {};
    EXPECT_EQ(RegularFile::readAt(file.get(), got, sizeof got, 0), bytes.size());
    EXPECT_EQ(QByteArray(got), bytes);
    EXPECT_EQ(RegularFile::open(PathText::decode(top + deeper), file), EISDIR);
    EXPECT_EQ(RegularFile::open(PathText::decode(top + deeper + "missing.txt"), file), ENOENT);
    EXPECT_EQ(stamFileMD5(deepFile), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
}
