/*
 * Checks how deleted, moved and renamed marks are shown and how deleted marks are set. The prefix
 * is checked first as a plain function of three flags, then in a cell of a filled result list. The
 * last test installs an in-memory pending list as the current one, lets checkForDeleted compare
 * the entries with it, then changes the list and compares again. The current list is a static
 * pointer to a local object, so it must be reset before that test returns.
 */
#include "SearchFixture.h"
#include "files/cZappedFiles.h"
#include "search/cFFUtil.h"

namespace {

// A pending-deletes list held in memory; names compare exactly, as Linux names do.
class FakePendingList : public cZappedFiles {
public:
    // Notes the name before answering, so a test can tell whether anything was looked up at all.
    bool checkDictionaryExists(const QString& fullName) override {
        asked.append(fullName);
        return reasons.contains(fullName);
    }
    // A name that is not in the list gives an empty text.
    QString retrieveReason(const QString& fullName) override { return reasons.value(fullName); }
    QHash<QString, QString> reasons;
    QStringList asked;
};

}

TEST(DisplayedName, OnePrefixByPrecedence) {
    struct Case { bool deleted, moved, renamed; const char* shown; };
    // Deleted wins over moved, and moved over renamed. With all three set only "Deleted: "
    // appears; prefixes are never joined.
    const Case cases[] = {
        {false, false, false, "a.txt"},
        {false, false, true, "Renamed to: a.txt"},
        {false, true, false, "Moved: a.txt"},
        {false, true, true, "Moved: a.txt"},
        {true, false, false, "Deleted: a.txt"},
        {true, true, true, "Deleted: a.txt"},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("a.txt");
        EXPECT_EQ(cFFUtil::alterDisplayedFileName(name, c.deleted, c.moved, c.renamed), QString::fromLatin1(c.shown));
        // The same rule is reachable through two classes, and both must give the same text.
        EXPECT_EQ(cFindFiles::alterDisplayedFileName(name, c.deleted, c.moved, c.renamed), QString::fromLatin1(c.shown));
    }
}

TEST_F(SearchFixture, MarksShowInTheNameColumn) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/"))});
    // The name is the second header, so it is column 1 in the GetData calls below.
    ff->colHeaders(QStringLiteral("#|File Name"));
    ff->filePointer(0);
    // Writing a different name is enough to bring up the renamed prefix; no flag is set for it
    // here.
    ff->fileName(QStringLiteral("b.txt"));
    EXPECT_EQ(ff->GetData(1, 0), QStringLiteral("Renamed to: b.txt"));
    // The rename is not undone, so this also shows the stronger mark replacing the weaker one in
    // the cell.
    ff->fileMoved(true);
    EXPECT_EQ(ff->GetData(1, 0), QStringLiteral("Moved: b.txt"));
    ff->fileDeleted(true);
    EXPECT_EQ(ff->GetData(1, 0), QStringLiteral("Deleted: b.txt"));
}

TEST_F(SearchFixture, CheckForDeletedFollowsThePendingList) {
    FakePendingList pending;
    cZappedFiles::current(&pending);
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/home/u/")), entry(QStringLiteral("b.txt"), QStringLiteral("/home/u/")),
               member(QStringLiteral("a.txt"), QStringLiteral("/home/u/arch.zip\\"), QStringLiteral("Z"), QStringLiteral("docs/a.txt")),
               member(QStringLiteral("setup.inf"), QStringLiteral("/home/u/pack.cab\\"), QStringLiteral("C"), QStringLiteral("setup.inf"))});
    const ResultStore& s = ff->results();

    // A plain file is looked up by folder and name. An archive member is looked up by the
    // archive's path, a backslash and its stored path, so the a.txt in the zip needs docs/a.txt in
    // its key and is not confused with /home/u/a.txt.
    pending.reasons = {{QStringLiteral("/home/u/a.txt"), QStringLiteral("Duplicate")},
                       {QStringLiteral("/home/u/arch.zip\\docs/a.txt"), QStringLiteral("Zip member")},
                       {QStringLiteral("/home/u/pack.cab\\setup.inf"), QStringLiteral("Cab member")},
                       // Linux names are case-sensitive: another file, not this entry.
                       {QStringLiteral("/home/u/B.TXT"), QStringLiteral("Other case")}};
    ff->checkForDeleted();
    const bool marked[] = {true, false, true, true};
    const char* reasons[] = {"Duplicate", "", "Zip member", "Cab member"};
    for (qint32 i = 0; i < 4; ++i) {
        ff->filePointer(i);
        EXPECT_EQ(ff->fileDeleted(), marked[i]) << i;
        EXPECT_EQ(s.reason.get(i), QString::fromLatin1(reasons[i])) << i;
    }

    // Taken off the list: the mark goes, the reason stays.
    pending.reasons.remove(QStringLiteral("/home/u/a.txt"));
    ff->checkForDeleted();
    ff->filePointer(0);
    EXPECT_FALSE(ff->fileDeleted());
    EXPECT_EQ(s.reason.get(0), QStringLiteral("Duplicate"));

    // Erased arrays: nothing is asked.
    ff->clearClass();
    // Both earlier checks added names here, so the list is emptied to show only what the next call
    // asks.
    pending.asked.clear();
    ff->checkForDeleted();
    EXPECT_TRUE(pending.asked.isEmpty());
    cZappedFiles::current(nullptr);
}
