#include "core/AppError.h"
#include "core/cSessionOptions.h"
#include "platform/IniFile.h"
#include "search/cInifile.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {
QByteArray crlf(const QByteArrayList& lines) { return lines.join("\r\n") + "\r\n"; }

// What a save writes for one search, in the writer's order.
struct SavedSearchInput {
    int op = 2;
    QStringList yes, no;
    QString excludes, includes;
    int unit = 0, sizeOp = 0;
    QString largest = QStringLiteral("-1"), smallest = QStringLiteral("-1");
    QString attributes;
    int zips = 0;
    int dupSearchType = 0;
    QList<bool> sync;  // five flags for operation 25
    int method = 0;
};

void writeSearch(cInifile& ini, const SavedSearchInput& in) {
    ini.killLastSet();
    ini.saveSearchtype(QString::number(in.op));
    for (const QString& p : in.yes) ini.recordSearchpath(p, true);
    for (const QString& p : in.no) ini.recordSearchpath(p, false);
    ini.recordSearchCntrs();
    ini.excludes(in.excludes);
    ini.includes(in.includes);
    ini.sizeInBytes(in.unit);
    ini.sizeOp(in.sizeOp);
    ini.sizeLargest(in.largest);
    ini.sizeSmallest(in.smallest);
    ini.attributes(in.attributes);
    ini.compressedFilesOpt(QString::number(in.zips));
    for (const char* k : {"Accessed", "Created", "Modified"}) ini.dates(QString::fromLatin1(k), QStringLiteral("All"));
    if (in.dupSearchType) ini.dupSearchType(in.dupSearchType);
    if (in.op == 25) {
        if (in.sync.value(0)) ini.syncWithFolders(true);
        if (in.sync.value(1)) ini.syncCheckContent(true);
        if (in.sync.value(2)) ini.syncOnlyDiff(true);
        if (in.sync.value(3)) ini.syncOnlyMissing(true);
        if (in.sync.value(4)) ini.syncShowOnlyIdentical(true);
    }
    for (int i = 0; i < 7; ++i) ini.recordTextSearch(QString());
    ini.textSearchOption(0);
    for (int i = 0; i < 6; ++i) ini.recordNovellSearch(QString());
    ini.dupOption(in.method);
    ini.saveSessionOptions();
    ASSERT_TRUE(ini.commit());
    ini.createFriendlySpecs(in.op);
}

const QByteArrayList kTail = {
    "[TextSearch]", "Field1=||", "Field2=||", "Field3=||", "Field4=||", "Field5=||", "Field6=||", "Field7=||",
    "AndWithin=Option0", "[NovellSearch]", "Field1=||", "Field2=||", "Field3=||", "Field4=||", "Field5=||", "Field6=||"};
const QByteArrayList kSession = {"[SessionOptions]",
                                 "ExcludeInternetCache=False",
                                 "ExcludeWindows=False",
                                 "ExcludeInternetCacheDups=False",
                                 "ExcludeWindowsDups=False",
                                 "ExcludeProgramFiles=False",
                                 "ExcludeRecycleBin=False",
                                 "ExcludeFoldersAll=",
                                 "ExcludeFoldersDuplicates="};
const QByteArrayList kSummaryHead = {"Specifications for Current Search",
                                     "==============================",
                                     "",
                                     "  [ Session Options ]",
                                     "Exclude Internet Cache Files: NO",
                                     "Exclude Internet Cache Files (Duplicates): NO",
                                     "Exclude System Folders: NO",
                                     "Exclude System Folders (Duplicates): NO",
                                     "Exclude Program Folders: NO",
                                     "Exclude Trash and Pending Deletes: NO",
                                     "==============================",
                                     "",
                                     "  [ Search Options ]",
                                     "=============================="};
const QByteArrayList kAllDates = {"[DateRange]", "Accessed=All", "Created=All", "Modified=All"};

struct GoldenCase {
    const char* name;
    SavedSearchInput in;
    QByteArrayList ini;
    QByteArrayList summary;
};
}


TEST(SavedSearchFile, GoldenFilesOfAFinderADuplicateAndASynchronisationSearch) {
    TestDir dir;
    TestSettings settings;
    cSessionOptions options;
    options.ExcludeInternetcache(false);
    options.ExcludeWindows(false);
    options.ExcludeInternetcacheDups(false);
    options.ExcludeWindowsDups(false);
    options.ExcludeProgramFiles(false);
    options.ExcludeRecycleBin(false);
    options.ExcludeFoldersAll(QString());
    options.ExcludeFoldersDuplicates(QString());
    const ScopedPublish<cSessionOptions> published(&options);
    const QString path = dir.path("Searches/lastSaved.ini");
    dir.folder("Searches");

    SavedSearchInput finder;
    finder.yes = {QStringLiteral("/data")};

    SavedSearchInput dups;
    dups.op = 1;
    dups.yes = {QStringLiteral("/home/a")};
    dups.unit = 1;
    dups.sizeOp = 3;
    dups.smallest = QStringLiteral("2048");
    dups.largest = QStringLiteral("10240");
    dups.dupSearchType = 3;
    dups.method = 2;

    SavedSearchInput sync;
    sync.op = 25;
    sync.yes = {QStringLiteral("/left"), QStringLiteral("/right")};
    sync.sync = {true, false, true, false, false};

    const auto iniOf = [&](const QByteArrayList& head, const QByteArrayList& middle, const QByteArrayList& size,
                           const QByteArray& method) {
        QByteArrayList l = head;
        l << size << "[Attributes]" << "Attributes=" << "[CompressedFiles]" << "Option=0" << kAllDates << middle << kTail
          << "[DuplicateOption]" << "Method=" + method << kSession;
        return l;
    };
    const QByteArrayList noSize = {"[SizeInBytes]", "Size=Bytes", "[SizeOp]", "Size=Option0", "[Size]", "Largest=-1", "Smallest=-1"};
    const GoldenCase cases[] = {
        {"finder", finder,
         iniOf({"[TypeSearch]", "Type=2", "[SearchPathsYes]", "Path001=/data", "Counter=001", "[SearchPathsNo]", "Counter=000"}, {},
               noSize, "0"),
         kSummaryHead + QByteArrayList{"Search Type: Find Files", "", "Search Folder 1: /data", "", ""}},
        {"duplicates", dups,
         iniOf({"[TypeSearch]", "Type=1", "[SearchPathsYes]", "Path001=/home/a", "Counter=001", "[SearchPathsNo]", "Counter=000"},
               {"[Duplicate]", "SearchType=3"},
               {"[SizeInBytes]", "Size=KBytes", "[SizeOp]", "Size=Option3", "[Size]", "Largest=10240", "Smallest=2048"}, "2"),
         kSummaryHead + QByteArrayList{"Search Type: Duplicates", "", "Duplicate Search Type: Identical Content",
                                       "Search Folder 1: /home/a", "", "Files Between 2 KBytes and 10 KBytes", ""}},
        {"synchronisation", sync,
         iniOf({"[TypeSearch]", "Type=25", "[SearchPathsYes]", "Path001=/left", "Path002=/right", "Counter=002", "[SearchPathsNo]",
                "Counter=000"},
               {"[Synchronize Folder Structures]", "WithFolders=True", "OnlyDiff=True"}, noSize, "0"),
         kSummaryHead + QByteArrayList{"Search Type: Folder Syncronization", "  Include Sub Folders", "  Only Different or Missing", "", "",
                                       "Synchronization Folder 1: /left", "Synchronization Folder 2: /right", "", ""}},
    };
    for (const GoldenCase& g : cases) {
        SCOPED_TRACE(g.name);
        cInifile ini;
        ini.nameINI(path);
        writeSearch(ini, g.in);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(crlf(g.ini)));
        QFile s(dir.path("Searches/LastSearch.txt"));
        ASSERT_TRUE(s.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(s.readAll()), QString::fromUtf8(crlf(g.summary)));
    }
}

TEST(SavedSearchFile, SectionsKeysAndValuesKeepTheirPlaceAndReadBackWhole) {
    TestDir dir;
    cInifile ini;
    ini.nameINI(dir.path("t.ini"));
    ini.killLastSet();
    const QString longPath = QStringLiteral("/") + QString(399, QLatin1Char('d'));
    const QString oddPath = QStringLiteral("/a%b\nc|d");
    ini.recordTextSearch(QStringLiteral("x"));
    ini.recordSearchpath(longPath, true);
    ini.recordSearchpath(oddPath, true);
    ini.recordSearchCntrs();
    ini.attributes(QString());
    ini.textSearchOption(1);
    ASSERT_TRUE(ini.commit());

    QFile f(dir.path("t.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, crlf({"[TextSearch]", "Field1=|x|", "AndWithin=Option1", "[SearchPathsYes]", "Path001=" + longPath.toUtf8(),
                           "Path002=/a%25b%0Ac%7Cd", "Counter=002", "[SearchPathsNo]", "Counter=000", "[Attributes]",
                           "Attributes="}));

    cInifile back;
    back.nameINI(dir.path("t.ini"));
    EXPECT_EQ(back.searchPathsYes(1), longPath);
    EXPECT_EQ(back.searchPathsYes(2), oddPath);
    EXPECT_EQ(back.textSearchOption(), 1);
    EXPECT_EQ(back.loadTextSearch(1), QStringLiteral("x"));
}

TEST(SavedSearchFile, ReadersGiveTheirFallbacksAndRaiseOnTextThatDoesNotConvert) {
    TestDir dir;
    const QString path = dir.file("d.ini", crlf({"[Includes]", "IncludesCount=2", "Includes0001=*.LNK", "[SizeOp]", "Size=Other",
                                                   "[DuplicateOption]", "Method=abc", "[Synchronize Folder Structures]",
                                                   "WithFolders=maybe", "OnlyDiff=1", "[TextSearch]", "Field1=||", "Field2=|a||b|",
                                                   "Field3=|ok|"}));
    cInifile ini;
    ini.nameINI(path);
    EXPECT_EQ(ini.includes(), QStringLiteral("2"));
    EXPECT_EQ(ini.excludes(), QStringLiteral("0"));
    EXPECT_EQ(ini.sizeOp(), 0);
    EXPECT_EQ(ini.sizeInBytes(), 0);
    EXPECT_EQ(ini.sizeLargest(), QStringLiteral("0"));
    EXPECT_TRUE(ini.syncOnlyDiff());
    EXPECT_FALSE(ini.syncCheckContent());
    EXPECT_EQ(ini.loadTextSearch(1), QString());
    EXPECT_EQ(ini.loadTextSearch(2), QString());
    EXPECT_EQ(ini.loadTextSearch(3), QStringLiteral("ok"));
    EXPECT_THROW(ini.dupOption(), AppError);
    EXPECT_THROW(ini.syncWithFolders(), AppError);
}

TEST(SavedSearchFile, PatternListsWriteOnlyWhatEndsInASemicolon) {
    TestDir dir;
    const struct {
        const char* list;
        QByteArrayList lines;
    } cases[] = {
        {"*.LNK; *.PIF;", {"[Includes]", "IncludesCount=2", "Includes0001=*.LNK", "Includes0002=*.PIF"}},
        {"*.txt", {"[Includes]", "IncludesCount=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        cInifile ini;
        ini.nameINI(dir.path("p.ini"));
        ini.killLastSet();
        ini.includes(QString::fromLatin1(c.list));
        ini.excludes(QString());
        ASSERT_TRUE(ini.commit());
        EXPECT_EQ(dir.read("p.ini"), crlf(c.lines));
    }
}

TEST(SavedSearchFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    TestDir dir;
    const QString path = dir.file("keep.ini", "[TypeSearch]\r\nType=2\r\n");
    // A second save under the same name starts from nothing: the old keys are gone.
    {
        cInifile ini;
        ini.nameINI(path);
        ini.killLastSet();
        ini.saveSearchtype(QStringLiteral("1"));
        ini.fileReady();
        EXPECT_EQ(dir.read("keep.ini"), QByteArray("[TypeSearch]\r\nType=2\r\n"));
        ASSERT_TRUE(ini.commit());
        EXPECT_EQ(dir.read("keep.ini"), QByteArray("[TypeSearch]\r\nType=1\r\n"));
    }
    dir.file("notAFolder", "x");
    cInifile bad;
    bad.nameINI(dir.path("notAFolder/x.ini"));
    bad.killLastSet();
    bad.saveSearchtype(QStringLiteral("2"));
    EXPECT_FALSE(bad.commit());
    EXPECT_FALSE(bad.lastErrorText().isEmpty());
}

TEST(SavedSearchFile, DatesAreStoredInOneFormAndReadBackInThreeForms) {
    double days = 0;
    ASSERT_TRUE(cInifile::parseDateText(QStringLiteral("3/14/2024"), &days));
    EXPECT_EQ(cInifile::dateText(days), QStringLiteral("3/14/2024"));
    double iso = 0;
    ASSERT_TRUE(cInifile::parseDateText(QStringLiteral("2024-03-14"), &iso));
    EXPECT_EQ(iso, days);
    EXPECT_FALSE(cInifile::parseDateText(QStringLiteral("soon"), &days));
    EXPECT_EQ(cInifile::currencyText(-1), QStringLiteral("-1"));
    EXPECT_EQ(cInifile::currencyText(2000.5), QStringLiteral("2000.5"));
}

// The session's exclusion lists: every folder gets its line, a last one without "|" too; a
// folder name with a line break is escaped in the file and read back as it was. In the summary
// a folder reads as the grids show it, so a line break in its name never starts a new line.
TEST(SavedSearchFile, SessionFolderListsInTheSummaryAndBack) {
    TestDir dir;
    TestSettings settings;
    cSessionOptions options;
    options.ExcludeFoldersAll(QStringLiteral("/a|/b\nc"));
    options.ExcludeFoldersDuplicates(QStringLiteral("/d|"));
    const ScopedPublish<cSessionOptions> published(&options);
    dir.folder("Searches");
    cInifile ini;
    ini.nameINI(dir.path("Searches/s.ini"));
    ini.killLastSet();
    ini.saveSearchtype(QStringLiteral("2"));
    ini.recordSearchpath(QStringLiteral("/in\nside"), true);
    ini.recordSearchpath(QStringLiteral("/out\rside"), false);
    ini.recordSearchCntrs();
    ini.saveSessionOptions();
    ASSERT_TRUE(ini.commit());
    ini.createFriendlySpecs(2);
    EXPECT_TRUE(dir.read("Searches/s.ini").contains("ExcludeFoldersAll=/a|/b%0Ac\r\n"));
    const QByteArray summary = dir.read("Searches/LastSearch.txt");
    EXPECT_TRUE(summary.contains("\r\nSearch Folder 1: /in%0Aside\r\nExcluded Search Folder 1: /out%0Dside\r\n\r\n"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("Excluded from Search: /a\r\nExcluded from Search: /b%0Ac\r\nExcluded from Search: /d\r\n=====")) << summary.toStdString();

    options.ExcludeFoldersAll(QString());
    options.ExcludeFoldersDuplicates(QString());
    cInifile back;
    back.nameINI(dir.path("Searches/s.ini"));
    back.loadSessionOptions();
    EXPECT_EQ(options.ExcludeFoldersAll(), QStringLiteral("/a|/b\nc"));
    EXPECT_EQ(options.ExcludeFoldersDuplicates(), QStringLiteral("/d|"));
}
