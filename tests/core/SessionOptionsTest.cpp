#include "SettingsFixture.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include <gtest/gtest.h>

namespace SessionOptionsTestHelp {

void writeExcluded(const TestEnv::Workspace& ws, const QByteArray& bytes) {
    QFile f(ws.path() + QStringLiteral("/Database/excluded.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const char* const kAllDefaults =
    "[Constants]\r\n"
    "ExcludeInternetCache=-1\r\n"
    "ExcludeWindows=-1\r\n"
    "ExcludeInternetCacheDups=-1\r\n"
    "ExcludeWindowsDups=-1\r\n"
    "ExcludeRecycleBin=-1\r\n"
    "ExcludeProgramFiles=-1\r\n"
    "test4Updates=0\r\n"
    "boolDoIcons=0\r\n"
    "boolAccess97=0\r\n"
    "boolWoofAfterSearch=0\r\n"
    "ShowExplorerBar=True\r\n"
    "WarnEXE=True\r\n"
    "WarnWinFolder=True\r\n"
    "BarColor=1\r\n"
    "FolderExpanded=True\r\n"
    "DefaultFolderPath=/\r\n"
    "Parchment=0\r\n"
    "BackColorRed=245\r\n"
    "BackColorGreen=240\r\n"
    "BackColorBlue=203\r\n"
    "standardTextColor=0\r\n"
    "specialTextColor=0\r\n"
    "ShowNTOwnership=-1\r\n";

}

using namespace SessionOptionsTestHelp;

TEST(SessionOptions, FirstRunWritesEveryDefault) {
    SettingsFixture s;
    cSessionOptions o;
    EXPECT_EQ(s.bytes(), QByteArray(kAllDefaults));

    EXPECT_TRUE(o.ExcludeInternetcache() && o.ExcludeWindows() && o.ExcludeInternetcacheDups() && o.ExcludeWindowsDups() &&
                o.ExcludeRecycleBin() && o.ExcludeProgramFiles());
    EXPECT_FALSE(o.test4UpdatedKavrix() || o.boolDoIcons() || o.boolAccess97() || o.boolWoofAfterSearch());
    EXPECT_TRUE(o.ShowExplorerMenu() && o.warnEXE() && o.warnWin() && o.folderexpanded() && o.showNTOwnership());
    EXPECT_EQ(o.barBackground(), 1);
    EXPECT_EQ(o.defaultFolderPath(), QStringLiteral("/"));
    EXPECT_EQ(o.parchmentImage(), 0);
    EXPECT_EQ(o.backgroundRGB(), 245 + 256 * 240 + 65536 * 203);
    EXPECT_EQ(o.standardTextColor(), 0);
    EXPECT_EQ(o.specialTextColor(), 0);
    EXPECT_EQ(o.ExcludeFoldersAll(), QString());
    EXPECT_EQ(o.ExcludeFoldersDuplicates(), QString());
    EXPECT_EQ(o.className(), QStringLiteral("cSessionOptions"));
    EXPECT_TRUE(s.ws.trace().trace().contains(QStringLiteral("Instanciation of cSessionOptions\r\n")));
    EXPECT_TRUE(s.ws.trace().trace().contains(QStringLiteral("cSessionOptionsClass_Initialize\r\n")));

    cSessionOptions again;
    EXPECT_EQ(s.bytes(), QByteArray(kAllDefaults));
}

TEST(SessionOptions, StoredValuesInAnyLetterCaseAreRead) {
    SettingsFixture s;
    s.write("[CONSTANTS]\r\nexcludewindows=False\r\nBARCOLOR=0\r\ndefaultfolderpath=/home/pat\r\nWarnExe=7\r\n"
            "backcolorblue=100\r\nSpecialTextColor=16777215\r\n");
    cSessionOptions o;
    EXPECT_FALSE(o.ExcludeWindows());
    EXPECT_EQ(o.barBackground(), 1);
    EXPECT_EQ(o.defaultFolderPath(), QStringLiteral("/home/pat"));
    EXPECT_TRUE(o.warnEXE());
    EXPECT_EQ(o.backgroundRGB(), 245 + 256 * 240 + 65536 * 100);
    EXPECT_EQ(o.specialTextColor(), 16777215);
    const QByteArray file = s.bytes();
    EXPECT_TRUE(file.startsWith("[CONSTANTS]\r\nexcludewindows=False\r\nBARCOLOR=0\r\ndefaultfolderpath=/home/pat\r\n"
                                "WarnExe=7\r\nbackcolorblue=100\r\nSpecialTextColor=16777215\r\n"
                                "ExcludeInternetCache=-1\r\n"));
    EXPECT_EQ(file.count("\r\n"), 24);
    EXPECT_FALSE(file.contains("ExcludeWindows="));
}

class SessionBoolean : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(SessionBoolean, ConvertsTextsAndNumbers) {
    SettingsFixture s;
    s.write(QByteArray("[Constants]\r\nShowExplorerBar=") + GetParam().first + "\r\n");
    cSessionOptions o;
    EXPECT_EQ(o.ShowExplorerMenu(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(SessionOptions, SessionBoolean,
                         ::testing::Values(std::pair{"True", true}, std::pair{"true", true}, std::pair{"-1", true},
                                           std::pair{"2", true}, std::pair{"False", false}, std::pair{"FALSE", false},
                                           std::pair{"0", false}),
                         [](const ::testing::TestParamInfo<std::pair<const char*, bool>>& i) {
                             return std::to_string(i.index);
                         });

class SessionBadValue : public ::testing::TestWithParam<const char*> {};

TEST_P(SessionBadValue, EndsTheConstructorThroughTheErrorBox) {
    SettingsFixture s;
    s.write("[Constants]\r\nWarnEXE=maybe\r\n");
    TestEnv::answer(QStringLiteral("Desc=Type mismatch"), QStringLiteral("Retry"));
    TestEnv::answer(QStringLiteral("Desc=Type mismatch"), QString::fromLatin1(GetParam()));
    cSessionOptions o;
    EXPECT_EQ(DialogService::instance().history().size(), 2);
    EXPECT_TRUE(o.ShowExplorerMenu());
    EXPECT_FALSE(o.warnEXE());
    EXPECT_FALSE(o.warnWin());
    EXPECT_EQ(o.barBackground(), 0);
    EXPECT_FALSE(s.bytes().contains("WarnWinFolder"));
    EXPECT_FALSE(AppState::exitFlag);
    EXPECT_TRUE(TestEnv::processes().ended.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SessionOptions, SessionBadValue, ::testing::Values("Ignore", "Abort"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

struct ExcludedCase {
    const char* name;
    QByteArray file;
    const char* duplicates;
    const char* all;
};

class ExcludedDat : public ::testing::TestWithParam<ExcludedCase> {};

TEST_P(ExcludedDat, ReadsBothLists) {
    SettingsFixture s;
    writeExcluded(s.ws, GetParam().file);
    cSessionOptions o;
    EXPECT_EQ(o.ExcludeFoldersDuplicates(), QString::fromUtf8(GetParam().duplicates));
    EXPECT_EQ(o.ExcludeFoldersAll(), QString::fromUtf8(GetParam().all));

    const QByteArray settings = s.bytes();
    o.ExcludeFoldersAll(QStringLiteral("/elsewhere|"));
    o.ExcludeFoldersDuplicates(QString());
    EXPECT_EQ(s.ws.read(QStringLiteral("Database/excluded.dat")), GetParam().file);
    EXPECT_EQ(s.bytes(), settings);
}

INSTANTIATE_TEST_SUITE_P(
    SessionOptions, ExcludedDat,
    ::testing::Values(ExcludedCase{"TwoLinesNoFinalBreak", "DUP\t/srv/a|/srv/b|\r\nALL\t/tmp|", "/srv/a|/srv/b|", "/tmp|"},
                      ExcludedCase{"CommasAndQuotes", "DUP\t\r\nALL\t/data/x, y|/data/\"q\"|\r\n", "", "/data/x, y|/data/\"q\"|"},
                      ExcludedCase{"OnlyDupAndTab", "DUP\t", "", ""},
                      ExcludedCase{"LaterLinesReplace", "ALL\t/1|\r\nALL\t/2|\r\nXYZ\t/3|\r\ndup\t/4|\r\nDUP /5|", "/5|", "/2|"},
                      ExcludedCase{"LinefeedsAndUtf8", "DUP\t/caf\xc3\xa9|\nALL\t/b|", "/caf\xc3\xa9|", "/b|"},
                      ExcludedCase{"EmptyFile", "", "", ""}),
    [](const ::testing::TestParamInfo<ExcludedCase>& i) { return std::string(i.param.name); });

TEST(SessionOptions, AnExclusionFileThatCannotBeReadGoesThroughTheErrorBox) {
    SettingsFixture s;
    QDir().mkpath(s.ws.path() + QStringLiteral("/Database/excluded.dat"));
    TestEnv::answer(QStringLiteral("Err="), QStringLiteral("Ignore"));
    cSessionOptions o;
    EXPECT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_TRUE(o.showNTOwnership());
    EXPECT_EQ(o.ExcludeFoldersAll(), QString());
}
