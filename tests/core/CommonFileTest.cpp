#include "core/cCommon.h"
#include "platform/PathText.h"
#include "support/EnvGuard.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}

TEST(CommonFile, IsFileNameValidNeverHarmsAnExistingFile) {
    const TestDir dir;
    const QString existing = dir.file("search.ini", "[Search]\r\nCurrentOp=2\r\n");
    const QDateTime before = QFileInfo(existing).lastModified();

    EXPECT_TRUE(cCommon::isFileNameValid(existing));
    EXPECT_EQ(readFile(existing), QByteArray("[Search]\r\nCurrentOp=2\r\n"));
    EXPECT_EQ(QFileInfo(existing).lastModified(), before);

    // A new name is tried and leaves nothing behind.
    const QString fresh = dir.path(QStringLiteral("new name.ini"));
    EXPECT_TRUE(cCommon::isFileNameValid(fresh));
    EXPECT_FALSE(QFileInfo::exists(fresh));

    // Names no file can take.
    EXPECT_FALSE(cCommon::isFileNameValid(QString()));
    EXPECT_FALSE(cCommon::isFileNameValid(dir.path()));
    EXPECT_FALSE(cCommon::isFileNameValid(dir.path(QStringLiteral("missing/x.ini"))));
    EXPECT_FALSE(cCommon::isFileNameValid(dir.path(QStringLiteral("trailing/"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("search.ini")});

    if (::geteuid() != 0) {  // root may write anything
        QFile::setPermissions(existing, QFile::ReadOwner);
        EXPECT_FALSE(cCommon::isFileNameValid(existing));
        EXPECT_EQ(readFile(existing), QByteArray("[Search]\r\nCurrentOp=2\r\n"));
    }
}

TEST(CommonFile, FileSizes) {
    const TestDir dir;
    qint64 size = 123;
    EXPECT_EQ(cCommon::getTrueFileSize(dir.path(QStringLiteral("none")), size), -1);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(cCommon::getFileSize(dir.path(QStringLiteral("none")), size), 0);
    EXPECT_EQ(size, 0);

    const QString small = dir.file("small", QByteArray(1024, 'x'));
    EXPECT_EQ(cCommon::getTrueFileSize(small, size), 1024);
    EXPECT_EQ(size, 1024);

    // Past 4 GB (sparse, so it costs no disk space).
    const QString big = dir.path(QStringLiteral("big"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(5'000'000'123LL));
    }
    EXPECT_EQ(cCommon::getFileSize(big, size), 5'000'000'123LL);
    EXPECT_EQ(size, 5'000'000'123LL);
}

TEST(CommonFile, ClearReadOnlyAndOwner) {
    const TestDir dir;
    const QString file = dir.file("ro.txt", "x");
    ASSERT_EQ(::chmod(PathText::encode(file).constData(), 0444), 0);
    cCommon::clearReadOnly(file);
    struct stat st {};
    ASSERT_EQ(::stat(PathText::encode(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    EXPECT_FALSE(cCommon::getNetUserID().isEmpty());
    EXPECT_EQ(cCommon::GetNTFileOwner(file), cCommon::getNetUserID());
    EXPECT_EQ(cCommon::GetNTFileOwner(dir.path(QStringLiteral("none"))), QString());
}

TEST(CommonFile, FolderPaths) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    ASSERT_TRUE(QDir().mkpath(cache));
    EXPECT_EQ(cCommon::GetFolderPath(0, 36, 0), QStringLiteral("/usr"));
    EXPECT_EQ(cCommon::GetFolderPath(0, 37, 0), QStringLiteral("/usr/lib"));
    EXPECT_EQ(cCommon::GetFolderPath(0, 32, 0), cache);
    EXPECT_EQ(cCommon::GetFolderPath(0, 46, 0), QString());  // no common documents folder
    EXPECT_EQ(cCommon::GetFolderPath(0, 17, 0), QString());  // virtual folders have no path

    // A folder that does not exist yet is marked.
    const QString trash = data + QStringLiteral("/Trash/files");
    QDir(data + QStringLiteral("/Trash")).removeRecursively();
    EXPECT_EQ(cCommon::GetFolderPath(0, 10, 0), trash + QStringLiteral("**  "));
    ASSERT_TRUE(QDir().mkpath(trash));
    EXPECT_EQ(cCommon::GetFolderPath(0, 10, 0), trash);

    // The documents folder never is, as the workspace is built on it.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString aside = docs + QStringLiteral(".aside");
    ASSERT_TRUE(QDir().rename(docs, aside));
    const QString missingDocs = cCommon::GetFolderPath(0, 5, 0);
    ASSERT_TRUE(QDir().rename(aside, docs));
    EXPECT_EQ(missingDocs, docs);
}

TEST(CommonFile, ExpandEnvironment) {
    const TestDir dir;
    const QString present = dir.file("present.txt", "x");
    EnvGuard env;
    env.set("KAVRIX_TEST_DIR", dir.path());
    EXPECT_EQ(cCommon::ExpandEnvironment(QStringLiteral("%KAVRIX_TEST_DIR%/present.txt")), present);
    EXPECT_EQ(cCommon::ExpandEnvironment(QStringLiteral("$KAVRIX_TEST_DIR/present.txt")), present);
    EXPECT_EQ(cCommon::ExpandEnvironment(QStringLiteral("${KAVRIX_TEST_DIR}/present.txt")), present);
    EXPECT_EQ(cCommon::ExpandEnvironment(QStringLiteral("$KAVRIX_TEST_DIR")), dir.path());
    EXPECT_EQ(cCommon::ExpandEnvironment(QStringLiteral("%KAVRIX_TEST_DIR%/absent.txt")), QString());
    EXPECT_EQ(cCommon::ExpandEnvironment(QStringLiteral("%KAVRIX_NOT_SET%/present.txt")), QString());
    EXPECT_EQ(cCommon::ExpandEnvironment(QString()), QString());
}

TEST(CommonFile, ReadIniValue) {
    const TestDir dir;
    const QString ini = dir.file("s.ini",
              "[General]\r\nName=first\r\n"
              "[Search]\r\n  CurrentOp = 2 \r\nname=\"quoted value\"\r\nNAME=second\r\nEmpty=\r\n"
              "[search]\r\nLater=ignored\r\n");
    EXPECT_EQ(cCommon::sReadINI(QStringLiteral("SEARCH"), QStringLiteral("currentop"), ini), QStringLiteral("2"));
    EXPECT_EQ(cCommon::sReadINI(QStringLiteral("Search"), QStringLiteral("Name"), ini), QStringLiteral("quoted value"));
    EXPECT_EQ(cCommon::sReadINI(QStringLiteral("General"), QStringLiteral("Name"), ini), QStringLiteral("first"));
    EXPECT_EQ(cCommon::sReadINI(QStringLiteral("Search"), QStringLiteral("Empty"), ini), QString());
    EXPECT_EQ(cCommon::sReadINI(QStringLiteral("Search"), QStringLiteral("Later"), ini), QString());
    EXPECT_EQ(cCommon::sReadINI(QStringLiteral("Search"), QStringLiteral("x"), dir.path(QStringLiteral("none.ini"))), QString());
}

TEST(CommonFile, SystemAnswers) {
    EXPECT_EQ(cCommon::GetUNCPath(QStringLiteral("/proc")), QStringLiteral("Error: Not Connected"));
    EXPECT_EQ(cCommon::GetUNCPath(QStringLiteral("/no/such/mount")), QStringLiteral("Error: Not Connected"));
    EXPECT_EQ(cCommon::GetDefaultEmailAddress(), QString());
    EXPECT_TRUE(cCommon::IsExcelInstalled());
    EXPECT_TRUE(cCommon::IsWordInstalled());
    EXPECT_EQ(cCommon::GetIcons(QStringLiteral("/usr/bin/env")), 0);
}
