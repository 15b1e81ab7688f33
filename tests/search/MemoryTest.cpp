#include "SearchFixture.h"
#include "search/DigestColumn.h"
#include "search/PodVector.h"
#include "search/ResultStore.h"
#include "core/AppError.h"
#include <algorithm>
#include <iterator>
#include <cstddef>

// A million entries must fit comfortably: an entry with a typical name costs under 100 bytes,
// its place in the sort index included.
TEST(ResultMemory, EntriesStayUnderAHundredBytes) {
    const qint32 n = 100000;
    ResultStore s;
    s.redimFiles(15000);
    s.redimStatus(15000);
    s.folders.redim(999);
    for (qint32 f = 0; f < 1000; ++f) s.folders.mut(f).path = QByteArray("/home/user/Pictures/2008/") + QByteArray::number(f) + '/';
    for (qint32 i = 0; i < n; ++i) {
        if (i > s.aFF.ubound()) {
            s.redimFilesPreserve(i * 2);
            s.redimStatusPreserve(i * 2);
        }
        HotRecord& r = s.aFF.mut(i);
        r.size = 1000 + i;
        r.modified = r.accessed = 39652.5 + i / 86400.0;
        r.folder = i % 1000;
        r.attributes = 32;
        s.setName(i, QByteArray("IMG_20080723_") + QByteArray::number(100000 + i) + ".jpg");
        s.setExt(i, QStringLiteral(".jpg"));
        s.setNtOwner(i, QStringLiteral("user"));
        s.status.mut(i);
    }
    s.redimFilesPreserve(n - 1);
    s.redimStatusPreserve(n - 1);
    const double perEntry = static_cast<double>(s.bytesUsed() + static_cast<size_t>(n) * sizeof(qint32)) / n;
    EXPECT_LT(perEntry, 100.0);
    RecordProperty("bytes_per_entry", QString::number(perEntry, 'f', 1).toStdString());
}

// A search sizes its arrays to 300,000 at once; memory is taken only as entries arrive.
TEST_F(SearchFixture, SearchArraysTakeMemoryOnlyForTheirEntries) {
    ff->currentOperation(Operation::ProgramFiles);
    ff->sizeSearchArrays();
    EXPECT_EQ(ff->arrayCapacity(), 300000);
    EXPECT_EQ(ff->results().aFF.ubound(), 300000);
    EXPECT_EQ(ff->results().versions.ubound(), 300000);
    ff->createFolderDict(QStringLiteral("TEST"));
    for (qint32 i = 0; i < 10; ++i) {
        ff->filePointer(i);
        ff->passFile(entry(QStringLiteral("a.exe"), QStringLiteral("/d/")));
    }
    EXPECT_LT(ff->results().bytesUsed(), 10000u);
    ff->enlargeSearchArrays();
    EXPECT_EQ(host.progressText, QStringLiteral("Enlarging Memory Space to: 310,000"));
    EXPECT_EQ(ff->results().status.ubound(), 310000);
    EXPECT_EQ(ff->results().versions.ubound(), 310000);
    ff->filePointer(9);
    EXPECT_EQ(ff->fileName(), QStringLiteral("a.exe"));
    ff->filePointer(309999);
    EXPECT_EQ(ff->fileName(), QString());  // an entry not written yet reads empty
}

// The records of a large array keep their values while it grows past its reserve (remapped
// while part of it asks for huge pages) and shrinks again; the address a remapping chooses is
// the kernel's, the records are what counts.
TEST(ResultMemory, LargeArraysKeepTheirRecordsWhileTheyGrowAndShrink) {
    PodVector<quint64> v;
    v.reserve(300001);  // 2.4 MB: a mapping of its own
    const size_t n = size_t(5) << 20;  // 40 MB, past the small pages and the reserve
    for (size_t i = 0; i < n; ++i) {
        const quint64 x = i * 2654435761u;
        v.append(&x, 1);
    }
    ASSERT_EQ(v.size(), n);
    size_t wrong = 0;
    for (size_t i = 0; i < n; ++i) wrong += v[i] != i * 2654435761u;
    EXPECT_EQ(wrong, 0u);
    v.resize(1000);
    v.shrink_to_fit();
    v.resize(n);
    for (size_t i = 0; i < 1000; ++i) wrong += v[i] != i * 2654435761u;
    for (size_t i = 1000; i < n; i += 4096) wrong += v[i] != 0;
    EXPECT_EQ(wrong, 0u);
}

// A sort's rows compacted into their own block become the index in place: the mapped block
// (past the small pages) shrinks to the index without losing a record.
TEST(ResultMemory, AnIndexTakesOverItsSortRowsBlock) {
    struct Row {
        quint32 hi, lo;
        qint32 record;
    };
    for (const size_t n : {size_t(1000), size_t(1) << 20}) {
        PodVector<Row> rows;
        rows.resize(n);
        for (size_t k = 0; k < n; ++k) rows[k] = Row{0, 0, static_cast<qint32>((k * 7919) % n)};
        PodVector<qint32> index = PodVector<qint32>::fieldOf(std::move(rows), offsetof(Row, record));
        EXPECT_TRUE(rows.empty());
        ASSERT_EQ(index.size(), n);
        size_t wrong = 0;
        for (size_t k = 0; k < n; ++k) wrong += index[k] != static_cast<qint32>((k * 7919) % n);
        EXPECT_EQ(wrong, 0u) << n;
    }
}

// Content classes are kept as numbers and read as the texts they stood for; a text written
// later replaces the class, and two entries are the same only where their texts are.
TEST(ResultMemory, ContentClassesReadAsTheirTexts) {
    DigestColumn d;
    d.setClass(5, 7);
    d.setClass(2, 1234567890);
    d.setClass(9, 12345678901);  // past 32 bits: kept as its text
    d.set(3, QStringLiteral("=0000000007"));
    d.set(4, QStringLiteral("NOHIT0000000001"));
    EXPECT_EQ(d.get(5), QStringLiteral("=0000000007"));
    EXPECT_EQ(d.get(2), QStringLiteral("=1234567890"));
    EXPECT_EQ(d.get(9), QStringLiteral("=12345678901"));
    EXPECT_EQ(d.get(0), QString());
    EXPECT_EQ(d.get(100), QString());
    EXPECT_TRUE(d.same(5, 3));   // a class and the same text
    EXPECT_FALSE(d.same(5, 2));
    EXPECT_FALSE(d.same(5, 4));
    EXPECT_TRUE(d.same(0, 100));  // both empty
    d.set(5, QStringLiteral("NOHIT0000000002"));
    EXPECT_EQ(d.get(5), QStringLiteral("NOHIT0000000002"));
    d.setClass(4, 3);
    EXPECT_EQ(d.get(4), QStringLiteral("=0000000003"));
    d.truncate(3);
    EXPECT_EQ(d.get(4), QString());
    EXPECT_EQ(d.get(9), QString());
    EXPECT_EQ(d.get(2), QStringLiteral("=1234567890"));
    EXPECT_EQ(d.get(3), QStringLiteral("=0000000007"));
    d.clear();
    EXPECT_EQ(d.get(2), QString());
}

// The owner and the duplicate set live beside the hot records: each keeps its value across the
// column's growth from the heap into a mapping of its own, a record written again clears them,
// a trim drops those past the bound and keeps the rest, and unset entries read zero.
TEST(ResultMemory, OwnersAndDuplicateSetsStayWithTheirEntries) {
    ResultStore s;
    const qint32 upper = 600000;
    s.redimFiles(upper);
    const qint32 mapFrom = (1 << 20) / 4;  // entries of four bytes from which a column is mapped
    const qint32 places[] = {0, 1, mapFrom - 2, mapFrom - 1, mapFrom, mapFrom + 1, 2 * mapFrom, upper - 1, upper};
    const quint32 alice = s.owners.intern(QStringLiteral("alice"));
    for (const qint32 i : places) {
        s.setDupSet(i, i + 7);
        s.setNtOwnerId(i, alice);
    }
    for (const qint32 i : places) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.dupSet(i), i + 7);
        EXPECT_EQ(s.ntOwner(i), QStringLiteral("alice"));
        if (i > 0) EXPECT_EQ(s.dupSet(i - 1) == 0, std::find(std::begin(places), std::end(places), i - 1) == std::end(places));
    }
    EXPECT_THROW(s.dupSet(upper + 1), AppError);
    EXPECT_THROW(s.setDupSet(-1, 1), AppError);
    // A slot written again by a search starts with neither.
    s.aFF.mut(mapFrom) = HotRecord();
    s.setWrittenOwnerAndSet(mapFrom, 0, 0);
    EXPECT_EQ(s.dupSet(mapFrom), 0);
    EXPECT_EQ(s.ntOwner(mapFrom), QString());
    EXPECT_EQ(s.dupSet(mapFrom + 1), mapFrom + 8);
    s.redimFilesPreserve(mapFrom);
    EXPECT_EQ(s.dupSet(mapFrom - 1), mapFrom + 6);
    EXPECT_EQ(s.ntOwner(mapFrom - 1), QStringLiteral("alice"));
    s.redimFilesPreserve(upper);
    EXPECT_EQ(s.dupSet(mapFrom + 1), 0);
    EXPECT_EQ(s.dupSet(upper), 0);
    EXPECT_EQ(s.ntOwner(upper), QString());
    EXPECT_EQ(s.dupSet(1), 8);
    s.redimFiles(upper);
    EXPECT_EQ(s.dupSet(1), 0);
    EXPECT_EQ(s.ntOwner(0), QString());
}
