#include "core/FolderWalk.h"
#include "core/DoEvents.h"
#include "platform/PathText.h"
#include "core/SortedListing.h"
#include "support/OpenDescriptors.h"
#include "support/TestMount.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// A fixture tree made by the test: folders, files, links and a pipe below a temporary folder.
class WalkTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        root = PathText::encode(m_dir.path());
    }

    QByteArray path(const QByteArray& relative) const { return relative.isEmpty() ? root : root + '/' + relative; }
    void folder(const QByteArray& relative) const { ASSERT_TRUE(QDir().mkpath(PathText::decode(path(relative)))); }
    void file(const QByteArray& relative) const {
        const QByteArray p = path(relative);
        QDir().mkpath(PathText::decode(p.left(p.lastIndexOf('/'))));
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << p.constData() << " " << std::strerror(errno);
        ::close(fd);
    }
    void link(const QByteArray& target, const QByteArray& relative) const {
        ASSERT_EQ(::symlink(target.constData(), path(relative).constData()), 0);
    }
    void fifo(const QByteArray& relative) const { ASSERT_EQ(::mkfifo(path(relative).constData(), 0644), 0); }
    // A path as the events show it: from the root of the tree ("/"), folders with their "/".
    QByteArray shown(const QByteArray& full) const { return full.startsWith(root + '/') ? full.mid(root.size()) : full; }

    QByteArray root;

private:
    QTemporaryDir m_dir;
};

namespace FolderWalkTestHelp {

// Writes every event as one line, and answers as the test set it up.
class Recorder : public FolderWalk::Visitor {
public:
    explicit Recorder(const std::function<QByteArray(const QByteArray&)>& shown) : m_shown(shown) {}

    QByteArrayList events;
    QSet<QByteArray> declined;      // sub-folder names folderMet refuses
    QSet<QByteArray> noFiles;       // folders (as shown) whose files are not wanted
    FolderWalk::Flow answer = FolderWalk::Flow::Go;
    std::function<void(const FolderWalk::Folder&)> onEntered;
    std::function<void(const char*)> onMet;

    FolderWalk::Flow flow() override { return answer; }
    bool folderMet(const FolderWalk::Folder& parent, const char* name) override {
        events.append("met " + m_shown(parent.path + name));
        if (onMet) onMet(name);
        return !declined.contains(name);
    }
    bool folderEntered(const FolderWalk::Folder& folder, const SortedListing&) override {
        events.append("enter " + m_shown(folder.path));
        if (onEntered) onEntered(folder);
        return !noFiles.contains(m_shown(folder.path));
    }
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override {
        events.append("file " + m_shown(folder.path + entry.name));
        return true;
    }
    void filesDone(const FolderWalk::Folder& folder) override { events.append("done " + m_shown(folder.path)); }
    void folderLeft(const FolderWalk::Folder& folder) override { events.append("left " + m_shown(folder.path)); }
    void folderSkipped(const FolderWalk::Folder& folder, FolderWalk::Skip reason) override {
        events.append("skip " + m_shown(folder.path) +
                      (reason == FolderWalk::Skip::PseudoFileSystem ? " pseudo"
                       : reason == FolderWalk::Skip::OtherDevice    ? " other device"
                                                                    : " entered before"));
    }
    void error(const FolderWalk::Folder& folder, FolderWalk::Error what, int number) override {
        static const char* const kinds[] = {"open", "identify", "read", "reopen"};
        events.append(QByteArray("error ") + kinds[static_cast<int>(what)] + ' ' + m_shown(folder.path) + ' ' +
                      QByteArray(std::strerror(number)));
    }

private:
    std::function<QByteArray(const QByteArray&)> m_shown;
};

// Waits until `want` files' facts have been looked up by the workers reading ahead, then `settle`
// microseconds more so their folders are handed over.
void awaitReadAhead(const std::atomic<int>& statted, int want, useconds_t settle) {
    for (int i = 0; i < 20000 && statted < want; ++i) ::usleep(1000);
    EXPECT_EQ(statted, want);
    ::usleep(settle);
}

// Walks `top` with every file's size looked up, by workers reading ahead when `ahead`, counting
// the looks in `statted`; gives the events.
QByteArrayList walkLookingUp(Recorder& r, const QByteArray& top, bool ahead, std::atomic<int>& statted, bool asRead = false) {
    FolderWalk walk(r, {}, 0);
    walk.prefetch(ahead);
    walk.takeReadAheadAsRead(asRead);
    walk.prefetchStats(STATX_SIZE, std::make_shared<const FolderPrefetch::StatFilter>([&](const SortedListing::Entry&) {
                           ++statted;
                           return true;
                       }));
    EXPECT_TRUE(walk.walk(top));
    return r.events;
}

qsizetype countStarting(const QByteArrayList& events, const char* prefix) {
    return std::count_if(events.begin(), events.end(), [&](const QByteArray& e) { return e.startsWith(prefix); });
}

}

using namespace FolderWalkTestHelp;

TEST_F(WalkTree, ListingIsTypedAndInNameOrderWithoutCase) {
    for (const char* name : {"b.txt", "B.txt", "a", ".hidden", "Zeta", "zeta2", "\xc3\xa4.txt", "longname_abcdefghij_y",
                             "LONGNAME_abcdefghij_X"})
        file(name);
    folder("dir");
    link("dir", "link");
    fifo("pipe");
    DirReader dir = DirReader::open(root, false);
    SortedListing listing;
    ASSERT_TRUE(listing.read(dir));
    using T = SortedListing::Type;
    const QList<QPair<QByteArray, T>> expected{
        {".hidden", T::File}, {"a", T::File},  {"B.txt", T::File},   {"b.txt", T::File},
        {"dir", T::Folder},   {"link", T::Link}, {"LONGNAME_abcdefghij_X", T::File}, {"longname_abcdefghij_y", T::File},
        {"pipe", T::Other},   {"Zeta", T::File}, {"zeta2", T::File}, {"\xc3\xa4.txt", T::File}};
    QList<QPair<QByteArray, T>> got;
    for (const SortedListing::Entry& e : listing) got.append({e.view().toByteArray(), e.type});
    EXPECT_EQ(got, expected);
    EXPECT_EQ(listing.error(), 0);

    // A listing read again holds the new folder only.
    DirReader sub = DirReader::open(path("dir"), false);
    ASSERT_TRUE(listing.read(sub));
    EXPECT_TRUE(listing.isEmpty());
}

TEST_F(WalkTree, WalkKeepsTheRulesAndTheOrder) {
    file("a.txt");
    file(".hidden");
    file("Sub/x.txt");
    file("Sub/deep/y.txt");
    file("b/unwanted.txt");
    file("skipme/never.txt");
    folder("gone");
    link("Sub", "link-dir");
    link("a.txt", "link-file");
    link(".", "loop");
    fifo("pipe");
    Recorder r([this](const QByteArray& p) { return shown(p); });
    r.declined = {"skipme"};
    r.noFiles = {"/b/"};
    // A sub-folder that goes between the listing and its opening is an error, not a silent skip.
    r.onMet = [&](const char* name) {
        if (qstrcmp(name, "gone") == 0) ::rmdir(path("gone").constData());
    };
    int yields = 0;
    FolderWalk walk(r, [&] { ++yields; }, 0);
    EXPECT_TRUE(walk.walk(root));
    const QByteArrayList expected{
        "enter /", "file /.hidden", "file /a.txt", "done /",
        "met /b", "enter /b/", "left /b/",
        "met /gone", "error open /gone/ No such file or directory",
        "met /skipme",
        "met /Sub", "enter /Sub/", "file /Sub/x.txt", "done /Sub/",
        "met /Sub/deep", "enter /Sub/deep/", "file /Sub/deep/y.txt", "done /Sub/deep/", "left /Sub/deep/",
        "left /Sub/",
        "left /"};
    EXPECT_EQ(r.events, expected);
    EXPECT_GT(yields, 0);

    // The same object enters no folder twice: the tree again, or a part of it by a link's name
    // (the starting folder's link is followed); kernel interfaces are never entered.
    for (const QByteArray& start : {root, path("link-dir"), QByteArray("/proc"), QByteArray("/sys/")}) {
        r.events.clear();
        EXPECT_TRUE(walk.walk(start));
        const QByteArray folder = start.endsWith('/') ? start : start + '/';
        const bool kernel = start.startsWith("/proc") || start.startsWith("/sys");
        EXPECT_EQ(r.events, QByteArrayList{"skip " + shown(folder) + (kernel ? " pseudo" : " entered before")});
    }
    r.events.clear();
    walk.walk(path("missing"));
    EXPECT_EQ(r.events, QByteArrayList{"error open /missing/ No such file or directory"});

    // A long time slice makes no pass on a small tree.
    yields = 0;
    Recorder quiet([this](const QByteArray& p) { return shown(p); });
    FolderWalk patient(quiet, [&] { ++yields; }, 3600 * 1000);
    patient.walk(root);
    EXPECT_EQ(yields, 0);
}

// Asked for them, the walk offers links among the files in name order: a link to a folder is
// offered, not entered; a pipe is still no file.
TEST_F(WalkTree, LinksOfferedAsEntriesWhenAsked) {
    file("a.txt");
    file("Sub/x.txt");
    link("Sub", "link-dir");
    link("a.txt", "link-file");
    fifo("pipe");
    Recorder r([this](const QByteArray& p) { return shown(p); });
    FolderWalk walk(r, {}, 0);
    walk.offerLinks(true);
    EXPECT_TRUE(walk.walk(root));
    const QByteArrayList expected{"enter /",  "file /a.txt",      "file /link-dir", "file /link-file", "done /",
                                  "met /Sub", "enter /Sub/",      "file /Sub/x.txt", "done /Sub/",     "left /Sub/",
                                  "left /"};
    EXPECT_EQ(r.events, expected);
}

// What is mounted below the top: a kernel interface is never entered, another file system only
// when the walk may leave the top's, and a folder of the top's own bound there always; the
// workers reading ahead keep the same rules.
TEST_F(WalkTree, MountsBelowTheTop) {
    QTemporaryDir outside;
    file("a.txt");
    for (const QByteArray f : {"bound", "proc", "tmp"}) folder(f);
    TestMount tmp(path("tmp"), "tmpfs");
    if (!tmp.mounted()) GTEST_SKIP() << "mounting is refused here";
    TestMount proc(path("proc"), "proc");
    TestMount bound(path("bound"), "bind", PathText::encode(outside.path()));
    ASSERT_TRUE(proc.mounted());
    ASSERT_TRUE(bound.mounted());
    file("tmp/t.txt");
    file("bound/b.txt");
    for (const bool one : {false, true}) {
        const QByteArrayList tmpEvents = one ? QByteArrayList{"skip /tmp/ other device"}
                                             : QByteArrayList{"enter /tmp/", "file /tmp/t.txt", "done /tmp/", "left /tmp/"};
        const QByteArrayList expected = QByteArrayList{"enter /", "file /a.txt", "done /",
                                                       "met /bound", "enter /bound/", "file /bound/b.txt", "done /bound/", "left /bound/",
                                                       "met /proc", "skip /proc/ pseudo",
                                                       "met /tmp"} + tmpEvents + QByteArrayList{"left /"};
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(one ? "one file system" : "any") + (ahead ? ", read ahead" : ""));
            Recorder r([this](const QByteArray& p) { return shown(p); });
            FolderWalk walk(r, {}, 0);
            walk.oneFileSystem(one);
            walk.prefetch(ahead);
            EXPECT_TRUE(walk.walk(root));
            EXPECT_EQ(r.events, expected);
        }
    }
}

TEST_F(WalkTree, StopEndsAtOnceAndFinishEndsAfterTheFolder) {
    file("a1");
    file("a2");
    file("a3");
    file("sub/b1");
    struct Case {
        FolderWalk::Flow flow;
        int atYield;  // the yield after which the visitor answers `flow`
        QByteArrayList expected;
    };
    // Yields come before each file and each sub-folder, and once after a folder's files.
    const Case cases[] = {
        {FolderWalk::Flow::Stop, 2, {"enter /", "file /a1", "done /", "left /"}},
        {FolderWalk::Flow::Finish, 2, {"enter /", "file /a1", "file /a2", "file /a3", "done /", "left /"}},
        {FolderWalk::Flow::Stop, 5, {"enter /", "file /a1", "file /a2", "file /a3", "done /", "left /"}},
        {FolderWalk::Flow::Stop, 6,
         {"enter /", "file /a1", "file /a2", "file /a3", "done /", "met /sub", "enter /sub/", "done /sub/", "left /sub/",
          "left /"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atYield);
        Recorder r([this](const QByteArray& p) { return shown(p); });
        int yields = 0;
        FolderWalk walk(r, [&] {
            if (++yields == c.atYield) r.answer = c.flow;
        }, 0);
        EXPECT_FALSE(walk.walk(root));
        EXPECT_EQ(r.events, c.expected);
    }
}

TEST_F(WalkTree, ReleasedFoldersAreFoundAgainByNameOrReported) {
    // Sixty levels "c", and a side folder "z" in level 9 that is reached on the way back up,
    // after the levels above the deepest 48 let their descriptors go.
    const int levels = 60;
    struct Case {
        const char* name;
        bool moveLevel10;    // moved out of the tree at the deepest point: ".." leads elsewhere
        bool renameLevel5;   // and a level above renamed: the names lead nowhere
        bool sideFound;
    };
    const Case cases[] = {
        {"undisturbed", false, false, true},
        {"found again by name from above", true, false, true},
        {"lost and reported", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray level;
        for (int i = 1; i <= levels; ++i) {
            level += "c/";
            if (i == 9) file(level + "z/side");
        }
        file(level + "bottom");
        Recorder r([this](const QByteArray& p) { return shown(p); });
        const int before = openDescriptors();
        int most = 0;
        r.onEntered = [&](const FolderWalk::Folder& folder) {
            if (folder.depth != levels) return;
            most = openDescriptors() - before;
            QByteArray nine;
            for (int i = 0; i < 9; ++i) nine += "c/";
            if (c.moveLevel10) ASSERT_EQ(::rename(path(nine + "c").constData(), path("moved").constData()), 0);
            if (c.renameLevel5) ASSERT_EQ(::rename(path("c/c/c/c/c").constData(), path("c/c/c/c/r").constData()), 0);
        };
        FolderWalk walk(r, {}, 0);
        // The walk's own descriptors are counted: a worker reading ahead holds one for a moment.
        walk.prefetch(false);
        EXPECT_TRUE(walk.walk(root));
        EXPECT_LE(most, static_cast<int>(FolderWalk::kOpenFolders) + 2);
        EXPECT_EQ(openDescriptors(), before);
        QByteArray nine;
        for (int i = 0; i < 9; ++i) nine += "c/";
        EXPECT_EQ(r.events.contains("file /" + nine + "z/side"), c.sideFound);
        const QByteArrayList errors = [&] {
            QByteArrayList out;
            for (const QByteArray& e : r.events)
                if (e.startsWith("error")) out.append(e);
            return out;
        }();
        if (c.sideFound) EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').constData();
        else EXPECT_EQ(errors, QByteArrayList{"error reopen /" + nine + " No such file or directory"});
        // Every entered folder is left once.
        EXPECT_EQ(countStarting(r.events, "enter "), countStarting(r.events, "left "));
        QDir(PathText::decode(path("c"))).removeRecursively();
        QDir(PathText::decode(path("moved"))).removeRecursively();
    }
}

TEST_F(WalkTree, AThrowingVisitorLeavesNoDescriptorOpen) {
    file("a/b/c/x");
    Recorder r([this](const QByteArray& p) { return shown(p); });
    r.onEntered = [](const FolderWalk::Folder& folder) {
        if (folder.depth == 3) throw std::runtime_error("visitor failed");
    };
    FolderWalk walk(r, {}, 0);
    const int before = openDescriptors();
    EXPECT_THROW(walk.walk(root), std::runtime_error);
    EXPECT_EQ(openDescriptors(), before);
    // The object walks again afterwards; the folders entered before are remembered.
    r.events.clear();
    r.onEntered = nullptr;
    EXPECT_TRUE(walk.walk(path("a/b/c")));
    EXPECT_EQ(r.events, QByteArrayList{"skip /a/b/c/ entered before"});
}

// The walk with workers reading ahead gives the visitor the very sequence the walk gives when
// it reads every folder itself: on a tree wide and deep enough for the workers to run far ahead,
// with hidden names, links, pipes, unreadable folders and declined folders; the facts a visitor
// looks up are the same too.
TEST_F(WalkTree, ReadingAheadKeepsTheSequence) {
    for (int a = 0; a < 12; ++a) {
        const QByteArray top = "d" + QByteArray::number(a) + "/";
        for (int b = 0; b < 30; ++b) {
            const QByteArray mid = top + (b % 7 == 0 ? ".h" : "M") + QByteArray::number(b) + "/";
            file(mid + "f" + QByteArray::number(b) + ".txt");
            if (b % 3 == 0) file(mid + "deep/er/x");
            if (b % 5 == 0) folder(mid + "empty");
        }
        file(top + "A.bin");
    }
    for (int i = 0; i < 40; ++i) {
        const QByteArray name = "wide/n" + QByteArray::number(i);
        file(name);
        const int fd = ::open(path(name).constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, i * 1000), 0);
        ::close(fd);
    }
    link("d1", "d0/link-dir");
    link("../wide/n1", "d0/link-file");
    link("..", "d2/loop");
    fifo("d3/pipe");
    fifo("pipe");
    file("locked/inside/x");
    file("locked2/y");
    ASSERT_EQ(::chmod(path("locked/inside").constData(), 0), 0);
    ASSERT_EQ(::chmod(path("locked2").constData(), 0), 0);
    struct Restore {
        QByteArrayList paths;
        ~Restore() {
            for (const QByteArray& p : paths) ::chmod(p.constData(), 0755);
        }
    } restore{{path("locked/inside"), path("locked2")}};

    // Records the events and each file's size as the visitor looks it up.
    class Sizes : public Recorder {
    public:
        using Recorder::Recorder;
        bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override {
            struct statx st {};
            const bool found = folder.statAt(entry, STATX_TYPE | STATX_SIZE, st);
            events.append(QByteArray::number(found ? static_cast<qint64>(st.stx_size) : -1));
            return Recorder::file(folder, entry);
        }
    };
    auto run = [&](bool ahead, bool oneDevice, bool asRead = false) {
        Sizes r([this](const QByteArray& p) { return shown(p); });
        r.declined = {"M8", "er"};
        r.noFiles = {"/d4/"};
        FolderWalk walk(r, {}, 0);
        walk.prefetch(ahead);
        walk.takeReadAheadAsRead(asRead);
        walk.prefetchStats(STATX_TYPE | STATX_SIZE);
        walk.oneFileSystem(oneDevice);
        EXPECT_TRUE(walk.walk(root));
        return r.events;
    };
    for (bool oneDevice : {false, true}) {
        const QByteArrayList alone = run(false, oneDevice);
        // Enough events that the workers had folders to read ahead, and the unreadable ones show.
        EXPECT_GT(alone.size(), 1500);
        if (::geteuid() != 0) EXPECT_TRUE(alone.contains("error open /locked2/ Permission denied"));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(run(true, oneDevice, i == 2), alone) << "run " << i;
    }
}

// Many walks of one uneven tree (wide folders, deep chains, folders left out), with the workers'
// timing shaken by short stalls at chosen files, each walk with its own folders declined: every
// one gives the very sequence of a walk reading each folder itself, whichever worker read what.
TEST_F(WalkTree, ManyWalksAheadGiveTheSequenceOfOneThread) {
    for (int a = 0; a < 16; ++a) {
        const QByteArray top = "t" + QByteArray::number(a) + "/";
        for (int b = 0; b < (a % 4 == 0 ? 24 : 6); ++b) {
            const QByteArray mid = top + "m" + QByteArray::number(b) + "/";
            file(mid + "f.txt");
            if (b % 5 == 0) file(mid + "c1/c2/c3/c4/c5/deep.txt");
            if (b % 3 == 0)
                for (int c = 0; c < 4; ++c) file(mid + "w" + QByteArray::number(c) + "/g.txt");
        }
    }
    auto run = [&](bool ahead, int round) {
        Recorder r([this](const QByteArray& p) { return shown(p); });
        // A different set of folders left out each round.
        for (int b = round % 7; b < 24; b += 7) r.declined << "m" + QByteArray::number(b);
        if (round % 3 == 0) r.declined << "c3";
        FolderWalk walk(r, {}, 0);
        walk.prefetch(ahead);
        walk.takeReadAheadAsRead(round % 2 == 0);
        walk.prefetchStats(STATX_SIZE, std::make_shared<const FolderPrefetch::StatFilter>([round](const SortedListing::Entry& e) {
                               if ((qHash(e.view()) + static_cast<size_t>(round)) % 11 == 0) ::usleep(200);
                               return true;
                           }));
        EXPECT_TRUE(walk.walk(root));
        return r.events;
    };
    for (int round = 0; round < 24; ++round) {
        const QByteArrayList alone = run(false, round);
        ASSERT_GT(alone.size(), 300);
        EXPECT_EQ(run(true, round), alone) << "round " << round;
    }
}

// The workers look at the files of the folders they read ahead; the visitor gets a look only
// while its file is still the one looked at, and the walk's sequence stays as it is. The visitor
// asks for the look alone, after a statAt the walk answers now, and after one answered from
// facts read ahead: those were read before the look, so a look of the same facts serves, and the
// visitor's facts and the look's always describe one file; after a pass of the message loop (a
// user's command may have written the file) only the file as it is now counts.
TEST_F(WalkTree, LooksAheadServeOnlyTheFileAsItWasRead) {
    constexpr int kFolders = 40, kFiles = 5;
    file("a");
    for (int d = 0; d < kFolders; ++d)
        for (int f = 0; f < kFiles; ++f) file("d" + QByteArray::number(d) + "/f" + QByteArray::number(f));
    std::atomic<int> looked{0};
    auto looker = std::make_shared<const FolderPrefetch::Looker>(FolderPrefetch::Looker{
        [](const SortedListing::Entry&) { return true; },
        [&](int dirFd, const char* name) {
            std::optional<FolderPrefetch::Look> look;
            struct stat st {};
            if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                look.emplace();
                look->answer = true;
                look->read(st);
            }
            ++looked;
            return look;
        }});
    class Looks : public Recorder {
    public:
        using Recorder::Recorder;
        std::function<void()> first;
        bool statFirst = false;
        bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override {
            if (first) std::exchange(first, {})();
            struct statx st;  // filled by the call
            if (statFirst) EXPECT_TRUE(folder.statAt(entry, STATX_SIZE, st));
            const FolderPrefetch::Look* look = folder.lookAt(entry);
            if (look && statFirst) EXPECT_EQ(look->size, static_cast<qint64>(st.stx_size)) << entry.name;
            events.append(look && look->answer ? "looked" : "not looked");
            return Recorder::file(folder, entry);
        }
    };
    enum class Stat { None, Now, Ahead, AheadThenPass };
    auto run = [&](bool ahead, Stat stat) {
        Looks r([this](const QByteArray& p) { return shown(p); });
        r.statFirst = stat != Stat::None;
        looked = 0;
        r.first = [&] {
            if (!ahead) return;
            // Every folder read ahead and looked at (the workers run far enough ahead), then one
            // file written after its look, and one written and put back to its size and time.
            for (int i = 0; i < 60000 && looked < kFolders * kFiles; ++i) ::usleep(1000);
            ASSERT_EQ(looked, kFolders * kFiles);
            const int fd = ::open(path("d30/f2").constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "y", 1), 1);
            ::close(fd);
            struct stat before {};
            ASSERT_EQ(::stat(path("d31/f3").constData(), &before), 0);
            const int same = ::open(path("d31/f3").constData(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(same, 0);
            ASSERT_EQ(::write(same, "y", 1), 1);
            ASSERT_EQ(::ftruncate(same, 0), 0);
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::futimens(same, times), 0);
            ::close(same);
            if (stat == Stat::AheadThenPass) DoEvents();
        };
        FolderWalk walk(r, {}, 0);
        walk.prefetch(ahead);
        if (stat == Stat::Ahead || stat == Stat::AheadThenPass) walk.prefetchStats(STATX_SIZE);
        walk.lookAhead(looker);
        EXPECT_TRUE(walk.walk(root));
        return r.events;
    };
    const QByteArrayList alone = run(false, Stat::None);
    EXPECT_EQ(alone.count("looked"), 0);
    for (const Stat stat : {Stat::None, Stat::Now, Stat::Ahead, Stat::AheadThenPass}) {
        const QByteArrayList stale = stat == Stat::Ahead ? QByteArrayList{} : QByteArrayList{"file /d30/f2", "file /d31/f3"};
        QByteArrayList ahead = run(true, stat);
        for (qsizetype i = 1; i < ahead.size(); ++i) {
            if (ahead[i].startsWith("file /d")) {
                EXPECT_EQ(ahead[i - 1], stale.contains(ahead[i]) ? "not looked" : "looked")
                    << ahead[i].constData() << " stat " << static_cast<int>(stat);
                ahead[i - 1] = "not looked";
            }
        }
        EXPECT_EQ(ahead, alone) << "stat " << static_cast<int>(stat);
    }
}

// A walk stopped while the workers read ahead ends at once and leaves no descriptor open; the
// object walks again afterwards.
TEST_F(WalkTree, AStopWhileReadingAheadLeavesNothingOpen) {
    for (int a = 0; a < 200; ++a) file("f" + QByteArray::number(a) + "/g/h/x");
    Recorder r([this](const QByteArray& p) { return shown(p); });
    int entered = 0;
    r.onEntered = [&](const FolderWalk::Folder&) {
        if (++entered == 20) r.answer = FolderWalk::Flow::Stop;
    };
    const int before = openDescriptors();
    FolderWalk walk(r, {}, 0);
    walk.prefetchStats(STATX_TYPE | STATX_SIZE);
    EXPECT_FALSE(walk.walk(root));
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(countStarting(r.events, "enter "), 20);
    EXPECT_EQ(countStarting(r.events, "enter "), countStarting(r.events, "left "));
    r.events.clear();
    r.answer = FolderWalk::Flow::Go;
    r.onEntered = nullptr;
    EXPECT_TRUE(walk.walk(path("f1")));
    EXPECT_EQ(r.events, QByteArrayList{"skip /f1/ entered before"});
}

// A worker held in the reading of a folder (at a file whose facts it looks up ahead) as a cold disk
// or a busy machine holds it: the walk waiting for that folder still yields on its slice, and asks
// the visitor right after (a stop there ends the walk before the folder); a walk that leaves the
// folder out yields likewise while its end waits for the worker.
TEST_F(WalkTree, AWalkWaitingForAHeldWorkerStillYields) {
    file("first.txt");
    file("a/b.txt");
    file("a/held.txt");
    enum class Then { Enter, Stop, LeaveOut };
    struct Case {
        Then then;
        bool finished;
        QByteArrayList events;
    };
    const Case cases[] = {
        {Then::Enter, true, {"enter /", "file /first.txt", "done /", "met /a", "enter /a/", "file /a/b.txt", "file /a/held.txt", "done /a/", "left /a/", "left /"}},
        {Then::Stop, false, {"enter /", "file /first.txt", "done /", "met /a", "left /"}},
        {Then::LeaveOut, true, {"enter /", "file /first.txt", "done /", "met /a", "left /"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        // Shared with the worker, which may still be held when a failing case goes on.
        struct Hold {
            std::mutex lock;
            std::condition_variable changed;
            bool holding = false;
            bool released = false;
            void release() {
                std::lock_guard<std::mutex> hold(lock);
                released = true;
                changed.notify_all();
            }
        };
        const auto held = std::make_shared<Hold>();
        Recorder r([this](const QByteArray& p) { return shown(p); });
        if (c.then == Then::LeaveOut) r.declined << "a";
        // The walk comes to "a" only once a worker is held in it.
        r.onEntered = [&](const FolderWalk::Folder& f) {
            if (f.depth != 0) return;
            std::unique_lock<std::mutex> hold(held->lock);
            EXPECT_TRUE(held->changed.wait_for(hold, std::chrono::seconds(5), [&] { return held->holding; }));
        };
        bool cameToHeld = false;
        r.onMet = [&](const char* name) { cameToHeld = std::strcmp(name, "a") == 0; };
        bool yieldedWhileHeld = false;
        const int before = openDescriptors();
        {
            FolderWalk walk(r, [&] {
                if (!cameToHeld) return;
                {
                    // The watchdog may let the worker go meanwhile.
                    const std::lock_guard<std::mutex> hold(held->lock);
                    if (held->released) return;
                }
                yieldedWhileHeld = true;
                if (c.then == Then::Stop) r.answer = FolderWalk::Flow::Stop;
                held->release();
            }, 0);
            walk.prefetchStats(STATX_SIZE, std::make_shared<const FolderPrefetch::StatFilter>([held](const SortedListing::Entry& e) {
                                   if (std::strcmp(e.name, "held.txt") != 0) return true;
                                   std::unique_lock<std::mutex> hold(held->lock);
                                   held->holding = true;
                                   held->changed.notify_all();
                                   held->changed.wait(hold, [&] { return held->released; });
                                   return true;
                               }));
            // Without a yield the walk would wait for ever: the worker is let go after a while.
            std::thread watchdog([held] {
                std::unique_lock<std::mutex> hold(held->lock);
                held->changed.wait_for(hold, std::chrono::seconds(3), [&] { return held->released; });
                hold.unlock();
                held->release();
            });
            EXPECT_EQ(walk.walk(root), c.finished);
            held->release();
            watchdog.join();
        }
        EXPECT_TRUE(yieldedWhileHeld);
        EXPECT_EQ(r.events, c.events);
        EXPECT_EQ(openDescriptors(), before);
    }
}

// Folders read ahead and then moved, replaced, changed, locked or removed before the walk comes
// to them are read as the walk finds them then, the very sequence a walk reading each folder
// itself gives; names with a newline and bytes that are no UTF-8 included. A walk taking folders
// as read sees the changes after a pass of the message loop, and without one walks the tree as it
// was read. Also with the limit of descriptors a few past those open, and no descriptor stays open.
TEST_F(WalkTree, FoldersChangedAfterTheirReadingAheadAreReadAgain) {
    const QByteArrayList names{"d00", "d01", "d02", "d03", "d04", "d05", "n\nl", QByteArray("b\xfe\xff"), "d08", "d09"};
    constexpr int kFiles = 5;
    constexpr int kRead = 60 * (kFiles + 1) + 2;  // the files below, "only3" and the root's "a"
    std::atomic<int> statted{0};
    auto make = [&](const QByteArray& top) {
        file(top + "/a");
        for (int d = 0; d < 60; ++d) {
            const QByteArray name = d < names.size() ? names[d] : "e" + QByteArray::number(d);
            // Made here: the name need not be text.
            ASSERT_EQ(::mkdir(path(top + '/' + name).constData(), 0755), 0);
            ASSERT_EQ(::mkdir(path(top + '/' + name + "/s").constData(), 0755), 0);
            for (int f = 0; f < kFiles; ++f) file(top + '/' + name + "/f" + QByteArray::number(f));
            file(top + '/' + name + "/s/x");
        }
        file(top + "/d03/only3");
    };
    auto change = [&](const QByteArray& top) {
        const QByteArray t = path(top) + '/';
        ASSERT_EQ(::rename((t + "d00").constData(), (t + "gone0").constData()), 0);  // moved away
        ASSERT_EQ(::rename((t + "d02").constData(), (t + "gone2").constData()), 0);  // replaced by d03
        ASSERT_EQ(::rename((t + "d03").constData(), (t + "d02").constData()), 0);
        ASSERT_EQ(::rename((t + "n\nl").constData(), (t + "gone-nl").constData()), 0);
        file(top + "/b\xfe\xff/new");                                                    // changed
        ASSERT_EQ(::rmdir((t + "d04/s").constData()), -1);
        ASSERT_EQ(::unlink((t + "d05/s/x").constData()), 0);                               // removed
        ASSERT_EQ(::rmdir((t + "d05/s").constData()), 0);
        ASSERT_EQ(::chmod((t + "d08").constData(), 0), 0);                                 // locked
        ASSERT_EQ(::symlink("e20", (t + "d09-link").constData()), 0);
        ASSERT_EQ(::rename((t + "d09").constData(), (t + "gone9").constData()), 0);      // a link now
        ASSERT_EQ(::rename((t + "d09-link").constData(), (t + "d09").constData()), 0);
    };
    // Taken as read: the walk's visitor changes nothing, so only a change followed by a pass of
    // the message loop (a user's command) is seen; without one the folders are walked as read.
    enum class AsRead { No, ThenPass, Unchanged };
    auto run = [&](const QByteArray& top, bool ahead, AsRead asRead = AsRead::No, bool changed = true) {
        make(top);
        Recorder r([this, top](const QByteArray& p) { return shown(p).mid(top.size() + 1); });
        statted = 0;
        r.onEntered = [&](const FolderWalk::Folder& folder) {
            if (folder.depth != 0) return;
            // Every folder below read ahead (the workers run far enough ahead), then changed.
            if (ahead) awaitReadAhead(statted, kRead, 100000);
            if (changed) change(top);
            if (asRead == AsRead::ThenPass) DoEvents();
        };
        const QByteArrayList events = walkLookingUp(r, path(top), ahead, statted, asRead != AsRead::No);
        ::chmod((path(top) + "/d08").constData(), 0755);
        std::filesystem::remove_all(path(top).constData());  // names that are no text too
        return events;
    };
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    for (const bool low : {false, true}) {
        const int before = openDescriptors();
        // Each of the workers holds a descriptor while it reads: a few dozen past those open.
        const rlim_t limit = low ? rlim_t(before + 48) : was.rlim_cur;
        const QByteArray top = low ? "low" : "usual";
        const struct rlimit lowered {limit, was.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
        const QByteArrayList alone = run(top + "-alone", false);
        const QByteArrayList ahead = run(top + "-ahead", true);
        const QByteArrayList passed = run(top + "-pass", true, AsRead::ThenPass);
        // Only folders kept open by the workers are taken as read: none at the low limit.
        const QByteArrayList asRead = run(top + "-as-read", true, AsRead::Unchanged);
        const QByteArrayList unchanged = run(top + "-unchanged", false, AsRead::No, false);
        EXPECT_EQ(openDescriptors(), before);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &was), 0);
        EXPECT_TRUE(alone.contains("error open /d00/ No such file or directory"));
        EXPECT_TRUE(alone.contains("file /d02/only3"));
        EXPECT_TRUE(alone.contains("error open /n\nl/ No such file or directory"));
        EXPECT_TRUE(alone.contains("file /b\xfe\xff/new"));
        EXPECT_TRUE(alone.contains("done /d05/"));
        EXPECT_FALSE(alone.contains("enter /d05/s/"));
        if (::geteuid() != 0) EXPECT_TRUE(alone.contains("error open /d08/ Permission denied"));
        EXPECT_TRUE(alone.contains("error open /d09/ Not a directory"));
        EXPECT_EQ(ahead, alone) << "limit " << limit;
        EXPECT_EQ(passed, alone) << "limit " << limit;
        EXPECT_EQ(asRead, low ? alone : unchanged) << "limit " << limit;
    }
}

// The walk takes the folders read next in one go and uses them later: those changed, replaced,
// emptied or declined after that are read as the walk finds them then, none lost or met twice.
TEST_F(WalkTree, FoldersTakenAheadInOneGoAreCheckedWhenEntered) {
    constexpr int kTops = 40;
    constexpr int kRead = kTops * 4 + 1;  // three files and s/x in each, and the root's "a"
    std::atomic<int> statted{0};
    auto run = [&](const QByteArray& top, bool ahead, bool asReadThenPass = false) {
        file(top + "/a");
        for (int d = 0; d < kTops; ++d) {
            const QByteArray name = top + "/d" + QByteArray::number(d).rightJustified(2, '0');
            for (int f = 0; f < 3; ++f) file(name + "/f" + QByteArray::number(f));
            file(name + "/s/x");
        }
        Recorder r([this, top](const QByteArray& p) { return shown(p).mid(top.size() + 1); });
        r.declined = {"d05"};
        statted = 0;
        const QByteArray t = path(top) + '/';
        r.onEntered = [&](const FolderWalk::Folder& folder) {
            if (folder.depth == 0) {
                if (ahead) awaitReadAhead(statted, kRead, 50000);
            } else if (folder.path.endsWith("/d00/")) {
                // The folders after this one were handed to the walk with it.
                file(top + "/d01/new");
                ASSERT_EQ(::rename((t + "d02").constData(), (t + "gone2").constData()), 0);
                ASSERT_EQ(::rename((t + "d03").constData(), (t + "d02").constData()), 0);
                ASSERT_EQ(::unlink((t + "d04/s/x").constData()), 0);
                ASSERT_EQ(::rmdir((t + "d04/s").constData()), 0);
                file(top + "/d06/s/new");
                ASSERT_EQ(::rename((t + "d07/s").constData(), (t + "d08/t").constData()), 0);
                // Seen also by a walk that takes folders as read: as a user's command, in a pass.
                if (asReadThenPass) DoEvents();
            }
        };
        return walkLookingUp(r, path(top), ahead, statted, asReadThenPass);
    };
    const QByteArrayList alone = run("alone", false);
    EXPECT_TRUE(alone.contains("file /d01/new"));
    EXPECT_TRUE(alone.contains("file /d02/f0"));
    EXPECT_TRUE(alone.contains("error open /d03/ No such file or directory"));
    EXPECT_FALSE(alone.contains("enter /d04/s/"));
    EXPECT_FALSE(alone.contains("enter /d05/"));
    EXPECT_TRUE(alone.contains("file /d06/s/new"));
    EXPECT_TRUE(alone.contains("file /d08/t/x"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(run("ahead" + QByteArray::number(i), true, i == 3), alone) << "run " << i;
}
