// Every file operation killed with SIGKILL at many points: at each call of the new-file layer
// in turn (create, write, copy, sync, rename, unlink) and at random moments. After each kill
// every file the user had is whole (its old content or its new one, never a part), and after
// the operation is run again no temporary of ours is left anywhere. KAVRIX_KILL_ROUNDS sets
// the rounds of random kills (six per round and operation; 4 rounds by default).
#include "core/AppState.h"
#include "files/FavoritesFile.h"
#include "files/export/cDatabase.h"
#include "files/formats/cMP3ID3v1.h"
#include "platform/AtomicFile.h"
#include "platform/FileTransfer.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/ThumbnailCache.h"
#include "platform/ZipEngine.h"
#include "tests/support/Mp3Builder.h"
#include "tests/support/TestEnv.h"
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

std::optional<QByteArray> killRead(const QByteArray& path) {
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

void killWrite(const QByteArray& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(QFile::decodeName(path)).absolutePath());
    QFile f(QFile::decodeName(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray killPattern(char seed, int size) {
    QByteArray b(size, Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 24);
    }
    return b;
}

// Temporaries of ours below `folder`.
QStringList temporariesIn(const QByteArray& folder) {
    QStringList found;
    QDirIterator it(QFile::decodeName(folder), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (AtomicFile::isTemporaryName(QFile::encodeName(it.fileName()))) found << it.filePath();
    }
    return found;
}

// The members of a zip archive by name, or nullopt when it does not open.
std::optional<std::map<QString, QByteArray>> zipMembers(const QByteArray& path) {
    ZipEngine zip;
    if (zip.open(QFile::decodeName(path)) != 0) return std::nullopt;
    std::map<QString, QByteArray> members;
    for (const ZipMember& m : zip.members()) {
        QByteArray content;
        if (zip.readMember(m.index, content) != 0) return std::nullopt;
        members[m.name] = content;
    }
    return members;
}

// One operation: its files made afresh in `here` (the test's file system) and `away` (another
// one where the machine has it), the operation itself, and what each user file may hold.
struct Op {
    const char* name;
    std::function<void(const QByteArray& here, const QByteArray& away)> setup;
    std::function<void(const QByteArray& here, const QByteArray& away)> run;
    // Problems found; `done` after the rerun, when only the finished state is right.
    std::function<QStringList(const QByteArray& here, const QByteArray& away, bool done)> check;
};

// The file holds one of `allowed` (nullopt: it may be missing).
void expectOneOf(QStringList& problems, const QByteArray& path, std::initializer_list<std::optional<QByteArray>> allowed) {
    const std::optional<QByteArray> now = killRead(path);
    for (const auto& a : allowed)
        if (a == now) return;
    problems << QStringLiteral("%1: %2").arg(QFile::decodeName(path), now ? QStringLiteral("%1 unexpected bytes").arg(now->size()) : QStringLiteral("missing"));
}

// A database export of `rows` rows into the exports folder of the workspace `workspace`,
// replacing the database there.
void killDatabaseExport(const QByteArray& workspace, int rows) {
    const QString previous = AppState::workspaceFolder;
    AppState::workspaceFolder = QFile::decodeName(workspace);
    QDir().mkpath(AppState::sub(QStringLiteral("Exports")));
    std::vector<QStringList> data{{QStringLiteral("File Name")}};
    for (int i = 0; i < rows; ++i) data.push_back({QStringLiteral("a file name of some length %1").arg(i)});
    if (QFile::exists(cDatabase::databasePath())) TestEnv::answer(QStringLiteral("Select NO to Erase Existing Database"), QStringLiteral("No"));
    {
        cDatabase db;
        if (db.createDatabase()) db.passDataArray(data, {QStringLiteral("File Name")}, {QStringLiteral("STRING")}, {});
    }
    DialogService::instance().clearAnswers();
    AppState::workspaceFolder = previous;
}

const QByteArray kKillA = killPattern('a', 300 * 1024);
const QByteArray kKillOld = killPattern('o', 200 * 1024);
const QByteArray kKillB = killPattern('b', 150 * 1024);

// Kills the process at the Nth call of the new-file layer (never when N is 0); counts them.
struct KillAt {
    void step() {
        if (++count == at) ::raise(SIGKILL);
    }
    AtomicFile::Calls calls() {
        const AtomicFile::Calls real = AtomicFile::realCalls();
        AtomicFile::Calls c;
        c.create = [this, real](int d, const char* p, int f, mode_t m) {
            step();
            return real.create(d, p, f, m);
        };
        c.write = [this, real](int fd, const char* d, size_t n) {
            step();
            // Small writes: more points to be killed at.
            return real.write(fd, d, std::min<size_t>(n, 64 * 1024));
        };
        c.copyChunk = [this, real](int in, int out, size_t n) {
            step();
            return real.copyChunk(in, out, std::min<size_t>(n, 64 * 1024));
        };
        // A kill does not reach the disk's cache: syncing would only slow the test down.
        c.fsync = [this](int) {
            step();
            return 0;
        };
        c.renameNoReplace = [this, real](const char* a, const char* b) {
            step();
            return real.renameNoReplace(a, b);
        };
        c.renameReplace = [this, real](const char* a, const char* b) {
            step();
            return real.renameReplace(a, b);
        };
        c.unlinkAt = [this, real](int d, const char* n) {
            step();
            return real.unlinkAt(d, n);
        };
        c.linkAt = [this, real](int fd, int d, const char* to) {
            step();
            return real.linkAt(fd, d, to);
        };
        return c;
    }
    int at = 0;
    int count = 0;
};

class KillSafety : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        here = QFile::encodeName(root.path()) + "/here";
        ws = QFile::encodeName(root.path()) + "/workspace";
        QDir().mkpath(QFile::decodeName(ws));
        // Another file system where the machine has one (shared memory is usually tmpfs).
        struct stat a {}, b {};
        if (::stat("/dev/shm", &b) == 0 && ::stat(root.path().toUtf8().constData(), &a) == 0 && a.st_dev != b.st_dev &&
            ::access("/dev/shm", W_OK) == 0) {
            awayDir.emplace(QStringLiteral("/dev/shm/kavrix-kill-XXXXXX"));
            away = QFile::encodeName(awayDir->path());
        } else {
            away = QFile::encodeName(root.path()) + "/away";
        }
    }

    void fresh(const Op& op) {
        QDir(QFile::decodeName(here)).removeRecursively();
        QDir(QFile::decodeName(away)).removeRecursively();
        QDir().mkpath(QFile::decodeName(here));
        QDir().mkpath(QFile::decodeName(away));
        op.setup(here, away);
    }

    // Runs the operation in a child; killed at the Nth call (0: never), or after `delayUs` by
    // the parent when that is not negative. The calls counted when it ran to its end.
    int runChild(const Op& op, int killAt, long delayUs) {
        int fds[2];
        if (::pipe(fds) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            KillAt kill;
            {
                AtomicFile::ScopedCalls calls(kill.calls());
                // The start of a run: what an earlier child left listed goes.
                AtomicFile::recordIn(ws);
                kill.count = 0;
                kill.at = killAt;
                op.run(here, away);
            }
            (void)!::write(fds[1], &kill.count, sizeof kill.count);
            ::_exit(0);
        }
        ::close(fds[1]);
        if (delayUs >= 0) {
            const struct timespec t {delayUs / 1000000, (delayUs % 1000000) * 1000};
            ::nanosleep(&t, nullptr);
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        int count = -1;
        if (::read(fds[0], &count, sizeof count) != sizeof count) count = -1;
        ::close(fds[0]);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
        return count;
    }

    // One kill and the rerun after it, checked.
    void killAndRerun(const Op& op, int killAt, long delayUs) {
        fresh(op);
        runChild(op, killAt, delayUs);
        const QStringList afterKill = op.check(here, away, false);
        EXPECT_TRUE(afterKill.isEmpty()) << op.name << " killed at " << killAt << "/" << delayUs << "us: "
                                         << afterKill.join(QStringLiteral("; ")).toStdString();
        losses += afterKill.size();
        runChild(op, 0, -1);
        const QStringList afterRerun = op.check(here, away, true) + temporariesIn(here) + temporariesIn(away);
        EXPECT_TRUE(afterRerun.isEmpty()) << op.name << " rerun after a kill at " << killAt << "/" << delayUs
                                          << "us: " << afterRerun.join(QStringLiteral("; ")).toStdString();
        losses += afterRerun.size();
    }

    QTemporaryDir root;
    std::optional<QTemporaryDir> awayDir;
    QByteArray here, away, ws;
    int kills = 0;
    int losses = 0;
};

TEST_F(KillSafety, NoFileLostOrPartialAndNoTemporaryLeft) {
    const QByteArray mp3Audio = Mp3Builder::frames({}, 400);
    // What the tag rewrite makes, found by doing it once.
    QByteArray taggedMp3;
    {
        QTemporaryDir d;
        const QByteArray p = QFile::encodeName(d.path()) + "/song.mp3";
        killWrite(p, mp3Audio + Mp3Builder::id3v1("old title"));
        cMP3ID3v1 tag;
        tag.MP3File(QFile::decodeName(p));
        tag.Title(QStringLiteral("new title"));
        tag.Update();
        taggedMp3 = *killRead(p);
    }
    QByteArray zipWithX;  // an archive holding x.bin = kKillA, for the extraction
    {
        QTemporaryDir d;
        killWrite(QFile::encodeName(d.path()) + "/x.bin", kKillA);
        ZipEngine zip;
        ASSERT_EQ(zip.addFiles(d.path() + "/made.zip", {{QFile::encodeName(d.path()) + "/x.bin", "x.bin"}}, QString()), 0);
        zipWithX = *killRead(QFile::encodeName(d.path()) + "/made.zip");
    }
    QByteArray oldZip;  // an archive holding a.txt = kKillOld, to add to
    {
        QTemporaryDir d;
        killWrite(QFile::encodeName(d.path()) + "/a.txt", kKillOld);
        ZipEngine zip;
        ASSERT_EQ(zip.addFiles(d.path() + "/old.zip", {{QFile::encodeName(d.path()) + "/a.txt", "a.txt"}}, QString()), 0);
        oldZip = *killRead(QFile::encodeName(d.path()) + "/old.zip");
    }
    QByteArray dbOld, dbNew;  // the database before and after an export that replaces it
    {
        QTemporaryDir d;
        const QByteArray w = QFile::encodeName(d.path());
        killDatabaseExport(w, 20);
        dbOld = *killRead(w + "/Exports/KavrixExport.db");
        killDatabaseExport(w, 6000);
        dbNew = *killRead(w + "/Exports/KavrixExport.db");
        ASSERT_NE(dbOld, dbNew);
    }
    // A picture whose cached thumbnail is out of date, so the cache file is written anew.
    QByteArray picture;
    {
        QImage image(900, 600, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "png"));
    }
    const QStringList favouritesOld{QStringLiteral("/one"), QStringLiteral("/two")};
    const QStringList favouritesNew{QStringLiteral("/one"), QStringLiteral("/two"), QStringLiteral("/three")};

    // A move's source and target: the content in one of them at least, nothing else anywhere.
    auto moved = [](const QByteArray& from, const QByteArray& to, bool done) {
        QStringList p;
        const auto s = killRead(from), t = killRead(to);
        if ((s && *s != kKillA) || (t && *t != kKillA)) p << QStringLiteral("a changed copy of ") + QFile::decodeName(from);
        if (!s && !t) p << QStringLiteral("lost: ") + QFile::decodeName(from);
        if (done && !t) p << QStringLiteral("not moved: ") + QFile::decodeName(from);
        return p;
    };
    const std::vector<Op> ops = {
        {"copy",
         [&](const QByteArray& h, const QByteArray&) { killWrite(h + "/src/a.bin", kKillA); },
         [](const QByteArray& h, const QByteArray&) {
             QDir().mkpath(QFile::decodeName(h + "/dst"));
             FileTransfer::copy(h + "/src/a.bin", h + "/dst/a.bin", false);
         },
         [](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             expectOneOf(p, h + "/src/a.bin", {kKillA});
             if (done) expectOneOf(p, h + "/dst/a.bin", {kKillA});
             else expectOneOf(p, h + "/dst/a.bin", {std::nullopt, kKillA});
             return p;
         }},
        {"synchronisation copy over an older file",
         [&](const QByteArray& h, const QByteArray&) {
             killWrite(h + "/left/a.bin", kKillA);
             killWrite(h + "/right/a.bin", kKillOld);
         },
         [](const QByteArray& h, const QByteArray&) {
             struct stat st {};
             FileTransfer::CopyGuard guard;
             guard.durable = true;
             if (::stat((h + "/right/a.bin").constData(), &st) == 0 && st.st_size == kKillOld.size()) {
                 guard.checkTarget = true;
                 guard.target = st;
             }
             FileTransfer::copy(h + "/left/a.bin", h + "/right/a.bin", true, guard);
         },
         [](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             expectOneOf(p, h + "/left/a.bin", {kKillA});
             if (done) expectOneOf(p, h + "/right/a.bin", {kKillA});
             else expectOneOf(p, h + "/right/a.bin", {kKillOld, kKillA});
             return p;
         }},
        {"move within a file system",
         [&](const QByteArray& h, const QByteArray&) {
             killWrite(h + "/src/a.bin", kKillA);
             QDir().mkpath(QFile::decodeName(h + "/dst"));
         },
         [](const QByteArray& h, const QByteArray&) {
             FileTransfer::MoveResult r;
             FileTransfer::move(h + "/src/a.bin", h + "/dst/a.bin", false, r);
         },
         [&](const QByteArray& h, const QByteArray&, bool done) { return moved(h + "/src/a.bin", h + "/dst/a.bin", done); }},
        {"move across file systems",
         [&](const QByteArray&, const QByteArray& a) { killWrite(a + "/src/a.bin", kKillA); },
         [](const QByteArray& h, const QByteArray& a) {
             QDir().mkpath(QFile::decodeName(h + "/dst"));
             FileTransfer::MoveResult r;
             FileTransfer::move(a + "/src/a.bin", h + "/dst/a.bin", false, r);
         },
         [&](const QByteArray& h, const QByteArray& a, bool done) { return moved(a + "/src/a.bin", h + "/dst/a.bin", done); }},
        {"add to an existing zip",
         [&](const QByteArray& h, const QByteArray&) {
             killWrite(h + "/arc/old.zip", oldZip);
             killWrite(h + "/b.bin", kKillB);
         },
         [](const QByteArray& h, const QByteArray&) {
             ZipEngine zip;
             zip.addFiles(QFile::decodeName(h + "/arc/old.zip"), {{h + "/b.bin", "b.bin"}}, QString());
         },
         [&](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             const auto now = killRead(h + "/arc/old.zip");
             const auto members = zipMembers(h + "/arc/old.zip");
             const std::map<QString, QByteArray> both{{QStringLiteral("a.txt"), kKillOld}, {QStringLiteral("b.bin"), kKillB}};
             const bool isOld = now == oldZip, isNew = members && *members == both;
             if (done ? !isNew : !(isOld || isNew)) p << QStringLiteral("the archive is neither the old nor the new one");
             return p;
         }},
        {"extraction over an existing file",
         [&](const QByteArray& h, const QByteArray&) {
             killWrite(h + "/made.zip", zipWithX);
             killWrite(h + "/out/x.bin", kKillOld);
         },
         [](const QByteArray& h, const QByteArray&) {
             ZipEngine zip;
             QString extracted;
             if (zip.open(QFile::decodeName(h + "/made.zip")) == 0) zip.extractMember(QStringLiteral("x.bin"), QFile::decodeName(h + "/out"), true, extracted);
         },
         [](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             if (done) expectOneOf(p, h + "/out/x.bin", {kKillA});
             else expectOneOf(p, h + "/out/x.bin", {kKillOld, kKillA});
             return p;
         }},
        {"tag rewrite",
         [&](const QByteArray& h, const QByteArray&) { killWrite(h + "/song.mp3", mp3Audio + Mp3Builder::id3v1("old title")); },
         [](const QByteArray& h, const QByteArray&) {
             cMP3ID3v1 tag;
             tag.MP3File(QFile::decodeName(h + "/song.mp3"));
             tag.Title(QStringLiteral("new title"));
             try {
                 tag.Update();
             } catch (...) {
             }
         },
         [&](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             if (done) expectOneOf(p, h + "/song.mp3", {taggedMp3});
             else expectOneOf(p, h + "/song.mp3", {mp3Audio + Mp3Builder::id3v1("old title"), taggedMp3});
             return p;
         }},
        {"settings save",
         [&](const QByteArray& h, const QByteArray&) { killWrite(h + "/settings.ini", "[Constants]\r\nKept=1\r\n"); },
         [](const QByteArray& h, const QByteArray&) { IniFile(QFile::decodeName(h + "/settings.ini")).setValue("Constants", "Added", "2"); },
         [](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             const QByteArray old("[Constants]\r\nKept=1\r\n"), now("[Constants]\r\nKept=1\r\nAdded=2\r\n");
             if (done) expectOneOf(p, h + "/settings.ini", {now});
             else expectOneOf(p, h + "/settings.ini", {old, now});
             return p;
         }},
        {"database export",
         [&](const QByteArray& h, const QByteArray&) { killWrite(h + "/Exports/KavrixExport.db", dbOld); },
         [](const QByteArray& h, const QByteArray&) { killDatabaseExport(h, 6000); },
         [&](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             if (done) expectOneOf(p, h + "/Exports/KavrixExport.db", {dbNew});
             else expectOneOf(p, h + "/Exports/KavrixExport.db", {dbOld, dbNew});
             // Nothing else beside it once a run has cleaned up (no journal of a temporary).
             const QStringList beside = QDir(QFile::decodeName(h + "/Exports")).entryList(QDir::Files | QDir::Hidden | QDir::System);
             if (done && beside != QStringList{QStringLiteral("KavrixExport.db")}) p << QStringLiteral("beside the database: ") + beside.join(QLatin1Char(' '));
             return p;
         }},
        {"thumbnail",
         [&](const QByteArray& h, const QByteArray&) {
             killWrite(h + "/picture.png", picture);
             killWrite(QFile::encodeName(ThumbnailCache::cacheFileOf(h + "/picture.png")), kKillOld);
         },
         [](const QByteArray& h, const QByteArray&) { ThumbnailCache::thumbnail(h + "/picture.png"); },
         [](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             const QString cacheFile = ThumbnailCache::cacheFileOf(h + "/picture.png");
             const auto now = killRead(QFile::encodeName(cacheFile));
             const QImage thumb = now ? QImage::fromData(*now, "png") : QImage();
             const bool isNew = thumb.text(QStringLiteral("Thumb::URI")).toUtf8() == ThumbnailCache::uriOf(h + "/picture.png");
             if (done ? !isNew : !(isNew || now == kKillOld)) p << cacheFile + QStringLiteral(": neither the old nor the new thumbnail");
             // Nothing else of this picture in the cache, and no temporary of ours.
             if (done)
                 for (const QString& name : QDir(ThumbnailCache::normalFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System))
                     if (name != QFileInfo(cacheFile).fileName() &&
                         (name.startsWith(QFileInfo(cacheFile).fileName()) || AtomicFile::isTemporaryName(QFile::encodeName(name))))
                         p << QStringLiteral("left in the cache: ") + name;
             return p;
         }},
        {"list save",
         [&](const QByteArray& h, const QByteArray&) { killWrite(h + "/favorite.dat", FavoritesFile::format(favouritesOld)); },
         [&](const QByteArray& h, const QByteArray&) {
             try {
                 FavoritesFile::save(QFile::decodeName(h + "/favorite.dat"), favouritesNew);
             } catch (...) {
             }
         },
         [&](const QByteArray& h, const QByteArray&, bool done) {
             QStringList p;
             if (done) expectOneOf(p, h + "/favorite.dat", {FavoritesFile::format(favouritesNew)});
             else expectOneOf(p, h + "/favorite.dat", {FavoritesFile::format(favouritesOld), FavoritesFile::format(favouritesNew)});
             return p;
         }},
    };

    const int rounds = std::max(1, qEnvironmentVariableIntValue("KAVRIX_KILL_ROUNDS") > 0 ? qEnvironmentVariableIntValue("KAVRIX_KILL_ROUNDS") : 4);
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        fresh(op);
        QElapsedTimer clock;
        clock.start();
        const int calls = runChild(op, 0, -1);
        // Random moments within the time a whole run takes.
        const long span = std::max<long>(200, long(clock.nsecsElapsed() / 1000));
        ASSERT_GE(calls, 0) << op.name;  // a rename within a file system makes no new file
        ASSERT_TRUE(op.check(here, away, true).isEmpty()) << op.name << " does not finish when left alone";
        // At every call in turn, then at random moments.
        for (int n = 1; n <= calls; ++n) killAndRerun(op, n, -1);
        const int before = kills;
        for (int r = 0; r < rounds * 18 && kills - before < rounds * 6; ++r) killAndRerun(op, 0, long(QRandomGenerator::global()->bounded(int(span))));
    }
    // How many of the random moments land inside a run depends on the machine's speed: the count
    // is reported, the kills at every call are what each run is sure to make.
    std::printf("[ kills ] %d kills, %d losses\n", kills, losses);
    EXPECT_GE(kills, static_cast<int>(ops.size()));
    EXPECT_EQ(losses, 0);
}

}  // namespace
