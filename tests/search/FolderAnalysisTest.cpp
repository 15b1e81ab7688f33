// The folder map and the empty-folder analysis: rows, totals, outline, the map's pending delete
// and the empty-folder delete that happens at once.
#include "TreeFixture.h"
#include "PendingListFixture.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include "platform/Toolbox.h"
#include "search/ResultGrid.h"
#include <QMap>
#include <QObject>

namespace FolderAnalysisHelp {

// A grid that keeps its rows and the outline the engine gives it. Row 0 is the header.
class OutlineGrid : public QObject, public ResultGrid {
public:
    OutlineGrid() {
        rows.append(QString());
        whole.append(QStringList());
    }
    QStringList rows;
    QMap<int, int> levels;
    QMap<int, int> collapsed;  // last state per row
    QList<QPair<int, int>> collapseOrder;
    int selected = -1;
    int cols = 0;
    int current = 0;
    int Row() const override { return current; }
    void Row(int row) override { current = row; }
    int Rows() const override { return static_cast<int>(rows.size()); }
    void Rows(int n) override {
        while (rows.size() > n) rows.removeLast();
        while (whole.size() > n) whole.removeLast();
    }
    void Cols(int n) override { cols = n; }
    int SelectedRows() const override { return 1; }
    void AddItem(const QString& text, int) override {
        rows.append(text);
        whole.append(text.split(QLatin1Char('\t')));
    }
    void AddCells(const QStringList& c, int) override {
        rows.append(c.join(QLatin1Char('\t')));
        whole.append(c);
    }
    // Each row's cells as the engine gave them, header first.
    QList<QStringList> whole;
    void RowOutlineLevel(int row, int level) override { levels[row] = level; }
    void IsCollapsed(int row, int state) override {
        collapsed[row] = state;
        collapseOrder.append({row, state});
    }
    void Select(int row, int, int, int) override { selected = row; }
    QStringList cells(int row) const { return whole.value(row); }
};


}

using FolderAnalysisHelp::OutlineGrid;

class FolderMapTest : public TreeFixture {
protected:
    // Map rows as "path level own nested nestedSize".
    static QStringList summary(const cFindFiles& f) {
        QStringList out;
        for (const cFindFiles::MapRow& r : f.mapArray())
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.mapPath).arg(r.level).arg(r.fileCount).arg(r.nestedFiles).arg(r.nestedSize);
        return out;
    }
    void build(cFindFiles& f, OutlineGrid& grid) {
        f.setPassGrid(&grid);
        f.createMapStructure();
    }
};

TEST_F(FolderMapTest, OneDeepFileGivesEveryAncestorItsRowAndOpensTheFirstRowWithFiles) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/A/B/C/D/"), 5)});
    OutlineGrid grid;
    build(*ff, grid);
    EXPECT_EQ(summary(*ff), (QStringList{"/ 0 0 1 5", "/A 1 0 1 5", "/A/B 2 0 1 5", "/A/B/C 3 0 1 5", "/A/B/C/D 4 1 0 0"}));
    ASSERT_EQ(grid.rows.size(), 6);
    EXPECT_EQ(grid.cells(5), (QStringList{"5", "D", "/A/B/C/D", "0|", "1", "5", "0", "0", "FOLDER"}));
    EXPECT_EQ(grid.cells(1).value(8), QStringLiteral("DRIVE"));
    EXPECT_EQ(grid.levels.values(), (QList<int>{0, 1, 2, 3, 4}));
    // Levels 3 and 4 are collapsed first; rows 1 to 5 are then expanded and row 5 selected.
    EXPECT_EQ(grid.collapseOrder.first(), qMakePair(4, 2));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid.collapsed.value(r, 0), 0) << r;
    EXPECT_EQ(grid.selected, 5);
    EXPECT_TRUE(host.mapShown);
    // What the status line says while the map is built, in order.
    const qsizetype from = host.statusTexts.indexOf(QStringLiteral("Creating Map Structure... Please Wait"));
    ASSERT_GE(from, 0);
    EXPECT_EQ(host.statusTexts.mid(from),
              (QStringList{QStringLiteral("Creating Map Structure... Please Wait"),
                           QStringLiteral("Sorting Folders to Build Tree View of Files"),
                           QStringLiteral("Loading Tree View of Files: 4 Folders"),
                           QStringLiteral("Loading Tree View of Files: 4 Folders - 0"), QStringLiteral("Adding 4 Folders - 0")}));
    EXPECT_EQ(host.mapMax, 3);  // the number of rows less two, after the dialog closed
}

TEST_F(FolderMapTest, TotalsComeFromTheTreeWhateverTheSiblingsSortBetween) {
    // Two nested folders, each with a file.
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/A/"), 3), entry(QStringLiteral("b.txt"), QStringLiteral("/A/B/"), 4)});
    OutlineGrid grid;
    build(*ff, grid);
    EXPECT_EQ(summary(*ff), (QStringList{"/ 0 0 2 7", "/A 1 1 1 4", "/A/B 2 1 0 0"}));

    // "Data 2" sorts between "Data" and "Data/Old" as text; the map keeps sub-folders after
    // their folder and credits only true ancestors.
    cFindFilesPtr f = make(QStringLiteral("map2"));
    fill(*f, {entry(QStringLiteral("x"), QStringLiteral("/d/Data/"), 10), entry(QStringLiteral("y"), QStringLiteral("/d/Data 2/"), 20),
              entry(QStringLiteral("z"), QStringLiteral("/d/Data/Old/"), 30), entry(QStringLiteral("w"), QStringLiteral("/d/data/"), 1)});
    OutlineGrid grid2;
    build(*f, grid2);
    EXPECT_EQ(summary(*f), (QStringList{"/ 0 0 4 61", "/d 1 0 4 61", "/d/Data 2 1 1 30", "/d/Data/Old 3 1 0 0",
                                        "/d/Data 2 2 1 0 0", "/d/data 2 1 0 0"}));
    clearObj(f, QStringLiteral("TEST"));
}

// The map builds on the folder order the search's own sort left while the records are as that
// sort saw them, and sorts again once another order was chosen or a name changed: the rows and
// their order are the same either way.
TEST_F(FolderMapTest, SortsByFolderOnlyWhenTheIndexNoLongerHasThatOrder) {
    fill(*ff, {entry(QStringLiteral("b.txt"), QStringLiteral("/A/"), 1), entry(QStringLiteral("a.txt"), QStringLiteral("/B/"), 2),
               entry(QStringLiteral("c.txt"), QStringLiteral("/A/"), 3), entry(QStringLiteral("a.txt"), QStringLiteral("/A/B/"), 4)});
    auto order = [&] {
        QStringList o;
        for (qint32 r = 0; r < ff->filesFound(); ++r) {
            ff->filePointer(ff->usePointer(r));
            o << ff->completeFileName();
        }
        return o;
    };
    auto sortsWhile = [&](auto&& work) {
        host.matteEnabled = true;
        const qsizetype before = host.matteChanges.count(false);
        work();
        return host.matteChanges.count(false) - before;
    };
    const QStringList byFolder{"/A/b.txt", "/A/c.txt", "/A/B/a.txt", "/B/a.txt"};
    EXPECT_EQ(sortsWhile([&] { ff->SortFile(2); }), 1);
    ASSERT_EQ(order(), byFolder);
    OutlineGrid first;
    EXPECT_EQ(sortsWhile([&] { build(*ff, first); }), 0);
    EXPECT_EQ(order(), byFolder);
    const QStringList rows = summary(*ff);
    EXPECT_EQ(rows, (QStringList{"/ 0 0 4 10", "/A 1 2 1 4", "/A/B 2 1 0 0", "/B 1 1 0 0"}));

    ff->SortFile(-4);
    OutlineGrid second;
    EXPECT_EQ(sortsWhile([&] { build(*ff, second); }), 1);
    EXPECT_EQ(order(), byFolder);
    EXPECT_EQ(summary(*ff), rows);
    EXPECT_EQ(second.rows, first.rows);

    ff->filePointer(ff->usePointer(0));
    ff->fileName(QStringLiteral("z.txt"));
    OutlineGrid third;
    EXPECT_EQ(sortsWhile([&] { build(*ff, third); }), 1);
    EXPECT_EQ(order(), (QStringList{"/A/c.txt", "/A/z.txt", "/A/B/a.txt", "/B/a.txt"}));
}

// A folder-map search leaves its files sorted by folder, and the map builds on that order
// without sorting again.
TEST_F(FolderMapTest, ASearchSortsOnceForItsMap) {
    dir().file("t/B/a.txt", "1");
    dir().file("t/A/c.txt", "22");
    dir().file("t/A/b.txt", "333");
    dir().file("t/A/B/a.txt", "4444");
    cFindFilesPtr f = make(QStringLiteral("cFindFilesMap"), 26);
    accept(*f, {});
    host.matteEnabled = true;
    f->acceptFolderDictionary(folders({{"t", QStringLiteral("YES")}}), QStringLiteral("TEST"));
    const qsizetype searchSorts = host.matteChanges.count(false);
    EXPECT_EQ(searchSorts, 1);
    QStringList order;
    for (qint32 r = 0; r < f->filesFound(); ++r) {
        f->filePointer(f->usePointer(r));
        order << f->completeFileName().mid(text("t").size());
    }
    EXPECT_EQ(order, (QStringList{"/A/b.txt", "/A/c.txt", "/A/B/a.txt", "/B/a.txt"}));
    OutlineGrid grid;
    build(*f, grid);
    EXPECT_EQ(host.matteChanges.count(false), searchSorts);
    EXPECT_EQ(summary(*f).filter(text("t")).size(), 4);
    clearObj(f, QStringLiteral("TEST"));
}

// A file of several names counts its bytes once, as du counts it: in the folder of the name the
// walk meets first (files before sub-folders, names in order), a deeper one too; every row's
// totals are then the sum of the rows below it. Each name is a file of its folder; an empty file
// counts as a file of no bytes.
TEST_F(FolderMapTest, NamesOfOneFileCountOnceWhereTheWalkMeetsTheFirst) {
    dir().file("t/A/h", "12345");
    dir().hardLink("t/A/h", "t/A/h2");
    dir().hardLink("t/A/h", "t/B/h3");
    dir().file("t/A/zero", "");
    dir().file("t/A/B/C/D/deep.txt", "333");
    dir().hardLink("t/A/B/C/D/deep.txt", "t/B/deep2");
    dir().file("t/B/x.txt", "22");
    cFindFilesPtr f = make(QStringLiteral("cFindFilesMap"), 26);
    accept(*f, {});
    f->acceptFolderDictionary(folders({{"t", QStringLiteral("YES")}}), QStringLiteral("TEST"));
    OutlineGrid grid;
    build(*f, grid);
    const QString top = text("t");
    QStringList rows;
    for (const cFindFiles::MapRow& r : f->mapArray())
        if (r.mapPath.startsWith(top))
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(r.mapPath.mid(top.size()))
                        .arg(r.fileCount)
                        .arg(r.filesSize)
                        .arg(r.nestedFiles)
                        .arg(r.nestedSize)
                        .arg(r.fileArray.count(QLatin1Char('|')));
    EXPECT_EQ(rows, (QStringList{" 0 0 7 10 0", "/A 3 5 1 3 3", "/A/B 0 0 1 3 0", "/A/B/C 0 0 1 3 0", "/A/B/C/D 1 3 0 0 1",
                                 "/B 3 2 0 0 3"}));
    // Every row, the drive's and the folders' above the tree included, sums the rows below it.
    const std::vector<cFindFiles::MapRow>& map = f->mapArray();
    for (const cFindFiles::MapRow& up : map) {
        qint64 files = 0, bytes = 0;
        for (const cFindFiles::MapRow& r : map)
            if (r.level == up.level + 1 && r.mapPath.startsWith(up.mapPath == "/" ? up.mapPath : up.mapPath + "/")) {
                files += r.fileCount + r.nestedFiles;
                bytes += r.filesSize + r.nestedSize;
            }
        EXPECT_EQ(up.nestedFiles, files) << up.mapPath.toStdString();
        EXPECT_EQ(up.nestedSize, bytes) << up.mapPath.toStdString();
    }
    clearObj(f, QStringLiteral("TEST"));
}

// A cabinet member below the folder is offered as one, so the list's refusal is said, not
// dropped in silence.
TEST_F(FolderMapTest, MapDeleteListsTheFilesOfWholeComponentsOnly) {
    PendingListFixture pending;
    dir().file("d/Data/a.txt", "a");
    dir().file("d/Data/Old/b.txt", "b");
    dir().file("d/Data/set.cab", "MSCF");
    dir().file("d/Database/c.txt", "c");
    const QString d = text("d");
    fill(*ff, {entry(QStringLiteral("a.txt"), d + QStringLiteral("/Data/")), entry(QStringLiteral("b.txt"), d + QStringLiteral("/Data/Old/")),
               entry(QStringLiteral("c.txt"), d + QStringLiteral("/Database/")),
               member(QStringLiteral("in.txt"), d + QStringLiteral("/Data/set.cab\\"), QStringLiteral("C"), QStringLiteral("in.txt"))});
    TestEnv::answer(QStringLiteral("failure to load: ") + d + QStringLiteral("/Data/set.cab\\in.txt"), QStringLiteral("OK"));
    ff->mapInfoFileDelete(d + QStringLiteral("/Data"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QByteArray reason = "\tFolder Structure Delete [ Kavrix Folder Structure ]|\r\n";
    EXPECT_EQ(pending.bytes(), path("d/Data/a.txt") + reason + path("d/Data/Old/b.txt") + reason);
}

// The row of a zip archive stands for its members, whose records end in the member separator:
// its delete lists both members, as members, and nothing of the folder whose name continues the
// archive's.
TEST_F(FolderMapTest, MapDeleteOfAnArchiveRowListsItsMembers) {
    PendingListFixture pending;
    dir().file("d/Data/top.txt", "t");
    dir().file("d/Data/a.zipped/c.txt", "c");
    const QString archive = text("d/Data/a.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(archive, {{"a.txt", "A"}, {"in/b.txt", "B"}}));
    cFindFilesPtr f = make(QStringLiteral("cFindFilesMap"), 26);
    // The folder map's search with zip archives searched.
    f->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 1, {}, QString(), 0, QString(), QString(), QString(), false,
                         false, false, false, false);
    f->acceptFolderDictionary(folders({{"d", QStringLiteral("YES")}}), QStringLiteral("TEST"));
    ASSERT_EQ(f->filesFound(), 5);  // the archive itself too
    OutlineGrid grid;
    build(*f, grid);
    QStringList paths;
    for (const cFindFiles::MapRow& r : f->mapArray()) paths << r.mapPath;
    ASSERT_TRUE(paths.contains(archive)) << paths.join(QLatin1Char(',')).toStdString();
    f->mapInfoFileDelete(archive);
    const QByteArray reason = "\tFolder Structure Delete [ Kavrix Folder Structure ]|Z\r\n";
    EXPECT_EQ(pending.bytes(), path("d/Data/a.zip") + "\\a.txt" + reason + path("d/Data/a.zip") + "\\in/b.txt" + reason);
    clearObj(f, QStringLiteral("TEST"));
}

// ---- empty folders ----

class EmptyFoldersTest : public TreeFixture {
protected:
    void TearDown() override {
        cFindFiles::folderReadRefusal = nullptr;
        stamDeleteTreeRefusalHook(nullptr);
        TreeFixture::TearDown();
    }
    // The root holds a file, so only folders below it are listed.
    cFindFilesPtr analyse() {
        file("top.txt");
        cFindFilesPtr f = make(QStringLiteral("empty"), 31);
        accept(*f, {});
        f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST"));
        return f;
    }
    // The listed folders below the root as "relative hasSub embedded complete".
    QStringList listed(const cFindFiles& f) const {
        QStringList out;
        for (const cFindFiles::EmptyFolder& e : f.emptyFolders()) {
            QByteArray rel = e.path.mid(root.size() + 1);
            rel.chop(1);
            out << QStringLiteral("%1 %2 %3%4").arg(QString::fromUtf8(rel)).arg(e.hasSubFolders).arg(e.embeddedFiles).arg(e.complete ? "" : " incomplete");
        }
        return out;
    }
};

TEST_F(EmptyFoldersTest, DotEntriesCountAndUnreadableFoldersAreNotCalledEmpty) {
    dir().file("hidden/.profile", "x");       // only a hidden file: not empty
    folder("chain/a/b/c");                    // an empty chain: all totally empty
    dir().file("repo/.git/HEAD", "ref");      // only .git/HEAD: empty, not totally
    folder("shut/inner");                     // an unreadable folder below an empty one
    folder("lonely");
    cFindFiles::folderReadRefusal = [this](const QByteArray& p) { return p == path("shut/inner") + '/' ? EACCES : 0; };
    cFindFilesPtr f = analyse();
    EXPECT_EQ(listed(*f), (QStringList{"chain 1 0", "chain/a 1 0", "chain/a/b 1 0", "chain/a/b/c 0 0", "lonely 0 0",
                                       "repo 1 1", "shut 1 0 incomplete"}));
    EXPECT_EQ(host.displayed.value(0), 7);
    // What lies below "shut" is not known, so it is no totally empty folder.
    OutlineGrid totally;
    f->emptyFolderGridLoad(true, totally);
    QStringList shown;
    for (qsizetype r = 1; r < totally.rows.size(); ++r) shown << totally.rows[r].section(QLatin1Char('\t'), 2, 2).mid(root.size() + 1);
    EXPECT_EQ(shown, (QStringList{"chain/", "chain/a/", "chain/a/b/", "chain/a/b/c/", "lonely/"}));
    clearObj(f, QStringLiteral("TEST"));
}

// Folders listed inside other listed folders share their walk: each counts from its own path,
// an unreadable folder spoils only the folders above it, and a nested folder's record of what
// lies below it is the one a delete checks.
TEST_F(EmptyFoldersTest, NestedFoldersCountTheirOwnTreesAndAnyNonFolderEntryCounts) {
    link(path("top.txt"), "only/link/to-top");
    fifo("only/fifo/pipe");
    file("only/zero/empty.bin", 0);
    dir().file("only/hidden/.h", "h");
    dir().file("dots/.cache/x.txt", "x");
    dir().file("outer/left/deep/f.txt", "f");
    folder("outer/right");
    folder("outer/shut/inner");
    cFindFiles::folderReadRefusal = [this](const QByteArray& p) { return p == path("outer/shut/inner") + '/' ? EACCES : 0; };
    cFindFilesPtr f = analyse();
    EXPECT_EQ(listed(*f), (QStringList{"dots 1 1", "only 1 4", "outer 1 1 incomplete", "outer/left 1 1", "outer/right 0 0",
                                       "outer/shut 1 0 incomplete"}));
    // The totally empty count is reported after each folder while it stays a multiple of 25:
    // here while it is 0, up to outer/right, the first totally empty one.
    EXPECT_EQ(host.progressTexts.filter(QStringLiteral("Totally")), QStringList(4, QStringLiteral("Totally Empty Folders Found:0")));
    f->updateEmptyFoldersArray(text("outer/left") + "/");
    EXPECT_FALSE(QFileInfo::exists(text("outer/left")));
    f->updateEmptyFoldersArray(text("only") + "/");
    EXPECT_FALSE(QFileInfo::exists(text("only")));
    EXPECT_TRUE(QFileInfo::exists(text("top.txt")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    clearObj(f, QStringLiteral("TEST"));
}

// The empty-folder and folder-name searches go into the system folder, the internet cache and
// the trash whatever the options say; a file search leaves them out.
TEST_F(EmptyFoldersTest, FolderSearchesEnterTheAreasTheOptionsLeaveOut) {
    for (const char* area : {"win", "cache", "trash"}) {
        folder(QByteArray(area) + "/empty");
        file(QByteArray(area) + "/kept.txt");
    }
    folder("plain/empty");
    const QStringList saved = AppState::specialFolders;
    AppState::specialFolders = QStringList{QString(), text("win"), QString(), QString(), text("cache"), text("trash")};
    cFindFilesPtr f = analyse();
    EXPECT_EQ(listed(*f), (QStringList{"cache/empty 0 0", "plain 1 0", "plain/empty 0 0", "trash/empty 0 0", "win/empty 0 0"}));
    clearObj(f, QStringLiteral("TEST"));

    f = make(QStringLiteral("names"), 32);
    f->acceptSearchSpecs(QString(), QStringLiteral("empty;"), -1, -1, QString(), 0, {}, QString(), 0, QString(), QString(),
                         QString(), false, false, false, false, false);
    EXPECT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    OutlineGrid names;
    f->foundFolderGridLoad(names);
    QStringList shown;
    for (qsizetype r = 1; r < names.rows.size(); ++r) shown << names.rows[r].section(QLatin1Char('\t'), 1).mid(root.size() + 1);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"cache/empty/", "plain/empty/", "trash/empty/", "win/empty/"}));
    clearObj(f, QStringLiteral("TEST"));

    f = make(QStringLiteral("files"), 2);
    accept(*f, {QStringLiteral("*.txt;")});
    EXPECT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    EXPECT_EQ(found(*f), QByteArrayList{"top.txt"});
    AppState::specialFolders = saved;
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(EmptyFoldersTest, BothViewsNumberTheRowsTheyShow) {
    folder("a");
    dir().file("b/sub/f.txt", "f");
    folder("c");
    cFindFilesPtr f = analyse();
    // The count is reported at every 250th empty folder, the first check included: here only
    // the top folder, which holds a file, meets it.
    QStringList counts;
    for (const QString& t : host.progressTexts)
        if (t.contains(QLatin1String("Found:"))) counts << t;
    EXPECT_EQ(counts, QStringList{QStringLiteral("Empty Folders Found:0")});
    OutlineGrid all;
    f->emptyFolderGridLoad(false, all);
    EXPECT_EQ(all.cols, 4);
    EXPECT_EQ(all.rows, (QStringList{"#\tHas Sub-Folders\tEmbedded Files\tEmpty Folder Name", "1\tFalse\t0\t" + text("a") + "/\t",
                                     "2\tTrue\t1\t" + text("b") + "/\t", "3\tFalse\t0\t" + text("c") + "/\t"}));
    OutlineGrid totally;
    f->emptyFolderGridLoad(true, totally);
    EXPECT_EQ(totally.cols, 3);
    EXPECT_EQ(totally.rows, (QStringList{"#\tHas Sub-Folders\tEmpty Folder Name", "1\tFalse\t" + text("a") + "/\t",
                                         "2\tFalse\t" + text("c") + "/\t"}));
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(EmptyFoldersTest, DeleteTakesUnchangedTreesAndRefusesChangedOnes) {
    folder("A/B");
    folder("AB");
    dir().file("keep/sub/f.txt", "f");
    folder("grew/sub");
    dir().file("outside/data.txt", "precious");
    folder("hasLink/sub");
    link(path("outside"), "hasLink/sub/to-outside");
    cFindFilesPtr f = analyse();
    OutlineGrid grid;
    f->emptyFolderGridLoad(false, grid);

    // Deleting A/ takes A/ and A/B/, leaves AB/ alone.
    f->updateEmptyFoldersArray(text("A") + "/");
    EXPECT_FALSE(QFileInfo::exists(text("A")));
    EXPECT_TRUE(QFileInfo::exists(text("AB")));

    // A file that appeared since the search: refused with a message, nothing deleted.
    dir().file("grew/sub/new.txt", "n");
    // Both listed folders of that tree are refused.
    TestEnv::answer(QStringLiteral("Folder Not Deleted: ") + text("grew") + "/", QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Folder Not Deleted: ") + text("grew/sub") + "/", QStringLiteral("OK"));
    f->updateEmptyFoldersArray(text("grew") + "/");
    EXPECT_TRUE(QFileInfo::exists(text("grew/sub/new.txt")));

    // The view showed one entry below (the link): the link goes as an entry, its target stays.
    f->updateEmptyFoldersArray(text("hasLink") + "/");
    EXPECT_FALSE(QFileInfo::exists(text("hasLink")));
    EXPECT_EQ(dir().read("outside/data.txt"), "precious");

    // A delete that fails part way is reported and its folder stays listed.
    stamDeleteTreeRefusalHook([this](const QByteArray& p) { return p == path("keep/sub/f.txt") ? EBUSY : 0; });
    TestEnv::answer(QStringLiteral("Folder Could Not Be Deleted: ") + text("keep") + "/", QStringLiteral("OK"));
    f->updateEmptyFoldersArray(text("keep") + "/");
    EXPECT_TRUE(QFileInfo::exists(text("keep/sub/f.txt")));

    QStringList gone;
    for (const cFindFiles::EmptyFolder& e : f->emptyFolders())
        if (e.deleted) gone << QString::fromUtf8(e.path.mid(root.size() + 1));
    EXPECT_EQ(gone, (QStringList{"A/", "A/B/", "hasLink/"}));
    OutlineGrid after;
    f->emptyFolderGridLoad(false, after);
    EXPECT_EQ(after.rows.size(), 5);  // header, AB, grew, grew/sub, keep
    clearObj(f, QStringLiteral("TEST"));
}

// A folder's name may hold a TAB: the folder map, the empty folders and the folder-name search give
// their grids whole cells, so the name stays in its column.
TEST_F(EmptyFoldersTest, ATabInAFolderNameStaysInItsCell) {
    folder("t\tab");
    folder("plain");
    cFindFilesPtr f = analyse();
    OutlineGrid empty;
    f->emptyFolderGridLoad(false, empty);
    QStringList names;
    for (qsizetype r = 1; r < empty.whole.size(); ++r) {
        EXPECT_EQ(empty.whole[r].size(), 5) << r;
        names << empty.whole[r].value(3);
    }
    EXPECT_TRUE(names.contains(text("t\tab") + QLatin1Char('/'))) << names.join(QLatin1Char('|')).toStdString();
    clearObj(f, QStringLiteral("TEST"));

    f = make(QStringLiteral("names"), 32);
    f->acceptSearchSpecs(QString(), QStringLiteral("t\tab;"), -1, -1, QString(), 0, {}, QString(), 0, QString(), QString(), QString(),
                         false, false, false, false, false);
    EXPECT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    OutlineGrid found;
    f->foundFolderGridLoad(found);
    ASSERT_EQ(found.whole.size(), 2);
    EXPECT_EQ(found.whole[1], (QStringList{"0", text("t\tab") + QLatin1Char('/')}));
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(FolderMapTest, ATabInAFolderNameStaysInItsCell) {
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/t\tab/"), 5)});
    OutlineGrid grid;
    build(*ff, grid);
    ASSERT_EQ(grid.whole.size(), 3);
    EXPECT_EQ(grid.cells(2), (QStringList{"2", "t\tab", "/t\tab", "0|", "1", "5", "0", "0", "FOLDER"}));
}
