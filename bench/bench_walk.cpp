// The folder walk against find: a generated tree, then each search scenario run by the engine
// (the whole acceptSearchSpecs + acceptFolderDictionary call with a plain host) and by its
// reference find command on the same tree, warm, several times; medians and their ratio. The
// folder analyses run too: the tree count (SeeIfFilesInPath) and the explorer's file count, each
// also against find printing every file's size (ratio_find_sized), the empty folders and the totally
// empty ones, each against what find's folder and file lists give. The single-word text search
// also runs against ripgrep (`rg -l -i -F`) when it is installed (rg_ms, rg_ratio) and grep's own
// recursion (`grep -rliF`, grep_r_ms, grep_r_ratio), each with its peak memory, and once more with
// the walk reading every folder and file on its own thread (one_thread_ms).
//
//   bench_walk --make-tree DIR [--files N]   builds the tree (200,000 files in 10,000 folders)
//   bench_walk --dir DIR [--runs R] [--scenario NAME]   runs the scenarios (or one)
//   bench_walk --self-check [N]              small tree in a temporary folder, counts only
//   bench_walk ... --one-thread              the engine reads every folder and file on the walk's thread
//   bench_walk --dir DIR --scenario by_type  files by type: the search and its largest type's list
//                                            (asked for by name only)
//   bench_walk --dir DIR --scenario folder_map  the folder map: the search and its rows against
//                                            du's apparent size (asked for by name only)
//   bench_walk --pauses DIR [--runs R] [--cold]  sizes DIR as a backup set does (any folder, /usr
//                                            too) and prints the longest pause between the walk's
//                                            yields, against `du -s` in the same rounds; --cold
//                                            drops the page cache before each walk (root only)
//   bench_walk                               the default tree in a temporary folder, then the scenarios
//
// Each line gives the medians, the median of the runs' own ratios with the lowest and highest of
// them, and peak memory: the engine's growth over the bench's size, and the peer's (GNU time).
// The walk with sizes (all_with_size) is timed against gdu too, where gdu is installed.
//
// Exits non-zero when a count differs from find's.
#include "BenchSupport.h"
#include "core/DayCount.h"
#include "core/DoEvents.h"
#include "files/BackupSet.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "search/PlainSearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/cFindFiles.h"
#include "panes/explorer/ExplorerFolderStats.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <limits.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <map>
#include <set>
#include <vector>

extern char** environ;

namespace {

// ---- temporary folders ----

// The temporary folders of this run, removed when it ends: by their owners' destructors, or by
// the handler of a signal that ends the run (an abort included), which may use system calls
// only, so the paths wait in fixed buffers.
constexpr int kMaxTemporary = 4;
char g_temporary[kMaxTemporary][PATH_MAX];
volatile sig_atomic_t g_temporaryCount = 0;

// The record getdents64 fills.
struct LinuxDirent64 {
    quint64 d_ino;
    qint64 d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Removes a folder with everything in it through system calls alone, safe inside a signal
// handler. Listings are read again until they come back empty, since removing entries while
// reading may hide some.
void removeTree(int parentFd, const char* name) {
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(LinuxDirent64) char buffer[4096];
        for (bool again = true; again;) {
            again = false;
            ::lseek(fd, 0, SEEK_SET);
            for (;;) {
                const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
                if (n <= 0) break;
                for (long pos = 0; pos < n;) {
                    const auto* d = reinterpret_cast<const LinuxDirent64*>(buffer + pos);
                    pos += d->d_reclen;
                    const char* entry = d->d_name;
                    if (entry[0] == '.' && (entry[1] == 0 || (entry[1] == '.' && entry[2] == 0))) continue;
                    bool folder = d->d_type == DT_DIR;
                    struct stat st;
                    if (d->d_type == DT_UNKNOWN && ::fstatat(fd, entry, &st, AT_SYMLINK_NOFOLLOW) == 0) folder = S_ISDIR(st.st_mode);
                    if (folder) removeTree(fd, entry);
                    else ::unlinkat(fd, entry, 0);
                    again = true;
                }
            }
        }
        ::close(fd);
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

void removeTemporaryOnSignal(int number) {
    for (int i = 0; i < g_temporaryCount; ++i)
        if (g_temporary[i][0] != 0) removeTree(AT_FDCWD, g_temporary[i]);
    // The default action ends the run once this handler returns.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void removeTemporaryOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporaryOnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::sigaction(s, &action, nullptr);
}

// A temporary folder made from a mkdtemp template, removed with all it holds when the object
// goes or a signal ends the run. Copying is disabled: the folder is removed once.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const char* pattern) {
        std::string name = pattern;
        if (!::mkdtemp(name.data()) || g_temporaryCount >= kMaxTemporary || name.size() >= PATH_MAX) return;
        m_path = name;
        m_slot = g_temporaryCount;
        std::memcpy(g_temporary[m_slot], name.c_str(), name.size() + 1);
        g_temporaryCount = m_slot + 1;
    }
    ~TemporaryFolder() {
        if (m_path.empty()) return;
        g_temporary[m_slot][0] = 0;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool made() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_slot = -1;
};

// ---- the tree ----

const char* const kWords[] = {"report", "Photo", "IMG", "notes", "Budget", "draft", "invoice", "song", "backup",
                              "README", "letter", "scan", "Holiday", "data", "thesis", "log", "Summary", "track",
                              "main", "index"};
const char* const kExtensions[] = {".txt", ".TXT", ".Txt", ".jpg", ".JPG", ".jpeg", ".png", ".pdf", ".doc", ".docx",
                                   ".xls", ".xlsx", ".mp3", ".c", ".h", ".cpp", ".py", ".html", ".log", ".zip",
                                   ".tar.gz", ".dat", ".bin", ".bak", ".csv", ".json", ".xml", ".ini", ".md",
                                   ".mp4", ".wav", ".odt", ".sh", ".conf", ".iso", ".gif", ".svg", ".old", ""};
const char* const kFolderWords[] = {"Documents", "music", "Pictures", "src", "build", "Archive", "projects", "cache",
                                    "2008", "misc", "Work", "old", "Drafts", "video", "lib", "share"};
constexpr const char* kMarker = "kavrixmarker";

template <size_t N>
const char* pick(const char* const (&list)[N], std::mt19937_64& rng) {
    return list[rng() % N];
}

bool writeFile(const std::string& path, qint64 size, bool marker, std::mt19937_64& rng) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    if (size > 0 && size <= 8192) {
        std::string content;
        content.reserve(static_cast<size_t>(size));
        while (static_cast<qint64>(content.size()) < size) {
            content += pick(kWords, rng);
            content += (rng() % 9 == 0) ? '\n' : ' ';
        }
        content.resize(static_cast<size_t>(size));
        if (marker && size > 40) std::memcpy(content.data() + size / 2, kMarker, std::strlen(kMarker));
        ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    } else if (size > 0) {
        // Larger files are sparse: the size is what the searches read.
        ok = ::ftruncate(fd, size) == 0;
    }
    ::close(fd);
    return ok;
}

// Seconds since the epoch of a local date and a time of day that is never midnight, so the
// day limits of the engine and find's -newermt mean the same.
qint64 spreadTime(std::mt19937_64& rng) {
    const QDate start(2004, 1, 1);
    const QDate day = start.addDays(static_cast<qint64>(rng() % (20 * 365)));
    const int secondOfDay = 61 + static_cast<int>(rng() % (86400 - 122));
    return QDateTime(day, QTime(0, 0).addSecs(secondOfDay)).toSecsSinceEpoch();
}

int makeTree(const std::string& root, int files) {
    std::mt19937_64 rng(1979);
    const int folders = std::max(1, files / 20);
    std::vector<std::string> paths{root};
    std::filesystem::create_directories(root);
    for (int i = 1; i <= folders; ++i) {
        // Ten sub-folders per folder, breadth first: four to five levels for 10,000 folders.
        const std::string& parent = paths[static_cast<size_t>((i - 1) / 10)];
        std::string name = (rng() % 50 == 0) ? std::string(".") + pick(kFolderWords, rng) : std::string(pick(kFolderWords, rng));
        name += "_" + std::to_string(i);
        const std::string path = parent + "/" + name;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "cannot make %s: %s\n", path.c_str(), std::strerror(errno));
            return 1;
        }
        paths.push_back(path);
    }
    for (int j = 0; j < files; ++j) {
        const std::string& folder = paths[rng() % paths.size()];
        std::string name;
        const int kind = static_cast<int>(rng() % 100);
        const char* ext = pick(kExtensions, rng);
        if (j == 0) name = "line\nfeed_0.txt";  // a name that line-based counting would count twice
        else if (kind < 3) name = std::string(".") + pick(kWords, rng) + std::to_string(j) + (kind == 0 ? "" : ext);
        else if (kind < 8) name = std::string(pick(kWords, rng)) + " " + std::to_string(j) + ext;
        else name = std::string(pick(kWords, rng)) + "_" + std::to_string(j) + ext;
        const int sizeKind = static_cast<int>(rng() % 100);
        qint64 size = 0;
        if (sizeKind < 5) size = 0;
        else if (sizeKind < 65) size = 1 + static_cast<qint64>(rng() % 8192);
        else if (sizeKind < 95) size = 8193 + static_cast<qint64>(rng() % (256 * 1024));
        else size = 256 * 1024 + static_cast<qint64>(rng() % (10 * 1024 * 1024));
        const bool text = std::strcmp(ext, ".txt") == 0 || std::strcmp(ext, ".TXT") == 0;
        const std::string path = folder + "/" + name;
        if (!writeFile(path, size, text && rng() % 10 == 0, rng)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
            return 1;
        }
        const qint64 modified = spreadTime(rng);
        const struct timespec times[2] = {{static_cast<time_t>(modified + static_cast<qint64>(rng() % (100 * 86400))), 0},
                                          {static_cast<time_t>(modified), 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    // Folders for the folder analyses: empty ones, chains of them, and folders holding only a
    // dot folder with a file (not empty below).
    for (int k = 0; k < std::max(3, folders / 50); ++k) {
        const std::string& parent = paths[rng() % paths.size()];
        std::filesystem::create_directories(parent + "/empty_" + std::to_string(k));
        std::filesystem::create_directories(parent + "/chain_" + std::to_string(k) + "/a/b/c");
        const std::string dotOnly = parent + "/dotonly_" + std::to_string(k) + "/.git";
        std::filesystem::create_directories(dotOnly);
        if (!writeFile(dotOnly + "/HEAD", 20, false, rng)) return 1;
    }
    // Hard links, within a folder and across two: find counts each name, du and the folder map
    // each file once.
    for (int k = 0; k < std::max(2, files / 1000); ++k) {
        const std::string source = paths[rng() % paths.size()] + "/hard_" + std::to_string(k) + ".bin";
        if (!writeFile(source, 1 + static_cast<qint64>(rng() % 4096), false, rng)) return 1;
        ::link(source.c_str(), (source + ".same").c_str());
        ::link(source.c_str(), (paths[rng() % paths.size()] + "/hard_" + std::to_string(k) + ".other").c_str());
    }
    // Things neither side counts as files: links (one a loop) and a pipe.
    ::symlink("..", (paths[1] + "/loop").c_str());
    ::symlink("../README_1.txt", (paths[2] + "/link.txt").c_str());
    ::mkfifo((root + "/pipe.txt").c_str(), 0644);
    std::printf("tree %s: %d files in %d folders\n", root.c_str(), files, folders);
    return 0;
}

// ---- the scenarios ----

// What a scenario runs: a criteria search, or one of the folder analyses.
enum class Kind { Search, TreeCount, ExplorerCount, EmptyFolders, TotallyEmpty, ByType, FolderMap };

struct Scenario {
    const char* name;
    QString includes;
    double smallest = -1;
    double largest = -1;
    std::array<double, 6> dates{};
    std::vector<std::string> findArgs;  // after the folder
    QString textSpec;                     // the text search, when the scenario has one
    std::vector<std::string> grepWords;   // the reference: find's names through grep, a word at a time
    Kind kind = Kind::Search;
    bool gduToo = false;                  // also timed against gdu, the parallel disk-usage walker
    bool sizedToo = false;                // also timed against find printing each file's size
};

double day(int y, int m, int d) { return DayCount::fromDateTime(QDateTime(QDate(y, m, d), QTime(0, 0))); }

std::vector<Scenario> scenarios() {
    std::vector<Scenario> list;
    Scenario all{"all_with_size", QString(), -1, 3999999999.0, {}, {"-type", "f", "-size", "-4000000000c"}};
    all.gduToo = true;
    list.push_back(all);
    Scenario one{"one_pattern", QStringLiteral("*.txt"), -1, -1, {}, {"-type", "f", "-iname", "*.txt"}};
    list.push_back(one);
    Scenario two{"two_patterns", QStringLiteral("*.txt; *.jpg;"), -1, -1, {},
                 {"-type", "f", "(", "-iname", "*.txt", "-o", "-iname", "*.jpg", ")"}};
    list.push_back(two);
    Scenario limits{"size_and_dates", QString(), 1000, 50000, {0, 0, 0, 0, day(2010, 1, 1), day(2015, 12, 31)},
                    {"-type", "f", "-size", "+999c", "-size", "-50001c", "-newermt", "2010-01-01 00:00:00", "!",
                     "-newermt", "2016-01-01 00:00:00"}};
    list.push_back(limits);
    // Nothing found: the search's "No files were found" box takes its unattended answer.
    Scenario none{"no_match", QStringLiteral("*.none"), -1, -1, {}, {"-type", "f", "-iname", "*.none"}};
    list.push_back(none);
    // Content: text files holding a word (any case), against find piped through grep.
    Scenario any{"text_any", QStringLiteral("*.txt"), -1, -1, {}, {}, QStringLiteral("O|") + QString::fromLatin1(kMarker), {kMarker}};
    list.push_back(any);
    Scenario every{"text_all", QStringLiteral("*.txt"), -1, -1, {}, {},
                 QStringLiteral("A|") + QString::fromLatin1(kMarker) + QStringLiteral("|holiday|"), {kMarker, "holiday"}};
    list.push_back(every);
    // The folder analyses: the tree count against find's files; folders holding only folders,
    // and folders with nothing but folders below, against find's folders less the folders
    // above its non-folders.
    Scenario count{"tree_count"};
    count.findArgs = {"-type", "f"};
    count.kind = Kind::TreeCount;
    count.sizedToo = true;
    list.push_back(count);
    // The explorer's "Show File Count" (files, sub-folders and bytes) against the same two.
    Scenario explorer{"explorer_count"};
    explorer.findArgs = {"-type", "f"};
    explorer.kind = Kind::ExplorerCount;
    explorer.sizedToo = true;
    list.push_back(explorer);
    Scenario empty{"empty_folders"};
    empty.kind = Kind::EmptyFolders;
    list.push_back(empty);
    Scenario totally{"totally_empty"};
    totally.kind = Kind::TotallyEmpty;
    list.push_back(totally);
    // Files by type: the search with its per-extension table and the file list of the largest
    // type, against find's names and sizes grouped by extension in awk.
    Scenario byType{"by_type"};
    byType.kind = Kind::ByType;
    list.push_back(byType);
    // The folder map: the search and its rows; the searched folder's own and nested bytes against
    // du's apparent size less the folders' and links' own sizes, its files against find's.
    Scenario map{"folder_map"};
    map.kind = Kind::FolderMap;
    list.push_back(map);
    return list;
}

struct Run {
    double ms = 0;
    qint64 files = 0;
};

// The one-minute load average, printed beside the figures of a shared machine.
double loadAverage() {
    double load = 0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

// A command whose output is thrown away, timed.
Run runPeer(const std::vector<std::string>& args) {
    Run r;
    r.ms = std::max(0.0, bench::spawnTimed(args));
    return r;
}

using bench::PhaseHost;

PhaseHost* g_phases = nullptr;
bool g_engineOnly = false;
// --one-thread: the engine's runs read every folder and file on the walk's own thread.
bool g_oneThread = false;
bool g_verbose = false;
bool g_haveGdu = false;

Run runEngineAnalysis(const Scenario& s, const QString& dir) {
    const bench::Stopwatch t;
    if (s.kind == Kind::ExplorerCount) {
        Run r;
        r.files = ExplorerFolderStats::count(dir).files;
        r.ms = t.ms();
        return r;
    }
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), *g_phases);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_walk"));
    Run r;
    if (s.kind == Kind::TreeCount) {
        f->SeeIfFilesInPath(dir);
        r.files = f->filesFound();
    } else {
        f->currentOperation(Operation::EmptyFolders);
        f->objectName(QStringLiteral("bench_walk:cFindFiles]"));
        bench::searchWholeFolder(*f, dir, QStringLiteral("bench_walk"));
        for (const cFindFiles::EmptyFolder& e : f->emptyFolders())
            if (s.kind == Kind::EmptyFolders || (e.embeddedFiles == 0 && e.complete)) ++r.files;
    }
    r.ms = t.ms();
    clearObj(f, QStringLiteral("bench_walk"));
    return r;
}

// Extension -> files and bytes, as each side of the by-type scenario counted them last.
using TypeTotals = std::map<std::string, std::pair<long long, long long>>;
TypeTotals g_engineTypes, g_findTypes;

Run runEngineByType(const QString& dir) {
    const bench::Stopwatch t;
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), *g_phases);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_walk"));
    f->objectName(QStringLiteral("bench_walk:cFindFiles]"));
    const QString headers = QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes");
    f->colHeaders(headers);
    f->currentOperation(Operation::FilesByType);
    bench::searchWholeFolder(*f, dir, QStringLiteral("bench_walk"));
    const double searchMs = t.ms();
    Run r;
    g_engineTypes.clear();
    const ExtensionGroup* largest = nullptr;
    for (const ExtensionGroup& g : f->extensionGroups()) {
        auto& totals = g_engineTypes[g.ext.toStdString()];
        totals.first += g.fileCount;
        totals.second += g.byteTotal;
        r.files += g.fileCount;
        if (!largest || g.fileCount > largest->fileCount) largest = &g;
    }
    if (largest) {
        // The file list as the pane builds it: entry texts copied, then sorted by name.
        cFindFilesPtr list = cFindFiles::create(ProcessSearchServices::instance(), *g_phases);
        list->regClass(QStringLiteral("cFindFilesSet"), QStringLiteral("bench_walk"));
        list->currentOperation(Operation::FilesByType);
        list->createSubSet();
        list->createFolderDict(QStringLiteral("bench_walk"));
        qint32 n = 0;
        for (qint32 q = largest->firstRow; q <= largest->lastRow; ++q) {
            f->filePointer(f->usePointer(q));
            list->filePointer(n++);
            list->passFile(f->currentFile(QStringLiteral("bench_walk")));
        }
        list->lastSortCol(QStringLiteral("File Name"));
        list->lastSortOrder(1);
        if (n > 0) list->redimArray(n - 1);
        list->convertFolderDict();
        QString column = QStringLiteral("File Name");
        qint16 order = 1;
        if (n > 0) list->processSortRequest(column, order);
        list->colHeaders(headers);
        if (list->filesFound() != largest->fileCount) r.files = -1;
        clearObj(list, QStringLiteral("bench_walk"));
    }
    r.ms = t.ms();
    if (g_verbose)
        std::printf("  search %.1f ms, list of %d files %.1f ms\n", searchMs, largest ? largest->fileCount : 0, r.ms - searchMs);
    clearObj(f, QStringLiteral("bench_walk"));
    return r;
}

std::vector<std::string> outputOf(std::vector<std::string> args);

// The searched folder's bytes and the map's rows, as each side counted them last.
struct MapTotals {
    long long bytes = -1;
    long long rows = 0;
};
MapTotals g_engineMap, g_refMap;

Run runEngineFolderMap(const QString& dir) {
    const bench::Stopwatch t;
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), *g_phases);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_walk"));
    f->objectName(QStringLiteral("bench_walk:cFindFiles]"));
    f->colHeaders(QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes"));
    f->currentOperation(Operation::FolderMap);
    bench::searchWholeFolder(*f, dir, QStringLiteral("bench_walk"));
    f->createMapStructure();
    Run r;
    r.ms = t.ms();
    r.files = f->filesFound();
    g_engineMap = {};
    QString top = dir;
    while (top.size() > 1 && top.endsWith(QLatin1Char('/'))) top.chop(1);
    g_engineMap.rows = static_cast<long long>(f->mapArray().size());
    for (const cFindFiles::MapRow& row : f->mapArray())
        if (row.mapPath == top) g_engineMap.bytes = row.filesSize + row.nestedSize;
    clearObj(f, QStringLiteral("bench_walk"));
    return r;
}

// du's apparent size of the folder, timed; then, untimed, the folders' and links' own sizes
// that du adds and the map does not, and find's files.
Run runDuFolderMap(const std::string& dir) {
    const bench::Stopwatch t;
    const std::vector<std::string> du = outputOf({"sh", "-c", "du --apparent-size -s -B1 \"$1\" | tr '\\n' '\\0'", "sh", dir});
    Run r;
    r.ms = t.ms();
    g_refMap = {};
    if (du.empty()) return r;
    long long bytes = std::atoll(du.front().c_str());
    for (const std::string& size : outputOf({"find", dir, "(", "-type", "d", "-o", "-type", "l", ")", "-printf", "%s\\0"}))
        bytes -= std::atoll(size.c_str());
    g_refMap.bytes = bytes;
    r.files = static_cast<qint64>(outputOf({"find", dir, "-type", "f", "-print0"}).size());
    return r;
}

Run runEngine(const Scenario& s, const QString& dir) {
    if (s.kind == Kind::ByType) return runEngineByType(dir);
    if (s.kind == Kind::FolderMap) return runEngineFolderMap(dir);
    if (s.kind != Kind::Search) return runEngineAnalysis(s, dir);
    const bench::Stopwatch t;
    g_phases->clock.start();
    // The program's services over the settings published below, with the bench's own host.
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), *g_phases);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_walk"));
    f->objectName(QStringLiteral("bench_walk:cFindFiles]"));
    f->colHeaders(QStringLiteral("File Name|Folder Path|Size|Modified|Accessed|Created|Attributes|File Type"));
    f->currentOperation(Operation::FileFinder);
    f->acceptSearchSpecs(QString(), s.includes, s.smallest, s.largest, QString(), 0, s.dates, s.textSpec, 0, QString(),
                         QString(), QString(), false, false, false, false, false);
    bench::searchFolders(*f, {dir}, QStringLiteral("bench_walk"));
    Run r;
    r.ms = t.ms();
    r.files = f->filesFound();
    clearObj(f, QStringLiteral("bench_walk"));
    return r;
}

// The NUL-separated output of a command.
std::vector<std::string> outputOf(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> out;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return out;
    }
    std::string all;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        all.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    bench::waitFor(pid);
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == '\0') {
            out.push_back(all.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Folders from find, less the folders holding a non-folder (or, for the totally empty ones,
// holding one anywhere below).
Run runFindFolders(const Scenario& s, const std::string& dir) {
    const bench::Stopwatch t;
    const std::vector<std::string> folders = outputOf({"find", dir, "-type", "d", "-print0"});
    const std::vector<std::string> parents = outputOf({"find", dir, "!", "-type", "d", "-printf", "%h\\0"});
    std::set<std::string> holding;
    for (std::string p : parents) {
        if (s.kind == Kind::EmptyFolders) {
            holding.insert(p);
            continue;
        }
        for (;;) {
            if (!holding.insert(p).second || p.size() <= dir.size()) break;
            p = p.substr(0, p.rfind('/'));
        }
    }
    Run r;
    for (const std::string& f : folders)
        if (!holding.count(f)) ++r.files;
    r.ms = t.ms();
    return r;
}

// find's names and sizes grouped by the extension rule of the search (the last dot, not a
// leading one; without case), one NUL-ended "ext TAB files TAB bytes" per extension.
Run runFindByType(const std::string& dir) {
    const bench::Stopwatch t;
    const std::string script =
        "find \"$1\" -type f -printf '%f\\t%s\\n' | LC_ALL=C awk -F'\\t' "
        // A name holding a line feed arrives over several lines: only the last holds the TAB.
        "'{ if (index($0, \"\\t\") == 0) { p = p $0 \"\\n\"; next } n = p $0; p = \"\"; f = n; sub(/\\t[0-9]+$/, \"\", f); "
        "z = substr(n, length(f) + 2); e = \"\"; i = match(f, /\\.[^.]*$/); if (i > 1) e = tolower(substr(f, i)); c[e]++; s[e] += z } "
        "END { for (k in c) printf \"%s\\t%d\\t%.0f\\n\", k, c[k], s[k] }' | tr '\\n' '\\0'";
    const std::vector<std::string> lines = outputOf({"sh", "-c", script, "sh", dir});
    Run r;
    g_findTypes.clear();
    for (const std::string& line : lines) {
        const size_t a = line.find('\t');
        const size_t b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        auto& totals = g_findTypes[line.substr(0, a)];
        totals.first += std::atoll(line.substr(a + 1, b - a - 1).c_str());
        totals.second += std::atoll(line.substr(b + 1).c_str());
        r.files += std::atoll(line.substr(a + 1, b - a - 1).c_str());
    }
    r.ms = t.ms();
    return r;
}

Run runCountingNames(std::vector<std::string> args);

Run runFind(const Scenario& s, const std::string& dir) {
    if (g_engineOnly) return {};
    if (s.kind == Kind::ByType) return runFindByType(dir);
    if (s.kind == Kind::FolderMap) return runDuFolderMap(dir);
    if (s.kind == Kind::EmptyFolders || s.kind == Kind::TotallyEmpty) return runFindFolders(s, dir);
    std::vector<std::string> args{"find", dir};
    args.insert(args.end(), s.findArgs.begin(), s.findArgs.end());
    // Names end in NUL: a name may hold a line feed, never a NUL.
    args.push_back("-print0");
    if (!s.grepWords.empty()) {
        // find DIR -type f -iname '*.txt' -print0 | LC_ALL=C xargs -0 grep -lZiF WORD [| ... WORD2];
        // the folder and the words reach the shell as arguments, never inside its script.
        std::string script = "find \"$1\" -type f -iname '*.txt' -print0";
        args = {"sh", "-c", "", "sh", dir};
        for (size_t k = 0; k < s.grepWords.size(); ++k) {
            script += " | LC_ALL=C xargs -0 -r grep -lZiF -e \"$" + std::to_string(k + 2) + "\"";
            args.push_back(s.grepWords[k]);
        }
        args[2] = script;
    }
    return runCountingNames(args);
}

// ripgrep's files holding the single word of a text scenario (any case, a fixed string, *.txt
// names without case, hidden files and ignore files as the search sees them); none when rg is
// not installed.
Run runRipgrep(const Scenario& s, const std::string& dir) {
    if (g_engineOnly || s.grepWords.size() != 1) return {};
    return runCountingNames({"rg", "-l", "-i", "-F", "-0", "--no-ignore", "--hidden", "--no-messages", "--iglob", "*.txt",
                             "-e", s.grepWords[0], dir});
}

// grep's own recursion over the same names (the three cases of the tree's text extensions;
// devices and pipes skipped as the search skips them).
std::vector<std::string> grepRecursiveArgs(const Scenario& s, const std::string& dir) {
    return {"env", "LC_ALL=C", "grep", "-rliFZ", "-D", "skip", "--include=*.txt", "--include=*.TXT", "--include=*.Txt",
            "-e", s.grepWords[0], dir};
}

bool ripgrepInstalled() {
    static const bool there = bench::peerThere("rg", "the text search's comparison with ripgrep");
    return there;
}

// Runs a program that prints NUL-ended names; the names counted and the wall time.
Run runCountingNames(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    const bench::Stopwatch t;
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    Run r;
    if (rc != 0) {
        ::close(pipeFds[0]);
        return r;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        r.files += std::count(buffer, buffer + n, '\0');
    }
    ::close(pipeFds[0]);
    bench::waitFor(pid);
    r.ms = t.ms();
    return r;
}

// The peer's command of a scenario, for its peak memory; for a pipeline the shell's, which
// counts the largest of its commands.
std::vector<std::string> peerCommand(const Scenario& s, const std::string& dir) {
    if (s.kind == Kind::FolderMap) return {"du", "--apparent-size", "-s", "-B1", dir};
    if (s.kind == Kind::ByType || s.kind == Kind::EmptyFolders || s.kind == Kind::TotallyEmpty) return {"find", dir, "-printf", "%f\\t%s\\n"};
    if (!s.grepWords.empty()) return {"sh", "-c", "find \"$1\" -type f -iname '*.txt' -print0 | LC_ALL=C xargs -0 -r grep -lZiF -e \"$2\"", "sh", dir, s.grepWords.front()};
    std::vector<std::string> args{"find", dir};
    args.insert(args.end(), s.findArgs.begin(), s.findArgs.end());
    args.push_back("-print0");
    return args;
}

int runScenarios(const std::string& dir, int runs, const std::string& only) {
    const QString dirText = PathText::decode(QByteArray::fromStdString(dir));
    int failures = 0;
    for (const Scenario& s : scenarios()) {
        if (!only.empty() && only != s.name) continue;
        if (only.empty() && (s.kind == Kind::ByType || s.kind == Kind::FolderMap)) continue;
        // One warm-up each, so both read a warm cache.
        const bool gdu = s.gduToo && !g_engineOnly && g_haveGdu;
        const std::vector<std::string> gduArgs{"gdu", "-n", "-p", "-c", "-s", "-a", "--no-prefix", dir};
        Run engine = runEngine(s, dirText);
        Run reference = runFind(s, dir);
        if (gdu) runPeer(gduArgs);
        std::vector<double> engineMs, referenceMs, gduMs, ratios, gduRatios, sizedRatios;
        // find printing every file's size: it looks each file up, as a count with sizes must.
        const bool sized = s.sizedToo && !g_engineOnly;
        const std::vector<std::string> sizedArgs{"find", dir, "-type", "f", "-printf", "%s\\0"};
        if (sized) runCountingNames(sizedArgs);
        const double loadBefore = loadAverage();
        long long enginePeakKb = 0, referencePeakKb = 0, gduPeakKb = 0;
        const bool withRg = s.grepWords.size() == 1 && !g_engineOnly && ripgrepInstalled();
        Run rg = withRg ? runRipgrep(s, dir) : Run{};
        std::vector<double> rgMs, rgRatios;
        // The single-word text search also runs with the walk reading every file itself (one
        // thread), and against grep's own recursion.
        const bool textPeers = s.grepWords.size() == 1 && !g_engineOnly;
        std::vector<double> oneMs, grepMs, grepRatios;
        Run one, grepRun;
        for (int i = 0; i < runs; ++i) {
            const long long before = bench::selfStatusKb("VmRSS");
            bench::resetSelfPeak();
            engine = runEngine(s, dirText);
            engineMs.push_back(engine.ms);
            enginePeakKb = std::max(enginePeakKb, bench::selfStatusKb("VmHWM") - before);
            reference = runFind(s, dir);
            referenceMs.push_back(reference.ms);
            if (reference.ms > 0) ratios.push_back(engine.ms / reference.ms);
            if (gdu) {
                const Run g = runPeer(gduArgs);
                gduMs.push_back(g.ms);
                if (g.ms > 0) gduRatios.push_back(engine.ms / g.ms);
            }
            if (sized) {
                const Run f = runCountingNames(sizedArgs);
                if (f.ms > 0) sizedRatios.push_back(engine.ms / f.ms);
                if (f.files != engine.files) ++failures;
            }
            if (withRg) {
                rg = runRipgrep(s, dir);
                rgMs.push_back(rg.ms);
                if (rg.ms > 0) rgRatios.push_back(engine.ms / rg.ms);
            }
            if (textPeers) {
                cFindFiles::readAhead = false;
                one = runEngine(s, dirText);
                cFindFiles::readAhead = !g_oneThread;
                oneMs.push_back(one.ms);
                grepRun = runCountingNames(grepRecursiveArgs(s, dir));
                grepMs.push_back(grepRun.ms);
                if (grepRun.ms > 0) grepRatios.push_back(engine.ms / grepRun.ms);
            }
        }
        if (!g_engineOnly) {
            referencePeakKb = bench::peakKbOf(peerCommand(s, dir));
            if (gdu) gduPeakKb = bench::peakKbOf(gduArgs);
        }
        if (g_verbose) {
            for (size_t i = 0; i < engineMs.size(); ++i)
                std::printf("  run %zu engine_ms=%.1f ref_ms=%.1f%s\n", i, engineMs[i], referenceMs[i],
                            gdu ? (" gdu_ms=" + std::to_string(gduMs[i])).c_str() : "");
        }
        const double e = bench::median(engineMs), r = bench::median(referenceMs);
        // The ratio is the median of the runs' own ratios (each run's pair measured side by side),
        // its spread the lowest and highest of them.
        std::printf("%s engine_ms=%.1f ref_ms=%.1f ratio=%.2f [%.2f-%.2f] files=%lld ref_files=%lld engine_peak_kb=%lld ref_peak_kb=%lld",
                    s.name, e, r, bench::median(ratios), ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end()),
                    ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end()), static_cast<long long>(engine.files),
                    static_cast<long long>(reference.files), enginePeakKb, referencePeakKb);
        if (engine.files > 0) std::printf(" engine_bytes_per_file=%.0f", 1024.0 * static_cast<double>(enginePeakKb) / static_cast<double>(engine.files));
        if (gdu)
            std::printf(" gdu_ms=%.1f ratio_gdu=%.2f [%.2f-%.2f] gdu_peak_kb=%lld", bench::median(gduMs), bench::median(gduRatios),
                        *std::min_element(gduRatios.begin(), gduRatios.end()), *std::max_element(gduRatios.begin(), gduRatios.end()),
                        gduPeakKb);
        if (sized)
            std::printf(" ratio_find_sized=%.2f [%.2f-%.2f]", bench::median(sizedRatios),
                        *std::min_element(sizedRatios.begin(), sizedRatios.end()), *std::max_element(sizedRatios.begin(), sizedRatios.end()));
        std::printf(" load=%.1f-%.1f", loadBefore, loadAverage());
        if (s.kind == Kind::FolderMap) std::printf(" bytes=%lld ref_bytes=%lld rows=%lld", g_engineMap.bytes, g_refMap.bytes, g_engineMap.rows);
        auto spread = [](const std::vector<double>& v) {
            const auto [low, high] = std::minmax_element(v.begin(), v.end());
            return std::make_pair(v.empty() ? 0.0 : *low, v.empty() ? 0.0 : *high);
        };
        if (withRg && !rgMs.empty()) {
            const auto [low, high] = spread(rgMs);
            const auto [engineLow, engineHigh] = spread(engineMs);
            const auto [ratioLow, ratioHigh] = spread(rgRatios);
            std::printf(" engine_spread=%.1f-%.1f rg_ms=%.1f rg_spread=%.1f-%.1f rg_ratio=%.2f [%.2f-%.2f] rg_files=%lld rg_peak_kb=%lld",
                        engineLow, engineHigh, bench::median(rgMs), low, high, bench::median(rgRatios), ratioLow, ratioHigh,
                        static_cast<long long>(rg.files), bench::peakKbOf({"rg", "-l", "-i", "-F", "--no-ignore", "--hidden", "--no-messages",
                                                                           "--iglob", "*.txt", "-e", s.grepWords[0], dir}));
            if (rg.files != engine.files) ++failures;
        }
        if (textPeers && !grepMs.empty()) {
            const auto [ratioLow, ratioHigh] = spread(grepRatios);
            const auto [oneLow, oneHigh] = spread(oneMs);
            std::printf(" one_thread_ms=%.1f [%.1f-%.1f] one_thread_files=%lld grep_r_ms=%.1f grep_r_ratio=%.2f [%.2f-%.2f] grep_r_files=%lld grep_r_peak_kb=%lld",
                        bench::median(oneMs), oneLow, oneHigh, static_cast<long long>(one.files), bench::median(grepMs),
                        bench::median(grepRatios), ratioLow, ratioHigh, static_cast<long long>(grepRun.files),
                        bench::peakKbOf(grepRecursiveArgs(s, dir)));
            if (one.files != engine.files || grepRun.files != engine.files) ++failures;
        }
        std::printf("\n");
        std::fflush(stdout);
        if (engine.files != reference.files) ++failures;
        if (s.kind == Kind::FolderMap && !g_engineOnly && (g_engineMap.bytes != g_refMap.bytes || g_engineMap.rows < 1)) ++failures;
        if (s.kind == Kind::ByType && !g_engineOnly && g_engineTypes != g_findTypes) {
            std::printf("%s per-extension counts or bytes differ from find's\n", s.name);
            for (const auto& [ext, totals] : g_findTypes) {
                const auto mine = g_engineTypes.find(ext);
                if (mine == g_engineTypes.end() || mine->second != totals)
                    std::printf("  [%s] find %lld/%lld engine %lld/%lld\n", ext.c_str(), totals.first, totals.second,
                                mine == g_engineTypes.end() ? -1LL : mine->second.first, mine == g_engineTypes.end() ? -1LL : mine->second.second);
            }
            for (const auto& [ext, totals] : g_engineTypes)
                if (!g_findTypes.count(ext)) std::printf("  [%s] engine only %lld/%lld\n", ext.c_str(), totals.first, totals.second);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 2;
}

// The program-wide objects a search reads, as start-up makes them, over a temporary home.
struct Surroundings {
    bench::ProcessObjects objects;
    PhaseHost host;

    Surroundings() {
        objects.common.major(QStringLiteral("4"));
        objects.common.minor(QStringLiteral("0"));
        objects.common.revision(QStringLiteral("1979"));
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        AppState::specialFolders = {QStringLiteral("/opt"), QStringLiteral("/usr"), QStringLiteral("/usr/lib"), QString(),
                                    cache, data + QStringLiteral("/Trash/files")};
    }
};

// HOME and the XDG folders at a fresh temporary folder (default settings), and no dialog shown:
// a box takes its safe answer ("No files were found ..." OK).
void pointHomeAtTemporary(const std::string& home) {
    bench::pointHomeAt(home);
    for (const char* v : {"XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) ::unsetenv(v);
    DialogService::instance().configureFromEnvironment();
}

bool insideExcludedArea(const std::string& dir) {
    for (const char* area : {"/usr", "/opt"})
        if (dir == area || dir.rfind(std::string(area) + "/", 0) == 0) return true;
    return false;
}

// ---- pauses between yields ----

// Empties the page cache, dentries and inodes (as after a boot); false where that is not allowed.
bool dropCaches() {
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, "3", 1) == 1;
    ::close(fd);
    return ok;
}

// --pauses: the walk that sizes a backup set's folder, yielding on the program's slice as the
// window does; each pause is the time from the end of one yield (or the walk's start) to the
// start of the next (or the walk's end). du -s walks the same folder in the same rounds.
int runPauses(const std::string& dir, int runs, bool cold) {
    if (cold && !dropCaches()) {
        std::fprintf(stderr, "the page cache cannot be dropped here (%s): the walks run warm\n", std::strerror(errno));
        cold = false;
    }
    std::vector<double> longest, walkMs, duMs, yields, over;
    const QString folder = PathText::decode(QByteArray::fromStdString(dir));
    for (int i = 0; i < runs; ++i) {
        for (int step = 0; step < 2; ++step) {
            if (cold) dropCaches();
            if ((i + step) % 2 == 1) {
                duMs.push_back(bench::spawnTimed({"du", "-s", "-x", dir}));
                continue;
            }
            std::vector<double> pauses;
            bench::Stopwatch walk;
            bench::Stopwatch sinceYield;
            const qint64 bytes = BackupSet::rowSize(BackupSet::Row{QStringLiteral("FOLDER"), folder}, [&] {
                pauses.push_back(sinceYield.ms());
                DoEvents();
                sinceYield.restart();
            });
            pauses.push_back(sinceYield.ms());
            walkMs.push_back(walk.ms());
            const double most = *std::max_element(pauses.begin(), pauses.end());
            longest.push_back(most);
            yields.push_back(static_cast<double>(pauses.size() - 1));
            over.push_back(static_cast<double>(std::count_if(pauses.begin(), pauses.end(), [](double p) { return p > 100; })));
            if (g_verbose) std::printf("  run %d: %lld bytes, %.0f ms, %zu yields, longest pause %.1f ms\n", i + 1,
                                       static_cast<long long>(bytes), walkMs.back(), pauses.size() - 1, most);
        }
    }
    std::printf("pauses dir=%s cold=%d runs=%d slice_ms=%d longest_ms=%.1f %s over_100ms=%.0f %s yields=%.0f walk_ms=%.0f %s "
                "du_ms=%.0f %s load %.1f\n",
                dir.c_str(), cold ? 1 : 0, runs, DoEventsSliceMs(), bench::median(longest), bench::spread(longest, "%.1f").c_str(),
                bench::median(over), bench::spread(over, "%.0f").c_str(), bench::median(yields), bench::median(walkMs),
                bench::spread(walkMs, "%.0f").c_str(), bench::median(duMs), bench::spread(duMs, "%.0f").c_str(), loadAverage());
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: bench_walk --make-tree DIR [--files N] | --dir DIR [--runs R] [--scenario NAME] | --pauses DIR [--runs R] [--cold] | "
                         "--self-check [N]\n");
    return 64;
}

}

int main(int argc, char** argv) {
    std::string makeDir, runDir, only;
    int files = 200000, runs = 5, selfCheck = 0;
    bool phases = false;
    std::string pausesDir;
    bool cold = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--make-tree") makeDir = next();
        else if (a == "--dir") runDir = next();
        else if (a == "--files") files = std::atoi(next().c_str());
        else if (a == "--scenario") only = next();
        else if (a == "--phases") phases = true;
        else if (a == "--engine-only") g_engineOnly = true;
        else if (a == "--one-thread") g_oneThread = true;
        else if (a == "--verbose") g_verbose = true;
        else if (a == "--pauses") pausesDir = next();
        else if (a == "--cold") cold = true;
        else if (a == "--runs") runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--self-check") selfCheck = (i + 1 < argc && argv[i + 1][0] != '-') ? std::atoi(argv[++i]) : 3000;
        else return usage();
    }
    // Without arguments: the default tree in a temporary folder, measured and removed.
    const bool temporaryTree = argc == 1;
    if (makeDir.empty() && runDir.empty() && pausesDir.empty() && selfCheck == 0 && !temporaryTree) return usage();
    for (std::string* d : {&makeDir, &runDir}) {
        if (d->empty()) continue;
        *d = std::filesystem::absolute(*d).lexically_normal().string();
        while (d->size() > 1 && d->back() == '/') d->pop_back();
    }

    removeTemporaryOnSignals();
    // gdu is the peer of the walk with sizes where it is installed (scripts/bench.sh installs it).
    g_haveGdu = (!runDir.empty() || temporaryTree) && !g_engineOnly && bench::peerThere("gdu", "the walk's comparison with gdu");
    TemporaryFolder home("/tmp/bench_walk_home.XXXXXX");
    if (!home.made()) return 1;
    pointHomeAtTemporary(home.path());
    int rc = 0;
    {
        QCoreApplication app(argc, argv);
        Surroundings env;
        env.host.show = phases;
        g_phases = &env.host;
        cFindFiles::readAhead = !g_oneThread;
        const std::string cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString();
        for (const std::string& d : {makeDir, runDir}) {
            if (!d.empty() && (insideExcludedArea(d) || d.rfind(cache, 0) == 0)) {
                std::fprintf(stderr, "the tree must lie outside /usr, /opt, the cache and the trash: %s\n", d.c_str());
                rc = 64;
            }
        }
        if (rc == 0 && !makeDir.empty()) rc = makeTree(makeDir, files);
        if (rc == 0 && !runDir.empty()) rc = runScenarios(runDir, runs, only);
        if (rc == 0 && !pausesDir.empty()) rc = runPauses(pausesDir, runs, cold);
        if (rc == 0 && (selfCheck > 0 || temporaryTree)) {
            TemporaryFolder tree("/tmp/bench_walk_tree.XXXXXX");
            if (!tree.made()) return 1;
            const std::string treeRoot = tree.path() + "/tree";
            rc = makeTree(treeRoot, selfCheck > 0 ? selfCheck : files);
            if (rc == 0) rc = runScenarios(treeRoot, selfCheck > 0 ? 1 : runs, only);
        }
    }
    return rc;
}
