/*
 * Drives the pending-deletes list through its life on disk and in memory: lines are put in the
 * list file, loaded, changed by zapFile or by marking and purging, then saved, and the saved bytes
 * are compared. The fixture's host records status texts and the hourglass, so the order of the
 * progress shown can be checked too. Positions are counted in two ways: entry() starts at 0,
 * removeFromZapped() at 1. The commit hook is static and outlives a single list, so the test that
 * sets it must also take it away. One test works on a SelectedFilesList alone, without a fixture.
 */
#include "PendingFixture.h"
#include "core/AppError.h"
#include "core/Format.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "support/FailingWrites.h"
#include "support/TestEnv.h"
#include <QDir>

namespace PendingListTestParts {
// Bytes beyond ASCII as %XX, so names that are no UTF-8 can be compared as text.
QString shown(const QByteArray& raw) {
    QString out;
    for (const char c : raw) {
        // Plain char may be signed; without the cast the byte E9 would be negative, pass as below
        // 0x80 and never be written as %E9.
        const auto b = static_cast<unsigned char>(c);
        // The first percent sign is literal and %1 takes the two hex digits, so E9 gives "%E9".
        // ASCII goes through unchanged, including a percent sign, a tab or a bar, so this text is
        // for comparing only and can't be turned back into bytes.
        out += b < 0x80 ? QString(QLatin1Char(c)) : QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// One text per entry, laid out as name, tab, reason, bar, flag like a line of the list file, but
// without the file's escapes: a name holding a bar reads "x|y.txt" here and "x%7Cy.txt" in the
// file.
QStringList entriesOf(const cZappedFiles& list) {
    QStringList out;
    for (qint32 i = 0; i < list.zapCount(); ++i) {
        const cZappedFiles::Entry& e = list.entry(i);
        out << shown(e.fullName()) + QLatin1Char('\t') + e.deleteReason + QLatin1Char('|') + e.compressionFlag;
    }
    return out;
}
}
using namespace PendingListTestParts;

// Every kind of line the file may hold: only regular files and members found in a regular
// archive stay, and the save writes back exactly what stayed, names escaped.
TEST(PendingFile, LoadKeepsWhatStillExistsAndSavesItBack) {
    PendingFixture f;
    const QString blank = f.dir.file("old report.doc", "12345");
    const QString bar = f.dir.file("x|y.txt", "1");
    const QString pct = f.dir.file("pct%.txt", "22");
    const QString raw = f.dir.file(QByteArray("caf\xE9.txt"), "333");
    const QString noBar = f.dir.file("nobar.txt", "4");
    const QString folder = f.dir.folder("folder");
    // The link points at a regular file that is itself on the list, so its refusal shows that the
    // link is judged and not its target.
    const QString link = f.dir.symLink(f.dir.bytesPath("nobar.txt"), "link.txt");
    const QString zip = f.zipFile("photos.zip", {{"beach/sunset.jpg", "sun"}, {"other.txt", "o"}});
    const QByteArray root = f.dir.root();
    const QByteArray lines =
        root + "/old report.doc\tManual Delete [ Found Files List ]|\r\n" +
        root + "/x%7Cy.txt\tr1|\r\n" +
        root + "/pct%25.txt\tr2|\n" +                 // an LF-only line is read too
        root + "/caf%E9.txt\tr3|\r\n" +
        root + "/missing.txt\tgone|\r\n" +
        root + "/no tab here.txt\r\n" +
        root + "/nobar.txt\treason without bar\r\n" +
        root + "/photos.zip\\beach/sunset.jpg\tzipped|Z\r\n" +
        root + "/photos.zip\\not/there.jpg\tzipped|Z\r\n" +
        root + "/folder\tdir|\r\n" +
        root + "/link.txt\tlink|\r\n" +
        root + "/old report.doc\tsecond time|\r\n";
    f.writeList(lines);
    // Twelve lines go in and six entries come out. The missing file, the line without a tab, the
    // absent member, the folder and the link are dropped, and the second "old report.doc" line is
    // merged into the first. A reason without a bar is still accepted and gets an empty flag.
    f.list.loadSavedZappedFiles();
    const QString r = shown(root);
    EXPECT_EQ(entriesOf(f.list).join(QLatin1Char('\n')).toStdString(),
              (QStringList{r + "/old report.doc\tsecond time|", r + "/x|y.txt\tr1|", r + "/pct%.txt\tr2|",
                           r + "/caf%E9.txt\tr3|", r + "/nobar.txt\treason without bar|", r + "/photos.zip\\beach/sunset.jpg\tzipped|Z"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(f.list.upperBound(), 6);  // one spare position after the six entries
    // entry() counts from 0, so 5 is the sixth entry, the archive member. Its size is that of the
    // content, 3 for "sun"; of the three times only the creation time is filled, and it has no
    // attributes.
    const cZappedFiles::Entry& member = f.list.entry(5);
    EXPECT_EQ(member.size, 3);
    EXPECT_EQ(member.modified, 0);
    EXPECT_EQ(member.accessed, 0);
    EXPECT_NE(member.created, 0);
    EXPECT_EQ(member.attributes, 0u);
    EXPECT_EQ(f.list.entry(0).size, 5);
    EXPECT_TRUE(f.list.checkDictionaryExists(bar));
    // A name listed twice: one entry, in its first place, with the later line's reason.
    EXPECT_EQ(f.list.retrieveReason(blank), QStringLiteral("second time"));
    EXPECT_FALSE(f.list.checkDictionaryExists(link));
    EXPECT_FALSE(f.list.checkDictionaryExists(folder));

    f.list.persistZappedFiles();
    // The save has one form for every line, whatever was read: the LF-only line now ends in CR LF,
    // and "reason without bar" gains its closing bar. The percent sign in a name is itself escaped
    // as %25, otherwise the next load would take it for the start of an escape.
    EXPECT_EQ(f.listBytes(), root + "/old report.doc\tsecond time|\r\n" +
                                 root + "/x%7Cy.txt\tr1|\r\n" +
                                 root + "/pct%25.txt\tr2|\r\n" +
                                 root + "/caf%E9.txt\tr3|\r\n" +
                                 root + "/nobar.txt\treason without bar|\r\n" +
                                 root + "/photos.zip\\beach/sunset.jpg\tzipped|Z\r\n");
    // These paths matter only because the files exist on disk; the expected texts are built from
    // the root instead.
    Q_UNUSED(pct);
    Q_UNUSED(raw);
    Q_UNUSED(noBar);
    Q_UNUSED(zip);
}

// A tab ends the name, a bar ends the reason and a line break ends the entry, so none of them may
// stand raw inside a field. The name's tab, LF and CR become %09, %0A and %0D, the reason's bar
// and tab become %7C and %09, and a load has to give the very same bytes and text back.
TEST(PendingFile, NamesWithLineBreaksAndTabsRoundTrip) {
    PendingFixture f;
    f.dir.file(QByteArray("tab\there\nand\rcr.txt"), "x");
    ASSERT_TRUE(f.list.zapFile(f.dir.bytesPath(QByteArray("tab\there\nand\rcr.txt")), QStringLiteral("a|b\tc"), QString()));
    f.list.persistZappedFiles();
    EXPECT_EQ(f.listBytes(), f.dir.root() + "/tab%09here%0Aand%0Dcr.txt\ta%7Cb%09c|\r\n");
    f.list.loadSavedZappedFiles();
    // An assertion that stops the test, because entry(0) is read next and must exist.
    ASSERT_EQ(f.list.zapCount(), 1);
    EXPECT_EQ(f.list.entry(0).name, QByteArray("tab\there\nand\rcr.txt"));
    EXPECT_EQ(f.list.entry(0).deleteReason, QStringLiteral("a|b\tc"));
}

TEST(PendingFile, AnEmptyListLeavesNoFile) {
    PendingFixture f;
    f.list.loadSavedZappedFiles();
    EXPECT_EQ(f.list.zapCount(), 0);
    EXPECT_EQ(f.list.upperBound(), 0);
    f.writeList("stale line without a tab\r\n");
    f.list.loadSavedZappedFiles();
    // The load dropped the only line, so the list is empty while its file still exists. Saving
    // then has to remove that file, and a second save must cope with there being nothing to
    // remove.
    f.list.persistZappedFiles();
    EXPECT_FALSE(QFile::exists(f.listPath()));
    f.list.persistZappedFiles();
    EXPECT_FALSE(QFile::exists(f.listPath()));
}

// Both show their progress with the hourglass, the load every 500 lines, the save every 500
// positions, and set the pointer back when done.
TEST(PendingFile, SaveShowsItsProgressEveryFiveHundredPositions) {
    PendingFixture f;
    QByteArray lines;
    // 1,200 is enough to pass the 500 and 1,000 marks and stop short of 1,500, so exactly three
    // counted texts are due: 0, 500 and 1,000.
    for (int i = 0; i < 1200; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        f.dir.file(name);
        lines += f.dir.bytesPath(name) + "\tbulk|\r\n";
    }
    f.writeList(lines);
    f.list.loadSavedZappedFiles();
    ASSERT_EQ(f.list.zapCount(), 1200);
    // Only the first four texts are compared; the load may show more after them without failing
    // here.
    EXPECT_EQ(f.host.statuses.mid(0, 4),
              (QStringList{QStringLiteral("Loading Pending Deletes List"),
                           QStringLiteral("Validating Pending Deletes List: 0 Files Found and Validated."),
                           QStringLiteral("Validating Pending Deletes List: 500 Files Found and Validated."),
                           QStringLiteral("Validating Pending Deletes List: 1,000 Files Found and Validated.")}));
    EXPECT_EQ(f.host.hourglassAtStatus.mid(0, 4), QList<bool>(4, true));
    EXPECT_FALSE(f.host.hourglass);
    // Both lists are emptied together, since a status and the pointer noted with it share the same
    // index.
    f.host.statuses.clear();
    f.host.hourglassAtStatus.clear();
    f.list.persistZappedFiles();
    // The save ends by showing an empty text, which clears the status line. All five texts were
    // shown under the hourglass, so the pointer is set back after that last one, not before.
    EXPECT_EQ(f.host.statuses, (QStringList{QStringLiteral("Saving Current Pending Deletes List"),
                                            QStringLiteral("Saving Current Pending Deletes List - [ 0 of 1,200 ]"),
                                            QStringLiteral("Saving Current Pending Deletes List - [ 500 of 1,200 ]"),
                                            QStringLiteral("Saving Current Pending Deletes List - [ 1,000 of 1,200 ]"),
                                            QString()}));
    EXPECT_EQ(f.host.hourglassAtStatus, QList<bool>(5, true));
    EXPECT_FALSE(f.host.hourglass);
    // The names need no escapes and the lines already end in CR LF, so a save that keeps the order
    // gives back the input byte for byte.
    EXPECT_EQ(f.listBytes(), lines);
}

// The old file is replaced only by a complete new one: a failing commit asks, and No keeps it.
TEST(PendingFile, AFailedCommitAsksAndNoKeepsTheOldFile) {
    PendingFixture f;
    const QByteArray old = f.dir.bytesPath("kept.txt") + "\told|\r\n";
    f.dir.file("kept.txt");
    f.dir.file("new.txt");
    f.writeList(old);
    f.list.loadSavedZappedFiles();
    ASSERT_TRUE(f.list.zapFile(f.dir.path("new.txt"), QStringLiteral("new"), QString()));
    // The hook compares before it counts down: 2 and 1 give a failure, 0 and everything below give
    // success. The two failures are used up by the first save, so the later saves can't fail
    // through the hook.
    int failures = 2;
    QList<bool> hourglassAtWrites;
    cZappedFiles::commitFailureHook([&] {
        hourglassAtWrites << f.host.hourglass;
        return failures-- > 0;
    });
    // The hook refers to locals of this test but is held statically, so it must go before they do.
    // Declared after them, this object is destroyed first, and that also holds when an ASSERT
    // leaves the test early.
    struct HookReset {
        ~HookReset() { cZappedFiles::commitFailureHook(nullptr); }
    } reset;
    const QString question = QStringLiteral("Unable to remove existing Pending Deletes File because it is in-use.   RETRY?");
    // Yes, then No; the question is asked with the pointer set back, and each try to write
    // shows the hourglass.
    QList<bool> hourglassAtBoxes;
    {
        // Answers by the number of boxes seen: the first gets Yes, the later ones No. It notes the
        // pointer before answering, which a fixed answer from TestEnv would not do.
        struct Noting : DialogBackend {
            QList<bool>& noted;
            const RecordingHost& host;
            Noting(QList<bool>& n, const RecordingHost& h) : noted(n), host(h) {}
            std::optional<QString> answer(const DialogRequest&) override {
                noted << host.hourglass;
                return noted.size() == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
            }
            bool showsWindows() const override { return false; }
        } noting(hourglassAtBoxes, f.host);
        DialogService::BackendOverride over(noting);
        // The path through this save is write, fail, box, Yes, write, fail, box, No. That makes
        // two writes under the hourglass and two boxes without it, and after No the old bytes are
        // still in place.
        f.list.persistZappedFiles();
    }
    EXPECT_EQ(f.listBytes(), old);
    EXPECT_EQ(hourglassAtBoxes, (QList<bool>{false, false}));
    EXPECT_EQ(hourglassAtWrites, (QList<bool>{true, true}));
    EXPECT_FALSE(f.host.hourglass);
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 2);
    // A history line is split at its tabs: fields 1 and 2 are the title and the buttons, field 3
    // is the question.
    EXPECT_EQ(boxes.first().section(QLatin1Char('\t'), 1, 2), QStringLiteral("Kavrix 4\tYes|No"));
    EXPECT_EQ(boxes.first().section(QLatin1Char('\t'), 3, 3), question);
    // Giving up clears the status line just as a finished save does.
    EXPECT_EQ(f.host.statuses.last(), QString());

    // A disk that refuses the file: the question names the file and the reason, not a file in use.
    {
        // The failing calls are confined to this block, so that the last save below can write
        // again.
        AtomicFile::ScopedCalls full(failingWrites());
        TestEnv::answer(QStringLiteral("RETRY?"), QStringLiteral("No"));
        f.list.persistZappedFiles();
    }
    EXPECT_EQ(f.listBytes(), old);
    EXPECT_EQ(DialogService::instance().history().last().section(QLatin1Char('\t'), 3, 3),
              QStringLiteral("Unable to write Pending Deletes File ") + f.listPath() +
                  QStringLiteral(" because: No space left on device.   RETRY?"));

    // Once the commit goes through, the new file is whole.
    f.list.persistZappedFiles();
    // The two refusals cost the list nothing: "new.txt" was still pending in memory and now
    // follows the old line.
    EXPECT_EQ(f.listBytes(), old + f.dir.bytesPath("new.txt") + "\tnew|\r\n");
}

TEST(PendingList, ZapFileAddsOnlyRegularFilesAndMembersOnce) {
    PendingFixture f;
    f.list.loadSavedZappedFiles();
    const QString upper = f.dir.file("A.txt", "1");
    const QString lower = f.dir.file("a.txt", "22");
    const QString folder = f.dir.folder("sub");
    const QString link = f.dir.symLink("A.txt", "ln");
    const QString zip = f.zipFile("z.zip", {{"in/m.txt", "mm"}});
    EXPECT_TRUE(f.list.zapFile(upper, QStringLiteral("first"), QString()));
    // A repeated name is refused and the first reason stays. This is the opposite of a load, where
    // the later line's reason wins.
    EXPECT_FALSE(f.list.zapFile(upper, QStringLiteral("second"), QString()));
    // Names are compared by case, so "A.txt" and "a.txt" are two files and two entries, while
    // "A.TXT" below is unknown.
    EXPECT_TRUE(f.list.zapFile(lower, QStringLiteral("lower"), QString()));
    EXPECT_FALSE(f.list.zapFile(folder, QStringLiteral("folder"), QString()));
    EXPECT_FALSE(f.list.zapFile(link, QStringLiteral("link"), QString()));
    EXPECT_FALSE(f.list.zapFile(f.dir.path("nothing.txt"), QStringLiteral("missing"), QString()));
    // A backslash parts the archive's path from the member's name, and the slash inside the
    // member's name belongs to the member. The flag comes in as "ZIPPED" but is kept as "Z", the
    // form the list file uses.
    EXPECT_TRUE(f.list.zapFile(zip + QStringLiteral("\\in/m.txt"), QStringLiteral("member"), QStringLiteral("ZIPPED")));
    EXPECT_TRUE(f.list.zapFile(lower + QStringLiteral("x"), QStringLiteral("x"), QString()) == false);

    // A member the archive does not hold is refused with a box; the list stays as it was.
    TestEnv::answer(QStringLiteral("failure to load: "), QStringLiteral("OK"));
    EXPECT_FALSE(f.list.zapFile(zip + QStringLiteral("\\in/none.txt"), QStringLiteral("member"), QStringLiteral("ZIPPED")));
    EXPECT_EQ(DialogService::instance().history().last().section(QLatin1Char('\t'), 3, 3),
              QStringLiteral("failure to load: ") + zip + QStringLiteral("\\in/none.txt"));

    ASSERT_EQ(f.list.zapCount(), 3);
    EXPECT_EQ(f.list.retrieveReason(upper), QStringLiteral("first"));
    EXPECT_EQ(f.list.retrieveReason(lower), QStringLiteral("lower"));
    EXPECT_FALSE(f.list.checkDictionaryExists(f.dir.path("A.TXT")));
    EXPECT_EQ(f.list.entry(2).compressionFlag, QStringLiteral("Z"));
    EXPECT_EQ(f.list.entry(2).size, 2);
    EXPECT_TRUE(f.list.entry(0).fileType.isEmpty());  // filled by the next load
    // The sum is 1 for "A.txt", 2 for "a.txt" and 2 for the member. It is asked for twice because
    // a repeated call must not add to the earlier total.
    EXPECT_EQ(f.list.zapSize(), 5);
    EXPECT_EQ(f.list.zapSize(), 5);
}

TEST(PendingList, StorageGrowsBy512AfterALoad) {
    PendingFixture f;
    for (const char* n : {"a", "b", "c"}) f.dir.file(n);
    f.writeList(f.dir.bytesPath("a") + "\tr|\r\n");
    f.list.loadSavedZappedFiles();
    EXPECT_EQ(f.list.upperBound(), 1);
    ASSERT_TRUE(f.list.zapFile(f.dir.path("b"), QStringLiteral("r"), QString()));
    EXPECT_EQ(f.list.upperBound(), 1);
    ASSERT_TRUE(f.list.zapFile(f.dir.path("c"), QStringLiteral("r"), QString()));
    // The load left positions 0 and 1, with "a" in the first. "b" took the spare one without
    // growth; "c" needs position 2, so the bound becomes 2 + 512 = 514.
    EXPECT_EQ(f.list.upperBound(), 2 + 512);
}

// Marked entries leave the list in order; nothing on disk changes.
TEST(PendingList, PurgeRemovesMarkedEntriesAndKeepsTheOrder) {
    PendingFixture f;
    f.list.loadSavedZappedFiles();
    QStringList names;
    for (const char* n : {"one", "two", "three", "four"}) {
        names << f.dir.file(n, "x");
        ASSERT_TRUE(f.list.zapFile(names.last(), QStringLiteral("r"), QString()));
    }
    f.list.removePurgedItemsFromZapped();  // nothing marked: nothing changes
    EXPECT_EQ(f.list.zapCount(), 4);
    // Positions count from 1 here, so 1 and 4 mark "one" and "four". Marking alone removes
    // nothing: the count stays 4 and the names are still known until the purge.
    f.list.removeFromZapped(1);
    f.list.removeFromZapped(4);
    EXPECT_EQ(f.list.zapCount(), 4);
    EXPECT_TRUE(f.list.checkDictionaryExists(names.at(0)));
    f.list.removePurgedItemsFromZapped();
    f.list.persistZappedFiles();
    EXPECT_EQ(f.listBytes(), f.dir.bytesPath("two") + "\tr|\r\n" + f.dir.bytesPath("three") + "\tr|\r\n");
    for (const QString& n : names) EXPECT_TRUE(QFile::exists(n));
    f.list.loadSavedZappedFiles();
    EXPECT_EQ(f.list.zapCount(), 2);
}

// Right after a load the storage ends one past the last entry; the next file fills that slot, and
// a purge still reaches it.
TEST(PendingList, PurgeReachesTheLastSlotAfterALoad) {
    PendingFixture f;
    const QString a = f.dir.file("a", "x");
    const QString b = f.dir.file("b", "x");
    f.writeList(f.dir.bytesPath("a") + "\tr|\r\n");
    f.list.loadSavedZappedFiles();
    ASSERT_TRUE(f.list.zapFile(b, QStringLiteral("r"), QString()));
    ASSERT_EQ(f.list.zapCount(), 2);
    // "b" sits in the very last position, at the upper bound itself. A purge loop that stopped one
    // short of the bound would leave it on the list.
    f.list.removeFromZapped(2);
    f.list.removePurgedItemsFromZapped();
    EXPECT_FALSE(f.list.checkDictionaryExists(b));
    EXPECT_TRUE(f.list.checkDictionaryExists(a));
    f.list.persistZappedFiles();
    EXPECT_EQ(f.listBytes(), f.dir.bytesPath("a") + "\tr|\r\n");
    f.list.loadSavedZappedFiles();
    EXPECT_EQ(f.list.zapCount(), 1);
    EXPECT_TRUE(QFile::exists(b));
}

TEST(PendingList, ClearedListKnowsNoName) {
    PendingFixture f;
    f.list.loadSavedZappedFiles();
    const QString a = f.dir.file("a");
    ASSERT_TRUE(f.list.zapFile(a, QStringLiteral("r"), QString()));
    // Clearing has to empty the name lookup along with the entries; a name left behind would make
    // a later zapFile of that file look like a duplicate.
    f.list.clearClass();
    EXPECT_FALSE(f.list.checkDictionaryExists(a));
}

TEST(SelectedFiles, RecordsGrowPastTheirRoomAndShortOnesAreErrors) {
    SelectedFilesList list;
    const QString d = Format::generalDate(39449.5);
    // A record starts with three dates, each followed by a bar. The dates are written as text and
    // must be read back to the same number, 39449.5.
    const QString dates = d + QLatin1Char('|') + d + QLatin1Char('|') + d + QLatin1Char('|');
    // Room for one record, although two are added, so the second makes the list grow.
    list.dimSelectedFiles(1);
    // Thousands separators in the size are accepted and %7C in the name is decoded to a bar. The
    // second record has no closing bar and its folder no closing slash; fullName() supplies the
    // slash.
    list.addSelectedFiles(dates + QStringLiteral("1,234,567|33|a%7Cb.txt|/tmp/|||Text|"), 7);
    list.addSelectedFiles(dates + QStringLiteral("0|0|c.txt|/tmp|||Text"), 8);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.record(0).size, 1234567);
    EXPECT_EQ(list.record(0).name, QByteArray("a|b.txt"));
    EXPECT_EQ(list.record(0).rowPointer, 7);
    EXPECT_EQ(list.record(1).fullName(), QByteArray("/tmp/c.txt"));
    EXPECT_EQ(list.record(0).modified, 39449.5);
    // Three ways to be wrong: nine fields where ten are needed, a first date that is no date, and
    // a size that is no number. Each must throw and leave the count at 2.
    const QStringList bad{dates + QStringLiteral("0|0|c.txt|/tmp||"), QStringLiteral("x|") + dates.mid(d.size() + 1) + QStringLiteral("0|0|c|/t|||T"),
                          dates + QStringLiteral("big|0|c|/t|||T")};
    for (const QString& b : bad) {
        try {
            list.addSelectedFiles(b, 9);
            ADD_FAILURE() << b.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 13);
        }
    }
    EXPECT_EQ(list.count(), 2);
    // No row is passed here; the record gets 2, the same as its own index in the list.
    list.addFileToSelectedFiles(0, 0, 0, 1, 0, QStringLiteral("d"), QStringLiteral("/x"), QString(), QString(), QString());
    EXPECT_EQ(list.record(2).rowPointer, 2);
    // Setting the room also empties the list, even when the new room would hold what was there.
    list.dimSelectedFiles(3);
    EXPECT_EQ(list.count(), 0);
}

// A name that is no UTF-8 reaches the list as text (the way results hand it over) and still
// names its own file, never the file whose name Qt's conversion would have made of it.
TEST(PendingList, TextOfANameThatIsNoUtf8NamesThatFileOnly) {
    PendingFixture f;
    f.dir.file(QByteArray("a\xFF.txt"), "raw");
    // EF BF BD is the UTF-8 form of U+FFFD, which a lossy conversion puts in place of the byte FF.
    // If the name went that way, this existing file would be listed instead, and the entry would
    // read "a%EF%BF%BD.txt".
    f.dir.file(QByteArray("a\xEF\xBF\xBD.txt"), "replacement character");
    const QString text = PathText::decode(f.dir.root() + QByteArray("/a\xFF.txt"));
    ASSERT_TRUE(f.list.zapFile(text, QStringLiteral("Manual Delete [ Found Files List ]"), QString()));
    EXPECT_EQ(entriesOf(f.list), QStringList{shown(f.dir.root()) + "/a%FF.txt\tManual Delete [ Found Files List ]|"});
}
