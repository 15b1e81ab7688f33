#include "TreeFixture.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/FolderPrefetch.h"
#include "core/cStackTrace.h"
#include "platform/AccountNames.h"
#include "platform/DialogService.h"
#include "support/DeepTree.h"
#include <QSet>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

namespace WalkTestHelp {

// The pending-deletes list with a fixed set of names, compared without case as the list does.
class FakePending : public cZappedFiles {
public:
    QSet<QString> names;
    bool checkDictionaryExists(const QString& fullName) override { return names.contains(fullName.toLower()); }
    QString retrieveReason(const QString&) override { return QStringLiteral("test"); }
};

// A host that keeps every progress text with its counts, and every value of the progress bar.
class RecordingHost : public PlainSearchHost {
public:
    struct Progress {
        QString text;
        qint32 examined;
        qint32 found;
        bool operator==(const Progress&) const = default;
    };
    QStringList texts;
    QList<Progress> progress;
    QList<qint32> values;
    void updateProgress(QString& text, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) override {
        texts.append(text);
        progress.append(Progress{text, examined, found});
        PlainSearchHost::updateProgress(text, examined, found, zipExamined, zipFound);
    }
    void setProgressValue(qint32 count) override {
        values.append(count);
        PlainSearchHost::setProgressValue(count);
    }
};

inline void PrintTo(const RecordingHost::Progress& p, std::ostream* os) {
    *os << '"' << p.text.toStdString() << "\" " << p.examined << ' ' << p.found;
}

// Tells its owner when a duplicate search has walked and its detection starts.
class WalkedEntriesHost : public PlainSearchHost {
public:
    std::function<void()> atSummary;
    void updateProgress(QString& text, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) override {
        if (text == QLatin1String("Summarizing Duplicates") && atSummary) atSummary();
        PlainSearchHost::updateProgress(text, examined, found, zipExamined, zipFound);
    }
};

QByteArrayList sorted(QByteArrayList list) {
    std::sort(list.begin(), list.end());
    return list;
}

QByteArrayList without(QByteArrayList list, const QByteArrayList& gone) {
    for (const QByteArray& g : gone) list.removeAll(g);
    return list;
}

}

using namespace WalkTestHelp;

class WalkFixture : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        file("a.txt", 10, QDateTime(QDate(2008, 7, 23), QTime(23, 59)));
        file("b.TXT", 0, QDateTime(QDate(2008, 7, 24), QTime(0, 0)));
        file("c.jpg", 100, QDateTime(QDate(2008, 7, 22), QTime(12, 0)));
        file("d1.doc", 1000);
        file("noext", 5);
        file(".hidden.txt", 7);
        file("ro.txt", 3);
        ::chmod(path("ro.txt").constData(), 0444);
        file("bad\xff.bin", 2);
        fifo("pipe.txt");
        link("a.txt", "link.txt");
        link(".", "loop");
        file(".dotdir/in.txt", 4);
        file("sub/e.txt", 20);
        file("sub/deep/f.log", 30);
        file("no/g.txt", 9);
        file("excl/h.txt", 11);
        file("excl/inner/i.txt", 12);
    }

    const QByteArrayList everything{".dotdir/in.txt", ".hidden.txt", "a.txt", "b.TXT", "bad\xff.bin", "c.jpg",
                                    "d1.doc", "excl/h.txt", "excl/inner/i.txt", "noext", "ro.txt", "sub/deep/f.log",
                                    "sub/e.txt"};
    const QByteArrayList rootFiles{".hidden.txt", "a.txt", "b.TXT", "bad\xff.bin", "c.jpg", "d1.doc", "noext", "ro.txt"};

    cFindFilesPtr search(qint32 operation) {
        cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), operation);
        f->colHeaders(QStringLiteral("File Name|Folder Path|Size|Modified"));
        return f;
    }
    std::shared_ptr<StringDict> rootOnly() const { return folders({{"", QStringLiteral("YES")}, {"no", QStringLiteral("NO")}}); }
};

TEST_F(WalkFixture, CriteriaCasesOnAFixtureTree) {
    struct Case {
        const char* name;
        qint32 operation;
        Criteria criteria;
        QList<QPair<QByteArray, QString>> dictionary;  // empty: the root searched, "no" left out
        QByteArray excludeAll;                          // a folder of ExcludeFoldersAll
        bool pendingA = false;                          // a.txt on the pending-deletes list
        bool searchAll = false;
        bool owners = false;
        QByteArrayList expected;
    };
    const QString me = AccountNames::lookup(::geteuid()).toUpper();
    const double day23 = day(2008, 7, 23), day24 = day(2008, 7, 24);
    const QString yes = QStringLiteral("YES"), no = QStringLiteral("NO");
    const QList<Case> cases{
        {"everything", 2, {}, {}, {}, false, false, false, everything},
        {"one pattern with ';' lists by the pattern", 2, {QStringLiteral("*.TXT;")}, {}, {}, false, false, false,
         {".dotdir/in.txt", ".hidden.txt", "a.txt", "b.TXT", "excl/h.txt", "excl/inner/i.txt", "ro.txt", "sub/e.txt"}},
        {"a '?' pattern", 2, {QStringLiteral("?.txt;")}, {}, {}, false, false, false,
         {"a.txt", "b.TXT", "excl/h.txt", "excl/inner/i.txt", "sub/e.txt"}},
        {"two patterns", 2, {QStringLiteral("*.JPG; *.log;")}, {}, {}, false, false, false, {"c.jpg", "sub/deep/f.log"}},
        {"exclude patterns only", 2, {QString(), QStringLiteral("*.txt; *.BIN")}, {}, {}, false, false, false,
         {"c.jpg", "d1.doc", "noext", "sub/deep/f.log"}},
        {"include patterns win over exclude patterns", 2, {QStringLiteral("*.jpg;"), QStringLiteral("*.jpg")}, {}, {},
         false, false, false, {"c.jpg"}},
        {"attribute letters widen each other", 2, {QString(), QString(), QStringLiteral("HR")}, {}, {}, false, false,
         false, {".hidden.txt", "ro.txt"}},
        {"size bounds are inclusive", 2, {QString(), QString(), QString(), 10, 100}, {}, {}, false, false, false,
         {"a.txt", "c.jpg", "excl/h.txt", "excl/inner/i.txt", "sub/deep/f.log", "sub/e.txt"}},
        {"last write on the day includes 23:59", 2, {QString(), QString(), QString(), -1, -1, {0, 0, 0, 0, day23, day23}},
         {}, {}, false, false, false, {"a.txt"}},
        {"the next 00:00 is the next day", 2, {QString(), QString(), QString(), -1, -1, {0, 0, 0, 0, day24, day24}}, {},
         {}, false, false, false, {"b.TXT"}},
        {"a zero-size file leaves a duplicate search by content", 1,
         {QString(), QString(), QString(), -1, -1, {}, 2}, {}, {}, false, false, false, without(everything, {"b.TXT"})},
        {"a zero-size file stays in a duplicate search by name", 1, {QString(), QString(), QString(), -1, -1, {}, 1}, {},
         {}, false, false, false, everything},
        {"a sub-folder marked NO is left out with its tree", 2, {}, {{"", yes}, {"sub", no}, {"no", no}}, {}, false,
         false, false, without(everything, {"sub/e.txt", "sub/deep/f.log"})},
        {"nested top folders are listed once", 2, {}, {{"sub", yes}, {"", yes}, {"no", no}}, {}, false, false, false,
         everything},
        {"an excluded folder is left out with its tree", 2, {}, {}, "excl", false, false, false,
         without(everything, {"excl/h.txt", "excl/inner/i.txt"})},
        {"the pending list hides a file", 2, {}, {}, {}, true, false, false, without(everything, {"a.txt"})},
        {"after searchAll pending files are found again", 2, {}, {}, {}, true, true, false, everything},
        {"owner names compare without case", 2, {QString(), QString(), QString(), -1, -1, {}, 0, QStringLiteral("x|") + me + QStringLiteral("|")},
         {}, {}, false, false, true, everything},
    };
    FakePending pending;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pending.names.clear();
        if (c.pendingA) pending.names.insert(text("a.txt").toLower());
        cZappedFiles::current(&pending);
        services.excludeFoldersAll = c.excludeAll.isEmpty() ? QString() : text(c.excludeAll) + QLatin1Char('|');
        services.ntOwnership = c.owners;
        host.displayed.clear();
        // No two files of the tree are duplicates: a duplicate search's walk is read as its
        // detection starts, and the search then finds nothing to show.
        const bool duplicate = c.operation == 1;
        WalkedEntriesHost walked;
        cFindFilesPtr f = duplicate ? make(QStringLiteral("m.cFindFiles"), 1, &walked) : search(c.operation);
        QByteArrayList seen;
        walked.atSummary = [&] { seen = found(*f); };
        if (c.searchAll) f->searchAll();
        accept(*f, c.criteria);
        if (duplicate) {
            TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
            EXPECT_FALSE(f->acceptFolderDictionary(c.dictionary.isEmpty() ? rootOnly() : folders(c.dictionary), QStringLiteral("TEST")));
            EXPECT_EQ(seen, sorted(c.expected));
            clearObj(f, QStringLiteral("TEST"));
            continue;
        }
        EXPECT_TRUE(f->acceptFolderDictionary(c.dictionary.isEmpty() ? rootOnly() : folders(c.dictionary), QStringLiteral("TEST")));
        EXPECT_EQ(found(*f), sorted(c.expected));
        EXPECT_EQ(host.displayed, QList<qint32>{static_cast<qint32>(c.expected.size())});
        if (c.owners) {
            f->filePointer(0);
            EXPECT_EQ(f->results().ntOwner(0).toUpper(), me);
        }
        clearObj(f, QStringLiteral("TEST"));
    }
}

TEST_F(WalkFixture, EntriesCarryTheirFacts) {
    cFindFilesPtr f = search(2);
    accept(*f, {QStringLiteral("*.txt; *.bin;")});
    ASSERT_TRUE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
    QHash<QByteArray, qint32> at;
    for (qint32 i = 0; i < f->filesFound(); ++i) {
        f->filePointer(i);
        at.insert(f->fileNameBytes(), i);
    }
    f->filePointer(at.value("a.txt"));
    EXPECT_EQ(f->fileSize(), 10);
    EXPECT_EQ(f->fileExt(), QStringLiteral(".txt"));
    EXPECT_DOUBLE_EQ(f->fileDateLastModified(), day(2008, 7, 23, 23, 59));
    EXPECT_EQ(f->FilePath(), text("") + QLatin1Char('/'));
    f->filePointer(at.value(".hidden.txt"));
    EXPECT_TRUE(f->fileAttributes() & 0x2);
    f->filePointer(at.value("ro.txt"));
    EXPECT_TRUE(f->fileAttributes() & 0x1);
    f->filePointer(at.value("in.txt"));
    EXPECT_EQ(f->FilePath(), text(".dotdir") + QLatin1Char('/'));
    // A name that is not UTF-8 keeps its bytes.
    f->filePointer(at.value("bad\xff.bin"));
    EXPECT_EQ(f->completeFileNameBytes(), path("bad\xff.bin"));
    EXPECT_TRUE(host.statusTexts.last().endsWith(QStringLiteral("  seconds, files = 9"))) << host.statusTexts.last().toStdString();
}

TEST_F(WalkFixture, ExclusionListsNameFoldersByTheirEscapedBytes) {
    // The picker writes each folder escaped: "|", "%" and bytes that are not UTF-8 stay one name.
    file("p|c%\xfe/x.txt", 1);
    file("p/y.txt", 1);
    services.excludeFoldersAll = EntryText::escapeBytes(path("p|c%\xfe")) + QLatin1Char('|');
    cFindFilesPtr f = search(2);
    accept(*f, {});
    ASSERT_TRUE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
    const QByteArrayList seen = found(*f);
    EXPECT_FALSE(seen.contains("p|c%\xfe/x.txt"));
    EXPECT_TRUE(seen.contains("p/y.txt"));
    clearObj(f, QStringLiteral("TEST"));
}

// The Windows area left out ("/usr" here) is a folder with everything below it, matched by whole
// path components: a sibling whose name starts with the same letters, and a folder whose path
// holds the area's path further down, are searched; the folder map enters the area too.
TEST_F(WalkFixture, SpecialAreasAreWholeFolders) {
    const QByteArray area = "w";
    file(area + "/x.txt", 1);
    file(area + "/in/y.txt", 1);
    file("wx/z.txt", 1);
    file("deep" + root + "/" + area + "/v.txt", 1);
    const QStringList saved = AppState::specialFolders;
    AppState::specialFolders = QStringList{QString(), text(area), QString(), QString(), QString(), QString()};
    for (const qint32 operation : {2, 26}) {
        SCOPED_TRACE(operation);
        cFindFilesPtr f = search(operation);
        accept(*f, {});
        ASSERT_FALSE(f->searchesWindows());
        ASSERT_TRUE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
        const QByteArrayList seen = found(*f);
        EXPECT_TRUE(seen.contains("wx/z.txt"));
        EXPECT_TRUE(seen.contains("deep" + root + "/" + area + "/v.txt"));
        EXPECT_EQ(seen.contains(area + "/x.txt"), operation == 26);
        EXPECT_EQ(seen.contains(area + "/in/y.txt"), operation == 26);
        clearObj(f, QStringLiteral("TEST"));
    }
    AppState::specialFolders = saved;
}

TEST_F(WalkFixture, StopFromInsideAYieldShowsNothing) {
    cFindFiles::yieldIntervalMs = 0;
    cFindFilesPtr f = search(2);
    accept(*f, {});
    int passes = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++passes == 4) f->StopNow(true);
    });
    timer.start(0);
    EXPECT_FALSE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
    EXPECT_TRUE(f->StopNow());
    EXPECT_EQ(f->filesFound(), 0);
    EXPECT_TRUE(host.displayed.isEmpty());
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral("Terminating on StopNow")));
}

TEST_F(WalkFixture, FinishFromInsideAYieldKeepsWhatWasFound) {
    cFindFiles::yieldIntervalMs = 0;
    cFindFilesPtr f = search(2);
    accept(*f, {});
    int passes = 0;
    bool secondCall = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++passes != 3) return;
        // A second call while the search runs leaves it alone.
        secondCall = f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST"));
        f->finishUp(true);
    });
    timer.start(0);
    // The files of the folder being listed are all tested; no sub-folder is entered after that.
    EXPECT_TRUE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
    EXPECT_FALSE(secondCall);
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral("CALLED TWICE")));
    EXPECT_EQ(found(*f), rootFiles);
    EXPECT_EQ(host.displayed, QList<qint32>{static_cast<qint32>(rootFiles.size())});
    EXPECT_EQ(f->lastSortCol(), QStringLiteral("File Name"));
}

// A clear (and a release) that arrives in any message-loop pass of a search stops the search and
// waits for it to return: nothing the search still uses goes away under it (the sanitizer run
// sees every pass), nothing is shown, and the set ends empty or ends.
TEST_F(WalkFixture, AClearFromInsideAYieldWaitsForTheSearch) {
    cFindFiles::yieldIntervalMs = 0;
    // A second a.txt, so the duplicate search by name has a set to show.
    file("sub/a.txt", 10);
    struct Case {
        qint32 operation;
        qint32 duplicate;
    };
    const Case cases[] = {{2, 0}, {1, 1}, {24, 0}, {31, 0}};
    for (const Case& c : cases) {
        // The passes of a whole search of this kind.
        int passes = 0;
        {
            cFindFilesPtr f = search(c.operation);
            accept(*f, {QString(), QString(), QString(), -1, -1, {}, c.duplicate});
            QTimer timer;
            QObject::connect(&timer, &QTimer::timeout, [&] { ++passes; });
            timer.start(0);
            EXPECT_TRUE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
            timer.stop();
            clearObj(f, QStringLiteral("TEST"));
        }
        ASSERT_GT(passes, 3) << c.operation;
        int clearedRuns = 0;
        for (int at = 1; at <= passes; ++at) {
            for (const bool release : {false, true}) {
                SCOPED_TRACE(testing::Message() << "operation " << c.operation << ", pass " << at
                                                << (release ? ", released" : ", cleared"));
                host.displayed.clear();
                cFindFilesPtr f = search(c.operation);
                accept(*f, {QString(), QString(), QString(), -1, -1, {}, c.duplicate});
                cFindFiles* running = f.get();
                const qint32 id = f->objectId();
                int pass = 0;
                bool cleared = false;
                bool aliveWhileRunning = false;
                QTimer timer;
                QObject::connect(&timer, &QTimer::timeout, [&] {
                    if (++pass != at) return;
                    if (release) {
                        clearObj(f, QStringLiteral("TEST"));
                    } else {
                        running->clearClass();
                    }
                    cleared = true;
                    aliveWhileRunning = ws.trace().debugActiveClasses()->exists(id) && running->filesFound() >= 0;
                });
                timer.start(0);
                const bool shown = running->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST"));
                timer.stop();
                if (!cleared) {
                    // A busy machine can let the search end in fewer passes than the count
                    // above; it then ran whole and was not touched.
                    ASSERT_LT(pass, at);
                    EXPECT_TRUE(shown);
                    clearObj(f, QStringLiteral("TEST"));
                    continue;
                }
                ++clearedRuns;
                EXPECT_FALSE(shown);
                EXPECT_TRUE(aliveWhileRunning);
                EXPECT_TRUE(host.displayed.isEmpty());
                if (release) {
                    EXPECT_FALSE(f);
                    EXPECT_FALSE(ws.trace().debugActiveClasses()->exists(id));
                } else {
                    EXPECT_EQ(f->GetRecordCount(), 0);
                    EXPECT_EQ(f->completeFileName(), QString());
                    clearObj(f, QStringLiteral("TEST"));
                }
            }
        }
        // At least the first pass met a running search, cleared and released.
        EXPECT_GE(clearedRuns, 2) << c.operation;
    }
}

TEST_F(WalkFixture, AFileThatVanishesMidWalkIsSkipped) {
    cFindFiles::yieldIntervalMs = 0;
    cFindFilesPtr f = search(2);
    accept(*f, {});
    int passes = 0;
    QTimer timer;
    // The second pass comes with the first file of the listed root, before c.jpg is looked up.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++passes == 2) QFile::remove(text("c.jpg"));
    });
    timer.start(0);
    EXPECT_TRUE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
    EXPECT_EQ(found(*f), without(everything, {"c.jpg"}));
}

TEST_F(WalkFixture, DefaultSortPerOperation) {
    struct Case {
        qint32 operation;
        qint32 duplicate;
        const char* column;
        qint32 order;
        QStringList steps;  // what the progress panel shows after the walk, in order
    };
    const QString sortName = QStringLiteral("Sorting on File Name"), types = QStringLiteral("Resolving File Types");
    const QString summary = QStringLiteral("Summarizing Duplicates");
    const Case cases[] = {
        {2, 0, "File Name", 1, {sortName, types}},
        {22, 0, "File Name", 1, {sortName, types}},
        {27, 0, "File Name", 1, {sortName, types}},
        {24, 0, "Ext", 1, {QStringLiteral("Sorting on File Extension"), types, QStringLiteral("Summarizing by Extension Type")}},
        {25, 0, "Folder Path", 2, {QStringLiteral("Sorting on Folder Names"), types}},
        {26, 0, "Folder Path", 2, {QStringLiteral("Sorting on Folder Names"), types, QStringLiteral("Ordering into Folder Map Structure")}},
        {1, 1, "File Name", 1, {sortName, types, summary}},
        {1, 2, "Size", 1, {sortName, types, summary}},
        {1, 3, "", 0, {sortName, types, summary}},
        {21, 0, "", 0, {QStringLiteral("Identifying Dependencies")}}};
    // A copy of a.txt, so each duplicate criterion has a set to show.
    file("sub/a.txt", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation * 10 + c.duplicate);
        RecordingHost recording;
        cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), c.operation, &recording);
        f->colHeaders(QStringLiteral("File Name|Folder Path|Size|Modified"));
        accept(*f, {QStringLiteral("*.txt;"), QString(), QString(), -1, -1, {}, c.duplicate});
        ASSERT_TRUE(f->acceptFolderDictionary(rootOnly(), QStringLiteral("TEST")));
        EXPECT_EQ(f->lastSortCol(), QString::fromLatin1(c.column));
        EXPECT_EQ(f->lastSortOrder(), c.order);
        // The walk reports the folder it lists; the driver's own steps are these texts.
        QStringList shown;
        for (const QString& t : recording.texts)
            if (!t.startsWith(QLatin1Char('/'))) shown.append(t);
        const QStringList expected = QStringList{QStringLiteral("Allocating Memory"), QStringLiteral("Beginning Search"),
                                                 QStringLiteral("Basic Search Completed"),
                                                 QStringLiteral("Releasing Unneeded Memory")} +
                                     c.steps;
        EXPECT_EQ(shown.mid(0, expected.size()), expected);
        if (c.operation != 1) EXPECT_EQ(shown.size(), expected.size()) << shown.join(QLatin1Char(',')).toStdString();
        // Milestones: the top folder and its four subfolders that hold files of their own.
        QStringList status{QStringLiteral("In progress on Search"),
                           QStringLiteral("In progress on Search: 5 Top Level Folders Selected"),
                           QStringLiteral("Checking Excludes"), QStringLiteral("Searching...")};
        if (c.operation == 25) status.insert(1, QStringLiteral("Searching: ") + text("") + QStringLiteral(" and ") + text("no"));
        EXPECT_EQ(recording.statusTexts.mid(0, status.size()), status);
        EXPECT_TRUE(recording.statusTexts.last().endsWith(QStringLiteral("  seconds, files = ") +
                                                          QString::number(f->filesFound())))
            << recording.statusTexts.last().toStdString();
        if (c.operation == 21) EXPECT_EQ(recording.progressBarText, QStringLiteral("Identifying Dependencies"));
        if (c.duplicate == 2) {
            // The column reads "Size" while the sets' positions follow the sort by digest.
            f->filePointer(f->usePointer(f->results().aFF.ubound()));
            EXPECT_EQ(f->fileNameBytes(), "a.txt");
        }
        if (c.operation == 21) EXPECT_EQ(recording.dependencySearch, f.get());
        clearObj(f, QStringLiteral("TEST"));
    }
}

TEST_F(TreeFixture, ArraysGrowPastTheInitialSizeWithTheGrowthText) {
    RecordingHost recording;
    for (int i = 0; i < 3501; ++i) file("f" + QByteArray::number(i), 0);
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 24, &recording);
    f->extensionsSetArray();
    accept(*f, {});
    EXPECT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    EXPECT_EQ(f->filesFound(), 3501);
    EXPECT_EQ(recording.texts.count(QStringLiteral("Enlarging Memory Space to: 13,500")), 1);
    EXPECT_EQ(f->filesExamined(), 3501);
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(TreeFixture, DeepTreeKeepsFewDescriptorsAndLosesNoFolder) {
    cFindFiles::yieldIntervalMs = 0;
    // Each level holds the next level "d" and a folder "z" with one file; "d" is entered first,
    // so every "z" is reached on the way back up, after the deep levels closed their listings.
    const int levels = 300;
    QByteArray level;
    for (int i = 0; i < levels; ++i) {
        file(level + "z/f" + QByteArray::number(i));
        level += "d/";
    }
    file(level + "bottom");
    qsizetype mostOpen = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout,
                     [&] { mostOpen = std::max(mostOpen, static_cast<qsizetype>(QDir(QStringLiteral("/proc/self/fd")).count())); });
    timer.start(0);
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2);
    accept(*f, {});
    ASSERT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    EXPECT_EQ(f->filesFound(), levels + 1);
    const auto openBefore = static_cast<qsizetype>(QDir(QStringLiteral("/proc/self/fd")).count());
    // The deepest folders of the walk, and those of its read-ahead.
    EXPECT_LT(mostOpen - openBefore, 60 + static_cast<qsizetype>(FolderPrefetch::kMostOpen));
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(TreeFixture, TreeDeeperThanPathMaxLosesNoFolder) {
    // 250 levels of 40-byte names, a file in each: the deepest paths run to 10,000 bytes. The
    // side folders sort after the next level, so they are reached on the way back up, when the
    // levels above have long let their descriptors go.
    const QByteArray level(40, 'd'), side(40, 'z');
    const QSet<int> sides{95, 100, 150, 180, 190};
    const DeepTree tree(root);
    const int top = tree.top();
    ASSERT_GE(top, 0);
    int at = ::dup(top);
    for (int depth = 1; depth <= 250; ++depth) {
        ASSERT_EQ(::mkdirat(at, level.constData(), 0755), 0) << depth;
        const int next = DeepTree::openFolder(at, level.constData());
        ::close(at);
        ASSERT_GE(next, 0) << depth;
        at = next;
        ASSERT_TRUE(DeepTree::makeFile(at, ("f" + QByteArray::number(depth)).constData()));
        if (!sides.contains(depth)) continue;
        ASSERT_EQ(::mkdirat(at, side.constData(), 0755), 0);
        const int s = DeepTree::openFolder(at, side.constData());
        ASSERT_GE(s, 0);
        EXPECT_TRUE(DeepTree::makeFile(s, "g"));
        ::close(s);
    }
    ::close(at);
    const qint64 expected = DeepTree::countFiles(top);
    ASSERT_EQ(expected, 255);

    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2);
    accept(*f, {});
    ASSERT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    EXPECT_EQ(f->filesFound(), expected);
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(TreeFixture, NothingFoundGivesTheMessage) {
    file("a.txt");
    struct Case {
        const char* name;
        std::shared_ptr<StringDict> dictionary;
        QString includes;
    };
    const Case cases[] = {
        {"empty folder dictionary", std::make_shared<StringDict>(), QString()},
        {"only folders marked NO", folders({{"", QStringLiteral("NO")}}), QString()},
        {"a missing folder", folders({{"missing", QStringLiteral("YES")}}), QString()},
        {"a pseudo file system", [] {
             auto d = std::make_shared<StringDict>();
             d->add(QStringLiteral("/proc"), QStringLiteral("YES"));
             return d;
         }(), QString()},
        {"no name matches", folders({{"", QStringLiteral("YES")}}), QStringLiteral("*.none")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::answer(QStringLiteral("No files were found using the search parameters supplied."), QStringLiteral("OK"));
        cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2);
        accept(*f, {c.includes});
        EXPECT_FALSE(f->acceptFolderDictionary(c.dictionary, QStringLiteral("TEST")));
        EXPECT_EQ(f->filesFound(), 0);
        EXPECT_TRUE(host.displayed.isEmpty());
        clearObj(f, QStringLiteral("TEST"));
    }
}

// The default sort folds letter case beyond ASCII and breaks ties by folder and size.
TEST_F(SearchFixture, NameOrderFoldsCaseBeyondAscii) {
    fill(*ff, {entry(QStringLiteral("\u00c4pfel.txt"), QStringLiteral("/b/"), 1),
               entry(QStringLiteral("\u00e9clair.txt"), QStringLiteral("/a/"), 1),
               entry(QStringLiteral("\u00e4pfel.txt"), QStringLiteral("/a/"), 1),
               entry(QStringLiteral("Zebra.txt"), QStringLiteral("/a/"), 1),
               entry(QStringLiteral("apfel.txt"), QStringLiteral("/a/"), 1)});
    auto shown = [&] {
        QStringList names;
        for (qint32 row = 0; row < ff->filesFound(); ++row) {
            ff->filePointer(ff->usePointer(row));
            names.append(ff->fileName());
        }
        return names.join(u',');
    };
    ff->SortFile(1);
    EXPECT_EQ(shown(), QStringLiteral("apfel.txt,Zebra.txt,\u00c4pfel.txt,\u00e4pfel.txt,\u00e9clair.txt"));
    ff->SortFile(-1);
    EXPECT_EQ(shown(), QStringLiteral("\u00e9clair.txt,\u00e4pfel.txt,\u00c4pfel.txt,Zebra.txt,apfel.txt"));
}

// A duplicate-content search runs under the main window's operation whatever the pane made the
// object for: the Word search keeps Word documents only, and never one whose name starts with
// "~", with two include patterns too.
TEST_F(WalkFixture, ContentSearchRunsUnderTheMainWindowsOperation) {
    for (const char* name : {"w/memo.doc", "w/~$memo.doc", "w/notes.txt"}) {
        file(name, 5);
        services.wordDocuments.insert(text(name));
    }
    file("w/plain.doc", 5);
    WalkedEntriesHost walked;
    walked.operation = Operation::WordDuplicates;
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 1, &walked);
    f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
    QByteArrayList seen;
    // What the walk kept is read as the detection starts; the search then stops without a word.
    walked.atSummary = [&] {
        seen = found(*f);
        f->StopNow(true);
    };
    accept(*f, {QStringLiteral("*.doc; *.txt;"), QString(), QString(), -1, -1, {}, 3});
    EXPECT_FALSE(f->acceptFolderDictionary(folders({{"w", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    EXPECT_EQ(f->currentOperation(), Operation::WordDuplicates);
    EXPECT_TRUE(f->traceTag().endsWith(QStringLiteral("|9@")));
    EXPECT_EQ(seen, (QByteArrayList{"w/memo.doc", "w/notes.txt"}));
    clearObj(f, QStringLiteral("TEST"));
}

// The progress panel hears of the files every 2000 files examined, the first at once; every 50
// when one include pattern lists the folder (a pattern with "?", or two patterns, are tested per
// file and keep their ";"); and of the folders every 100 sub-folders met.
TEST_F(TreeFixture, ProgressEvery2000FilesOr50ByOnePatternAndEvery100Folders) {
    for (int i = 0; i < 4001; ++i) file("files/f" + QByteArray::number(i) + ".txt", 0);
    for (int i = 0; i < 150; ++i) file("tree/d" + QByteArray::number(i) + "/f.txt", 0);
    QList<qint32> every50;
    for (qint32 n = 0; n <= 4000; n += 50) every50 << n;
    struct Case {
        const char* name;
        QByteArray folder;
        QString includes;
        QString kept;     // the include patterns after the search
        QString pattern;  // what the progress text shows after the folder
        QList<qint32> examined;
    };
    const Case cases[] = {
        {"no pattern", "files", QString(), QString(), QStringLiteral("*"), {0, 2000, 4000}},
        {"one pattern", "files", QStringLiteral("*.TXT;"), QStringLiteral("*.txt"), QStringLiteral("*.txt"), every50},
        {"a '?' pattern", "files", QStringLiteral("?.txt;"), QStringLiteral("?.txt;"), QStringLiteral("*"), {0, 2000, 4000}},
        {"two patterns", "files", QStringLiteral("*.txt; *.log;"), QStringLiteral("*.txt; *.log;"), QStringLiteral("*"),
         {0, 2000, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost recording;
        cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2, &recording);
        f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
        accept(*f, {c.includes});
        if (c.includes.startsWith(u'?')) TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
        f->acceptFolderDictionary(folders({{c.folder, QStringLiteral("YES")}}), QStringLiteral("TEST"));
        EXPECT_EQ(f->criteriaBlock().includePatterns, c.kept);
        const QString text = this->text(c.folder) + QLatin1Char('/') + c.pattern;
        QList<qint32> examined;
        for (const RecordingHost::Progress& p : recording.progress)
            if (p.text.startsWith(this->text(c.folder) + QLatin1Char('/'))) {
                EXPECT_EQ(p.text, text);
                examined << p.examined;
            }
        EXPECT_EQ(examined, c.examined);
        clearObj(f, QStringLiteral("TEST"));
    }
    // The hundredth sub-folder met: the folder being listed and the counts.
    RecordingHost recording;
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2, &recording);
    accept(*f, {});
    file("tree/top.txt", 3);
    EXPECT_TRUE(f->acceptFolderDictionary(folders({{"tree", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    // Its own file came first, at once; each sub-folder holds one file.
    QList<RecordingHost::Progress> shown;
    for (const RecordingHost::Progress& p : recording.progress)
        if (p.text == text("tree") + QStringLiteral("/*")) shown << p;
    EXPECT_EQ(shown, (QList<RecordingHost::Progress>{{text("tree") + QStringLiteral("/*"), 0, 0},
                                                     {text("tree") + QStringLiteral("/*"), 101, 101}}));
    clearObj(f, QStringLiteral("TEST"));
}

// The progress bar counts milestones: a chosen folder and those of its sub-folders that hold a
// file of their own, and the sub-folders of a large system folder among them; "System Volume
// Information" is none. Each passed milestone sets the bar to the number left.
TEST_F(TreeFixture, MilestonesAreTheFoldersThatHoldFiles) {
    file("m/a/x.txt");
    file("m/b/inner/y.txt");  // b holds no file of its own
    file("m/c/w.txt");
    file("m/c/sub/v.txt");    // below the program folder: a milestone of the second level
    file("m/c/none/deep/u.txt");
    file("m/System Volume Information/z.txt");
    const QStringList saved = AppState::specialFolders;
    AppState::specialFolders = QStringList{text("m/c"), QString(), QString(), QString(), QString(), QString()};
    RecordingHost recording;
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2, &recording);
    accept(*f, {});
    EXPECT_TRUE(f->acceptFolderDictionary(folders({{"m", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    AppState::specialFolders = saved;
    EXPECT_TRUE(recording.statusTexts.contains(QStringLiteral("In progress on Search: 4 Top Level Folders Selected")));
    EXPECT_EQ(recording.progressMax, 4);
    // a, c and c/sub passed in the walk's order; then the bar is full.
    EXPECT_EQ(recording.values, (QList<qint32>{3, 2, 1, 4}));
    EXPECT_EQ(f->MilestoneCount(), 1);
    clearObj(f, QStringLiteral("TEST"));
}
