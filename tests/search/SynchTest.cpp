/*
 * Exercises the result sets of a folder synchronisation, where a left and a right set hold the
 * same names at the same rows. The first test fills both sets in step, sizes and sorts them, flags
 * the newer copy of each pair, and then reads the rows back as display text. The other two use the
 * fixture's own set to check how the arrays grow while entries are added, and which entries the
 * newest-copy flags cover.
 */
#include "SearchFixture.h"
#include "core/AppError.h"

namespace {

// The name parts come from the path itself; one time serves as both last write and last access.
SearchServices::FileFacts facts(const QString& fullName, qint64 size, double written) {
    SearchServices::FileFacts f = SearchServices::nameParts(fullName);
    f.fileSize = size;
    f.LastWriteTime = written;
    f.LastAccessTime = written;
    f.attributes = 32;
    return f;
}

}

TEST_F(SearchFixture, SynchronisationPairsStayAligned) {
    const double older = day(2008, 7, 1), newer = day(2008, 7, 23);
    // A name not listed is missing: it gives its name parts only.
    services.files = {{QStringLiteral("/left/a.txt"), facts(QStringLiteral("/left/a.txt"), 10, older)},
                      {QStringLiteral("/right/a.txt"), facts(QStringLiteral("/right/a.txt"), 12, newer)},
                      {QStringLiteral("/left/b.txt"), facts(QStringLiteral("/left/b.txt"), 7, older)},
                      {QStringLiteral("/left/sub/c.txt"), facts(QStringLiteral("/left/sub/c.txt"), 3, older)},
                      {QStringLiteral("/right/sub/c.txt"), facts(QStringLiteral("/right/sub/c.txt"), 3, older)}};
    cFindFilesPtr left = make(QStringLiteral("cFindFilesSync(0)"), 25);
    cFindFilesPtr right = make(QStringLiteral("cFindFilesSync(1)"), 25);
    for (cFindFiles* f : {left.get(), right.get()}) {
        f->createSubSet();
        f->createFolderDict(QStringLiteral("TEST"));
        f->filePointer(0);
    }
    // Deliberately out of name order, so the rows below line up only if both sets sort alike.
    const char* names[] = {"b.txt", "a.txt", "sub/c.txt"};
    for (const char* n : names) {
        const QString l = QStringLiteral("/left/") + QLatin1String(n), r = QStringLiteral("/right/") + QLatin1String(n);
        left->addFile4Synch(l, true, QStringLiteral("d-") + QLatin1String(n));
        // b.txt exists on the left only; the right set still gets an entry for it, which keeps
        // both sets at three rows.
        const bool rightFound = QLatin1String(n) != QLatin1String("b.txt");
        right->addFile4Synch(r, rightFound, QStringLiteral("d-") + QLatin1String(n));
    }
    for (cFindFiles* f : {left.get(), right.get()}) {
        EXPECT_EQ(f->filePointer(), 3);
        // The argument is an upper bound, not a count: 2 keeps entries 0 to 2.
        f->redimArray(2);
        f->convertFolderDict();
        f->SortFile(1);
        f->checkForDeleted();
        f->dimSyncLatest(2);
    }
    // The folder of a placeholder still gets its folder record.
    EXPECT_EQ(right->results().folders.count(), 3);
    for (qint32 row = 0; row < 3; ++row) {
        // usePointer turns a sorted row into the position where the entry is stored, which follows
        // the order of adding.
        left->filePointer(left->usePointer(row));
        right->filePointer(right->usePointer(row));
        EXPECT_EQ(left->fileName(), right->fileName()) << row;
        // A missing entry has date 0, so without this skip the left b.txt would be flagged as the
        // newer copy.
        if (left->synchMissing() || right->synchMissing()) continue;
        if (left->fileDateLastModified() > right->fileDateLastModified()) left->syncLatest(true);
        else if (right->fileDateLastModified() > left->fileDateLastModified()) right->syncLatest(true);
    }
    // Row 0 is a.txt (newer on the right), row 1 b.txt (missing on the right), row 2 c.txt (equal).
    right->filePointer(right->usePointer(1));
    EXPECT_TRUE(right->synchMissing());
    EXPECT_EQ(right->fileSize(), 0);
    EXPECT_EQ(right->fileDateLastModified(), 0.0);
    // The digest passed in for this name was "d-b.txt"; a missing entry does not keep it.
    EXPECT_EQ(right->md5(), QStringLiteral("0"));
    EXPECT_EQ(right->FilePath(), QStringLiteral("/right/"));
    left->filePointer(left->usePointer(1));
    EXPECT_FALSE(left->synchMissing());
    EXPECT_EQ(left->fileSize(), 7);
    EXPECT_EQ(left->md5(), QStringLiteral("d-b.txt"));

    left->colHeaders(QStringLiteral("#|File Name|Size"));
    right->colHeaders(QStringLiteral("#|File Name|Size"));
    // GetData takes the column first, then the row. The star marks the newer copy, here 23 July
    // against 1 July.
    EXPECT_EQ(right->GetData(1, 0), QStringLiteral("* a.txt"));
    EXPECT_EQ(left->GetData(1, 0), QStringLiteral("a.txt"));
    EXPECT_EQ(right->GetData(1, 1), QStringLiteral("<NO ENTRY>"));
    // The "#" column counts from 1, so row 1 shows 2, even for a missing entry.
    EXPECT_EQ(right->GetData(0, 1), QStringLiteral("2"));
    EXPECT_EQ(right->GetData(2, 1), QString());
    EXPECT_EQ(left->GetData(1, 2), QStringLiteral("c.txt"));  // equal dates: no newest copy
    EXPECT_EQ(right->GetData(1, 2), QStringLiteral("c.txt"));
    clearObj(left, QStringLiteral("TEST"));
    clearObj(right, QStringLiteral("TEST"));
}

TEST_F(SearchFixture, SynchronisationArraysDoubleAtTheirBound) {
    ff->currentOperation(Operation::Synchronize);
    ff->createSubSet();
    ff->createFolderDict(QStringLiteral("TEST"));
    ff->filePointer(0);
    for (int i = 0; i < 15000; ++i) {
        // Checked before each add, so the bound still stands at 15000 when entry 14999 goes in;
        // that last add doubles it.
        EXPECT_EQ(ff->results().aFF.ubound(), 15000);
        ff->addFile4Synch(QStringLiteral("/d/f%1.txt").arg(i), false, QString());
    }
    EXPECT_EQ(ff->results().aFF.ubound(), 30000);
    EXPECT_EQ(ff->results().status.ubound(), 30000);
    // The first, a middle and the last entry must keep their names through the growth.
    for (qint32 i : {0, 7777, 14999}) {
        ff->filePointer(i);
        EXPECT_EQ(ff->fileName(), QStringLiteral("f%1.txt").arg(i));
    }
}

TEST_F(SearchFixture, NewestCopyFlagsHaveTheirOwnBound) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/")), entry(QStringLiteral("b.txt"), QStringLiteral("/d/"))});
    ff->filePointer(0);
    EXPECT_THROW(ff->syncLatest(), AppError);  // before dimSyncLatest
    ff->dimSyncLatest(0);
    EXPECT_FALSE(ff->syncLatest());
    ff->syncLatest(true);
    EXPECT_TRUE(ff->syncLatest());
    ff->filePointer(1);
    // Entry 1 exists, but the flags were sized for entry 0 only.
    EXPECT_THROW(ff->syncLatest(), AppError);
    ff->dimSyncLatest(1);  // sizing again clears every flag
    ff->filePointer(0);
    EXPECT_FALSE(ff->syncLatest());
}
