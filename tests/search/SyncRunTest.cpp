#include "PendingListFixture.h"
#include "SyncFixture.h"
#include "platform/FileTransfer.h"
#include "search/sync/SyncRun.h"
#include "support/MappedWriter.h"
#include <QDirIterator>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

class SyncRunFixture : public SyncFixture {
protected:
    void SetUp() override {
        SyncFixture::SetUp();
        AppState::copiedStuff.clear();
    }
    void TearDown() override {
        AppState::copiedStuff.clear();
        SyncFixture::TearDown();
    }

    // Every file below a folder of the test as "path=content", sorted; temporary files show too.
    QStringList tree(const QByteArray& relative) const {
        QStringList out;
        const QString top = text(relative) + QLatin1Char('/');
        QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            out << p.mid(top.size()) + QLatin1Char('=') + QString::fromUtf8(f.readAll());
        }
        out.sort();
        return out;
    }

    // The data row (from 1) of a path below the roots.
    static qint32 rowOf(Study& s, const QString& relative) {
        for (qint32 row = 1; row <= s.study->pairCount(); ++row) {
            const qint32 e = s.left->usePointer(row - 1);
            if (QString::fromUtf8(s.study->pair(e).relativePath) == relative) return row;
        }
        ADD_FAILURE() << relative.toStdString();
        return 0;
    }
};

// One tree pair, each option over it. Rows hidden by the study count for the copies like any
// other row and are left out of the pending deletes.
TEST_F(SyncRunFixture, EachOptionOverOneStudy) {
    struct Case {
        qint16 option;
        QStringList selected;
        QStringList left, right;
        qint32 copied, failed, skipped;
        QStringList boxes;  // fragments, in order, the closing message left out
        QStringList pending;
        qint64 progressEnd = 0;  // options 6 and 7: the bar's last value
    };
    const QStringList left0 = {"clash.txt=CL-l", "miss-right.txt=MR", "new/deep.txt=DEEP", "newer-left.txt=NL-left",
                               "newer-right.txt=NR-l", "same.txt=SAME"};
    const QStringList right0 = {"clash.txt=CL-r", "miss-left.txt=ML", "newer-left.txt=NL-righ", "newer-right.txt=NR-r",
                                "same.txt=SAME"};
    auto with = [](QStringList list, const QStringList& changes) {
        for (const QString& c : changes) {
            const QString key = c.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
            list.erase(std::remove_if(list.begin(), list.end(), [&](const QString& x) { return x.startsWith(key); }), list.end());
            list << c;
        }
        list.sort();
        return list;
    };
    const QString failed = QStringLiteral(" Failed.  Error Message was ");
    const Case cases[] = {
        {0, {}, left0, with(right0, {"miss-right.txt=MR", "new/deep.txt=DEEP"}), 2, 0, 0, {}, {}},
        {1, {}, with(left0, {"miss-left.txt=ML"}), right0, 1, 0, 0, {}, {}},
        {2, {}, with(left0, {"miss-left.txt=ML"}), with(right0, {"miss-right.txt=MR", "new/deep.txt=DEEP"}), 3, 0, 0, {}, {}},
        // The right folder "new" is not made; the left lacks "miss-left.txt"; "clash.txt" has
        // equal dates, so neither side is newer: it is copied over like "same.txt".
        {3, {}, left0, with(right0, {"clash.txt=CL-l", "miss-right.txt=MR", "newer-left.txt=NL-left"}), 4, 2, 0,
         {"{L}new/deep.txt" + failed, "{L}miss-left.txt" + failed}, {}},
        // Both sources are missing on the right: one failure, told for its first file only.
        {4, {}, with(left0, {"clash.txt=CL-r", "miss-left.txt=ML", "newer-right.txt=NR-r"}), right0, 4, 2, 0,
         {"{R}new/deep.txt" + failed}, {}},
        // The right copies of "miss-right.txt" and "clash.txt" made by the first pass are copied
        // back over the left.
        {5, {}, with(left0, {"miss-left.txt=ML", "newer-right.txt=NR-r"}),
         with(right0, {"clash.txt=CL-l", "miss-right.txt=MR", "newer-left.txt=NL-left"}), 9, 1, 0,
         {"{L}new/deep.txt" + failed}, {}},
        // The bar moves on the rows a copy was tried for: the last row of 7 has none.
        {6, {"miss-left.txt", "new/deep.txt", "newer-right.txt"}, left0,
         with(right0, {"new/deep.txt=DEEP", "newer-right.txt=NR-l"}), 2, 0, 1,
         {"A [No Entry] File cannot be copied to {R}miss-left.txt"}, {}, 3},
        {7, {"newer-left.txt", "miss-right.txt"}, with(left0, {"newer-left.txt=NL-righ"}), right0, 1, 0, 1,
         {"A [No Entry] File cannot be copied to {L}miss-right.txt"}, {}, 1},
        {8, {"miss-left.txt", "newer-left.txt", "same.txt", "miss-right.txt"}, left0, right0, 0, 0, 0, {},
         {"{L}newer-left.txt", "{L}same.txt"}},
        {9, {"miss-left.txt", "clash.txt"}, left0, right0, 0, 0, 0, {}, {"{R}clash.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        PendingListFixture pending;
        AppState::copiedStuff.clear();
        // Fixture trees of their own for each option.
        const QByteArray L = "o" + QByteArray::number(c.option) + "/L", R = "o" + QByteArray::number(c.option) + "/R";
        put(L + "/miss-right.txt", "MR");
        put(L + "/new/deep.txt", "DEEP");
        put(R + "/miss-left.txt", "ML");
        put(L + "/newer-left.txt", "NL-left", 10);
        put(R + "/newer-left.txt", "NL-righ", 0);
        put(L + "/newer-right.txt", "NR-l", 0);
        put(R + "/newer-right.txt", "NR-r", 10);
        put(L + "/same.txt", "SAME");
        put(R + "/same.txt", "SAME");
        put(L + "/clash.txt", "CL-l");
        put(R + "/clash.txt", "CL-r");
        auto placed = [&](QString fragment) {
            return fragment.replace(QStringLiteral("{L}"), text(L) + QLatin1Char('/')).replace(QStringLiteral("{R}"), text(R) + QLatin1Char('/'));
        };
        Study s = study({false, false, false, true}, L, R);
        ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
        EXPECT_TRUE(s.study->rowHidden(rowOf(s, QStringLiteral("miss-left.txt"))));
        std::vector<qint32> rows;
        for (const QString& rel : c.selected) rows.push_back(rowOf(s, rel));
        syncHost.boxes.clear();
        SyncRun run(syncHost, *s.study, *s.left, *s.right);
        run.setCopyOps(c.option, rows);
        EXPECT_EQ(tree(L), c.left);
        EXPECT_EQ(tree(R), c.right);
        EXPECT_EQ(run.copied(), c.copied);
        EXPECT_EQ(run.failed(), c.failed);
        EXPECT_EQ(run.skipped(), c.skipped);
        ASSERT_EQ(syncHost.boxes.size(), c.boxes.size() + 1) << syncHost.boxes.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < c.boxes.size(); ++i)
            EXPECT_TRUE(syncHost.boxes[i].contains(placed(c.boxes[i])))
                << syncHost.boxes[i].toStdString();
        EXPECT_EQ(syncHost.boxes.last(), SyncRun::closingMessage(c.copied, c.failed, c.skipped));
        EXPECT_EQ(syncHost.statusTexts.last(), QStringLiteral("Synchronization Completed"));
        EXPECT_EQ(syncHost.runEnds, 1);
        syncHost.runEnds = 0;
        if (c.copied > 0) EXPECT_EQ(AppState::copiedStuff.section(QLatin1Char(','), 0, 0).toInt(), c.copied);
        else EXPECT_TRUE(AppState::copiedStuff.isEmpty());
        EXPECT_EQ(run.deleteRequests(), c.pending.size());
        for (const QString& p : c.pending) EXPECT_TRUE(pending.list.checkDictionaryExists(placed(p))) << p.toStdString();
        if (c.progressEnd > 0) {
            EXPECT_EQ(syncHost.bars[0].maximum, c.selected.size());
            EXPECT_EQ(syncHost.bars[0].value, c.progressEnd);
        }
        if (c.option < 6) {
            // The progress value stays between 1 and the rows visited.
            const PlainSyncHost::Bar& bar = syncHost.bars[0];
            EXPECT_EQ(bar.maximum, (c.option == 2 || c.option == 5 ? 2 : 1) * s.study->pairCount());
            EXPECT_GE(bar.lowest, 1);
            EXPECT_LE(bar.highest, bar.maximum);
        }
        clear(s);
    }
    EXPECT_EQ(SyncRun::closingMessage(2, 0, 0),
              QStringLiteral("Synchronization Process Has Completed! Press Re-Process to Refresh the Display with the Current Results."));
}

// 40 rows, 20 missing on the right and 20 older there, under options 0, 3 and 5 while the file
// layer fails at one point or the targets are touched after the study. Nothing is lost: each
// file holds its original bytes or a whole copy of its source, no temporary file is left, the
// failure's one box names the first file and the error, and the counter counts the completed
// copies.
TEST_F(SyncRunFixture, FaultsLoseNothing) {
    const FileTransfer::Calls real = FileTransfer::realCalls();
    struct Fault {
        const char* name;
        std::function<FileTransfer::Calls(qint64& counter, qint64 runBytes)> calls;
        QString error;  // the text every failure box ends with
    };
    const Fault faults[] = {
        {"full after half the bytes", [&](qint64& bytes, qint64 runBytes) {
             FileTransfer::Calls c;
             c.copyChunk = [&bytes, runBytes, real](int in, int out, size_t len) -> ssize_t {
                 if (bytes >= runBytes / 2) {
                     errno = ENOSPC;
                     return -1;
                 }
                 const ssize_t n = real.copyChunk(in, out, std::min<size_t>(len, 300));
                 if (n > 0) bytes += n;
                 return n;
             };
             return c;
         }, QString::fromLocal8Bit(std::strerror(ENOSPC))},
        {"sync fails", [](qint64& calls, qint64) {
             FileTransfer::Calls c;
             c.fsync = [&calls](int fd) {
                 if (++calls > 10) {
                     errno = EIO;
                     return -1;
                 }
                 return ::fsync(fd);
             };
             return c;
         }, QString::fromLocal8Bit(std::strerror(EIO))},
        {"rename refused", [](qint64& calls, qint64) {
             FileTransfer::Calls c;
             c.renameReplace = [&calls](const char* from, const char* to) {
                 if (++calls > 5) {
                     errno = EPERM;
                     return -1;
                 }
                 return ::rename(from, to);
             };
             return c;
         }, QString::fromLocal8Bit(std::strerror(EPERM))},
        {"targets touched after the study", [](qint64&, qint64) { return FileTransfer::Calls(); }, QString()},
    };
    const qint16 options[] = {0, 3, 5};
    auto bytesOf = [](int i, bool right) { return QByteArray(1000, char((right ? 'A' : 'a') + i % 26)); };
    int tree = 0;
    for (const Fault& f : faults) {
        for (qint16 option : options) {
            SCOPED_TRACE(std::string(f.name) + " option " + std::to_string(option));
            PendingListFixture pending;
            AppState::copiedStuff.clear();
            const QByteArray L = "t" + QByteArray::number(++tree) + "/L", R = "t" + QByteArray::number(tree) + "/R";
            for (int i = 0; i < 40; ++i) {
                const QByteArray name = "/d" + QByteArray::number(i % 3) + "/f" + QByteArray::number(i).rightJustified(2, '0');
                put(L + name, bytesOf(i, false), 100);
                if (i >= 20) put(R + name, bytesOf(i, true), 0);
            }
            Study s = study({}, L, R);
            ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
            ASSERT_EQ(s.study->pairCount(), 40);
            const bool touch = f.error.isEmpty();
            const QByteArray made = R + "/d2/f05", touched = R + "/d1/f25";
            syncHost.onYield = [&, done = false]() mutable {
                if (!touch || done) return;
                done = true;
                put(made, "made after the study", 500);
                put(touched, "touched after the study", 500);
            };
            const qint64 runBytes = option == 0 ? 20000 : option == 3 ? 40000 : 60000;
            qint64 counter = 0;
            syncHost.boxes.clear();
            SyncRun run(syncHost, *s.study, *s.left, *s.right);
            {
                FileTransfer::ScopedCalls calls(f.calls(counter, runBytes));
                run.setCopyOps(option, {});
            }
            syncHost.onYield = nullptr;
            qint32 changed = 0;
            for (int i = 0; i < 40; ++i) {
                const QByteArray name = "/d" + QByteArray::number(i % 3) + "/f" + QByteArray::number(i).rightJustified(2, '0');
                EXPECT_EQ(dir().read(L + name), bytesOf(i, false)) << name.constData();
                const QByteArray r = dir().read(R + name);
                if (touch && R + name == made) EXPECT_EQ(r, QByteArray("made after the study"));
                else if (touch && R + name == touched) EXPECT_EQ(r, QByteArray("touched after the study"));
                else if (i < 20 && !dir().exists(R + name)) continue;
                else if (r == bytesOf(i, false)) ++changed;
                else EXPECT_EQ(r, bytesOf(i, true)) << name.constData();
            }
            for (const QString& p : this->tree(L) + this->tree(R)) EXPECT_FALSE(p.contains(QLatin1String(".kavrix"))) << p.toStdString();
            qint32 failureBoxes = 0;
            for (const QString& b : syncHost.boxes)
                if (b.contains(QLatin1String(" Failed.  Error Message was "))) {
                    ++failureBoxes;
                    EXPECT_TRUE(b.startsWith(QStringLiteral("Copy of ") + text(L)) || b.startsWith(QStringLiteral("Copy of ") + text(R)));
                    EXPECT_TRUE(b.endsWith(f.error)) << b.toStdString();
                }
            // Every failure of one fault is the same: one box, not one a file.
            EXPECT_EQ(failureBoxes, run.failed() > 0 ? 1 : 0);
            if (!touch && (option != 0 || f.error != QString::fromLocal8Bit(std::strerror(EPERM)))) EXPECT_GT(run.failed(), 0);
            if (touch) {
                EXPECT_EQ(run.skipped(), option == 0 ? 1 : 2);
                // Each skip names the copy, why it was left and the target it would have replaced.
                QStringList skips;
                for (const QString& b : syncHost.boxes)
                    if (b.contains(QLatin1String(" Skipped.  "))) skips << b;
                QStringList expected{QStringLiteral("Copy of ") + text(L + "/d2/f05") + QStringLiteral(" Skipped.  The target was made after the study: ") +
                                     text(made)};
                if (option != 0)
                    expected << QStringLiteral("Copy of ") + text(L + "/d1/f25") + QStringLiteral(" Skipped.  The target was changed after the study: ") +
                                    text(touched);
                skips.sort();
                expected.sort();
                EXPECT_EQ(skips, expected);
            }
            // Option 5 also copies the 20 new right files back over their left sources.
            if (option == 5) {
                EXPECT_GE(run.copied(), changed);
                EXPECT_LE(run.copied(), changed + 20);
            } else {
                EXPECT_EQ(run.copied(), changed);
            }
            if (run.copied() > 0) EXPECT_EQ(AppState::copiedStuff.section(QLatin1Char(','), 0, 0).toInt(), run.copied());
            EXPECT_EQ(syncHost.boxes.last(), SyncRun::closingMessage(run.copied(), run.failed(), run.skipped()));
            clear(s);
        }
    }
}

// A target that appeared after the study and went on the pending-deletes list before the run is
// skipped. The box names the pending-deletes list only where the search leaves such files out
// (the recycle-bin option); a search that takes them in saw every file there was, so the target
// was made after the study.
TEST_F(SyncRunFixture, APendingTargetIsNamedByWhatTheStudySaw) {
    for (const bool leftOut : {true, false}) {
        SCOPED_TRACE(leftOut);
        services.excludeRecycleBin = leftOut;
        PendingListFixture pending;
        const QByteArray L = leftOut ? "out/L" : "in/L", R = leftOut ? "out/R" : "in/R";
        put(L + "/a.txt", "left");
        Study s = study({}, L, R);
        ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
        EXPECT_EQ(s.study->pendingLeftOut(), leftOut);
        put(R + "/a.txt", "made since");
        ASSERT_TRUE(pending.list.zapFile(text(R + "/a.txt"), QStringLiteral("Manual Delete"), QString()));
        syncHost.boxes.clear();
        SyncRun run(syncHost, *s.study, *s.left, *s.right);
        run.setCopyOps(0);
        EXPECT_EQ(dir().read(R + "/a.txt"), QByteArray("made since"));
        EXPECT_EQ(run.skipped(), 1);
        const QString why = leftOut ? QStringLiteral("The target is on the pending-deletes list, which the study leaves out: ")
                                    : QStringLiteral("The target was made after the study: ");
        EXPECT_EQ(syncHost.boxes,
                  (QStringList{QStringLiteral("Copy of ") + text(L + "/a.txt") + QStringLiteral(" Skipped.  ") + why + text(R + "/a.txt"),
                               SyncRun::closingMessage(0, 0, 1)}));
        clear(s);
    }
}

// The chooser's offers; a run asked for while one goes on does nothing; a stop request ends the
// run after the current file.
TEST_F(SyncRunFixture, OffersSecondRunAndStop) {
    EXPECT_EQ(SyncRun::offeredOptions(0, true), 6);
    EXPECT_EQ(SyncRun::offeredOptions(1, true), 6);
    EXPECT_EQ(SyncRun::offeredOptions(2, false), 8);
    EXPECT_EQ(SyncRun::offeredOptions(2, true), 10);
    for (int i = 0; i < 4; ++i) put("L/f" + QByteArray::number(i), "x");
    put("R/other", "y");
    Study s = study({});
    ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
    SyncRun run(syncHost, *s.study, *s.left, *s.right);
    int nested = 0;
    syncHost.onYield = [&] {
        EXPECT_TRUE(SyncRun::running());
        if (nested++ == 0) {
            SyncRun second(syncHost, *s.study, *s.left, *s.right);
            second.setCopyOps(1);
            EXPECT_EQ(second.copied(), 0);
        }
        if (dir().exists("R/f1")) syncHost.stop = true;
    };
    run.setCopyOps(0);
    syncHost.onYield = nullptr;
    EXPECT_FALSE(SyncRun::running());
    EXPECT_EQ(run.copied(), 2);
    EXPECT_TRUE(dir().exists("R/f1"));
    EXPECT_FALSE(dir().exists("R/f2"));
    EXPECT_EQ(syncHost.boxes, QStringList{SyncRun::closingMessage(2, 0, 0)});
    clear(s);
}

// A target changed after the study is never replaced, however its time was set: rewritten and
// given back its old modification time to the nanosecond, rewritten within the same second, or
// replaced by another file of the same size and times. Each before the run (its first look) and
// while its copy is written (its last look before the rename).
TEST_F(SyncRunFixture, ATargetChangedAfterTheStudyIsNeverReplaced) {
    using Change = std::function<void(const QByteArray& path, const struct stat& seen)>;
    auto write = [](const QByteArray& path, const QByteArray& bytes, int flags) {
        const int fd = ::open(path.constData(), O_WRONLY | flags, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
        ::close(fd);
    };
    auto setWrite = [](const QByteArray& path, const struct timespec& when) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    // The change time moves on with the clock's tick: the change is made once a file written now
    // would show a later one than the target had.
    auto pastChangeOf = [this](const struct stat& seen) {
        const QByteArray probe = path("probe");
        for (;;) {
            dir().file("probe", "p");
            struct stat st {};
            ASSERT_EQ(::lstat(probe.constData(), &st), 0);
            if (st.st_ctim.tv_sec > seen.st_ctim.tv_sec ||
                (st.st_ctim.tv_sec == seen.st_ctim.tv_sec && st.st_ctim.tv_nsec > seen.st_ctim.tv_nsec))
                return;
        }
    };
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {"rewritten, its modification time put back",
         [&](const QByteArray& p, const struct stat& seen) {
             pastChangeOf(seen);
             write(p, "NEW!", O_TRUNC);
             setWrite(p, seen.st_mtim);
         }},
        {"rewritten within the same second",
         [&](const QByteArray& p, const struct stat& seen) {
             write(p, "NEW!", O_TRUNC);
             setWrite(p, {seen.st_mtim.tv_sec, seen.st_mtim.tv_nsec + 1000});
         }},
        {"replaced by another file of the same size and times",
         [&](const QByteArray& p, const struct stat& seen) {
             pastChangeOf(seen);
             const QByteArray other = p + ".other";
             write(other, "NEW!", O_CREAT | O_EXCL);
             setWrite(other, seen.st_mtim);
             ASSERT_EQ(::rename(other.constData(), p.constData()), 0);
         }},
    };
    int tree = 0;
    for (const auto& c : changes)
        for (const bool duringCopy : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (duringCopy ? " during the copy" : " before the run"));
            const QByteArray L = "c" + QByteArray::number(++tree) + "/L", R = "c" + QByteArray::number(tree) + "/R";
            put(L + "/a.txt", "left", 100);
            put(R + "/a.txt", "old!", 0);
            const QByteArray target = path(R + "/a.txt");
            setWrite(target, {base().toSecsSinceEpoch(), 400000000});
            Study s = study({}, L, R);
            ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
            struct stat seen {};
            ASSERT_EQ(::lstat(target.constData(), &seen), 0);
            if (!duringCopy) c.change(target, seen);
            FileTransfer::Calls calls;
            const FileTransfer::Calls real = FileTransfer::realCalls();
            calls.copyChunk = [&, changed = false](int in, int out, size_t length) mutable {
                if (duringCopy && !changed) {
                    changed = true;
                    c.change(target, seen);
                }
                return real.copyChunk(in, out, length);
            };
            syncHost.boxes.clear();
            SyncRun run(syncHost, *s.study, *s.left, *s.right);
            {
                FileTransfer::ScopedCalls scoped(calls);
                run.setCopyOps(3);  // "Replace Right Side Files when Left Side is Newer [*]"
            }
            EXPECT_EQ(dir().read(R + "/a.txt"), QByteArray("NEW!"));
            EXPECT_EQ(run.copied(), 0);
            EXPECT_EQ(run.skipped(), 1);
            EXPECT_EQ(syncHost.boxes, (QStringList{QStringLiteral("Copy of ") + text(L + "/a.txt") +
                                                       QStringLiteral(" Skipped.  The target was changed after the study: ") + text(R + "/a.txt"),
                                                   SyncRun::closingMessage(0, 0, 1)}));
            EXPECT_EQ(this->tree(R), QStringList{QStringLiteral("a.txt=NEW!")});
            clear(s);
        }
}

// A target that another program holds mapped for writing and writes through after the study:
// the mapping's writes leave its times as the study saw them, so only the mapping tells. The
// copy is not put in its place, and the box says why.
TEST_F(SyncRunFixture, ATargetMappedForWritingIsNotReplaced) {
    put("L/a.txt", "left", 100);
    put("R/a.txt", "old!", 0);
    MappedWriter writer(path("R/a.txt"));
    ASSERT_TRUE(writer.ready());
    // The mapping's first write stamped the file with the time of day: it is made older again.
    const struct timespec older[2] = {{0, UTIME_OMIT}, {base().toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("R/a.txt").constData(), older, 0), 0);
    Study s = study({});
    ASSERT_EQ(s.ending, SyncStudy::Ending::Shown);
    ASSERT_TRUE(writer.write(0, "NEW!"));
    syncHost.boxes.clear();
    SyncRun run(syncHost, *s.study, *s.left, *s.right);
    run.setCopyOps(3);  // "Replace Right Side Files when Left Side is Newer [*]"
    EXPECT_EQ(dir().read("R/a.txt"), QByteArray("NEW!"));
    EXPECT_EQ(run.copied(), 0);
    EXPECT_EQ(syncHost.boxes, (QStringList{QStringLiteral("Copy of ") + text("L/a.txt") +
                                               QStringLiteral(" Skipped.  The target is open for writing in another program: ") +
                                               text("R/a.txt"),
                                           SyncRun::closingMessage(0, 0, 1)}));
    EXPECT_EQ(tree("R"), QStringList{QStringLiteral("a.txt=NEW!")});
    clear(s);
}
