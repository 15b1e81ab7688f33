// Duplicate detection over trees the tests write: the content funnel alone, then whole duplicate
// searches by each criterion, read back as sets of paths.
#include "TreeFixture.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "files/formats/cMP3.h"
#include "core/AppError.h"
#include "core/AheadWorkers.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "search/DuplicateFunnel.h"
#include "search/WordReader.h"
#include "support/DeepTree.h"
#include "support/Mp3Builder.h"
#include "search/cDups.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A published pair of different 128-byte blocks with one MD5.
const QByteArray kCollisionA = QByteArray::fromHex(
    "d131dd02c5e6eec4693d9a0698aff95c2fcab58712467eab4004583eb8fb7f8955ad340609f4b30283e488832571415a085125e8f7cdc99"
    "fd91dbdf280373c5bd8823e3156348f5bae6dacd436c919c6dd53e2b487da03fd02396306d248cda0e99f33420f577ee8ce54b67080a80d"
    "1ec69821bcb6a8839396f9652b6ff72a70");
const QByteArray kCollisionB = QByteArray::fromHex(
    "d131dd02c5e6eec4693d9a0698aff95c2fcab50712467eab4004583eb8fb7f8955ad340609f4b30283e4888325f1415a085125e8f7cdc99"
    "fd91dbd7280373c5bd8823e3156348f5bae6dacd436c919c6dd53e23487da03fd02396306d248cda0e99f33420f577ee8ce54b67080280d"
    "1ec69821bcb6a8839396f965ab6ff72a70");

// Bytes that differ from file to file by seed, so near-duplicates are made by changing one byte.
QByteArray patterned(qsizetype size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) b[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 9)) & 0xFF);
    return b;
}

struct FunnelResetter {
    ~FunnelResetter() {
        DuplicateFunnel::beforeOpen = nullptr;
        DuplicateFunnel::alwaysAhead = false;
    }
};

}

class DuplicateSearchFixture : public TreeFixture {
protected:
    void TearDown() override {
        DuplicateFunnel::beforeOpen = nullptr;
        if (last) clearObj(last, QStringLiteral("TEST"));
        TreeFixture::TearDown();
    }

    // A duplicate search over the root; each set as its sorted paths joined by " ", the sets sorted.
    QStringList run(qint32 criterion, qint32 archives = 0) {
        if (last) clearObj(last, QStringLiteral("TEST"));
        last = make(QStringLiteral("m.cFindFiles"), 1);
        last->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
        last->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), archives, {}, QString(), criterion, QString(),
                                QString(), QString(), false, false, false, false, false);
        last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST"));
        return sets(*last);
    }

    QStringList sets(cFindFiles& f) const {
        QStringList out;
        cDups* d = f.dupsList();
        if (!d || f.filesFound() == 0) return out;
        for (const cDups::Set& s : d->fullList()) {
            QStringList names;
            for (qint32 q = s.loItem; q <= s.hiItem; ++q) {
                f.filePointer(f.usePointer(q));
                const QByteArray full = f.completeFileNameBytes();
                names.append(QString::fromLatin1(full.mid(root.size() + 1).toPercentEncoding("/.")));
            }
            names.sort();
            out.append(names.join(QLatin1Char(' ')));
        }
        out.sort();
        return out;
    }

    void put(const QByteArray& relative, const QByteArray& bytes) const { dir().file(relative, bytes); }
    // `count` files of the sizes 1 to `count`, each alone of its size: they take the first
    // positions of a content search, so its first progress line (position 100) falls on what follows.
    void putSingles(int count) const {
        for (int i = 1; i <= count; ++i) put("s/" + QByteArray::number(i), QByteArray(i, 's'));
    }

    // Stops or finishes the search at the first progress report that starts with `when`.
    class StopHost : public PlainSearchHost {
    public:
        cFindFiles* search = nullptr;
        QString when;
        bool finish = false;
        std::function<void()> beforeStop;
        void setDupProgressValue(qint32, const QString& text) override {
            if (search && text.startsWith(when)) {
                if (beforeStop) beforeStop();
                if (finish) search->finishUp(true);
                else search->StopNow(true);
            }
        }
    };

    cFindFilesPtr last;
};

TEST_F(DuplicateSearchFixture, ContentFunnelTable) {
    const QByteArray big = patterned(300000, 1);
    QByteArray middle = big;
    middle[150000] = static_cast<char>(middle[150000] ^ 1);  // head and tail equal, one byte changed mid-file
    put("pair/a.bin", patterned(5000, 2));
    put("pair/b.bin", patterned(5000, 2));
    put("triple/a.bin", big);
    put("triple/b.bin", big);
    put("triple/c.bin", big);
    put("near/mid.bin", middle);
    put("other/x.bin", patterned(5000, 3));  // same size as the pair, other bytes
    put("unique/u.bin", patterned(777, 4));
    put("md5/a.bin", kCollisionA);
    put("md5/b.bin", kCollisionB);
    dir().file("links/orig.bin", patterned(9000, 5));
    dir().hardLink("links/orig.bin", "links/second.bin");
    put("linkcopy/orig.bin", patterned(9001, 6));
    dir().hardLink("linkcopy/orig.bin", "linkcopy/second.bin");
    put("linkcopy/copy.bin", patterned(9001, 6));
    put(QByteArray("odd/new\nline.bin"), patterned(100, 7));
    put(QByteArray("odd/latin\xE9.bin"), patterned(100, 7));
    ASSERT_EQ(QCryptographicHash::hash(kCollisionA, QCryptographicHash::Md5),
              QCryptographicHash::hash(kCollisionB, QCryptographicHash::Md5));

    const QStringList got = run(3);
    EXPECT_EQ(got, (QStringList{"linkcopy/copy.bin linkcopy/orig.bin", "odd/latin%E9.bin odd/new%0Aline.bin",
                                "pair/a.bin pair/b.bin", "triple/a.bin triple/b.bin triple/c.bin"}));
    // A unique size is never opened and keeps an empty digest; every compared file reads at most
    // its size and its two edges.
    ResultStore& s = cFindFilesTestPeer::store(*last);
    qint64 candidates = 0;
    for (qint32 e = 0; e < last->filesFound(); ++e) {
        last->filePointer(e);
        const QString d = s.digest.get(e);
        if (last->fileName() == QLatin1String("u.bin")) EXPECT_TRUE(d.isEmpty());
        else EXPECT_TRUE(d.startsWith(QLatin1Char('=')) || d.startsWith(QLatin1String("NOHIT"))) << d.toStdString();
        if (last->fileName() != QLatin1String("u.bin")) candidates += last->fileSize() + 8192;
    }
    EXPECT_GT(last->duplicateBytesRead(), 0u);
    EXPECT_LE(last->duplicateBytesRead(), static_cast<quint64>(candidates));
}

// Sizes around the read block and the whole-file limit: in each folder two copies and a third
// file that differs only in its last byte; sets are never joined across sizes.
TEST_F(DuplicateSearchFixture, SetsAroundTheBlockSizes) {
    const qsizetype sizes[] = {1, 8192, 8193, 1 << 20, (1 << 20) + 1};
    QStringList expected;
    for (qsizetype size : sizes) {
        const QByteArray folder = "s" + QByteArray::number(size) + "/";
        const QByteArray bytes = patterned(size, 9);
        QByteArray last = bytes;
        last[size - 1] = static_cast<char>(last[size - 1] ^ 1);
        put(folder + "a.bin", bytes);
        put(folder + "b.bin", bytes);
        put(folder + "c.bin", last);
        expected << QString::fromLatin1(folder + "a.bin " + folder + "b.bin");
    }
    expected.sort();
    QStringList got = run(3);
    got.sort();
    EXPECT_EQ(got, expected);
}

// Runs are read side by side on worker threads: the sets, and the class each set's digest text
// names, are still those of reading the runs one after the other in size order.
TEST_F(DuplicateSearchFixture, ManyRunsNumberedInTheirOrder) {
    QStringList expected;
    for (int k = 0; k < 60; ++k) {
        const qsizetype size = 1000 + 700 * k;  // both sides of the 8 KiB edge read
        const QByteArray folder = "r" + QByteArray::number(k) + "/";
        QByteArray other = patterned(size, 3);
        other[size / 2] = static_cast<char>(other[size / 2] ^ 1);
        put(folder + "a.bin", patterned(size, 3));
        put(folder + "b.bin", patterned(size, 3));
        put(folder + "c.bin", other);
        put(folder + "d.bin", patterned(size, 4));
        expected << QString::fromLatin1(folder + "a.bin " + folder + "b.bin");
    }
    expected.sort();
    EXPECT_EQ(run(3), expected);
    // One digest text per set, "=" and ten digits, its number rising with the sets' size.
    std::map<qint64, QString> bySize;
    for (const cDups::Set& s : last->dupsList()->fullList()) {
        last->filePointer(last->usePointer(s.loItem));
        const QString digest = last->md5();
        const qint64 size = last->fileSize();
        for (qint32 q = s.loItem; q <= s.hiItem; ++q) {
            last->filePointer(last->usePointer(q));
            EXPECT_EQ(last->md5(), digest);
        }
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^=\\d{10}$")).match(digest).hasMatch()) << digest.toStdString();
        bySize[size] = digest;
    }
    ASSERT_EQ(bySize.size(), 60u);
    QString previous;
    for (const auto& [size, digest] : bySize) {
        EXPECT_LT(previous, digest) << size;
        previous = digest;
    }
}

TEST_F(DuplicateSearchFixture, FilesChangedAfterTheWalkJoinNoSet) {
    // A mate removed, and a pipe swapped in for a file, between the walk and the comparison.
    put("gone/a.bin", patterned(10000, 1));
    put("gone/b.bin", patterned(10000, 1));
    put("fifo/a.bin", patterned(300, 2));
    put("fifo/b.bin", patterned(300, 2));
    put("keep/a.bin", patterned(400, 3));
    put("keep/b.bin", patterned(400, 3));
    const QByteArray gone = path("gone/b.bin");
    const QByteArray pipe = path("fifo/b.bin");
    DuplicateFunnel::beforeOpen = [&](const QByteArray& p) {
        if (p == gone) ::unlink(p.constData());
        if (p == pipe) {
            ::unlink(p.constData());
            ::mkfifo(p.constData(), 0644);
        }
    };
    EXPECT_EQ(run(3), QStringList{"keep/a.bin keep/b.bin"});
}

TEST_F(DuplicateSearchFixture, NameCriteria) {
    put("one/Report.txt", "abc");
    put("two/report.txt", "xyz");
    put("one/REPORT.doc", "abc");
    put("n/x.a", "1");
    put("n/x.a1.z", "2");
    put("n/x.b", "3");
    put("same/Data.TXT", "equal");
    put("same2/data.txt", "equal");
    put("same3/other.txt", "equal");
    dir().hardLink("one/Report.txt", "three/Report.txt");
    // Every name is a file the user sees: a second name of one file is in its name's set.
    EXPECT_EQ(run(1), (QStringList{"one/Report.txt three/Report.txt two/report.txt", "same/Data.TXT same2/data.txt"}));
    EXPECT_EQ(last->dupsList()->fullList().size(), 2u);
    // By name without extension: x.a and x.b are neighbours whatever sorts between them.
    EXPECT_EQ(run(4), (QStringList{"n/x.a n/x.b", "one/REPORT.doc one/Report.txt three/Report.txt two/report.txt",
                                   "same/Data.TXT same2/data.txt"}));
    // Exact duplicates: name without case, size and content.
    EXPECT_EQ(run(2), (QStringList{"same/Data.TXT same2/data.txt"}));
}

// Every file in one group: the progress line after the candidates reads one candidate, and the
// one after the sets one duplicate set.
TEST_F(DuplicateSearchFixture, OneGroupIsOneCandidateAndOneSet) {
    put("a/same.txt", "1");
    put("b/same.txt", "22");
    put("c/Same.TXT", "333");
    host.progressTexts.clear();
    EXPECT_EQ(run(1), QStringList{"a/same.txt b/same.txt c/Same.TXT"});
    const qsizetype candidates = host.progressTexts.indexOf(QStringLiteral("1 Candidates"));
    ASSERT_GE(candidates, 0) << host.progressTexts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(host.progressTexts.value(candidates + 1), QStringLiteral("1 Duplicates"));
}

TEST_F(DuplicateSearchFixture, StopAndFinish) {
    put("a/x.bin", patterned(5000, 1));
    put("b/x.bin", patterned(5000, 1));
    putSingles(100);
    // Stopped while keys are made: the later phases still announce themselves, no set is made.
    StopHost stopHost;
    stopHost.when = QStringLiteral("Preparing");
    last = make(QStringLiteral("m.cFindFiles"), 1, &stopHost);
    stopHost.search = last.get();
    Criteria c;
    c.duplicate = 3;
    accept(*last, c);
    EXPECT_FALSE(last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    for (int phase = 3; phase <= 10; ++phase)
        EXPECT_TRUE(std::any_of(stopHost.statusTexts.begin(), stopHost.statusTexts.end(), [&](const QString& t) {
            return t.startsWith(QStringLiteral("Finding Duplicates: Phase %1 ").arg(phase));
        })) << phase;
    EXPECT_EQ(last->dupsList(), nullptr);

    // Finished before any run was compared: files that share only a size form no set.
    StopHost finishHost;
    finishHost.when = QStringLiteral("Testing Files of size");
    finishHost.finish = true;
    clearObj(last, QStringLiteral("TEST"));
    DialogService::instance().addAnswer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    last = make(QStringLiteral("m.cFindFiles"), 1, &finishHost);
    finishHost.search = last.get();
    accept(*last, c);
    EXPECT_FALSE(last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    EXPECT_EQ(last->filesFound(), 0);
}

// A stop that lands while a worker reads a run ahead of the search: the worker is held at its
// first open until the stop has been made and the search has gone on to its next yield, then reads
// on. The run it holds must still be there (the sanitizer builds see a freed one).
TEST_F(DuplicateSearchFixture, StoppedWhileAWorkerReadsAhead) {
    FunnelResetter reset;
    for (int i = 0; i < 4; ++i) {
        put("a/" + QByteArray::number(i), patterned(20000 + i, static_cast<char>(i)));
        put("b/" + QByteArray::number(i), patterned(20000 + i, static_cast<char>(i)));
    }
    putSingles(100);
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "stopped");
        std::mutex m;
        std::condition_variable changed;
        size_t held = 0;
        bool stopped = false;
        // Every worker is held at its first open, the one reading the first run among them.
        const size_t workers = std::min<size_t>(4, AheadWorkers<int>::threadCount());
        DuplicateFunnel::beforeOpen = [&](const QByteArray&) {
            std::unique_lock lock(m);
            if (stopped) return;
            ++held;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return stopped; });
            lock.unlock();
            // The search goes on until its next pass of the message loop (or a while).
            const quint64 passes = DoEventsPasses();
            for (int k = 0; k < 200 && DoEventsPasses() == passes; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        StopHost host;
        host.when = QStringLiteral("Testing Files of size");
        host.finish = finish;
        host.beforeStop = [&] {
            std::unique_lock lock(m);
            EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return held == workers; }));
            stopped = true;
            changed.notify_all();
        };
        if (last) clearObj(last, QStringLiteral("TEST"));
        if (finish) DialogService::instance().addAnswer(QStringLiteral("No files were found"), QStringLiteral("OK"));
        last = make(QStringLiteral("m.cFindFiles"), 1, &host);
        host.search = last.get();
        Criteria c;
        c.duplicate = 3;
        accept(*last, c);
        EXPECT_FALSE(last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
        EXPECT_TRUE(stopped);
        if (finish) EXPECT_EQ(last->filesFound(), 0);
        else EXPECT_EQ(last->dupsList(), nullptr);
        DuplicateFunnel::beforeOpen = nullptr;
    }
    // Unstopped, the same tree gives its four pairs.
    EXPECT_EQ(run(3).size(), 4);
}

TEST_F(DuplicateSearchFixture, FunnelAloneEmptyFilesLinksAndManyOpen) {
    FunnelResetter reset;
    DuplicateFunnel funnel([] { return true; });
    auto file = [&](const QByteArray& rel, const QByteArray& bytes) {
        dir().file(rel, bytes);
        struct stat st {};
        ::stat(path(rel).constData(), &st);
        const QByteArray whole = path(rel);
        const qsizetype slash = whole.lastIndexOf('/');
        return DuplicateFunnel::File{whole.left(slash + 1), whole.mid(slash + 1), st.st_dev, st.st_ino, st.st_size};
    };
    std::vector<qint64> classes;
    // Empty files are equal unread.
    ASSERT_TRUE(funnel.classify({file("e1", ""), file("e2", "")}, classes));
    EXPECT_EQ(classes[0], classes[1]);
    EXPECT_EQ(funnel.bytesRead(), 0u);
    // A second name of a file in the run is set aside, the first keeps its class.
    const DuplicateFunnel::File h = file("h1", patterned(10000, 1));
    dir().hardLink("h1", "h2");
    DuplicateFunnel::File h2 = h;
    h2.name = "h2";
    ASSERT_TRUE(funnel.classify({h, h2}, classes));
    EXPECT_GT(classes[0], 0);
    EXPECT_EQ(classes[1], DuplicateFunnel::kSetAside);
    // More files than may be open at once: found again by identity for each block.
    std::vector<DuplicateFunnel::File> many;
    for (int i = 0; i < 300; ++i) many.push_back(file("m/" + QByteArray::number(i), patterned(20000, i % 2 ? 9 : 8)));
    many.push_back(file("m/odd", patterned(20000, 7)));
    ASSERT_TRUE(funnel.classify(many, classes));
    for (int i = 2; i < 300; ++i) EXPECT_EQ(classes[i], classes[i % 2]) << i;
    EXPECT_NE(classes[0], classes[1]);
    EXPECT_NE(classes[300], classes[0]);
    EXPECT_NE(classes[300], classes[1]);
    // A run abandoned by its owner reports it.
    DuplicateFunnel stopping([] { return false; });
    EXPECT_FALSE(stopping.classify({many[0], many[2]}, classes));
}

// Runs longer than the files a funnel opens ahead, spread over folders, with files removed, made
// a pipe or cut short right before they are opened: each such file is set aside, the others are
// classed by their bytes and numbered in the order their class first comes in the run, alone and
// as one of eight funnels (fewer files kept open), for whole-hashed, edge-read and block-read
// sizes, reading ahead (as on a cold cache) or not.
TEST_F(DuplicateSearchFixture, FilesOpenedAheadAreClassedAsReadOneByOne) {
    FunnelResetter reset;
    const QByteArray folders[] = {"a/", "b/", "c/"};
    for (const qsizetype size : {qsizetype(5000), qsizetype(20000), qsizetype(200000)})
        for (const size_t share : {size_t(1), size_t(8)})
            for (const bool ahead : {false, true}) {
                SCOPED_TRACE(std::to_string(size) + " bytes, share " + std::to_string(share) + (ahead ? ", ahead" : ""));
                DuplicateFunnel::alwaysAhead = ahead;
                const QByteArray base = "ahead" + QByteArray::number(size) + "_" + QByteArray::number(share) + (ahead ? "a" : "") + "/";
                std::vector<DuplicateFunnel::File> run;
                std::vector<int> seeds;
                for (int i = 0; i < 60; ++i) {
                    const QByteArray rel = base + folders[(i * 7) % 3] + QByteArray::number(i);
                    dir().file(rel, patterned(size, static_cast<char>(i % 3 + 1)));
                    struct stat st {};
                    ASSERT_EQ(::stat(path(rel).constData(), &st), 0);
                    const QByteArray whole = path(rel);
                    const qsizetype slash = whole.lastIndexOf('/');
                    run.push_back({whole.left(slash + 1), whole.mid(slash + 1), st.st_dev, st.st_ino, st.st_size});
                    seeds.push_back(i % 3);
                }
                const std::map<QByteArray, int> changed{{run[0].path(), 0}, {run[17].path(), 1}, {run[33].path(), 2}, {run[58].path(), 0}};
                std::set<QByteArray> done;
                DuplicateFunnel::beforeOpen = [&](const QByteArray& p) {
                    const auto it = changed.find(p);
                    if (it == changed.end() || !done.insert(p).second) return;
                    if (it->second == 2) ASSERT_EQ(::truncate(p.constData(), size - 1), 0);
                    else ASSERT_EQ(::unlink(p.constData()), 0);
                    if (it->second == 1) ASSERT_EQ(::mkfifo(p.constData(), 0644), 0);
                };
                DuplicateFunnel funnel([] { return true; }, share);
                std::vector<qint64> classes;
                ASSERT_TRUE(funnel.classify(run, classes));
                DuplicateFunnel::beforeOpen = nullptr;
                std::map<int, qint64> bySeed;
                qint64 next = 1;
                for (size_t i = 0; i < run.size(); ++i) {
                    if (changed.count(run[i].path())) {
                        EXPECT_EQ(classes[i], DuplicateFunnel::kSetAside) << i;
                        continue;
                    }
                    const auto [it, first] = bySeed.insert({seeds[i], next});
                    if (first) ++next;
                    EXPECT_EQ(classes[i], it->second) << i;
                }
                EXPECT_EQ(funnel.classesMade(), 3);
            }
}

TEST_F(DuplicateSearchFixture, MoreThanSixtyThousandCandidateSets) {
    // 60,002 pairs of names, made as entries without a walk.
    QStringList entries;
    const int pairs = 60002;
    entries.reserve(2 * pairs);
    for (int i = 0; i < pairs; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i, 6, 10, QLatin1Char('0'));
        entries.append(entry(name, QStringLiteral("/a/"), 10));
        entries.append(entry(name, QStringLiteral("/b/"), 10));
    }
    last = make(QStringLiteral("m.cFindFiles"), 1);
    Criteria c;
    c.duplicate = 1;
    accept(*last, c);
    fill(*last, entries);
    cFindFilesTestPeer::createDuplicatesArray(*last);
    ASSERT_NE(last->dupsList(), nullptr);
    EXPECT_EQ(last->dupsList()->dupItemsCount(), pairs);
    EXPECT_EQ(host.progressText, QStringLiteral("60,002 Duplicates"));
}

TEST_F(DuplicateSearchFixture, ArchiveMembersJoinByTheirDigest) {
    put("plain/a.txt", "member content");
    put("plain/b.txt", "member content");
    put("plain/c.txt", "other content!");
    dir().folder("z");
    ASSERT_TRUE(ArchiveMaker::writeZip(dir().path("z/arch.zip"), {{"in/a.txt", "member content"}, {"in/x.txt", "member kontent"},
                                                                   {"in/y.txt", "member kontent"}}));
    EXPECT_EQ(run(3, 1), (QStringList{"plain/a.txt plain/b.txt z/arch.zip%5Cin/a.txt", "z/arch.zip%5Cin/x.txt z/arch.zip%5Cin/y.txt"}));
}

// The progress lines of the comparison, by criterion: by content every hundredth position gives
// the file's size, by exact copy every fortieth its name (a member's as a zip file's), songs are
// named at every position, and a member above 500,000 bytes is announced before it is unpacked.
TEST_F(DuplicateSearchFixture, ProgressLinesOfTheComparison) {
    struct Lines : PlainSearchHost {
        std::vector<std::pair<qint32, QString>> seen;
        void setDupProgressValue(qint32 i, const QString& text) override {
            if (text.startsWith(QLatin1String("Testing"))) seen.emplace_back(i, text);
        }
    };
    auto search = [&](qint32 op, qint32 criterion, const QString& includes) {
        Lines host;
        if (last) clearObj(last, QStringLiteral("TEST"));
        last = make(QStringLiteral("m.cFindFiles"), op, &host);
        last->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
        last->acceptSearchSpecs(QString(), includes, -1, -1, QString(), 1, {}, QString(), criterion, QString(), QString(),
                                QString(), false, false, false, false, false);
        last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST"));
        return host.seen;
    };
    using Seen = std::vector<std::pair<qint32, QString>>;
    const QByteArray big = patterned(600000, 4);
    dir().folder("z");
    ASSERT_TRUE(ArchiveMaker::writeZip(dir().path("z/zz.zip"), {{"in/big.bin", big}, {"in/b.bin", "member"}}));
    put("p/big.bin", big);

    // By content: sizes 1 to 99 and the member b.bin (positions 0 to 99), two of 200 bytes at 100
    // and 101, then the archive and the plain and the zipped big.bin, in an order of their sizes.
    putSingles(99);
    put("p/x.bin", patterned(200, 1));
    put("q/x.bin", patterned(200, 1));
    const Seen content = search(1, 3, QString());
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[0], (std::pair<qint32, QString>{100, QStringLiteral("Testing Files of size: 200 Bytes  > Checked: 100 Files")}));
    EXPECT_GT(content[1].first, 101);
    EXPECT_EQ(content[1].second, QStringLiteral("Testing Files of size: 600,000 Bytes - big.bin > Checked: ") +
                                     QString::number(content[1].first) + QStringLiteral(" Files"));

    // By exact copy: a00 to a39, the member b.bin at 40, the two big.bin at 41 and 42, c00 to c39
    // from 43 (c37 at 80).
    for (int i = 0; i < 40; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        put("n/a" + n + ".txt", n);
        put("n/c" + n + ".txt", n);
    }
    const Seen exact = search(1, 2, QStringLiteral("*.txt;*.bin;*.zip;"));
    ASSERT_EQ(exact.size(), 3u);
    EXPECT_EQ(exact[0], (std::pair<qint32, QString>{40, QStringLiteral("Testing Zip Files Named: b.bin")}));
    EXPECT_TRUE(exact[1].first == 41 || exact[1].first == 42) << exact[1].first;
    EXPECT_EQ(exact[1].second, QStringLiteral("Testing Zip Files Named: big.bin"));
    EXPECT_EQ(exact[2], (std::pair<qint32, QString>{80, QStringLiteral("Testing Files Named: c37.txt")}));

    // Songs: every position from 1 names its file.
    const QByteArray audio = Mp3Builder::frames(Mp3Builder::Header{}, 6);
    put("m/a.mp3", audio);
    put("m/c.mp3", audio);
    put("m/d.mp3", Mp3Builder::frames(Mp3Builder::Header{}, 7));
    const Seen songs = search(30, 3, QStringLiteral("*.MP3;"));
    ASSERT_EQ(songs.size(), 2u);
    const QRegularExpression line(QStringLiteral("^Testing Files of size: [0-9,]+ Bytes - [acd]\\.mp3 > Checked: (\\d) Files$"));
    for (qint32 i = 1; i <= 2; ++i) {
        const QRegularExpressionMatch m = line.match(songs[static_cast<size_t>(i - 1)].second);
        ASSERT_TRUE(m.hasMatch()) << songs[static_cast<size_t>(i - 1)].second.toStdString();
        EXPECT_EQ(m.captured(1), QString::number(i));
        EXPECT_EQ(songs[static_cast<size_t>(i - 1)].first, i);
    }
}

// Whether this process holds `path` open.
static bool heldOpen(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target) return true;
    return false;
}

// A run of equal sizes with an archive member in it: the member is classed by the digest of a
// plain file of the run, read on the search's own thread. A large file's digest gives the message
// loop its passes, and a stop in one of them ends the reading (the member then joins no set).
TEST_F(DuplicateSearchFixture, TheDigestOfALargeFileBesideAMemberYieldsAndStops) {
    DoEventsSliceOverride everyCall(0);
    const QByteArray content = patterned(4 << 20, 9);
    put("plain/a.bin", content);
    put("plain/b.bin", content);
    dir().folder("z");
    ASSERT_TRUE(ArchiveMaker::writeZip(dir().path("z/arch.zip"), {{"in/a.bin", content}}));
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        // Once the workers have classed the run, the file is open only for the digest here.
        int passes = 0, passesAfterStop = 0;
        setDoEventsHook([&] {
            if (!heldOpen(dir().path("plain/a.bin")) && !heldOpen(dir().path("plain/b.bin"))) return;
            if (last && last->StopNow()) return void(++passesAfterStop);
            if (++passes == 2 && stop) last->StopNow(true);
        });
        const QStringList sets = run(3, 1);
        setDoEventsHook({});
        EXPECT_GE(passes, 2);
        if (!stop) {
            EXPECT_EQ(sets, QStringList{"plain/a.bin plain/b.bin z/arch.zip%5Cin/a.bin"});
        } else {
            EXPECT_EQ(passesAfterStop, 0);
            EXPECT_FALSE(sets.join(QLatin1Char(' ')).contains(QStringLiteral("arch.zip")));
        }
    }
}

// A cabinet member names no file of its own: in a content search it gets a placeholder and joins
// no set, even beside a file whose name is the member's folder text and name run together; by
// name it joins like any file.
TEST_F(DuplicateSearchFixture, CabinetMembersByContentAndByName) {
    put("plain/one/a.txt", "member content");
    put("plain/two/a.txt", "member content");
    put("c/set.cab\\a.txt", "member content");
    dir().folder("c");
    ASSERT_TRUE(ArchiveMaker::writeCabinet(dir().path("c/set.cab"), {{"a.txt", "member content"}, {"b.txt", "cabinet only!!"}}));
    const QString lookalike = QStringLiteral("c/set.cab%5Ca.txt");
    struct Case {
        qint32 criterion;
        QStringList sets;
        qint32 placeholders;  // cabinet members with a no-hit digest
    };
    const Case cases[] = {
        {3, {lookalike + " plain/one/a.txt plain/two/a.txt"}, 2},
        {2, {"plain/one/a.txt plain/two/a.txt"}, 1},
        {1, {lookalike + " plain/one/a.txt plain/two/a.txt"}, 0},
        {4, {lookalike + " plain/one/a.txt plain/two/a.txt"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        EXPECT_EQ(run(c.criterion, 1 | 4), c.sets);
        ResultStore& s = cFindFilesTestPeer::store(*last);
        qint32 members = 0, placeholders = 0;
        for (qint32 e = 0; e < last->filesFound(); ++e) {
            if (s.aFF.at(e).flag != 'C') continue;
            ++members;
            if (s.digest.get(e).startsWith(QLatin1String("NOHIT"))) ++placeholders;
        }
        EXPECT_EQ(members, 2);
        EXPECT_EQ(placeholders, c.placeholders);
        // By name, the set of "a.txt" holds the member, not the lookalike file.
        if (c.criterion == 1) {
            const cDups::Set& set = last->dupsList()->fullList().at(0);
            bool member = false;
            for (qint32 q = set.loItem; q <= set.hiItem; ++q) member = member || s.aFF.at(last->usePointer(q)).flag == 'C';
            EXPECT_TRUE(member);
        }
    }
}

TEST_F(DuplicateSearchFixture, Mp3AudioWithoutTags) {
    using namespace Mp3Builder;
    const QByteArray audio = frames(Header{}, 6);
    QByteArray other = frames(Header{}, 6);
    other[other.size() - 10] = 0x11;
    const QByteArray tagged = id3v2(3, {Frame{"TIT2", Mp3Builder::text("One")}}) + audio + id3v1("One", "Artist");
    put("m/a.mp3", tagged);
    put("m/b.mp3", id3v2(4, {Frame{"TIT2", Mp3Builder::text("Another title")}}, 40) + audio + id3v1("Two"));
    put("m/c.mp3", audio);
    put("m/d.mp3", id3v2(3, {Frame{"TIT2", Mp3Builder::text("One")}}) + other + id3v1("One", "Artist"));
    put("m/e.mp3", QByteArray(audio.size(), 'n'));  // no frame to be found
    last = make(QStringLiteral("m.cFindFiles"), 30);
    last->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
    last->acceptSearchSpecs(QString(), QStringLiteral("*.MP3;"), -1, -1, QString(), 0, {}, QString(), 3, QString(), QString(),
                            QString(), false, false, false, false, false);
    last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST"));
    EXPECT_EQ(sets(*last), QStringList{"m/a.mp3 m/b.mp3 m/c.mp3"});
    // The sizes shown are the audio's: what the stripped copy of a tagged file holds.
    dir().file("copy.mp3", tagged);
    cMP3 mp3;
    mp3.fileName(dir().path("copy.mp3"));
    ASSERT_TRUE(mp3.RemoveTag(true));
    mp3.fileName(dir().path("copy.mp3"));
    ASSERT_TRUE(mp3.RemovePreHeader(true));
    const qint64 stripped = dir().read("copy.mp3").size();
    EXPECT_EQ(stripped, audio.size());
    for (qint32 e = 0; e < last->filesFound(); ++e) {
        last->filePointer(e);
        if (last->fileName() != QLatin1String("e.mp3")) EXPECT_EQ(last->fileSize(), stripped) << last->fileName().toStdString();
    }
}

namespace {

// A reader that knows each document's text by its name: "same*" share one text, "fail*" are
// reported and refused, "throw*" raise an error inside the reader.
class FakeWordReader : public WordReader {
public:
    explicit FakeWordReader(Report report) : m_report(std::move(report)) {}
    QString calcWordMD5(const QString& path) override {
        const QString name = path.section(QLatin1Char('/'), -1);
        ++calls;
        m_chars = 0;
        if (name.startsWith(QLatin1String("fail"))) {
            const QString cause = name.contains(QLatin1Char('|')) ? QStringLiteral("5=Cannot|open") : QStringLiteral("5=Cannot open");
            m_report(path, name.contains(QLatin1String("nocause")) ? QString() : cause);
            m_report(path, QStringLiteral("a second cause"));
            return QStringLiteral("ERROR IN WORD");
        }
        if (name.startsWith(QLatin1String("throw"))) throw AppError(5, QStringLiteral("Invalid procedure call"));
        // "zretry*" fails once, then reads as the "same" text.
        if (name.startsWith(QLatin1String("zretry")) && !m_failedOnce.contains(path)) {
            m_failedOnce.append(path);
            throw AppError(5, QStringLiteral("Invalid procedure call"));
        }
        const bool same = name.startsWith(QLatin1String("same")) || name.startsWith(QLatin1String("zretry"));
        m_chars = same ? 42 : 7;
        return same ? QStringLiteral("textdigest") : QStringLiteral("other") + name;
    }
    qint32 wordCount() const override { return 3; }
    qint32 paraCount() const override { return 1; }
    qint32 charCount() const override { return m_chars; }
    bool unusable() const override { return tooOld; }
    // A word processor too old to use, and the documents asked for.
    static inline bool tooOld = false;
    static inline int calls = 0;

private:
    Report m_report;
    qint32 m_chars = 0;
    QStringList m_failedOnce;
};

struct FakeWordInstall {
    FakeWordInstall() {
        WordReader::make = [](WordReader::Report report) { return std::make_unique<FakeWordReader>(std::move(report)); };
        FakeWordReader::tooOld = false;
        FakeWordReader::calls = 0;
    }
    ~FakeWordInstall() {
        WordReader::make = nullptr;
        FakeWordReader::tooOld = false;
    }
};

}

TEST_F(DuplicateSearchFixture, WordDocumentsByTheirText) {
    FakeWordInstall install;
    auto doc = [&](const QByteArray& rel, const QByteArray& bytes) {
        put(rel, bytes);
        services.wordDocuments.insert(text(rel));
    };
    doc("w/same1.doc", "bytes one");
    doc("w/same2.doc", "other bytes, longer");
    doc("w/diff.doc", "bytes one");
    doc("w/fail1.doc", "x");
    doc("w/fail2nocause.doc", "x");
    doc("w/fail3|50%.doc", "x");
    const QString exceptions = AppState::workspaceFolder + QStringLiteral("/Exception.txt");
    auto runWord = [&] {
        if (last) clearObj(last, QStringLiteral("TEST"));
        last = make(QStringLiteral("m.cFindFiles"), 9);
        last->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
        last->acceptSearchSpecs(QString(), QStringLiteral("*.DOC;"), -1, -1, QString(), 0, {}, QString(), 3, QString(),
                                QString(), QString(), false, false, false, false, false);
        last->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST"));
        return sets(*last);
    };
    TestEnv::answer(QStringLiteral("An Exception List of Documents Bypassed has been created at: "), QStringLiteral("OK"));
    EXPECT_EQ(runWord(), QStringList{"w/same1.doc w/same2.doc"});
    // The first cause of each document, an empty one as UNKNOWN, in the order reported; a "|" or
    // "%" of a name or a cause is written escaped, so "|Cause=" parts every line in two.
    QFile f(exceptions);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), (text("w/fail1.doc") + QStringLiteral("|Cause=5=Cannot open\r\n") + text("w/fail2nocause.doc") +
                            QStringLiteral("|Cause=UNKNOWN\r\n") + text("w/fail3%7C50%25.doc") + QStringLiteral("|Cause=5=Cannot%7Copen\r\n"))
                               .toUtf8());
    f.close();
    // The files show their real sizes; the set's total counts characters.
    for (qint32 e = 0; e < last->filesFound(); ++e) {
        last->filePointer(e);
        if (last->fileName() == QLatin1String("same2.doc")) EXPECT_EQ(last->fileSize(), 19);
    }
    EXPECT_EQ(last->dupsList()->fullList().at(0).totalSize, 84);

    // Errors inside the reader: ten pass quietly; the eleventh, with no document read at all,
    // takes the error box.
    QFile::remove(exceptions);
    for (const char* name : {"w/same1.doc", "w/same2.doc", "w/diff.doc", "w/fail1.doc", "w/fail2nocause.doc", "w/fail3|50%.doc"})
        QFile::remove(text(name));
    for (int i = 0; i < 10; ++i) doc("t/throw" + QByteArray::number(i) + ".doc", "same bytes");
    TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    EXPECT_EQ(runWord(), QStringList());
    EXPECT_FALSE(QFile::exists(exceptions));
    doc("t/throw10.doc", "same bytes");
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    EXPECT_EQ(runWord(), QStringList());
    // Ignore goes on with the document unread, keyed by its bytes: two such documents of
    // different bytes form no set.
    QFile::remove(text("t/throw10.doc"));
    doc("t/throwx.doc", "bytes A");
    doc("t/throwy.doc", "bytes B");
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    EXPECT_EQ(runWord(), QStringList());
    // A word processor too old to use ends the search after the first document, without sets.
    FakeWordReader::tooOld = true;
    FakeWordReader::calls = 0;
    QFile::remove(text("t/throwx.doc"));
    QFile::remove(text("t/throwy.doc"));
    for (int i = 0; i < 10; ++i) QFile::remove(text("t/throw" + QByteArray::number(i) + ".doc"));
    doc("v/same1.doc", "one");
    doc("v/same2.doc", "two");
    EXPECT_EQ(runWord(), QStringList());
    EXPECT_EQ(FakeWordReader::calls, 1);
    EXPECT_EQ(last->dupsList(), nullptr);
    FakeWordReader::tooOld = false;
    QFile::remove(text("v/same1.doc"));
    QFile::remove(text("v/same2.doc"));
    for (int i = 0; i < 10; ++i) doc("t/throw" + QByteArray::number(i) + ".doc", "same bytes");
    // Retry reads the document again: read this time, it joins the document of the same text.
    doc("t/zretry.doc", "bytes z");
    doc("u/same1.doc", "bytes u");
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Retry"));
    EXPECT_EQ(runWord(), QStringList{"t/zretry.doc u/same1.doc"});
}

// Files below a path longer than one lookup takes join their sets: two in one deep folder, and a
// deep one whose copy lies near the top (opened alone, not beside others of its run).
TEST_F(DuplicateSearchFixture, FilesBelowPathMaxJoinTheirSets) {
    const DeepTree tree(root);
    const QByteArray deep = tree.chain("", QByteArray(39, 'd'), 110);
    ASSERT_FALSE(deep.isEmpty());
    ASSERT_GE(root.size() + deep.size(), PATH_MAX);
    ASSERT_TRUE(tree.file(deep + "a.bin", patterned(5000, 2)));
    ASSERT_TRUE(tree.file(deep + "b.bin", patterned(5000, 2)));
    ASSERT_TRUE(tree.file(deep + "c.bin", patterned(7000, 3)));
    put("top/c.bin", patterned(7000, 3));
    const QString d = QString::fromLatin1(deep);
    QStringList expected{d + "a.bin " + d + "b.bin", d + "c.bin top/c.bin"};
    expected.sort();
    EXPECT_EQ(run(3), expected);
}
