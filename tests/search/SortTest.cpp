#include "SearchFixture.h"
#include "core/AppError.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "search/RecordSort.h"
#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>
#include <string_view>

namespace {

// The file names in display order.
QStringList shownNames(cFindFiles& f) {
    QStringList out;
    for (qint32 row = 0; row < f.GetRecordCount(); ++row) {
        f.filePointer(f.usePointer(row));
        out << f.FilePath() + f.fileName();
    }
    return out;
}

}

TEST_F(SearchFixture, ClickedHeadersToggleTheOrder) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/"), 3), entry(QStringLiteral("b.txt"), QStringLiteral("/d/"), 1),
               entry(QStringLiteral("c.txt"), QStringLiteral("/d/"), 2)});
    struct Click { const char* column; qint16 asked; qint16 got; const char* names; };
    const Click clicks[] = {
        {"Size", 1, 1, "/d/b.txt,/d/c.txt,/d/a.txt"},   // a new column sorts ascending
        {"Size", 1, 2, "/d/a.txt,/d/c.txt,/d/b.txt"},   // the same order again flips it
        {"Size", 1, 1, "/d/b.txt,/d/c.txt,/d/a.txt"},   // an order that differs is kept
        {"File Name", 2, 1, "/d/a.txt,/d/b.txt,/d/c.txt"},  // a new column: ascending whatever was asked
        {"File Name", 1, 2, "/d/c.txt,/d/b.txt,/d/a.txt"},
        {"Ext", 2, 1, "/d/b.txt,/d/c.txt,/d/a.txt"},    // "Ext" sorts like "Extension": then size
    };
    for (const Click& c : clicks) {
        QString column = QString::fromLatin1(c.column);
        qint16 order = c.asked;
        ff->processSortRequest(column, order);
        EXPECT_EQ(order, c.got) << c.column;
        EXPECT_EQ(ff->lastSortOrder(), c.got) << c.column;
        EXPECT_EQ(ff->lastSortCol(), column);
        EXPECT_EQ(shownNames(*ff).join(u','), QString::fromLatin1(c.names)) << c.column;
    }
    EXPECT_EQ(host.statusTexts.mid(host.statusTexts.size() - 2),
              (QStringList{QStringLiteral("Sorting on Ext"), QStringLiteral("Sorting Complete on Ext")}));
    EXPECT_EQ(host.pointer_, SearchHost::MousePointer::Default);

    // An order other than 1 or 2 is kept but sorts nothing.
    ff->SortFile(1);
    QString column = QStringLiteral("Ext");
    qint16 order = 7;
    ff->processSortRequest(column, order);
    EXPECT_EQ(order, 7);
    EXPECT_EQ(ff->lastSortOrder(), 7);
    EXPECT_EQ(shownNames(*ff).join(u','), QStringLiteral("/d/a.txt,/d/b.txt,/d/c.txt"));

    // A column outside the table raises 99991 to the caller; the status stays as set.
    column = QStringLiteral("#");
    order = 1;
    try {
        ff->processSortRequest(column, order);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 99991);
        EXPECT_EQ(e.description(), QStringLiteral("Col: # not programmed"));
        EXPECT_EQ(e.source(), QStringLiteral("Sorting Grid Columns"));
    }
    EXPECT_EQ(host.statusTexts.last(), QStringLiteral("Sorting on #"));
    EXPECT_EQ(host.pointer_, SearchHost::MousePointer::Hourglass);
}

TEST_F(SearchFixture, KeyCodesBreakTiesByTheirFurtherKeys) {
    fill(*ff, {entry(QStringLiteral("same.txt"), QStringLiteral("/b/"), 5),
               entry(QStringLiteral("same.txt"), QStringLiteral("/a/"), 9),
               entry(QStringLiteral("same.txt"), QStringLiteral("/a/"), 2),
               entry(QStringLiteral("Other.txt"), QStringLiteral("/a/"), 9),
               entry(QStringLiteral("alpha.txt"), QStringLiteral("/a/"), 9)});
    // Folder indexes follow first appearance: /b/ is 0, /a/ is 1.
    struct Case { qint32 code; const char* names; };
    const Case cases[] = {
        {1, "/a/alpha.txt,/a/Other.txt,/b/same.txt,/a/same.txt,/a/same.txt"},
        {4, "/a/same.txt,/b/same.txt,/a/alpha.txt,/a/Other.txt,/a/same.txt"},
        {-4, "/a/same.txt,/a/Other.txt,/a/alpha.txt,/b/same.txt,/a/same.txt"},
        {-1, "/a/same.txt,/a/same.txt,/b/same.txt,/a/Other.txt,/a/alpha.txt"},
        {2, "/a/alpha.txt,/a/Other.txt,/a/same.txt,/a/same.txt,/b/same.txt"},
    };
    for (const Case& c : cases) {
        ff->SortFile(c.code);
        EXPECT_EQ(shownNames(*ff).join(u','), QString::fromLatin1(c.names)) << c.code;
    }
    // Under -1 two equal names in one folder keep the size ascending; under 1 as well.
    ff->SortFile(-1);
    ff->filePointer(ff->usePointer(0));
    EXPECT_EQ(ff->fileSize(), 2);
    ff->SortFile(1);
    ff->filePointer(ff->usePointer(3));
    EXPECT_EQ(ff->fileSize(), 2);

    // Code 0 and codes beyond 599 leave the index as it was.
    const QStringList before = shownNames(*ff);
    for (qint32 code : {0, 600, -600}) {
        ff->SortFile(code);
        EXPECT_EQ(shownNames(*ff), before) << code;
    }
}

TEST_F(SearchFixture, FolderPathOrderKeepsSubFoldersUnderTheirFolder) {
    fill(*ff, {entry(QStringLiteral("1.txt"), QStringLiteral("/a b/")), entry(QStringLiteral("2.txt"), QStringLiteral("/a/b/")),
               entry(QStringLiteral("3.txt"), QStringLiteral("/A/c/")), entry(QStringLiteral("4.txt"), QStringLiteral("/a/")),
               entry(QStringLiteral("5.txt"), QStringLiteral("/A/"))});
    // Linux folder names are case-sensitive: "/A/" and "/a/" are two folders (and one blank record).
    EXPECT_EQ(ff->results().folders.count(), 6);
    QString column = QStringLiteral("Folder Path");
    qint16 order = 1;
    ff->processSortRequest(column, order);
    EXPECT_EQ(shownNames(*ff).join(u','), QStringLiteral("/A/5.txt,/a/4.txt,/a/b/2.txt,/A/c/3.txt,/a b/1.txt"));
}

TEST_F(SearchFixture, WindowStyleSortsByItsStoredText) {
    ff->currentOperation(Operation::ShortcutLinks);
    fill(*ff, {entry(QStringLiteral("a.lnk"), QStringLiteral("/d/")), entry(QStringLiteral("b.lnk"), QStringLiteral("/d/")),
               entry(QStringLiteral("c.lnk"), QStringLiteral("/d/"))});
    ResultStore& s = cFindFilesTestPeer::store(*ff);
    s.shortcuts.mut(0).text[7] = QStringLiteral("2");
    s.shortcuts.mut(1).text[7] = QStringLiteral("10");
    s.shortcuts.mut(2).text[7] = QStringLiteral("1");
    QString column = QStringLiteral("Window Style");
    qint16 order = 1;
    ff->processSortRequest(column, order);
    EXPECT_EQ(shownNames(*ff).join(u','), QStringLiteral("/d/c.lnk,/d/b.lnk,/d/a.lnk"));
}

TEST_F(SearchFixture, SortTracesItsPointsAndFreesTheWorkArea) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/")), entry(QStringLiteral("b.txt"), QStringLiteral("/d/"))});
    host.matteChanges.clear();
    ff->SortFile(5);
    const QString name = QStringLiteral("[cFindFiles]<cFindFilesTest>|0@SortFile5");
    const QString trace = ws.trace().trace();
    for (const QString& point : {QStringLiteral("{point1)"), QStringLiteral("{point2)1"), QStringLiteral("{point3)0"),
                                 QStringLiteral("{point4)Sort Exit")})
        EXPECT_TRUE(trace.contains(name + point)) << point.toStdString();
    EXPECT_EQ(host.matteChanges, (QList<bool>{false, true}));

    // A work area that was already disabled stays so.
    host.matteEnabled = false;
    host.matteChanges.clear();
    ff->SortFile(1);
    EXPECT_TRUE(host.matteChanges.isEmpty());
    host.matteEnabled = true;
}

TEST_F(SearchFixture, SortFailuresTakeTheErrorBox) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/d/")), entry(QStringLiteral("b.txt"), QStringLiteral("/d/"))});
    // A version column in a plain search: no version records.
    TestEnv::answer(QStringLiteral("Subscript out of range"), QStringLiteral("Ignore"));
    ff->SortFile(202);
    EXPECT_TRUE(host.matteEnabled);

    // A failed sort reports its result; Ignore ends the sort without its exit line.
    RecordSort::forcedResult = 3;
    TestEnv::answer(QStringLiteral("3 was returned from sort"), QStringLiteral("Ignore"));
    ff->SortFile(-4);
    RecordSort::forcedResult = 0;
    EXPECT_TRUE(host.matteEnabled);
    // The error record carries the trace up to the failure; nothing of the sort follows it.
    EXPECT_TRUE(ws.read(QStringLiteral("Logs/errors.log")).contains("SortFile-4{point3)3"));
    EXPECT_FALSE(ws.trace().trace().contains(QStringLiteral("SortFile-4{point4)")));
    EXPECT_EQ(DialogService::instance().history().size(), 2);
}

TEST_F(SearchFixture, TypeIndexesRankTheTypeTexts) {
    fill(*ff, {entry(QStringLiteral("a.TXT"), QStringLiteral("/d/")), entry(QStringLiteral("b.jpg"), QStringLiteral("/d/")),
               entry(QStringLiteral("c.txt"), QStringLiteral("/d/")), entry(QStringLiteral("d.zzz"), QStringLiteral("/d/")),
               entry(QStringLiteral("noext"), QStringLiteral("/d/"))});
    // Type texts: JPEG Image, Text Document, Unknown (.zzz), Unknown (none).
    auto typeOf = [&](qint32 i) { return ff->results().aFF.at(i).typeIndex; };
    EXPECT_EQ(typeOf(0), typeOf(2));  // .TXT and .txt share a record
    EXPECT_EQ(typeOf(1), 0);
    EXPECT_EQ(typeOf(0), 1);
    EXPECT_EQ(typeOf(3), 2);  // "Unknown" ties by first appearance
    EXPECT_EQ(typeOf(4), 3);

    QString column = QStringLiteral("File Type");
    qint16 order = 1;
    ff->processSortRequest(column, order);
    EXPECT_EQ(shownNames(*ff).join(u','), QStringLiteral("/d/b.jpg,/d/a.TXT,/d/c.txt,/d/d.zzz,/d/noext"));

    // Resolved once: an entry passed in afterwards keeps the type index it came with.
    ff->createFolderDict(QStringLiteral("TEST"));
    ff->filePointer(5);
    ff->passFile(entry(QStringLiteral("e.txt"), QStringLiteral("/d/")));
    ff->resolveAllFType();
    EXPECT_EQ(typeOf(5), 0);
    EXPECT_EQ(typeOf(2), 1);
}

TEST_F(SearchFixture, FoldersAndTypeTablesHaveTheirOwnIndexes) {
    services.tableTypes = {{QStringLiteral(".txt"), QStringLiteral("Text Document")},
                           {QStringLiteral(".bmp"), QStringLiteral("bitmap")}};
    services.unlistedType = QStringLiteral("Archive");
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/z/")), entry(QStringLiteral("b.bmp"), QStringLiteral("/m/")),
               entry(QStringLiteral("c.zip"), QStringLiteral("/a/"))});
    // After convertFolderDict: three folders and one blank record.
    ASSERT_EQ(ff->results().folders.count(), 4);
    EXPECT_EQ(ff->results().folders.at(3).path, QByteArray());
    ff->sortFolders(1);
    EXPECT_EQ(ff->folderSortIndex(), (std::vector<qint32>{3, 2, 1, 0}));
    ff->sortFolders(2);
    EXPECT_EQ(ff->folderSortIndex(), (std::vector<qint32>{0, 3, 1, 2}));  // number, then position

    // The type table in order of first appearance (.txt, .bmp, .zip), ranked by type text
    // without case when the set was filled.
    EXPECT_EQ(ff->extensionSortIndex(), (std::vector<qint32>{2, 1, 0}));
    EXPECT_FALSE(ff->extensionTable().dimensioned());  // dropped once the types are resolved
}

// Name order without case: names alike in their first sixteen bytes, names in other scripts
// (folded, after every ASCII name), and names equal without case ordered by size.
TEST_F(SearchFixture, NameOrderFoldsLongAndForeignNames) {
    const QString a = QStringLiteral("/a/");
    fill(*ff, {entry(QStringLiteral("long_common_prefix_Beta.txt"), a, 1),
               entry(QStringLiteral("LONG_COMMON_PREFIX_alpha.txt"), a, 9),
               entry(QStringLiteral("long_common_prefix_alpha.txt"), a, 5),
               entry(QStringLiteral("Äpfel_mit_sehr_langem_Namen_B.txt"), a, 1),
               entry(QStringLiteral("äpfel_mit_sehr_langem_Namen_a.txt"), a, 1),
               entry(QStringLiteral("zebra.txt"), a, 1),
               entry(QStringLiteral("apfel.txt"), a, 1)});
    ff->SortFile(1);
    EXPECT_EQ(shownNames(*ff).join(u','),
              QStringLiteral("/a/apfel.txt,/a/long_common_prefix_alpha.txt,/a/LONG_COMMON_PREFIX_alpha.txt,"
                             "/a/long_common_prefix_Beta.txt,/a/zebra.txt,/a/äpfel_mit_sehr_langem_Namen_a.txt,"
                             "/a/Äpfel_mit_sehr_langem_Namen_B.txt"));
    ff->SortFile(-1);
    EXPECT_EQ(shownNames(*ff).join(u','),
              QStringLiteral("/a/Äpfel_mit_sehr_langem_Namen_B.txt,/a/äpfel_mit_sehr_langem_Namen_a.txt,/a/zebra.txt,"
                             "/a/long_common_prefix_Beta.txt,/a/long_common_prefix_alpha.txt,"
                             "/a/LONG_COMMON_PREFIX_alpha.txt,/a/apfel.txt"));
}

// The name sort reads seven bytes of each name a round: names alike up to and across those
// windows, names that end on a window's edge or are a prefix of another, equal names in several
// folders and sizes, names that are no UTF-8, and names past the record's length field, each
// against a plain comparison of the whole folded names, both ways.
TEST_F(SearchFixture, NameOrderAcrossItsWindowsEqualsWholeNames) {
    const QString a = QStringLiteral("/a/"), b = QStringLiteral("/b/");
    const QByteArray huge(70000, 'a');
    const std::vector<std::pair<QByteArray, QString>> fixed = {
        {"abcdefg", a}, {"abcdefgh", a}, {"ABCDEFG", b}, {"abcdefghijklmn", a}, {"abcdefghijklmno", a},
        {"abcdefghijklmnO", b}, {"abcdefg_10", a}, {"abcdefg_2", a}, {"abcdefg_1", a}, {"abc", a}, {"ab", b},
        {"IMG_20230101_000001.jpg", a}, {"IMG_20230101_000002.jpg", a}, {"img_20230101_000001.JPG", b},
        {"long_common_prefix_of_many_bytes_x", a}, {"long_common_prefix_of_many_bytes_", a},
        {"readme.md", a}, {"README.md", b}, {"readme.md", b}, {"Readme.md", a},
        {"Äpfel_mit_sehr_langem_Namen", a}, {"äpfel_mit_sehr_langem_Namen", b}, {"日本語のファイル名.txt", a},
        {"caf\xe9.txt", a}, {"caf\xc3\xa9.txt", a}, {"\xff\xfe.txt", b}, {"Z", a},
        {huge + "b", a}, {huge + "c", a}, {QByteArray(70000, 'A') + "b", b}, {huge, a}};
    // Thousands more, so that whole runs are put in order by their bytes rather than compared:
    // shared heads up to and past a window, printable ASCII, letters beyond ASCII, ties.
    std::mt19937 rng(57);
    const QByteArray heads[] = {"", "IMG_2023", "img_2023", "Budget_", "x", "\xc3\x84pfel", "\xe6\x97\xa5"};
    const QByteArray tails[] = {"a", "A", "_", ".", "~", "0", "9", "\x7f", " ", "\xc3\xa4", "\xc3\x84", "\xe6\x97\xa5"};
    std::vector<std::pair<QByteArray, QString>> names = fixed;
    for (int k = 0; k < 3000; ++k) {
        QByteArray name = heads[rng() % std::size(heads)];
        for (unsigned len = rng() % 16; len > 0; --len)
            name += rng() % 3 == 0 ? tails[rng() % std::size(tails)] : QByteArray(1, static_cast<char>(0x20 + rng() % 0x5f));
        if (name.isEmpty() || name.contains('/')) name = "x";
        names.push_back({name, rng() % 2 ? a : b});
    }
    QStringList entries;
    for (size_t i = 0; i < names.size(); ++i)
        entries << entry(QStringLiteral("n%1").arg(i), names[i].second, static_cast<qint64>(i % 3));
    fill(*ff, entries);
    ResultStore& s = cFindFilesTestPeer::store(*ff);
    for (size_t i = 0; i < names.size(); ++i) s.setName(static_cast<qint32>(i), names[i].first);
    auto folded = [](const QByteArray& n) {
        for (char c : n)
            if (static_cast<unsigned char>(c) >= 0x80) return QString::fromUtf8(n).toCaseFolded().toUtf8();
        return n.toLower();
    };
    std::vector<QByteArray> keys;
    for (size_t i = 0; i < names.size(); ++i) keys.push_back(folded(s.name(static_cast<qint32>(i))));
    for (const bool descending : {false, true}) {
        std::vector<qint32> expected(names.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::sort(expected.begin(), expected.end(), [&](qint32 x, qint32 y) {
            const QByteArray &kx = keys[static_cast<size_t>(x)], &ky = keys[static_cast<size_t>(y)];
            const int c = std::string_view(kx.constData(), static_cast<size_t>(kx.size()))
                              .compare(std::string_view(ky.constData(), static_cast<size_t>(ky.size())));
            if (c != 0) return descending ? c > 0 : c < 0;
            const HotRecord &rx = s.aFF.at(x), &ry = s.aFF.at(y);
            if (rx.folder != ry.folder) return descending ? rx.folder > ry.folder : rx.folder < ry.folder;
            if (rx.size != ry.size) return rx.size < ry.size;
            return x < y;
        });
        ff->SortFile(descending ? -1 : 1);
        std::vector<qint32> got;
        for (qint32 row = 0; row < ff->GetRecordCount(); ++row) got.push_back(ff->usePointer(row));
        EXPECT_EQ(got, expected) << (descending ? "descending" : "ascending");
    }
}

// The folder order gathers each folder's entries and sorts them there: the same order as the
// multi-key sort of folder rank, folded name and size over every entry at once.
TEST_F(SearchFixture, FolderOrderEqualsTheSortOfEveryKeyAtOnce) {
    struct Case { QByteArray name; const char* folder; qint64 size; };
    const std::vector<Case> cases = {
        {"readme.md", "/a/", 1}, {"README.md", "/a/", 0}, {"Readme.md", "/a/", 1}, {"readme.md", "/a/", 0}, {"x_10", "/a/", 0},
        {"x_2", "/a/", 0}, {"x_1", "/a/", 0}, {"b", "/a b/", 0}, {"B", "/a b/", 0}, {"a", "/a b/", 1}, {"", "/A/", 0},
        {"abc", "/A/", 0}, {"ab", "/A/", 0}, {"Äpfel", "/a/b/", 2}, {"äpfel", "/a/b/", 1}, {"ÄPFEL", "/a/b/", 1},
        {"caf\xe9.txt", "/é/", 0}, {"caf\xc3\xa9.txt", "/é/", 0}, {"\xff\xfe.txt", "/é/", 0}, {"z", "/A/c/", 0},
        {"Z", "/A/c/", 0}, {"日本語.txt", "/A/c/", 0}};
    QStringList entries;
    for (size_t i = 0; i < cases.size(); ++i)
        entries << entry(QStringLiteral("n%1").arg(i), QString::fromUtf8(cases[i].folder), cases[i].size);
    fill(*ff, entries);
    ResultStore& s = cFindFilesTestPeer::store(*ff);
    const qint32 count = static_cast<qint32>(cases.size());
    for (qint32 i = 0; i < count; ++i) s.setName(i, cases[static_cast<size_t>(i)].name);
    std::vector<QByteArray> paths;
    for (qint32 f = 0; f < s.folders.count(); ++f) paths.push_back(s.folders.at(f).path);
    const RecordSort::Column folderRanks = RecordSort::folderPathRanks(paths);
    for (const bool descending : {false, true}) {
        RecordSort sort(count);
        RecordSort::Column byFolder(static_cast<size_t>(count)), sizes(static_cast<size_t>(count));
        RecordSort::FoldedTexts texts(count);
        for (qint32 i = 0; i < count; ++i) {
            byFolder[static_cast<size_t>(i)] = folderRanks[static_cast<size_t>(s.aFF.at(i).folder)];
            sizes[static_cast<size_t>(i)] = RecordSort::ordinal(s.aFF.at(i).size);
            texts.add(QByteArrayView(cases[static_cast<size_t>(i)].name));
        }
        sort.addKey(byFolder, descending);
        sort.addKey(texts.ranks(), descending);
        sort.addKey(sizes, false);
        ff->SortFile(descending ? -2 : 2);
        std::vector<qint32> got;
        for (qint32 row = 0; row < ff->GetRecordCount(); ++row) got.push_back(ff->usePointer(row));
        EXPECT_EQ(got, sort.order()) << (descending ? "descending" : "ascending");
    }
}

// A result large enough to be sorted by name on several cores comes in the same order as a small
// one: names without case (sharing long heads, so ties go on past the first bytes), an equal
// name in one folder by size, both directions.
TEST_F(SearchFixture, LargeResultsSortByNameAsSmallOnes) {
    std::mt19937 rng(7);
    const char* const heads[] = {"report", "Photo", "IMG", "notes", "Budget", "draft", "invoice", "song", "backup", "README"};
    struct Expected {
        std::string folded;
        qint64 size;
        QString shown;
    };
    QStringList entries;
    std::vector<Expected> expected;
    for (int i = 0; i < 40000; ++i) {
        QString name = QString::fromLatin1(heads[rng() % 10]) + QStringLiteral("_0000") + QString::number(i % 20000) + QStringLiteral(".txt");
        for (QChar& c : name)
            if (rng() % 3 == 0) c = c.isUpper() ? c.toLower() : c.toUpper();
        // Each name twice ignoring case, in one folder: the second one larger.
        const QString folder = QStringLiteral("/f%1/").arg(i % 20000 % 50);
        const qint64 size = i;
        entries << entry(name, folder, size);
        expected.push_back({name.toLower().toStdString(), size, folder + name});
    }
    fill(*ff, entries);
    for (const bool descending : {false, true}) {
        std::vector<Expected> order = expected;
        std::sort(order.begin(), order.end(), [descending](const Expected& a, const Expected& b) {
            if (a.folded != b.folded) return descending ? a.folded > b.folded : a.folded < b.folded;
            return a.size < b.size;
        });
        QStringList want;
        for (const Expected& e : order) want << e.shown;
        ff->SortFile(descending ? -1 : 1);
        EXPECT_EQ(shownNames(*ff), want) << "descending " << descending;
    }
}
