#include "SearchFixture.h"
#include "core/LocalDayCount.h"
#include "search/cFFUtil.h"
#include "search/cSearchCriteria.h"

TEST(MatchSpec, PatternsAsTheCriteriaWriteThem) {
    struct Case {
        const char* name;
        const char* spec;
        qint32 mode;
        bool result;
    };
    const Case cases[] = {
        {"a.TXT", "*.txt", 1, true},
        {"a.txt", "*.DOC; *.TXT;", 1, true},
        {"a.txt", " *.doc ;  *.xls ", 1, false},
        {"a.b.c", "*.c", 1, true},
        {"a.txt", "?.txt", 1, true},
        {"ab.txt", "?.txt", 1, false},
        {"\xc3\xa9.txt", "?.TXT", 1, true},           // one character, two bytes
        {"\xc3\x84rger.txt", "\xc3\xa4*", 1, true},   // case folding beyond ASCII
        {"abc", "abc.*", 1, true},                    // a trailing ".*" matches a name without a dot
        {"abc.d", "abc.*", 1, true},
        {"abcd", "abc.*", 1, false},
        {"noext", "*.*", 1, true},
        {"report_2008.pdf", "report*", 1, true},
        {"README", "readme", 1, true},
        {"a.txt", "*.txt", 0, false},                 // exclude mode: a match fails
        {"a.doc", "*.txt", 0, true},
        {"a.doc", "", 1, true},                       // an empty spec passes in both modes
        {"a.doc", "", 0, true},
        {"a.doc", " ; ", 1, false},
        // A fixed head or tail read off the bytes must agree with folding the whole name.
        {"file.\xe2\x84\xaa" "EY", "*.key", 1, true},   // KELVIN SIGN folds to "k"
        {"\xe2\x84\xaa" "ey.txt", "KEY*", 1, true},
        {"notes.tx\xc5\xbf", "*.TXS", 1, true},          // LONG S folds to "s"
        {"\xc5\xbf", "s*", 1, true},                     // shorter in characters than in bytes
        {"\xc5\xbf", "*.txt", 1, false},
        {"xt", "*.txt", 1, false},
        {"t", "T*", 1, true},
        {"a\xff.TXT", "*.txt", 1, true},                  // not UTF-8 before the tail
        {"a.t\xffxt", "*.txt", 1, false},
        {"\xff" "abc", "ABC*", 1, false},
        {"a\n.txt", "*.txt", 1, true},                    // a line break in the name
        {"a.txt\n", "*.txt", 1, false},
        {"a.txt\n", "*.txt*", 1, true},
        {"x.JPG", "*.txt; *.jpg", 1, true},                // the second of several patterns
        {"x.\xe2\x84\xaa", "*.txt; *.k", 1, true},       // one settled by bytes, one by folding
        {"x.k", "*.\xc3\xa4; *.K", 1, true},              // a pattern beyond ASCII beside one within
        {"x.\xc3\x84", "*.K; *.\xc3\xa4", 1, true},
        {"x.txt", "*.jpg; *.png; abc", 1, false},
        {"x.txt", "*.jpg; *.png; x.TXT", 0, false},
    };
    cFFUtil util;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.spec);
        EXPECT_EQ(util.MatchSpec(QString::fromUtf8(c.name), QString::fromUtf8(c.spec), c.mode), c.result);
        EXPECT_EQ(cFFUtil::MatchSpec(QByteArrayView(c.name), NamePatterns(QString::fromUtf8(c.spec)), c.mode), c.result);
    }
}

TEST_F(SearchFixture, AcceptSearchSpecsFillsTheCriteriaBlock) {
    const std::array<double, 6> dates{1, 2, 3, 4, 5, 6};
    ff->acceptSearchSpecs(QStringLiteral("*.BAK"), QStringLiteral("*.TXT;"), 10, 20, QStringLiteral("HR"), 9, dates,
                          QStringLiteral("P|alpha|beta|25]"), 3, QString(), QStringLiteral("a|b"),
                          QStringLiteral("x|y|z"), true, false, true, false, true);
    const CriteriaBlock& c = ff->criteriaBlock();
    EXPECT_EQ(c.excludePatterns, QStringLiteral("*.bak"));
    EXPECT_EQ(c.includePatterns, QStringLiteral("*.txt;"));
    EXPECT_EQ(c.attributeSwitch, 0);
    EXPECT_EQ(c.attributeMasks, (std::array<qint32, CriteriaBlock::MaskCount>{-1, 2, -1, 1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(c.archiveOption, 9);
    EXPECT_EQ(c.dateLimits, dates);
    EXPECT_EQ(ff->textMode(), QStringLiteral("P"));
    EXPECT_EQ(c.textParts.size(), 4);
    EXPECT_EQ(c.proximityDistance, 25);
    EXPECT_EQ(c.duplicateOption, 3);
    EXPECT_EQ(c.netwareOwnerSpec, (std::array<QString, 3>{}));
    EXPECT_EQ(c.netwareAccessedSpec, (std::array<QString, 3>{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_EQ(c.ntfsOwnerSpec, (std::array<QString, 3>{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
    EXPECT_EQ(c.syncSwitches, (std::array<bool, 5>{true, false, true, false, true}));

    // Letters in lower case choose no attribute but still ask for the attribute test.
    ff->acceptSearchSpecs(QString(), QString(), -1, -1, QStringLiteral("hr"), 0, {}, QString(), 0, QString(), QString(),
                          QString(), false, false, false, false, false);
    EXPECT_EQ(ff->criteriaBlock().attributeSwitch, 0);
    EXPECT_EQ(ff->criteriaBlock().attributeMasks[CriteriaBlock::H], -1);
    EXPECT_TRUE(ff->textMode().isEmpty());
    // Each letter alone sets the bit of its own attribute and no other; "E" is 0x40, as the
    // criteria panel's encrypted box means it.
    const struct {
        const char* letter;
        CriteriaBlock::Mask mask;
        qint32 bit;
    } letters[] = {{"N", CriteriaBlock::N, 128}, {"R", CriteriaBlock::R, 1},   {"H", CriteriaBlock::H, 2},
                   {"S", CriteriaBlock::S, 4},   {"A", CriteriaBlock::A, 32},  {"C", CriteriaBlock::C, 2048},
                   {"T", CriteriaBlock::T, 256}, {"E", CriteriaBlock::E, 64},  {"D", CriteriaBlock::D, 512}};
    for (const auto& l : letters) {
        ff->acceptSearchSpecs(QString(), QString(), -1, -1, QString::fromLatin1(l.letter), 0, {}, QString(), 0, QString(),
                              QString(), QString(), false, false, false, false, false);
        std::array<qint32, CriteriaBlock::MaskCount> expected{-1, -1, -1, -1, -1, -1, -1, -1, -1};
        expected[l.mask] = l.bit;
        EXPECT_EQ(ff->criteriaBlock().attributeMasks, expected) << l.letter;
    }
    for (Operation op : {Operation::EmptyFolders, Operation::FolderNameSearch, Operation::FileFinder}) {
        ff->currentOperation(op);
        ff->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 0, {}, QString(), 0, QString(), QString(),
                              QString(), false, false, false, false, false);
        EXPECT_EQ(ff->criteriaBlock().attributeSwitch, op == Operation::FileFinder ? -1 : 32);
    }
}

TEST(cSearchCriteria, RecordAndFolderDictionary) {
    TestEnv::Workspace ws;
    cSearchCriteria r;
    EXPECT_EQ(r.sizeSmallest(), 0);
    EXPECT_EQ(r.sizeLargest(), 0);
    EXPECT_FALSE(r.searchFolderHasContent());
    r.updateFVFolderDict(QStringLiteral("/home/a"), QStringLiteral("NO"));
    r.updateFVFolderDict(QStringLiteral("/home/b"), QStringLiteral("yes"));
    EXPECT_FALSE(r.searchFolderHasContent());  // only "YES" exactly counts
    r.updateFVFolderDict(QString(), QStringLiteral("YES"));
    r.updateFVFolderDict(QStringLiteral("/home/a"), QStringLiteral("YES"));  // the first status stays
    EXPECT_EQ(r.folderCount(), 2);
    r.updateFVFolderDict(QStringLiteral("/HOME/a"), QStringLiteral("YES"));  // another folder on Linux
    EXPECT_EQ(r.folderCount(), 3);
    EXPECT_TRUE(r.searchFolderHasContent());
    EXPECT_EQ(r.provideFolderDictionary()->value(QStringLiteral("/home/a")), QStringLiteral("NO"));
    for (qint16 i = 0; i < 6; ++i) {
        r.datePointer(i);
        r.dateValues(39000.5 + i);
    }
    r.datePointer(4);
    EXPECT_EQ(r.dateValues(), 39004.5);

    const std::shared_ptr<StringDict> dict = r.provideFolderDictionary();
    r.FVFolderDictRemoveAll();
    EXPECT_EQ(r.provideFolderDictionary(), dict);
    EXPECT_EQ(dict->count(), 0);
    r.clearClass();
    EXPECT_EQ(r.provideFolderDictionary(), nullptr);
}

TEST_F(SearchFixture, AcceptSearchSpecsReadsTheRecord) {
    cSearchCriteria r;
    r.includesList(QStringLiteral("*.DOC;"));
    r.excludesList(QStringLiteral("*.TMP"));
    r.sizeSmallest(1.5);
    r.sizeLargest(-1);
    r.attributes(QStringLiteral("A"));
    r.zips(1);
    r.datePointer(5);
    r.dateValues(40000);
    r.textSearch(QStringLiteral("O|one|two|||"));
    r.dupOptions(2);
    r.NTFSOwner(QStringLiteral("me||"));
    r.syncOnlyMissing(true);
    ff->acceptSearchSpecs(r.spec());
    const CriteriaBlock& c = ff->criteriaBlock();
    EXPECT_EQ(c.includePatterns, QStringLiteral("*.doc;"));
    EXPECT_EQ(c.excludePatterns, QStringLiteral("*.tmp"));
    EXPECT_EQ(c.smallestSize, 1.5);
    EXPECT_EQ(c.largestSize, -1);
    EXPECT_EQ(c.attributeMasks[CriteriaBlock::A], 32);
    EXPECT_EQ(c.archiveOption, 1);
    EXPECT_EQ(c.dateLimits[5], 40000);
    EXPECT_EQ(ff->textMode(), QStringLiteral("O"));
    EXPECT_EQ(c.duplicateOption, 2);
    EXPECT_EQ(c.ntfsOwnerSpec[0], QStringLiteral("me"));
    EXPECT_TRUE(c.syncSwitches[3]);
}

// The cached converter gives what the Qt conversion gives, also on the days the clocks change,
// in zones with half-hour offsets and half-hour changes.
TEST(LocalDayCount, MatchesTheQtConversion) {
    const QByteArray saved = qgetenv("TZ");
    for (const char* zone : {"UTC", "Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        LocalDayCount converter;
        // Every 7 minutes and 13 seconds across 2008, then some far times.
        for (qint64 t = 1199145600; t < 1230768000; t += 433) {
            ASSERT_EQ(converter.fromUnix(t, 250000000), DayCount::fromUnixSeconds(t, 250000000)) << t;
        }
        for (qint64 t : {qint64(0), qint64(-86400 * 365), qint64(-2208988800), qint64(4102444800)})
            EXPECT_EQ(converter.fromUnix(t, 0), DayCount::fromUnixSeconds(t, 0)) << t;
    }
    if (saved.isEmpty()) qunsetenv("TZ");
    else qputenv("TZ", saved);
    tzset();
}
