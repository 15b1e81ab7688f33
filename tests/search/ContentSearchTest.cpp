// Searches by text content and inside archives, over trees and archives the tests write.
#include "TreeFixture.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "core/AppError.h"
#include "files/cZipWork.h"
#include "platform/TextMatcher.h"
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A pending list with fixed contents. It takes effect only once it is passed to
// cZappedFiles::current.
class ContentPending : public cZappedFiles {
public:
    QSet<QString> names;
    // Only the name asked for is lower-cased here, so entries put into names must be lower case
    // already or they never match.
    bool checkDictionaryExists(const QString& fullName) override { return names.contains(fullName.toLower()); }
    QString retrieveReason(const QString&) override { return QStringLiteral("test"); }
};

}

// The fixture stays outside an unnamed namespace: its tests derive from it.
class ContentSearchFixture : public TreeFixture {
protected:
    // One finder search over the root with includes, an archive option and a text spec; the
    // "nothing found" box is answered when nothing is expected.
    QByteArrayList run(const QString& includes, qint32 zips, const QString& textSpec, bool expectNone = false) {
        // The answer is queued before the search starts, because the box comes up while the search
        // is running.
        if (expectNone) DialogService::instance().addAnswer(QStringLiteral("No files were found"), QStringLiteral("OK"));
        last = make(QStringLiteral("m.cFindFiles"), 2);
        last->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
        last->acceptSearchSpecs(QString(), includes, -1, -1, QString(), zips, {}, textSpec, 0, QString(), QString(), QString(),
                                false, false, false, false, false);
        last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST"));
        QByteArrayList out = found(*last);
        return out;
    }
    // The last search is released while the fixture it was made from is still whole, so this comes
    // before the base TearDown.
    void TearDown() override {
        if (last) clearObj(last, QStringLiteral("TEST"));
        TreeFixture::TearDown();
    }
    // Sorts by byte value, on a copy. Expected lists joined from several parts need it: in
    // ordinary + docsMembers, setup.exe stands before docs.zip\img.jpg until they are sorted.
    static QByteArrayList sorted(QByteArrayList l) {
        std::sort(l.begin(), l.end());
        return l;
    }
    cFindFilesPtr last;
};


TEST_F(ContentSearchFixture, TextModes) {
    dir().file("t/ab.txt", "alpha and beta");
    dir().file("t/ba.txt", "BETA before Alpha");
    dir().file("t/g.txt", "gamma only");
    dir().file("t/abg.txt", QByteArray(300000, '.') + "alpha beta gamma");  // past the first block
    // The distance runs from the start of one word to the start of the other: three letters and
    // seven dots make 10 here, and the eighth dot in p11.txt makes 11.
    dir().file("p/p10.txt", "one.......two");
    dir().file("p/p11.txt", "one........two");
    // The words start at 0, 503, 1006 and 1010. The first pair is 503 apart, but the last two are
    // only 4 apart and in reverse order, so a match needs every occurrence looked at, in either
    // order.
    dir().file("p/later.txt", "one" + QByteArray(500, '.') + "two" + QByteArray(500, '.') + "two.one");
    struct Case {
        const char* name;
        QByteArray group;  // the folder of the case's files
        QString spec;
        QByteArrayList expected;
    };
    // Fields after the mode letter are the words, and case is ignored. Empty words are skipped in
    // O mode, as is an empty third word in A mode, but an empty second word makes A find nothing.
    const Case cases[] = {
        {"O with only the third word", "t", "O|||gamma", {"t/abg.txt", "t/g.txt"}},
        {"O with any of two words", "t", "O|gamma|beta", {"t/ab.txt", "t/abg.txt", "t/ba.txt", "t/g.txt"}},
        {"A in either order", "t", "A|alpha|beta|", {"t/ab.txt", "t/abg.txt", "t/ba.txt"}},
        {"A with an empty second word", "t", "A|alpha||", {}},
        {"A with a third word", "t", "A|alpha|beta|gamma", {"t/abg.txt"}},
        {"P at 10 and not 11, and a later pair", "p", "P|one|two|10", {"p/later.txt", "p/p10.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArrayList inGroup;
        // The search covers the whole tree, so results from the other folder are dropped here. The
        // box for an empty result depends on the whole tree too: an empty expected list must mean
        // that no file in either folder matches.
        for (const QByteArray& f : run(QStringLiteral("*.txt"), 0, c.spec, c.expected.isEmpty()))
            if (f.startsWith(c.group + '/')) inGroup << f;
        EXPECT_EQ(inGroup, c.expected);
        clearObj(last, QStringLiteral("TEST"));
    }
}

TEST_F(ContentSearchFixture, AnUnknownModeAsksOnceAndIgnoreKeepsTheFiles) {
    dir().file("a.txt", "alpha");
    dir().file("b.txt", "beta");
    DialogService::instance().clearHistory();
    // Only one answer is queued although two files meet the unknown mode. After Ignore the text
    // check rejects neither of them.
    DialogService::instance().addAnswer(QStringLiteral("Invalid Text Check Option Encountered."), QStringLiteral("Ignore"));
    EXPECT_EQ(run(QStringLiteral("*.txt"), 0, QStringLiteral("X|alpha")), (QByteArrayList{"a.txt", "b.txt"}));
    EXPECT_EQ(DialogService::instance().history().filter(QStringLiteral("Invalid Text Check Option")).size(), 1);
}

TEST_F(ContentSearchFixture, ArchiveOptionsPatternsTextAndPending) {
    const QString docs = text("docs.zip");
    // The folder entry sub/ is not expected as a result of its own. The encrypted locked.txt is
    // found by name, but its text cannot be matched without the password.
    ASSERT_TRUE(ArchiveMaker::writeZip(docs, {{"report.txt", "quarterly numbers"}, {"sub/", "", 0, "", true},
                                              {"sub/notes.txt", "meeting"}, {"img.jpg", "jpeg"},
                                              {"locked.txt", "quarterly secret", 0100644, "pw"}}));
    const QString inner = text("inner.zip.tmp");
    ASSERT_TRUE(ArchiveMaker::writeZip(inner, {{"inside.txt", "quarterly"}}));
    // The zip data starts 4002 bytes into the file, behind the program part.
    dir().file("setup.exe", ArchiveMaker::selfExtracting(dir().read("inner.zip.tmp"), "MZ" + QByteArray(4000, '\x90')));
    // Left in place, this helper archive would turn up as one more ordinary file in the searches
    // without a pattern.
    QFile::remove(inner);
    // Four signature bytes and 18 zero bytes are a zip's end record alone, so the archive is valid
    // and has no members.
    dir().file("empty.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    dir().file("notzip.zip", "this is not a zip");
    ASSERT_TRUE(ArchiveMaker::writeCabinet(text("set.cab"), {{"cabnote.txt", "quarterly"}, {"other.txt", "nothing"}}));
    dir().file("report.txt", "Quarterly");
    dir().file("plain.txt", "nothing");
    const QByteArrayList ordinary{"docs.zip", "empty.zip", "notzip.zip", "plain.txt", "report.txt", "set.cab", "setup.exe"};
    // A member's name is its archive's path, a backslash, and the name stored in the archive with
    // its own forward slashes.
    const QByteArrayList docsMembers{"docs.zip\\img.jpg", "docs.zip\\locked.txt", "docs.zip\\report.txt", "docs.zip\\sub/notes.txt"};
    const QByteArrayList cabMembers{"set.cab\\cabnote.txt", "set.cab\\other.txt"};
    struct Case {
        const char* name;
        QString includes;
        qint32 zips;
        QString textSpec;
        QByteArrayList expected;
        // The expected oneOrMoreZips(). It tells whether archive members were listed, not whether
        // one of them was a result.
        bool members;
    };
    // The option adds up from parts: 1 opens zips, 2 adds self-extracting programs, 4 adds
    // cabinets and 8 leaves out ordinary files. So 5 is zips and cabinets, and 9 is zip members
    // without files. Without the 1, neither 2 nor 4 opens anything, and 8 has nothing left to
    // find.
    const Case cases[] = {
        {"1: zip archives", QString(), 1, QString(), ordinary + docsMembers, true},
        {"2 alone: no archive work", QString(), 2, QString(), ordinary, false},
        {"3: and self-extracting programs", QString(), 3, QString(), ordinary + docsMembers + QByteArrayList{"setup.exe\\inside.txt"}, true},
        {"4 alone: no archive work", QString(), 4, QString(), ordinary, false},
        {"5: and cabinets", QString(), 5, QString(), ordinary + docsMembers + cabMembers, true},
        {"8 alone: nothing", QString(), 8, QString(), {}, false},
        {"9: zip members only", QString(), 9, QString(), docsMembers, true},
        {"*.txt finds files and members", QStringLiteral("*.txt;"), 1, QString(),
         {"docs.zip\\locked.txt", "docs.zip\\report.txt", "docs.zip\\sub/notes.txt", "plain.txt", "report.txt"}, true},
        // A member's tested text begins with its archive's path: a pattern that begins with a name
        // finds the file of that name but no member of it.
        {"report* finds no member", QStringLiteral("report*;"), 1, QString(), {"report.txt"}, true},
        {"*report* finds the member too", QStringLiteral("*report*;"), 1, QString(), {"docs.zip\\report.txt", "report.txt"}, true},
        {"text keeps only matching members, the cabinet's too", QStringLiteral("*.txt;"), 5, QStringLiteral("O|quarterly"),
         {"docs.zip\\report.txt", "report.txt", "set.cab\\cabnote.txt"}, true},
        {"members listed though none passes", QStringLiteral("*.none;"), 1, QString(), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.includes, c.zips, c.textSpec, c.expected.isEmpty()), sorted(c.expected));
        EXPECT_EQ(last->oneOrMoreZips(), c.members);
        clearObj(last, QStringLiteral("TEST"));
    }
    // A member on the pending list is not found again.
    ContentPending pending;
    // The key is the member's full name, archive path included, in lower case as the lookup
    // expects.
    pending.names.insert((text("docs.zip") + QStringLiteral("\\img.jpg")).toLower());
    cZappedFiles::current(&pending);
    // Option 9 gives just the four members of docs.zip, so the missing img.jpg is the only
    // difference the pending list makes.
    EXPECT_EQ(run(QString(), 9, QString()), sorted({"docs.zip\\locked.txt", "docs.zip\\report.txt", "docs.zip\\sub/notes.txt"}));
}

TEST_F(ContentSearchFixture, MemberEntriesCarryTheirArchiveAndName) {
    ASSERT_TRUE(ArchiveMaker::writeZip(text("a.zip"), {{"docs/readme.txt", "1234567"}, {"b.TXT", "x"}}));
    run(QString(), 9, QString());
    ASSERT_EQ(last->filesFound(), 2);
    // The progress text appears once for the search, not once for each member.
    EXPECT_EQ(host.progressTexts.count(QStringLiteral("Adding Compressed Files to set of Found Files")), 1);
    for (qint32 i = 0; i < 2; ++i) {
        last->filePointer(i);
        // The test does not depend on the order of the two entries; it looks for the one it
        // checks.
        if (last->fileName() != QLatin1String("readme.txt")) continue;
        EXPECT_TRUE(last->isZipContent());
        // The stored name keeps its folder, while fileName() is only the part after the last
        // slash. The size is that of the unpacked content, 7 bytes for 1234567.
        EXPECT_EQ(last->compressedFullName(), QStringLiteral("docs/readme.txt"));
        EXPECT_EQ(last->fileSize(), 7);
        EXPECT_EQ(last->fileExt(), QStringLiteral(".txt"));
        EXPECT_EQ(last->completeFileName(), text("a.zip") + QStringLiteral("\\docs/readme.txt"));
        EXPECT_EQ(last->FilePath(), text("a.zip") + QStringLiteral("\\"));
    }
}

TEST_F(ContentSearchFixture, TheZipHelperSearchesEachMembersOwnContent) {
    // The encrypted c.txt holds both meeting and quarterly, so it would satisfy the third case
    // below if its content were read.
    ASSERT_TRUE(ArchiveMaker::writeZip(text("docs.zip"), {{"a.txt", "quarterly numbers"}, {"b.txt", "meeting notes"},
                                                          {"c.txt", "meeting quarterly", 0100644, "pw"}}));
    cZipWork helper;
    helper.ZIPFile(text("docs.zip"));
    struct Case {
        QStringList terms;
        bool found;
    };
    // In b.txt meeting starts at 0 and notes at 8, so a distance of 8 matches and 7 does not.
    const Case cases[] = {
        {{"O", "QUARTERLY"}, true},
        {{"A", "quarterly", "numbers", ""}, true},
        {{"A", "quarterly", "meeting", ""}, false},  // in two members only (the third is encrypted)
        {{"P", "meeting", "notes", "8"}, true},
        {{"P", "meeting", "notes", "7"}, false},
    };
    for (const Case& c : cases) {
        helper.FP(c.terms);
        EXPECT_EQ(helper.textSearchZipFiles(), c.found) << c.terms.join(QLatin1Char('|')).toStdString();
    }
    // Another option letter is an error of each member in turn, answered by the error box.
    helper.FP({QStringLiteral("X"), QStringLiteral("a")});
    DialogService::instance().clearHistory();
    // One answer for each of the three members, the encrypted one included.
    for (int i = 0; i < 3; ++i) DialogService::instance().addAnswer(QStringLiteral("Err=99994 Desc=Invalid Text Check Option Encountered."), QStringLiteral("Ignore"));
    EXPECT_FALSE(helper.textSearchZipFiles());
    EXPECT_EQ(DialogService::instance().history().size(), 3);
}

namespace {

// Root reads a file whatever its mode: while this lives, the thread (and the threads it starts)
// gives up the capabilities that override modes, so a mode-0 file cannot be read.
class WithoutModeOverride {
public:
    WithoutModeOverride() {
        // When the capabilities cannot be read, m_lowered stays false and the destructor leaves
        // the thread alone.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        // Version 3 of the interface passes 64 capability bits as two structs of 32. Both bits
        // cleared here are below 32, so they are in the first.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Only the effective set is lowered. The permitted set keeps both capabilities, which is
        // what allows the destructor to raise them again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutModeOverride() {
        if (m_lowered) ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutModeOverride(const WithoutModeOverride&) = delete;  // restores once
    WithoutModeOverride& operator=(const WithoutModeOverride&) = delete;

private:
    // Process id 0 means the calling thread, so the guard must be destroyed on the thread that
    // created it.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

}

// Workers read the files ahead of the walk: the found list, in its order, is the one the walk
// finds reading every file itself, also for names with a line break or bytes that are no UTF-8.
TEST_F(ContentSearchFixture, ReadingAheadFindsWhatOneThreadFinds) {
    const QByteArray word = "kavrixword";
    const qsizetype block = TextMatcher::kBlock;
    for (int f = 0; f < 24; ++f) {
        // Every fifth folder starts with a capital, so the order of the results is also tested on
        // names that differ in case.
        const QByteArray folder = (f % 5 == 0 ? "Sub" : "sub") + QByteArray::number(f) + "/";
        // Across the first seam (each split), at the very end, at the start, in another case, none.
        const qsizetype cut = 1 + f % static_cast<int>(word.size() - 1);
        dir().file(folder + "seam.txt", QByteArray(block - cut, 'a') + word + QByteArray(100, 'b'));
        dir().file(folder + "end.txt", QByteArray(2 * block + f, 'c') + word);
        dir().file(folder + "Start.TXT", word.toUpper() + "tail");
        // Nine of the ten letters stand at the very end, so a partial match cut off by the end of
        // the file must not count.
        dir().file(folder + "none.txt", QByteArray(block + 17, 'd') + word.left(word.size() - 1));
        dir().file(folder + "short.txt", word.left(4));
        dir().file(folder + "empty.txt", QByteArray());
        dir().file(folder + QByteArray("caf\xe9-") + QByteArray::number(f) + ".txt", "x " + word);
        // Folders whose number divides by 3 get no word: sub1 has a match here and sub3 does not,
        // as checked below.
        dir().file(folder + "two\nlines.txt", f % 3 ? word + " tail" : QByteArray("no word"));
        dir().file(folder + "shut.txt", word);
        // The file holds the word, so only its being unreadable can keep it out of the results.
        ASSERT_EQ(::chmod(path(folder + "shut.txt").constData(), 0), 0);
        dir().file(folder + "deeper/n.txt", f % 2 ? word : QByteArray("nothing"));
        // A few files, too large together for the worker that lists them to read them on its way.
        if (f < 3) {
            dir().file(folder + "big/large.txt", QByteArray(1024 * 1024 + f, 'e') + word);
            dir().file(folder + "big/small.txt", word + " tail");
        }
    }
    dir().file("top.txt", word);
    // Lowered after the files are written and before the first search, so that threads started by
    // the searches inherit it.
    WithoutModeOverride lowered;
    const int opened = ::open(path("sub1/shut.txt").constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_LT(opened, 0) << "a mode-0 file stays readable";
    if (opened >= 0) ::close(opened);
    auto ordered = [this](const QString& spec) {
        run(QStringLiteral("*.txt"), 0, spec);
        QByteArrayList out;
        for (qint32 i = 0; i < last->filesFound(); ++i) {
            last->filePointer(i);
            // The raw bytes are compared, since a name that is not UTF-8 may not survive as a
            // QString. The root and the slash after it are cut off.
            out << last->completeFileNameBytes().mid(root.size() + 1);
        }
        clearObj(last, QStringLiteral("TEST"));
        return out;
    };
    // The second search also needs the word tail, which only Start.TXT, big/small.txt and some of
    // the two-line names contain.
    for (const QString spec : {QStringLiteral("O|") + QString::fromLatin1(word), QStringLiteral("A|") + QString::fromLatin1(word) + QStringLiteral("|tail|")}) {
        SCOPED_TRACE(spec.toStdString());
        // The list found without workers is the reference for the runs that follow.
        cFindFiles::readAhead = false;
        const QByteArrayList alone = ordered(spec);
        cFindFiles::readAhead = true;
        const bool any = spec.startsWith(QLatin1Char('O'));
        // The first search finds seam, end, Start and the caf name in each of the 24 folders, 96
        // files, and more besides. The second finds at least the 24 Start files.
        EXPECT_GT(alone.size(), any ? 24 * 4 : 23);
        EXPECT_FALSE(alone.contains("sub1/shut.txt"));
        EXPECT_TRUE(alone.contains("sub1/Start.TXT"));
        EXPECT_EQ(alone.contains("sub1/end.txt"), any);
        EXPECT_EQ(alone.contains("sub3/seam.txt"), any);
        EXPECT_FALSE(alone.contains("sub3/none.txt"));
        EXPECT_TRUE(alone.contains("sub1/two\nlines.txt"));
        EXPECT_FALSE(alone.contains("sub3/two\nlines.txt"));
        EXPECT_EQ(alone.contains("sub1/big/large.txt"), any);
        EXPECT_TRUE(alone.contains("sub2/big/small.txt"));
        // How the workers interleave can differ from run to run, so the comparison, order
        // included, is made three times.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ordered(spec), alone) << "run " << i;
    }
}
