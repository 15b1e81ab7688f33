#include "SettingsFixture.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "support/FailingWrites.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <functional>
#include <memory>
#include <utility>

TEST(SettingsStore, MissingValuesAreCreatedWithTheirDefault) {
    SettingsFixture s;
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("UserName"), QStringLiteral("pat")), QStringLiteral("pat"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Empty"), QString()), QStringLiteral(" "));
    s.common.RegDB_SetValue(QStringLiteral("Cleared"), QString());
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("username"), QStringLiteral("other")), QStringLiteral("pat"));
    EXPECT_EQ(s.bytes(), QByteArray("[Constants]\r\nUserName=pat\r\nEmpty= \r\nCleared= \r\n"));
}

TEST(SettingsStore, OtherLetterCaseFindsTheValueAndAddsNoSecondSpelling) {
    SettingsFixture s;
    s.write("[constants]\r\nbarcolor=3\r\nBarColor=4\r\n");
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BarColor"), QStringLiteral("1")), QStringLiteral("3"));
    s.common.RegDB_SetValue(QStringLiteral("BARCOLOR"), QStringLiteral("5"));
    s.common.RegDB_SetValue(QStringLiteral("NoClouds"), QStringLiteral("True"), QStringLiteral("\\CONSTANTS"));
    EXPECT_EQ(s.bytes(), QByteArray("[constants]\r\nbarcolor=5\r\nBarColor=4\r\nNoClouds=True\r\n"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BarColor"), QString(),
                                      QStringLiteral("software\\brellum\\KAVRIX 4.0\\Constants"), HKEY_CURRENT_USER, true),
              QStringLiteral("5"));
}

TEST(SettingsStore, ColumnWidthNamesRoundTrip) {
    SettingsFixture s;
    const QString slash = QStringLiteral("colWidth:Doc Count/w Spaces");
    const QString colon = QStringLiteral("colWidth:Time: Created");
    s.common.RegDB_SetValue(slash, QStringLiteral("1800"));
    EXPECT_EQ(s.common.RegDB_GetValue(colon, QStringLiteral("1100")), QStringLiteral("1100"));
    EXPECT_EQ(s.common.RegDB_GetValue(slash, QStringLiteral("900")), QStringLiteral("1800"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("colWidth:"), QStringLiteral("700")), QStringLiteral("700"));
    EXPECT_EQ(s.bytes(), QByteArray("[Constants]\r\ncolWidth:Doc Count/w Spaces=1800\r\ncolWidth:Time: Created=1100\r\n"
                                    "colWidth:=700\r\n"));
}

TEST(SettingsStore, SubKeysWithOrWithoutBackslashAndOtherRoots) {
    SettingsFixture s;
    s.write("[CurrentVersion]\r\nMajorVersion=4\r\n");
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("MajorVersion"), QStringLiteral("0"), QStringLiteral("CurrentVersion")),
              QStringLiteral("4"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("MajorVersion"), QStringLiteral("0"), QStringLiteral("\\CurrentVersion")),
              QStringLiteral("4"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Title"), QStringLiteral("x"), QStringLiteral("CurrentVersion")),
              QStringLiteral("x"));
    EXPECT_EQ(s.common.RegDB_Get_Quikview(), QString());
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Missing"), QStringLiteral("d"),
                                      QStringLiteral("SOFTWARE\\Brellum\\Kavrix 4.0\\Constants"), HKEY_CURRENT_USER, true),
              QString());
    EXPECT_EQ(s.common.OpenRegKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Internet Account Manager")), 0);
    EXPECT_EQ(s.bytes(), QByteArray("[CurrentVersion]\r\nMajorVersion=4\r\nTitle=x\r\n"));
}

struct VersionCase {
    const char* name;
    const char* before;  // settings file before the check, "" for none
    const char* result;
    const char* after;
};

class CheckVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CheckVersion, ComparesAndNeverLowersTheStoredVersion) {
    const VersionCase& c = GetParam();
    SettingsFixture s;
    if (*c.before) s.write(c.before);
    EXPECT_EQ(s.common.RegDB_CheckVersion(), QString::fromLatin1(c.result));
    EXPECT_EQ(s.bytes(), QByteArray(c.after));
}

const char* const kRecorded = "[CurrentVersion]\r\nTitle=Kavrix 4.0\r\nMajorVersion=4\r\nMinorVersion=0\r\nSubMinorVersion=1979\r\n";

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, CheckVersion,
    ::testing::Values(
        VersionCase{"FirstRun", "", "This version is Newer|0", kRecorded},
        VersionCase{"Same", kRecorded, "This version is Same|40001979", kRecorded},
        VersionCase{"OlderRunning", "[CurrentVersion]\r\nMajorVersion=4\r\nMinorVersion=1\r\nSubMinorVersion=0\r\n",
                    "This version is Older|40010000",
                    "[CurrentVersion]\r\nMajorVersion=4\r\nMinorVersion=1\r\nSubMinorVersion=0\r\n"},
        VersionCase{"NewerRunning", "[currentversion]\r\nmajorversion=3\r\nminorversion=9\r\nsubminorversion=9999\r\n",
                    "This version is Newer|30099999",
                    "[currentversion]\r\nmajorversion=4\r\nminorversion=0\r\nsubminorversion=1979\r\nTitle=Kavrix 4.0\r\n"},
        VersionCase{"NotNumeric", "[CurrentVersion]\r\nMajorVersion=four\r\nSubMinorVersion=12\r\n", "This version is Newer|12",
                    "[CurrentVersion]\r\nMajorVersion=4\r\nSubMinorVersion=1979\r\nTitle=Kavrix 4.0\r\nMinorVersion=0\r\n"},
        VersionCase{"Overflow", "[CurrentVersion]\r\nMajorVersion=300\r\n", "This version is Newer",
                    "[CurrentVersion]\r\nMajorVersion=300\r\n"}),
    [](const ::testing::TestParamInfo<VersionCase>& i) { return std::string(i.param.name); });

TEST(SettingsStore, LaunchesCountAndSurviveDeleteAll) {
    SettingsFixture s;
    TestEnv::answer(QStringLiteral("Cannot open key"), QStringLiteral("OK"));
    s.common.RegDB_DeleteALL();

    s.common.RegDB_Increment_Launches();
    EXPECT_EQ(s.common.launches(), 1);
    s.common.RegDB_Increment_Launches();
    EXPECT_EQ(s.common.launches(), 2);
    s.common.RegDB_GetValue(QStringLiteral("DeletedStuff"), QStringLiteral("0,0"));
    s.common.RegDB_CheckVersion();
    EXPECT_EQ(s.bytes(), QByteArray("[General]\r\nLaunches=2\r\n[Constants]\r\nDeletedStuff=0,0\r\n") + kRecorded);

    s.common.RegDB_DeleteALL();
    EXPECT_EQ(s.bytes(), QByteArray("[General]\r\nLaunches=2\r\n") + kRecorded);

    s.write("[General]\r\nLaunches=many\r\n");
    s.common.RegDB_Increment_Launches();
    EXPECT_EQ(s.common.launches(), 1);
}

struct AddSizeCase {
    const char* name;
    const char* counter;
    qint64 bytes;
    qint32 files;
    const char* result;
    bool resetMessage;
};

class AddSize : public ::testing::TestWithParam<AddSizeCase> {};

TEST_P(AddSize, AddsStoresAndResetsAtOverflow) {
    const AddSizeCase& c = GetParam();
    SettingsFixture s;
    if (c.resetMessage) TestEnv::answer(QStringLiteral("reset the Statistics Counters"), QStringLiteral("OK"));
    QString counter = QString::fromLatin1(c.counter);
    EXPECT_EQ(s.common.AddSize(c.bytes, c.files, counter, QStringLiteral("CopiedStuff")), QString::fromLatin1(c.result));
    EXPECT_EQ(counter, QString::fromLatin1(c.result));
    EXPECT_EQ(s.bytes(), QByteArray("[Constants]\r\nCopiedStuff=") + c.result + "\r\n");
    if (c.resetMessage) {
        ASSERT_FALSE(DialogService::instance().history().isEmpty());
        EXPECT_EQ(DialogService::instance().history().last(),
                  QStringLiteral("MSGBOX\tKavrix 4.0\tOK\tYou have used this program so much that it has become "
                                 "necessary to reset the Statistics Counters\tOK"));
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, AddSize,
                         ::testing::Values(AddSizeCase{"OneFile", "0,0", 1024, 1, "1,1024", false},
                                           AddSizeCase{"NoComma", "7", 500, 3, "3,500", false},
                                           AddSizeCase{"LargeTotal", "12,5000000000", 6000000000LL, 40, "52,11000000000", false},
                                           AddSizeCase{"CountOverflow", "2147483647,10", 5, 1, "0,0", true},
                                           AddSizeCase{"TotalOverflow", "3,900000000000000", 100000000000000LL, 1, "0,0", true},
                                           AddSizeCase{"CountNotNumeric", "many,100", 5, 1, "0,0", false},
                                           AddSizeCase{"TotalNotNumeric", "4,lots", 5, 1, "5,0", false}),
                         [](const ::testing::TestParamInfo<AddSizeCase>& i) { return std::string(i.param.name); });

// A settings file that cannot be read gives one box naming it and why; the run goes on with the
// defaults, asks nothing more and never writes over the file.
TEST(SettingsStore, AnUnreadableSettingsFileGivesOneBoxAndTheDefaults) {
    const struct {
        const char* name;
        const char* reason;
        std::function<void(const QString&)> make;
        std::function<bool(const QString&)> untouched;
    } cases[] = {
        {"folder", "Is a directory", [](const QString& p) { QDir().mkpath(p + QStringLiteral("/inside")); },
         [](const QString& p) { return QFileInfo(p + QStringLiteral("/inside")).isDir(); }},
        {"symbolic link loop", "Too many levels of symbolic links",
         [](const QString& p) {
             QDir().mkpath(QFileInfo(p).absolutePath());
             QFile::link(p, p);
         },
         [](const QString& p) { return QFileInfo(p).isSymLink() && QFileInfo(p).symLinkTarget() == p; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFixture s;
        c.make(s.path());
        DialogService::instance().clearHistory();
        TestEnv::answer(QStringLiteral("cannot be read"), QStringLiteral("OK"));

        s.common.holdDefaults();
        EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("UserName"), QStringLiteral("pat")), QStringLiteral("pat"));
        EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Empty"), QString()), QStringLiteral(" "));
        s.common.saveDefaults();
        EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Colour"), QStringLiteral("3")), QStringLiteral("3"));
        s.common.RegDB_SetValue(QStringLiteral("Title"), QStringLiteral("Kavrix 4.0"), QStringLiteral("\\CurrentVersion"));
        s.common.RegDB_Increment_Launches();
        EXPECT_EQ(s.common.launches(), 1);
        QString counter = QStringLiteral("0,0");
        EXPECT_EQ(s.common.AddSize(10, 1, counter, QStringLiteral("DeletedStuff")), QStringLiteral("1,10"));
        EXPECT_EQ(s.common.RegDB_CheckVersion(), QStringLiteral("This version is Newer|0"));

        EXPECT_EQ(DialogService::instance().history(),
                  QStringList{QStringLiteral("MSGBOX\tKavrix 4\tOK\tThe settings file \"") + s.path() +
                              QStringLiteral("\" cannot be read: ") + QString::fromLatin1(c.reason) +
                              QStringLiteral(".\\n\\nKavrix 4 goes on with its default settings and leaves the file as "
                                             "it is.\tOK")});
        EXPECT_TRUE(c.untouched(s.path()));
    }
}

// A read that finds its setting missing writes the default; while start-up holds the defaults
// they are saved together, and the store parses its file once, not after each of its own saves.
TEST(SettingsStore, HeldDefaultsAreSavedTogetherAndTheFileIsParsedOnce) {
    SettingsFixture s;
    QByteArray content = "[Constants]\r\n";
    for (int i = 0; i < 2000; ++i) content += "Kept" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    s.write(content);
    const qint64 parses = IniFile::parseCount(), saves = IniFile::saveCount();

    s.common.holdDefaults();
    s.common.holdDefaults();
    for (int i = 0; i < 300; ++i) {
        const QString n = QString::number(i);
        ASSERT_EQ(s.common.RegDB_GetValue(QStringLiteral("Kept") + n, QStringLiteral("x")), n);
        ASSERT_EQ(s.common.RegDB_GetValue(QStringLiteral("New") + n, QStringLiteral("d") + n), QStringLiteral("d") + n);
    }
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Version"), QStringLiteral("4"), QStringLiteral("\\CurrentVersion")),
              QStringLiteral("4"));
    EXPECT_EQ(IniFile::saveCount() - saves, 0);
    EXPECT_EQ(s.bytes(), content);

    // An explicit write is saved at once, and takes the defaults held so far with it.
    s.common.RegDB_SetValue(QStringLiteral("UserName"), QStringLiteral("pat"));
    EXPECT_EQ(IniFile::saveCount() - saves, 1);
    EXPECT_TRUE(s.bytes().contains("New299=d299\r\nUserName=pat\r\n[CurrentVersion]\r\nVersion=4\r\n"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Late"), QStringLiteral("1")), QStringLiteral("1"));
    s.common.saveDefaults();
    EXPECT_EQ(IniFile::saveCount() - saves, 1);
    s.common.saveDefaults();
    EXPECT_EQ(IniFile::saveCount() - saves, 2);
    s.common.saveDefaults();
    EXPECT_EQ(IniFile::saveCount() - saves, 2);

    for (int i = 0; i < 300; ++i) s.common.RegDB_GetValue(QStringLiteral("New") + QString::number(i), QString());
    s.common.RegDB_DumpValues();
    EXPECT_EQ(IniFile::parseCount() - parses, 1);
    EXPECT_EQ(IniFile::saveCount() - saves, 2);
    const QByteArray after = s.bytes();
    EXPECT_TRUE(after.startsWith(content + "New0=d0\r\nNew1=d1\r\n"));
    EXPECT_TRUE(after.endsWith("New299=d299\r\nUserName=pat\r\nLate=1\r\n[CurrentVersion]\r\nVersion=4\r\n"));

    // Without a hold a default is saved at once; one still held when the store ends is saved then.
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Now"), QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_TRUE(s.bytes().endsWith("Now=1\r\n[CurrentVersion]\r\nVersion=4\r\n"));
    {
        cCommon other;
        other.ProductName(QStringLiteral("Kavrix 4.0"));
        other.holdDefaults();
        EXPECT_EQ(other.RegDB_GetValue(QStringLiteral("AtEnd"), QStringLiteral("2")), QStringLiteral("2"));
        EXPECT_FALSE(s.bytes().contains("AtEnd"));
    }
    EXPECT_TRUE(s.bytes().endsWith("Now=1\r\nAtEnd=2\r\n[CurrentVersion]\r\nVersion=4\r\n"));
}

// A settings file that cannot be saved (a full disk): the box gives the code and sub key, then
// the file and the system's reason, once for a run of failures; the next failure after a save
// that went through is shown again. The file keeps what it held.
TEST(SettingsStore, AFailedSaveIsToldOnceWithTheFileAndItsReason) {
    SettingsFixture s;
    s.write("[Constants]\r\nKept=1\r\n");
    auto full = std::make_unique<AtomicFile::ScopedCalls>(failingWrites());
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("cannot be saved"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("cannot be saved"), QStringLiteral("OK"));
    const QString told = QStringLiteral("MSGBOX\tKavrix 4\tOK\t112\\CurrentVersion\\n\\nThe settings file \"") + s.path() +
                         QStringLiteral("\" cannot be saved: No space left on device.\tOK");
    s.common.RegDB_CheckVersion();
    s.common.RegDB_Increment_Launches();
    s.common.RegDB_SetValue(QStringLiteral("UserName"), QStringLiteral("pat"));
    s.common.holdDefaults();
    s.common.RegDB_GetValue(QStringLiteral("Colour"), QStringLiteral("3"));
    s.common.saveDefaults();
    EXPECT_EQ(DialogService::instance().history(), QStringList{told});
    EXPECT_EQ(s.bytes(), "[Constants]\r\nKept=1\r\n");

    full.reset();
    s.common.RegDB_SetValue(QStringLiteral("UserName"), QStringLiteral("pat"));
    EXPECT_TRUE(s.bytes().contains("UserName=pat\r\n"));
    full = std::make_unique<AtomicFile::ScopedCalls>(failingWrites());
    s.common.RegDB_SetValue(QStringLiteral("UserName"), QStringLiteral("kim"));
    EXPECT_EQ(DialogService::instance().history().size(), 2);
    EXPECT_TRUE(DialogService::instance().history().last().contains(QStringLiteral("\t112\\Constants\\n\\nThe settings file")))
        << DialogService::instance().history().last().toStdString();
}

// A missing value whose default cannot be saved (a full disk) still reads as its default: the
// run goes on with it, as it does without a settings file. Callers turn such values into
// numbers and widths, so an empty text would break them one by one.
TEST(SettingsStore, AMissingValueReadsAsItsDefaultWhenTheSaveIsRefused) {
    SettingsFixture s;
    s.write("[Constants]\r\nKept=1\r\n");
    AtomicFile::ScopedCalls full(failingWrites());
    TestEnv::answer(QStringLiteral("cannot be saved"), QStringLiteral("OK"));
    for (const auto& [name, fallback] : {std::pair{"colWidth:Size", "1100"}, {"BarColor", "1"}, {"NoThumbNails", "False"}})
        EXPECT_EQ(s.common.RegDB_GetValue(QString::fromLatin1(name), QString::fromLatin1(fallback)), QString::fromLatin1(fallback))
            << name;
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Kept"), QStringLiteral("9")), QStringLiteral("1"));
    EXPECT_EQ(s.bytes(), "[Constants]\r\nKept=1\r\n");
}

// While saves fail, further reads of missing values do not try the disk again; once a save has
// gone through, a missing value is created with its default as before.
TEST(SettingsStore, RefusedDefaultsAreTriedAgainOnlyAfterASaveWentThrough) {
    SettingsFixture s;
    s.write("[Constants]\r\nKept=1\r\n");
    auto full = std::make_unique<AtomicFile::ScopedCalls>(failingWrites());
    TestEnv::answer(QStringLiteral("cannot be saved"), QStringLiteral("OK"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("First"), QStringLiteral("1")), QStringLiteral("1"));
    const qint64 saves = IniFile::saveCount();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Width") + QString::number(i), QStringLiteral("900")), QStringLiteral("900"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("Empty"), QString()), QStringLiteral(" "));
    EXPECT_EQ(IniFile::saveCount(), saves);

    full.reset();
    s.common.RegDB_SetValue(QStringLiteral("UserName"), QStringLiteral("pat"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("First"), QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(s.bytes(), "[Constants]\r\nKept=1\r\nUserName=pat\r\nFirst=1\r\n");
}
