/*
 * Saves searches through cInifile and compares the file, and the readable summary LastSearch.txt,
 * with the lines expected. writeSearch is the common path: it empties the set, hands over the
 * choices in the order of the file's sections, commits and then has the summary made. Session
 * options travel through a published object, so tests that save or load them publish one for their
 * scope. Other tests call the setters and readers directly, to pin escaping, fallbacks, failed
 * writes and values that do not convert.
 */
#include "core/AppError.h"
#include "core/cStackTrace.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "search/cInifile.h"
#include "support/ProcessContextOverride.h"
#include "support/TestEnv.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {
// The last line gets its line break too, so an empty last element produces a blank line at the
// end: "a" and "" give "a", a break and one more break.
QByteArray crlf(const QByteArrayList& lines) { return lines.join("\r\n") + "\r\n"; }

// What a save writes for one search, in the writer's order.
struct SavedSearchInput {
    // The operation number stored as Type. The cases use 2 for finding files, 1 for duplicates, 25
    // for synchronisation, and 31 and 32 for two searches without a label.
    int op = 2;
    QStringList yes, no;
    // Pattern lists such as "*.a; *.b;". A pattern counts only when a semicolon ends it.
    QString excludes, includes;
    // The unit is 0 for bytes, 1 for KBytes and 2 for MBytes. The size choice is 0 for no limit, 1
    // for larger than, 2 for smaller than and 3 for between.
    int unit = 0, sizeOp = 0;
    // Limits are in bytes whatever the unit: "10240" with unit 1 reads as 10 KBytes in the
    // summary. Without a limit the file holds -1.
    QString largest = QStringLiteral("-1"), smallest = QStringLiteral("-1");
    QString attributes;
    // A sum of flags: 1 for ZIP, 2 for SETUP, 4 for CAB and 8 to leave out non-compressed files.
    // So 12 is 4 + 8, CAB files only, and 9 is 8 + 1, ZIP files only.
    int zips = 0;
    // 0 leaves the [Duplicate] section out of the file; 3 reads as "Identical Content" in the
    // summary.
    int dupSearchType = 0;
    QList<bool> sync;  // five flags for operation 25
    int method = 0;
    // Keys of "DateRange" in place of "All" for each kind.
    QList<QPair<QString, QString>> dates;
    QStringList text, novell, ntfs;  // the word and owner boxes; empty ones when short
    // With 1 the seventh word box is a distance; with 0 it is one more word.
    int textOption = 0;
};

// A section stands where its first key was written, so the order of the calls here is the order of
// the sections in the expected files. Moving a call changes the bytes that the golden test
// compares.
void writeSearch(cInifile& ini, const SavedSearchInput& in) {
    // Drops what the named file held. The golden cases share one path, and the [Duplicate] section
    // of the second must not turn up in the third.
    ini.killLastSet();
    ini.saveSearchtype(QString::number(in.op));
    for (const QString& p : in.yes) ini.recordSearchpath(p, true);
    for (const QString& p : in.no) ini.recordSearchpath(p, false);
    // Comes after all paths, because each counter states how many were recorded and closes its
    // section: two paths give "Counter=002". The section of excluded paths appears even when
    // empty, as "Counter=000".
    ini.recordSearchCntrs();
    ini.excludes(in.excludes);
    ini.includes(in.includes);
    ini.sizeInBytes(in.unit);
    ini.sizeOp(in.sizeOp);
    ini.sizeLargest(in.largest);
    ini.sizeSmallest(in.smallest);
    ini.attributes(in.attributes);
    ini.compressedFilesOpt(QString::number(in.zips));
    if (in.dates.isEmpty())
        for (const char* k : {"Accessed", "Created", "Modified"}) ini.dates(QString::fromLatin1(k), QStringLiteral("All"));
    // A list given by the case replaces all three "All" entries, so a case that names one kind
    // must name the others too if it wants them in the file.
    for (const auto& [key, value] : in.dates) ini.dates(key, value);
    if (in.dupSearchType) ini.dupSearchType(in.dupSearchType);
    if (in.op == 25) {
        // Flags that are off write no key: true, false, true, false, false gives only WithFolders
        // and OnlyDiff. Reading with value() makes a missing flag false, so a short list is
        // enough.
        if (in.sync.value(0)) ini.syncWithFolders(true);
        if (in.sync.value(1)) ini.syncCheckContent(true);
        if (in.sync.value(2)) ini.syncOnlyDiff(true);
        if (in.sync.value(3)) ini.syncOnlyMissing(true);
        if (in.sync.value(4)) ini.syncShowOnlyIdentical(true);
    }
    // Each call fills the next field number, so all seven are made even without words. An absent
    // box comes from value() as an empty string and is stored as "||".
    for (int i = 0; i < 7; ++i) ini.recordTextSearch(in.text.value(i));
    ini.textSearchOption(in.textOption);
    for (int i = 0; i < 6; ++i) ini.recordNovellSearch(in.novell.value(i));
    // The section for file owners is written only when the case names one, and then with all three
    // boxes. That is why the common tail below has no such section.
    if (!in.ntfs.isEmpty())
        for (int i = 0; i < 3; ++i) ini.recordNTFSSearch(in.ntfs.value(i));
    ini.dupOption(in.method);
    ini.saveSessionOptions();
    // A failed assertion leaves only this helper: the summary is then not made, and the calling
    // test goes on to its own checks.
    ASSERT_TRUE(ini.commit());
    ini.createFriendlySpecs(in.op);
}

// The sections that follow the dates and any section special to the search, as they look when no
// word and no owner is entered. A case with words would need other lines here.
const QByteArrayList kTail = {
    "[TextSearch]", "Field1=||", "Field2=||", "Field3=||", "Field4=||", "Field5=||", "Field6=||", "Field7=||",
    "AndWithin=Option0", "[NovellSearch]", "Field1=||", "Field2=||", "Field3=||", "Field4=||", "Field5=||", "Field6=||"};
// These lines hold only while the published options are those set by noExclusions.
const QByteArrayList kSession = {"[SessionOptions]",
                                 "ExcludeInternetCache=False",
                                 "ExcludeWindows=False",
                                 "ExcludeInternetCacheDups=False",
                                 "ExcludeWindowsDups=False",
                                 "ExcludeProgramFiles=False",
                                 "ExcludeRecycleBin=False",
                                 "ExcludeFoldersAll=",
                                 "ExcludeFoldersDuplicates="};
// The start of a summary when nothing is excluded. Excluded folders would add lines between the
// one for pending deletes and the rule below it.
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

// Session options with every exclusion off.
void noExclusions(cSessionOptions& options) {
    // Each option is set outright, so the expected files do not depend on the defaults of
    // cSessionOptions.
    options.ExcludeInternetcache(false);
    options.ExcludeWindows(false);
    options.ExcludeInternetcacheDups(false);
    options.ExcludeWindowsDups(false);
    options.ExcludeProgramFiles(false);
    options.ExcludeRecycleBin(false);
    options.ExcludeFoldersAll(QString());
    options.ExcludeFoldersDuplicates(QString());
}

// One search with the exact lines expected in its saved file and in its summary.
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
    noExclusions(options);
    // Saving the session options reads the published object, so it has to be in place before the
    // first case is written.
    const ScopedPublish<cSessionOptions> published(&options);
    const QString path = dir.path("Searches/lastSaved.ini");
    // The saved file and the summary both go into this folder, so it is made before the first
    // commit.
    dir.folder("Searches");

    SavedSearchInput finder;
    finder.yes = {QStringLiteral("/data")};

    SavedSearchInput dups;
    dups.op = 1;
    dups.yes = {QStringLiteral("/home/a")};
    dups.unit = 1;
    dups.sizeOp = 3;
    // With unit 1 the summary divides by 1024: 2048 becomes 2 KBytes and 10240 becomes 10 KBytes,
    // while the saved file keeps the byte counts.
    dups.smallest = QStringLiteral("2048");
    dups.largest = QStringLiteral("10240");
    dups.dupSearchType = 3;
    dups.method = 2;

    SavedSearchInput sync;
    sync.op = 25;
    sync.yes = {QStringLiteral("/left"), QStringLiteral("/right")};
    sync.sync = {true, false, true, false, false};

    // Puts the sections together in the writer's order. The size sections follow the paths, and
    // the middle part holds a section that only one kind of search has, between the dates and the
    // common tail.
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
        // A new object for each case, on the same path, so nothing is carried over in memory and
        // the file of the case before is replaced.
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
    // A path of 400 characters has to come back whole and not cut to some fixed length.
    const QString longPath = QStringLiteral("/") + QString(399, QLatin1Char('d'));
    // Holds the characters that need escaping: "%" is stored as %25, the line break as %0A and the
    // bar as %7C. The percent sign is escaped as well, since a name that really contains "%0A"
    // would otherwise read back with a line break.
    const QString oddPath = QStringLiteral("/a%b\nc|d");
    // Written first on purpose here, so [TextSearch] leads the file, unlike in writeSearch.
    ini.recordTextSearch(QStringLiteral("x"));
    ini.recordSearchpath(longPath, true);
    ini.recordSearchpath(oddPath, true);
    ini.recordSearchCntrs();
    // An empty value still gets its key: the file ends with "Attributes=" and nothing after it.
    ini.attributes(QString());
    // The key joins the section opened by the first call above; it does not start a second
    // [TextSearch] at the end of the file.
    ini.textSearchOption(1);
    ASSERT_TRUE(ini.commit());

    QFile f(dir.path("t.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, crlf({"[TextSearch]", "Field1=|x|", "AndWithin=Option1", "[SearchPathsYes]", "Path001=" + longPath.toUtf8(),
                           "Path002=/a%25b%0Ac%7Cd", "Counter=002", "[SearchPathsNo]", "Counter=000", "[Attributes]",
                           "Attributes="}));

    // A second object reads the file from disk, so the values cannot come from the memory of the
    // one that wrote them.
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
    // The reader returns the stored count as text, not the patterns: it says "2" although the file
    // lists a single pattern. A missing section gives "0".
    EXPECT_EQ(ini.includes(), QStringLiteral("2"));
    EXPECT_EQ(ini.excludes(), QStringLiteral("0"));
    // "Other" is not one of the stored choices and falls back to 0, as the missing unit section
    // does on the next line.
    EXPECT_EQ(ini.sizeOp(), 0);
    EXPECT_EQ(ini.sizeInBytes(), 0);
    EXPECT_EQ(ini.sizeLargest(), QStringLiteral("0"));
    // A flag stored as "1" counts as true and a missing flag as false, while "maybe" raises an
    // error further down.
    EXPECT_TRUE(ini.syncOnlyDiff());
    EXPECT_FALSE(ini.syncCheckContent());
    EXPECT_EQ(ini.loadTextSearch(1), QString());
    // A value with a doubled bar inside, "|a||b|", reads as empty; "|ok|" loses its outer bars and
    // gives "ok".
    EXPECT_EQ(ini.loadTextSearch(2), QString());
    EXPECT_EQ(ini.loadTextSearch(3), QStringLiteral("ok"));
    // Text that is present but not a number raises an error here, unlike the size choice above,
    // which falls back.
    EXPECT_THROW(ini.dupOption(), AppError);
    EXPECT_THROW(ini.syncWithFolders(), AppError);
}

TEST(SavedSearchFile, PatternListsWriteOnlyWhatEndsInASemicolon) {
    TestDir dir;
    // In the first case two semicolons give two patterns, and the space between them is dropped.
    // In the second the only pattern has no semicolon, so the section is written with a count of
    // 0.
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
        // An empty list writes no section at all, which is why the expected lines stop after the
        // includes. A list that is not empty but yields no pattern still writes its count.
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
        // The disk still has the old content: neither the setters nor fileReady write to it, and
        // the change arrives with commit.
        EXPECT_EQ(dir.read("keep.ini"), QByteArray("[TypeSearch]\r\nType=2\r\n"));
        ASSERT_TRUE(ini.commit());
        EXPECT_EQ(dir.read("keep.ini"), QByteArray("[TypeSearch]\r\nType=1\r\n"));
    }
    // An ordinary file stands where the path needs a folder, so the save cannot succeed. commit
    // must report that with false and leave a text that says why.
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
    // The text is month, day, year. The result is a day number, so both spellings of the same date
    // must give exactly the same value.
    ASSERT_TRUE(cInifile::parseDateText(QStringLiteral("3/14/2024"), &days));
    EXPECT_EQ(cInifile::dateText(days), QStringLiteral("3/14/2024"));
    double iso = 0;
    ASSERT_TRUE(cInifile::parseDateText(QStringLiteral("2024-03-14"), &iso));
    EXPECT_EQ(iso, days);
    EXPECT_FALSE(cInifile::parseDateText(QStringLiteral("soon"), &days));
    EXPECT_EQ(cInifile::currencyText(-1), QStringLiteral("-1"));
    // The number is written with a point and without grouping; a whole number gets no decimals.
    // The summary, in contrast, groups its byte counts, as in 1,234,567.
    EXPECT_EQ(cInifile::currencyText(2000.5), QStringLiteral("2000.5"));
}

// The session's exclusion lists: every folder gets its line, a last one without "|" too; a
// folder name with a line break is escaped in the file and read back as it was. In the summary
// a folder reads as the grids show it, so a line break in its name never starts a new line.
TEST(SavedSearchFile, SessionFolderListsInTheSummaryAndBack) {
    TestDir dir;
    TestSettings settings;
    cSessionOptions options;
    // The first list ends without a bar and the second with one; both have to give one summary
    // line for each folder.
    options.ExcludeFoldersAll(QStringLiteral("/a|/b\nc"));
    options.ExcludeFoldersDuplicates(QStringLiteral("/d|"));
    const ScopedPublish<cSessionOptions> published(&options);
    dir.folder("Searches");
    cInifile ini;
    ini.nameINI(dir.path("Searches/s.ini"));
    ini.killLastSet();
    ini.saveSearchtype(QStringLiteral("2"));
    // One name has a line feed and the other a carriage return, and they are shown as %0A and %0D
    // in the summary.
    ini.recordSearchpath(QStringLiteral("/in\nside"), true);
    ini.recordSearchpath(QStringLiteral("/out\rside"), false);
    ini.recordSearchCntrs();
    ini.saveSessionOptions();
    ASSERT_TRUE(ini.commit());
    ini.createFriendlySpecs(2);
    // In this value the bar separates folders and stays as it is; only the line break is escaped.
    // In a path key the bar belongs to the name and is stored as %7C.
    EXPECT_TRUE(dir.read("Searches/s.ini").contains("ExcludeFoldersAll=/a|/b%0Ac\r\n"));
    const QByteArray summary = dir.read("Searches/LastSearch.txt");
    EXPECT_TRUE(summary.contains("\r\nSearch Folder 1: /in%0Aside\r\nExcluded Search Folder 1: /out%0Dside\r\n\r\n"))
        << summary.toStdString();
    // Folders excluded from duplicate searches follow the general ones under the same label. The
    // text compared runs on into the rule, so an extra line for the empty rest after "/d|" would
    // be noticed.
    EXPECT_TRUE(summary.contains("Excluded from Search: /a\r\nExcluded from Search: /b%0Ac\r\nExcluded from Search: /d\r\n=====")) << summary.toStdString();

    // Emptying the published options first shows that the lists below come from the file:
    // loadSessionOptions fills that same object.
    options.ExcludeFoldersAll(QString());
    options.ExcludeFoldersDuplicates(QString());
    cInifile back;
    back.nameINI(dir.path("Searches/s.ini"));
    back.loadSessionOptions();
    EXPECT_EQ(options.ExcludeFoldersAll(), QStringLiteral("/a|/b\nc"));
    EXPECT_EQ(options.ExcludeFoldersDuplicates(), QStringLiteral("/d|"));
}

// The summary's lines for each choice, after the folder lines, as the summary words them; one
// search holding every kind of choice shows their order.
TEST(SavedSearchFile, SummaryLinesOfEachChoice) {
    TestDir dir;
    TestSettings settings;
    cSessionOptions options;
    noExclusions(options);
    const ScopedPublish<cSessionOptions> published(&options);
    dir.folder("Searches");
    // Makes a finder search of the folder "/d" and lets the caller change it, so a case states
    // only its own choices and the lines for the folder stay the same for all.
    const auto with = [](auto set) {
        SavedSearchInput in;
        in.yes = {QStringLiteral("/d")};
        set(in);
        return in;
    };
    const SavedSearchInput larger = with([](SavedSearchInput& in) {
        in.unit = 1;
        in.sizeOp = 1;
        in.smallest = QStringLiteral("10240");
    });
    const SavedSearchInput between = with([](SavedSearchInput& in) {
        in.unit = 2;
        in.sizeOp = 3;
        // 1048576 is 1024 times 1024, so with unit 2 the limits read as 1 and 2 MBytes.
        in.smallest = QStringLiteral("1048576");
        in.largest = QStringLiteral("2097152");
    });
    const SavedSearchInput smaller = with([](SavedSearchInput& in) {
        in.sizeOp = 2;
        // The unit stays at bytes, and the summary shows the number with its thousands grouped:
        // 1,234,567.
        in.largest = QStringLiteral("1234567");
    });
    // Each label is followed by a space, so the expected line ends in a blank that must not be
    // trimmed.
    const SavedSearchInput attributes = with([](SavedSearchInput& in) { in.attributes = QStringLiteral("NHSRACTED"); });
    const auto zips = [&](int v) { return with([v](SavedSearchInput& in) { in.zips = v; }); };
    const SavedSearchInput patterns = with([](SavedSearchInput& in) {
        in.includes = QStringLiteral("*.a; *.b;");
        in.excludes = QStringLiteral("*.c;");
    });
    const SavedSearchInput dates = with([](SavedSearchInput& in) {
        // A kind with a from and a to date gives one "between" line. The wording depends on the
        // value: "Last 30 Days" gets "within the" in front, "Today" does not.
        in.dates = {{"Accessed", "Today"}, {"Created", "Last 30 Days"}, {"ModifiedDateFrom", "1/2/2025"}, {"ModifiedDateTo", "2/3/2025"}};
    });
    const SavedSearchInput within = with([](SavedSearchInput& in) {
        // The first and sixth boxes hold words joined by AND. Option 1 turns the seventh into the
        // distance, so "12" ends up as "WITHIN 12 Characters".
        in.text = {"a", "", "", "", "", "b", "12"};
        in.textOption = 1;
    });
    // The same boxes with option 0: the seventh is now a third word, joined by AND.
    const SavedSearchInput andWords = with([](SavedSearchInput& in) { in.text = {"a", "", "", "", "", "b", "c"}; });
    // Words in the first and third boxes are alternatives joined by OR. The empty box between them
    // adds neither a word nor a second OR.
    const SavedSearchInput orWords = with([](SavedSearchInput& in) { in.text = {"x", "", "z"}; });
    const SavedSearchInput sizeOnly = with([](SavedSearchInput& in) {
        in.sizeOp = 1;
        in.smallest = QStringLiteral("5");
    });
    const SavedSearchInput owners = with([](SavedSearchInput& in) {
        // The third box still counts as an owner and the fifth as someone who accessed the file;
        // the empty boxes leave no trace in either line.
        in.novell = {"ann", "", "bob", "", "eve", ""};
        in.ntfs = {"", "me", ""};
    });
    // The summary has an order of its own: the saved file puts the patterns ahead of the size,
    // while the summary starts with attributes and size and then gives the patterns. Dates set to
    // "All" add no line.
    const SavedSearchInput everything = with([](SavedSearchInput& in) {
        in.attributes = QStringLiteral("H");
        in.sizeOp = 1;
        in.smallest = QStringLiteral("5");
        in.includes = QStringLiteral("*.a;");
        in.zips = 1;
        in.dates = {{"Accessed", "Today"}, {"Created", "All"}, {"Modified", "All"}};
        in.text = {"w"};
        in.ntfs = {"me"};
    });
    const struct {
        const char* name;
        SavedSearchInput in;
        QByteArrayList lines;
    } cases[] = {
        {"larger in KBytes", larger, {"Files Larger than 10 KBytes"}},
        {"between in MBytes", between, {"Files Between 1 MBytes and 2 MBytes"}},
        {"smaller in bytes", smaller, {"Files Smaller than 1,234,567 Bytes"}},
        {"nine attributes", attributes, {"Selected Attributes: Normal Hidden System ReadOnly Archive Compressed I dunno I dunno "}},
        {"compressed 9", zips(9), {"Search Within ZIP Files", "Exclude non-compressed Files"}},
        {"compressed 12", zips(12), {"Search Within CAB Files", "Exclude non-compressed Files"}},
        {"compressed 15", zips(15),
         {"Search Within ZIP Files", "Search Within SETUP Files", "Search Within CAB Files", "Exclude non-compressed Files"}},
        {"patterns", patterns, {"Included Patterns: *.a  *.b  ", "Excluded Patterns: *.c  "}},
        {"dates", dates,
         {"Search files Accessed Today", "Search files Created within the Last 30 Days",
          "Search files Modified between 1/2/2025 and 2/3/2025"}},
        {"within", within, {"Text Search: a [AND] b WITHIN 12 Characters"}},
        {"and", andWords, {"Text Search: a [AND] b [AND] c"}},
        {"or with a gap", orWords, {"Text Search: x [OR] z"}},
        {"a size and no words", sizeOnly, {"Files Larger than 5 Bytes"}},
        {"owners", owners, {"Novell Owner:ann [OR] bob", "Novell Accessed:eve", "File Owner:me"}},
        {"every kind in order", everything,
         {"Selected Attributes: Hidden ", "Files Larger than 5 Bytes", "Included Patterns: *.a  ", "Search Within ZIP Files",
          "Search files Accessed Today", "Text Search: w", "File Owner:me"}},
    };
    // Sits between the common head and the lines of the case. The empty string at its end is the
    // blank line after the folders.
    const QByteArrayList folderBlock = {"Search Type: Find Files", "", "Search Folder 1: /d", ""};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cInifile ini;
        ini.nameINI(dir.path("Searches/s.ini"));
        writeSearch(ini, c.in);
        // The empty last element stands for the blank line that closes each summary.
        EXPECT_EQ(QString::fromUtf8(dir.read("Searches/LastSearch.txt")),
                  QString::fromUtf8(crlf(kSummaryHead + folderBlock + c.lines + QByteArrayList{""})));
    }
    // No type label for the empty-folder and folder-name searches.
    for (const int op : {31, 32}) {
        SCOPED_TRACE(op);
        cInifile ini;
        ini.nameINI(dir.path("Searches/s.ini"));
        writeSearch(ini, with([op](SavedSearchInput& in) { in.op = op; }));
        // Starting the comparison at the rule shows that the type line is still written, with
        // nothing after the colon, and that the folder follows as usual.
        EXPECT_TRUE(dir.read("Searches/LastSearch.txt").contains("\r\n==============================\r\nSearch Type: \r\n\r\nSearch Folder 1: /d\r\n"));
    }
}

// A value that does not convert raises the box; its record holds the summary built so far.
// Ignore goes on to write the summary; Abort abandons it and keeps the one before.
TEST(SavedSearchFile, AFailingSummaryStepRecordsWhatWasBuilt) {
    TestEnv::Workspace ws;
    TestDir dir;
    TestSettings settings;
    cSessionOptions options;
    const ScopedPublish<cSessionOptions> published(&options);
    // The file is written by hand because a save would not store "maybe" for a flag. No search is
    // saved in this test; the summary is made from this file alone.
    const QString path = dir.file("Searches/bad.ini", crlf({"[TypeSearch]", "Type=2", "[SearchPathsYes]", "Counter=000",
                                                             "[SearchPathsNo]", "Counter=000", "[SessionOptions]",
                                                             "ExcludeInternetCache=False", "ExcludeInternetCacheDups=False",
                                                             "ExcludeWindows=maybe", "ExcludeWindowsDups=False",
                                                             "ExcludeProgramFiles=False", "ExcludeRecycleBin=False"}));
    // The summary reaches two lines of options before it needs ExcludeWindows, the value that does
    // not convert, so the record must stop right there.
    const QString built = QString::fromUtf8(crlf({"Specifications for Current Search", "==============================", "",
                                                  "  [ Session Options ]", "Exclude Internet Cache Files: NO",
                                                  "Exclude Internet Cache Files (Duplicates): NO"}));
    cInifile ini;
    ini.nameINI(path);
    // Queued before the call, since the box comes up while the summary is being made.
    TestEnv::answer(QStringLiteral("Err=13"), QStringLiteral("Ignore"));
    ini.createFriendlySpecs(2);
    EXPECT_EQ(ws.trace().KeyValues(), QStringLiteral("SOFAR|") + built + QStringLiteral("|SOFAR"));
    const QByteArray written = dir.read("Searches/LastSearch.txt");
    // After Ignore the line for the failed value is missing and the next one, for duplicates,
    // follows directly on what was already built.
    EXPECT_TRUE(written.startsWith(built.toUtf8() + "Exclude System Folders (Duplicates): NO\r\n")) << written.toStdString();

    TestEnv::answer(QStringLiteral("Err=13"), QStringLiteral("Abort"));
    ini.createFriendlySpecs(2);
    // The summary from the run with Ignore must still be there byte for byte, which shows that
    // Abort wrote nothing over it.
    EXPECT_EQ(dir.read("Searches/LastSearch.txt"), written);
    // No answer is left over, so both calls really raised their box.
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}
