/*
 * Checks the '|'-separated text that carries one search result from one result set to another.
 * currentFile writes the record at the file pointer as such text, and passFile parses the text
 * into the record at the file pointer, so the pointer has to be set before either call. The round
 * trip fills a source set by hand, compares its text with a literal, loads the text into a second
 * set and reads the fields there. The later tests cover the appended set number, zero dates, array
 * growth and malformed input, where answers for the error box are queued before the call that
 * raises it.
 */
#include "SearchFixture.h"
#include "core/AppError.h"
#include "platform/DialogService.h"

namespace {

// One entry put into a source set by hand, as the search would store it.
struct SourceEntry {
    const char* label;
    qint32 operation;
    // Raw bytes, because a file name need not be valid UTF-8; one case holds a lone 0xE9 byte.
    QByteArray name;
    // Ends in '/' for a real folder and in a backslash when the container is an archive.
    QByteArray folder;
    // "Z" marks a zip member, "C" a cabinet member; empty means a plain file.
    QString flag;
    QString member;
    // In the order count1, count2, count3; the text carries them as count1, count3, count2, so {4,
    // 5, 6} is written 4|6|5.
    qint32 counts[3];
    QString expected;  // the entry string, byte for byte
};

}

// Entries written by currentFile and read back by passFile keep every field that travels.
TEST_F(SearchFixture, EntryStringsRoundTrip) {
    const double written = day(2008, 7, 23, 11, 20, 11);
    const QString when = QStringLiteral("7/23/2008 11:20:11 AM");
    const QString midnight = QStringLiteral("12:00:00 AM");
    // Fields 0 to 4: two equal dates, the creation date that stays unset and so prints as midnight
    // alone, the size and the attributes. The name follows as field 5 and the folder as field 6.
    const QString head = when + u'|' + when + u'|' + midnight + QStringLiteral("|1234|33|");
    // A zip member leaves field 6 empty and adds its name, the archive path and the bracketed
    // sub-folder as fields 12 to 14; a cabinet member keeps its archive in field 6. Operation 9
    // leaves the type text, field 9, empty and puts its counts after everything else. In names and
    // folders '|' becomes %7C and TAB %09, so they cannot split a field, and '%' itself becomes
    // %25, so that the reading stays unambiguous.
    const SourceEntry cases[] = {
        {"plain file", 0, "report.txt", "/home/u/docs/", QString(), QString(), {0, 0, 0},
         head + QStringLiteral("report.txt|/home/u/docs/|.txt||Text Document|alice|")},
        {"cabinet member", 0, "setup.txt", "/home/u/pack.cab\\", QStringLiteral("C"), QStringLiteral("setup.txt"), {0, 0, 0},
         head + QStringLiteral("setup.txt|/home/u/pack.cab\\|.txt|C|Text Document|alice|setup.txt")},
        {"zip member at the root", 0, "a.txt", "/home/u/arch.zip\\", QStringLiteral("Z"), QStringLiteral("a.txt"), {0, 0, 0},
         head + QStringLiteral("a.txt||.txt|Z|Text Document|alice|a.txt|a.txt|/home/u/arch.zip\\|")},
        {"zip member in a sub-folder", 0, "a.txt", "/home/u/arch.zip\\", QStringLiteral("Z"),
         QStringLiteral("docs\\old\\a.txt"), {0, 0, 0},
         head + QStringLiteral("a.txt||.txt|Z|Text Document|alice|docs/old/a.txt|a.txt|/home/u/arch.zip\\| [docs/old]")},
        {"operation 9 with counts", 9, "memo.txt", "/home/u/", QString(), QString(), {4, 5, 6},
         head + QStringLiteral("memo.txt|/home/u/|.txt|||alice||4|6|5")},
        {"zip member of operation 9", 9, "memo.txt", "/home/u/w.zip\\", QStringLiteral("Z"), QStringLiteral("x/memo.txt"),
         {4, 5, 6}, head + QStringLiteral("memo.txt||.txt|Z||alice|x/memo.txt|memo.txt|/home/u/w.zip\\| [x]|4|6|5")},
        {"name with the separators", 0, "a|b%c\td.txt", "/home/u/p|q/", QString(), QString(), {0, 0, 0},
         head + QStringLiteral("a%7Cb%25c%09d.txt|/home/u/p%7Cq/|.txt||Text Document|alice|")},
        {"name bytes that are not UTF-8", 0, QByteArray("caf\xe9.txt"), "/home/u/", QString(), QString(), {0, 0, 0},
         head + QStringLiteral("caf%E9.txt|/home/u/|.txt||Text Document|alice|")},
    };
    for (const SourceEntry& c : cases) {
        SCOPED_TRACE(c.label);
        cFindFilesPtr src = make(QStringLiteral("cFindFilesSource"), c.operation);
        src->createSubSet();
        ResultStore& s = cFindFilesTestPeer::store(*src);
        s.folders.mut(0).path = c.folder;
        HotRecord& r = s.aFF.mut(0);
        r.modified = r.accessed = written;
        r.size = 1234;
        r.attributes = 33;
        // currentFile does not write this number, so the expected strings lack it.
        s.setDupSet(0, 7);
        s.setName(0, c.name);
        s.setExt(0, QStringLiteral(".txt"));
        s.setFlag(0, c.flag);
        s.setNtOwner(0, QStringLiteral("alice"));
        s.memberName.set(0, c.member);
        if (c.operation == 9) s.counts.mut(0) = CountsRecord{c.counts[0], c.counts[1], c.counts[2]};
        src->filePointer(0);
        const QString text = src->currentFile(QStringLiteral("TEST"));
        EXPECT_EQ(text, c.expected);

        // The duplicate panes append the set number; it comes back after the entry's own fields.
        cFindFilesPtr dst = make(QStringLiteral("cFindFilesSet"), c.operation);
        // The number's position depends on the entry: field 12 for a plain file, 15 for a zip
        // member, 18 for a zip member of operation 9.
        fill(*dst, {text + QStringLiteral("|7")});
        dst->filePointer(dst->usePointer(0));
        EXPECT_EQ(dst->fileNameBytes(), c.name);
        // A zip member's full name is the archive path plus the member path with '/' separators,
        // such as /home/u/arch.zip\docs/old/a.txt; the others join folder and name.
        EXPECT_EQ(dst->completeFileNameBytes(),
                  c.flag == QLatin1String("Z") ? c.folder + QString(c.member).replace(u'\\', u'/').toUtf8() : c.folder + c.name);
        EXPECT_EQ(dst->fileSize(), 1234);
        EXPECT_EQ(dst->fileAttributes(), 33);
        EXPECT_EQ(dst->fileExt(), QStringLiteral(".txt"));
        EXPECT_EQ(dst->isZipContent(), c.flag == QLatin1String("Z"));
        EXPECT_EQ(dst->isCabContent(), c.flag == QLatin1String("C"));
        EXPECT_EQ(dst->fileDateLastModified(), written);
        EXPECT_EQ(dst->fileDateLastAccessed(), written);
        EXPECT_EQ(dst->fileDateCreated(), 0.0);
        EXPECT_EQ(dst->results().ntOwner(dst->filePointer()), QStringLiteral("alice"));
        EXPECT_EQ(dst->results().dupSet(dst->filePointer()), 7);
        // One zip entry is enough to set this for the whole set; a cabinet member does not.
        EXPECT_EQ(dst->oneOrMoreZips(), c.flag == QLatin1String("Z"));
        if (c.operation == 9) {
            const CountsRecord& n = dst->results().counts.at(dst->filePointer());
            EXPECT_EQ(n.count1, 4);
            EXPECT_EQ(n.count2, 5);
            EXPECT_EQ(n.count3, 6);
        }
        // A zip member's empty field 6 gets a folder record of its own before field 13 wins.
        if (c.flag == QLatin1String("Z")) {
            EXPECT_EQ(dst->results().folders.count(), 3);
            EXPECT_EQ(dst->results().folders.at(0).path, QByteArray());
            EXPECT_EQ(dst->results().folders.at(1).path, c.folder);
        }
        clearObj(dst, QStringLiteral("TEST"));
        clearObj(src, QStringLiteral("TEST"));
    }
}

TEST_F(SearchFixture, AppendedDuplicateSetNumberMustBeNumeric) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/")) + QStringLiteral("|7"),
               entry(QStringLiteral("b.txt"), QStringLiteral("/d/")) + QStringLiteral("|x")});
    EXPECT_EQ(ff->results().dupSet(0), 7);
    // The text "x" leaves the set number at 0 and the entry itself is still loaded.
    EXPECT_EQ(ff->results().dupSet(1), 0);
    // Twelve fields: the archive member name is not read.
    EXPECT_EQ(ff->results().memberName.get(0), QString());
}

TEST_F(SearchFixture, ZeroDateIsMidnightAndReadsBackAsZero) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/"))});
    ff->filePointer(0);
    const QStringList fields = ff->currentFile(QStringLiteral("TEST")).split(u'|');
    EXPECT_EQ(fields[0], QStringLiteral("12:00:00 AM"));
    cFindFilesPtr dst = make(QStringLiteral("cFindFilesSet"));
    fill(*dst, {fields.join(u'|')});
    dst->filePointer(0);
    EXPECT_EQ(dst->fileDateLastModified(), 0.0);
    clearObj(dst, QStringLiteral("TEST"));
}

TEST_F(SearchFixture, PassFileBeyondTheBoundDoublesTheArrays) {
    ff->currentOperation(Operation::ShortcutLinks);
    ff->createSubSet();
    ff->createFolderDict(QStringLiteral("TEST"));
    ff->redimArray(9);
    ff->filePointer(10);
    // Pointer 10 lies just past the requested bound of 9. The new bound is 20, twice 10 and not
    // twice 9, and the parallel arrays must grow together because one index serves them all.
    ff->passFile(entry(QStringLiteral("a.lnk"), QStringLiteral("/d/")));
    EXPECT_EQ(ff->results().aFF.ubound(), 20);
    EXPECT_EQ(ff->results().status.ubound(), 20);
    EXPECT_EQ(ff->results().shortcuts.ubound(), 20);
    ff->filePointer(10);
    EXPECT_EQ(ff->fileName(), QStringLiteral("a.lnk"));
}

// Bad input reaches the error box, never undefined behaviour; Ignore goes on with the next field.
TEST_F(SearchFixture, BadEntryStringsTakeTheErrorBox) {
    ff->createSubSet();
    ff->createFolderDict(QStringLiteral("TEST"));
    ff->filePointer(0);
    // Nonzero size and attributes, so that a kept value can be told from a reset one.
    ff->passFile(entry(QStringLiteral("old.txt"), QStringLiteral("/d/"), 500, QStringLiteral("7/23/2008 11:20:11 AM"), 1));

    // A size and attributes that are no numbers: each field keeps its value, the rest is read.
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    // One answer is for "12x" in field 3, the other for "many" in field 4.
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    ff->passFile(QStringLiteral("garbage|||12x|many|new.txt|/d/|.txt|||||"));
    ff->filePointer(0);
    EXPECT_EQ(ff->fileSize(), 500);
    EXPECT_EQ(ff->fileAttributes(), 1);
    EXPECT_EQ(ff->fileName(), QStringLiteral("new.txt"));
    EXPECT_EQ(ff->fileDateLastModified(), 0.0);  // a date that does not parse is 0, no box
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Err=13 Desc=Type mismatch")));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("[cFindFiles]<cFindFilesTest>|0@passFilegarbage|||12x")));

    // Too few fields: every missing field is a subscript error.
    DialogService::instance().clearHistory();
    // "a|b|c" supplies only the three dates, which fail to parse without a box, so the six boxes
    // come from field 3 onwards.
    for (int k = 0; k < 6; ++k) TestEnv::answer(QStringLiteral("Subscript out of range"), QStringLiteral("Ignore"));
    ff->filePointer(1);
    ff->passFile(QStringLiteral("a|b|c"));
    EXPECT_EQ(DialogService::instance().history().size(), 6);

    // An entry pointer outside the arrays.
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Subscript out of range"), QStringLiteral("Ignore"));
    ff->filePointer(-1);
    // After Ignore the result is an empty string, and the argument turns up in the log as
    // CalledBy.
    EXPECT_EQ(ff->currentFile(QStringLiteral("TEST")), QString());
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    const QByteArray log = ws.read(QStringLiteral("Logs/errors.log"));
    EXPECT_TRUE(log.contains("m.filePtr=-1 CalledBy=TEST"));
    // The single-field getters throw to their caller instead of showing the box.
    EXPECT_THROW(ff->fileName(), AppError);
    EXPECT_THROW(ff->fileSize(), AppError);
    // The same rule past the upper end of the arrays.
    ff->filePointer(15001);
    EXPECT_THROW(ff->FilePath(), AppError);
}
