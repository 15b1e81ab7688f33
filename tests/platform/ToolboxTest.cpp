#include "platform/Toolbox.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>

TEST(Toolbox, TextRoutines) {
    EXPECT_EQ(stamTrim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(stamTrimRight(QStringLiteral("  a b  ")), QStringLiteral("  a b"));
    EXPECT_EQ(stamTrim(QStringLiteral("   ")), QString());
    EXPECT_EQ(stamCutAtNul(QStringLiteral("SP2") + QChar(u'\0') + QStringLiteral("junk")), QStringLiteral("SP2"));

    QString buf(5, QLatin1Char(' '));
    EXPECT_EQ(stamPutText(buf, 2, QStringLiteral("abc")), 3);
    EXPECT_EQ(buf, QStringLiteral(" abc "));
    EXPECT_EQ(stamPutText(buf, 4, QStringLiteral("XYZ")), 2);  // keeps its length
    EXPECT_EQ(buf, QStringLiteral(" abXY"));
    stamClearError();
    EXPECT_EQ(stamPutText(buf, 0, QStringLiteral("x")), -1);
    EXPECT_EQ(stamLastError(), EINVAL);

    QString list = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") + QChar(u'\0');
    EXPECT_EQ(stamReplaceChar(list, QChar(u'\0'), QLatin1Char('|')), 2);
    EXPECT_EQ(list, QStringLiteral("a|b|"));
}

TEST(Toolbox, DeleteFile) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/x.log");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    stamClearError();
    EXPECT_EQ(stamDeleteFile(file), 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(stamDeleteFile(file), -1);
    EXPECT_EQ(stamLastError(), ENOENT);
    EXPECT_FALSE(stamErrorText().isEmpty());
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    EXPECT_EQ(stamDeleteFile(dir.path() + QStringLiteral("/sub")), -1);  // never a folder
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/sub")));
}

TEST(Toolbox, MatchingFilesFollowTheAttributeMask) {
    QTemporaryDir dir;
    const QString d = dir.path();
    for (const char* name : {"a.txt", "B.TXT", "c.log", ".hidden.txt"}) {
        QFile f(d + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(d).mkdir(QStringLiteral("sub.txt"));
    struct Case { const char* pattern; quint32 mask; int count; };
    const Case cases[] = {
        {"*.txt", 0, 2},        // case ignored; hidden file and folder not asked for
        {"*.txt", 0x2, 3},      // hidden asked for
        {"*.txt", 0x12, 4},     // and folders
        {"?.log", 0, 1},
        {"*", 0x16, 5},
        {"none*", 0x16, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxMatchingFiles(d + QLatin1Char('/') + QLatin1String(c.pattern), c.mask), c.count) << c.pattern;
    EXPECT_EQ(DxMatchingFiles(d + QStringLiteral("/missing/*"), 0x16), -1);
}
