/*
 * Checks a search result set through its accessors: the mapping from grid rows to entries, dates,
 * archive member names, whole-set properties, trace tags and release. Most tests fill the
 * fixture's set with "|"-separated entries, make one entry current with filePointer and read the
 * properties of that entry. The last two tests follow lifetime through the trace's table of active
 * objects, which is asked by object id.
 */
#include "SearchFixture.h"
#include "core/AppError.h"
#include "core/cStackTrace.h"
#include "search/cFFUtil.h"
#include <QCoreApplication>
#include <QMetaObject>

TEST_F(SearchFixture, PointersAndCurrentEntry) {
    fill(*ff, {entry(QStringLiteral("b.txt"), QStringLiteral("/d/"), 10), entry(QStringLiteral("a.txt"), QStringLiteral("/d/"), 20)});
    // A negative row falls back to entry 0, while a row past the two entries throws. Row 0 gives
    // entry 1 because "a.txt" was filled in second but is shown first.
    EXPECT_EQ(ff->usePointer(-1), 0);
    EXPECT_EQ(ff->usePointer(0), 1);  // the first grid row shows "a.txt"
    EXPECT_THROW(ff->usePointer(2), AppError);
    ff->filePointer(ff->usePointer(0));
    EXPECT_EQ(ff->fileName(), QStringLiteral("a.txt"));
    EXPECT_EQ(ff->FilePath(), QStringLiteral("/d/"));
    EXPECT_EQ(ff->completeFileName(), QStringLiteral("/d/a.txt"));
    EXPECT_EQ(ff->zipFileHolder(), QStringLiteral("d"));
    EXPECT_EQ(ff->filesFound(), 2);
    EXPECT_EQ(ff->fileSizeTotal(), 30);
    // Row 0 was valid above; with indxPointer at 5 the same call throws, so the lookup depends on
    // that setting as well as on the row.
    ff->indxPointer(5);
    EXPECT_THROW(ff->usePointer(0), AppError);
}

TEST_F(SearchFixture, CreationDateCountsFrom1980) {
    auto createdAt = [](const QString& when) {
        QStringList fields = entry(QStringLiteral("a.txt"), QStringLiteral("/d/")).split(u'|');
        // Field 2, counted from 0, holds the creation date.
        fields[2] = when;
        return fields.join(u'|');
    };
    fill(*ff, {createdAt(QStringLiteral("1/1/1980")), createdAt(QStringLiteral("1/1/1980 12:00:01 AM"))});
    ff->filePointer(0);
    EXPECT_EQ(ff->fileDateCreated(), 0.0);
    ff->filePointer(1);
    // Days count from 30 December 1899, which makes 1 January 1980 day 29221, and one second adds
    // 1/86400. Midnight of that day itself reads as 0.0, not 29221.
    EXPECT_DOUBLE_EQ(ff->fileDateCreated(), 29221.0 + 1.0 / 86400.0);
}

TEST_F(SearchFixture, ArchiveMemberNames) {
    // The archive path already ends in a backslash, so the full name is that path followed
    // directly by the stored member name with its inner folders. The holder is the archive's own
    // name without the backslash.
    fill(*ff, {member(QStringLiteral("a.txt"), QStringLiteral("/x/arch.zip\\"), QStringLiteral("Z"), QStringLiteral("docs/old/a.txt")),
               member(QStringLiteral("setup.inf"), QStringLiteral("/x/pack.cab\\"), QStringLiteral("C"), QStringLiteral("setup.inf"))});
    ff->filePointer(0);
    EXPECT_EQ(ff->completeFileName(), QStringLiteral("/x/arch.zip\\docs/old/a.txt"));
    EXPECT_EQ(ff->compressedFullName(), QStringLiteral("docs/old/a.txt"));
    EXPECT_EQ(ff->zipFileHolder(), QStringLiteral("arch.zip"));
    ff->filePointer(1);
    EXPECT_EQ(ff->completeFileName(), QStringLiteral("/x/pack.cab\\setup.inf"));
    EXPECT_EQ(ff->zipFileHolder(), QStringLiteral("pack.cab"));
}

TEST_F(SearchFixture, WholeSetProperties) {
    // Until the first fill some reads give a fallback and others throw. The total of -1 means no
    // set, which keeps it apart from the 0 that two empty files add up to further down.
    EXPECT_EQ(ff->completeFileName(), QString());  // never dimensioned
    EXPECT_EQ(ff->fileSizeTotal(), -1);
    EXPECT_EQ(ff->GetFieldCount(), 1);  // no column list yet
    EXPECT_THROW(ff->MilestoneCount(), AppError);
    EXPECT_THROW(ff->foldersFound(), AppError);
    EXPECT_EQ(ff->folderCount(), 0);
    ff->MultipleDriveSearch(true);  // no duplicate-set list: nothing happens

    ff->colHeaders(QStringLiteral("#|File Name|Size"));
    EXPECT_EQ(ff->GetFieldCount(), 3);
    // Field numbers start at 0: "#" is 0, "Size" is 2, and 3 throws.
    EXPECT_EQ(ff->GetFieldName(2), QStringLiteral("Size"));
    EXPECT_THROW(ff->GetFieldName(3), AppError);

    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/")), entry(QStringLiteral("b.txt"), QStringLiteral("/d/"))});
    EXPECT_EQ(ff->fileSizeTotal(), 0);  // zero-length files sum to 0 without an error

    // The same name again still counts as a rename.
    ff->filePointer(0);
    EXPECT_FALSE(ff->fileRenamed());
    ff->fileName(QStringLiteral("a.txt"));
    EXPECT_TRUE(ff->fileRenamed());
    ff->fileName(QStringLiteral("new name.txt"));
    EXPECT_EQ(ff->fileName(), QStringLiteral("new name.txt"));

    // The argument is the highest index and not a count: 0 keeps one entry, and index 1 then
    // throws.
    ff->redimArray(0);
    EXPECT_EQ(ff->filesFound(), 1);
    EXPECT_EQ(ff->GetRecordCount(), 1);
    EXPECT_THROW(ff->results().aFF.at(1), AppError);
}

TEST_F(SearchFixture, TraceTagDoesNotDependOnTheOrderOfSetting) {
    cFindFilesPtr a = cFindFiles::create(services, host);
    cFindFilesPtr b = cFindFiles::create(services, host);
    // The number after "|" is the operation, 0 before one is set and 24 for FilesByType; the name
    // in angle brackets is left out while there is none.
    EXPECT_EQ(a->traceTag(), QStringLiteral("[cFindFiles]|0@"));
    a->objectName(QStringLiteral("Found"));
    a->currentOperation(Operation::FilesByType);
    b->currentOperation(Operation::FilesByType);
    b->objectName(QStringLiteral("Found"));
    EXPECT_EQ(a->traceTag(), QStringLiteral("[cFindFiles]<Found>|24@"));
    EXPECT_EQ(b->traceTag(), a->traceTag());
}

TEST_F(SearchFixture, ClearClassReleasesEverything) {
    const qint32 utilId = ff->objectId() - 1;  // the helper registers while the set is made
    EXPECT_TRUE(ws.trace().debugActiveClasses()->exists(utilId));
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/"), 5)});
    ff->colHeaders(QStringLiteral("#|File Name"));
    ff->clearClass();
    EXPECT_FALSE(ws.trace().debugActiveClasses()->exists(utilId));
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral("Termination of cFFUtil")));
    EXPECT_EQ(ff->completeFileName(), QString());
    EXPECT_EQ(ff->filesFound(), 1);  // the count stays
    EXPECT_EQ(ff->GetRecordCount(), 0);
    EXPECT_EQ(ff->GetData(0, 0), QString());
    ff->filePointer(0);
    // Moving the pointer to an entry that is gone raises nothing; the error comes when the entry
    // is read.
    EXPECT_THROW(ff->fileName(), AppError);
    ff->checkForDeleted();  // nothing to check, no error
    ff->clearClass();       // a second clear finds nothing left
}

// An owner that drops the set while the set's own clearClass yields does not pull it away under
// the running operation; the set ends when the operation returns.
TEST_F(SearchFixture, ReleaseDuringAYieldWaitsForTheOperation) {
    const qint32 id = ff->objectId();
    // A plain pointer is kept because the queued call empties ff while clearClass is still running
    // on the set.
    cFindFiles* running = ff.get();
    bool aliveAfterRelease = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            ff.reset();
            aliveAfterRelease = ws.trace().debugActiveClasses()->exists(id);
        },
        Qt::QueuedConnection);
    // The queued call can run only when clearClass lets events through. The set is still
    // registered right after ff lets go and has left the table once clearClass returns, so running
    // must not be used after this line.
    running->clearClass();
    EXPECT_FALSE(ff);
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_FALSE(ws.trace().debugActiveClasses()->exists(id));
}
