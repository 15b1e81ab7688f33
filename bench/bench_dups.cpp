// The duplicate content search against its peers: a generated tree, then criterion 3 ("Duplicate
// Content") run through the search engine with a plain host, `jdupes -r -q -z DIR`, and a plain
// finder of this bench's own on 1 and 8 threads (sizes from a walk, then every file of a shared
// size hashed whole, xxh3-128; hashing whole is what a plain finder does, so it vouches for no
// set) on the same tree, interleaved, several times. Each line gives the median of the runs'
// own ratios with the lowest and highest, and peak memory (the engine's growth over the bench's
// size, the peers' through GNU time). The engine's sets are checked against a truth of our own:
// whole-byte comparison of every non-empty regular file, one file per (device, inode).
//
//   bench_dups --make-tree DIR [--files N]   builds the tree (20,000 files, about 600 MB)
//   bench_dups --dir DIR [--runs R] [--cold] measures and checks; --cold drops the tree's pages
//                                            (posix_fadvise DONTNEED on every file) before each
//                                            run of each tool; folders' entries stay cached
//   bench_dups --self-check                  a small tree in a temporary folder, checked, not timed
//   bench_dups --plain DIR --threads N       the plain finder alone (what the bench spawns)
//   bench_dups --dir DIR --engine-only       the engine alone, unchecked (for a profiler); --phases
//                                            prints when each phase begins
//
// Prints: dup_content engine_ms= ref_ms= ratio= [spread] plain1_ratio= plain8_ratio= ... sets= files=
// truth_sets= truth_files= read_mb= engine_peak_kb= ref_peak_kb= plain8_peak_kb=
// Exits 1 when the engine's sets differ from the truth.
#include "BenchSupport.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "search/PlainSearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/cDups.h"
#include "search/cFindFiles.h"
#include <QCoreApplication>
#include <cmath>
#include <map>
#include <random>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <sys/stat.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

namespace fs = std::filesystem;
using bench::fillBytes;
using bench::median;
using bench::temporaryFolder;
using bench::writeBytes;
using Identity = std::pair<quint64, quint64>;
// A set of duplicates as the sorted identities of its files.
using SetList = std::vector<std::vector<Identity>>;

// ---- the tree ----

// Copies of 2 to 4 (up to 8 MiB), empty files, hard links, near-duplicates (size, head and tail
// equal), and unique files that share their sizes, spread over 100 folders.
int makeTree(const std::string& root, int files) {
    std::mt19937_64 rng(38);
    const double scale = files / 20000.0;
    const int groups = std::max(2, static_cast<int>(120 * scale));
    const int nears = std::max(2, static_cast<int>(300 * scale));
    const int empties = std::max(2, static_cast<int>(400 * scale));
    const int links = std::max(2, static_cast<int>(300 * scale));
    std::error_code ec;
    fs::create_directories(root, ec);
    for (int d = 0; d < 100; ++d) fs::create_directories(fs::path(root) / ("d" + std::to_string(d)), ec);
    int made = 0;
    auto next = [&](const std::string& stem) {
        ++made;
        return fs::path(root) / ("d" + std::to_string(rng() % 100)) / (stem + std::to_string(made) + ".bin");
    };
    std::string bytes;
    std::vector<fs::path> written;
    // A small tree (the self-check) keeps its copies small.
    const double largest = files >= 2000 ? 8.0 * 1024 * 1024 : 256.0 * 1024;
    std::uniform_real_distribution<double> logSize(std::log(1024.0), std::log(largest));
    for (int g = 0; g < groups && made < files; ++g) {
        fillBytes(bytes, static_cast<size_t>(std::exp(logSize(rng))), rng());
        const int copies = 2 + static_cast<int>(rng() % 3);
        for (int c = 0; c < copies; ++c) {
            written.push_back(next("copy"));
            if (!writeBytes(written.back(), bytes)) return 1;
        }
    }
    for (int n = 0; n < nears && made < files; ++n) {
        fillBytes(bytes, 8200 + rng() % (files >= 2000 ? (1 << 19) : (1 << 16)), rng());
        written.push_back(next("near"));
        if (!writeBytes(written.back(), bytes)) return 1;
        bytes[bytes.size() / 2] ^= 1;
        written.push_back(next("near"));
        if (!writeBytes(written.back(), bytes)) return 1;
    }
    for (int n = 0; n < empties && made < files; ++n)
        if (!writeBytes(next("empty"), std::string())) return 1;
    for (int n = 0; n < links && made < files && !written.empty(); ++n) {
        fs::create_hard_link(written[rng() % written.size()], next("link"), ec);
        if (ec) return 1;
    }
    // The rest: unique files on a few hundred sizes, so most share a size with another.
    while (made < files) {
        fillBytes(bytes, 512 * (1 + rng() % 40), rng());
        if (!writeBytes(next("unique"), bytes)) return 1;
    }
    std::printf("made %d files under %s\n", made, root.c_str());
    return 0;
}

// ---- the truth ----

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

SetList truth(const std::string& root) {
    std::map<qint64, std::vector<std::pair<Identity, fs::path>>> bySize;
    std::set<Identity> seen;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file(/*no symlink follow*/) || it->is_symlink()) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || st.st_size == 0) continue;
        const Identity id{st.st_dev, st.st_ino};
        if (!seen.insert(id).second) continue;
        bySize[st.st_size].push_back({id, it->path()});
    }
    SetList sets;
    for (auto& [size, list] : bySize) {
        if (list.size() < 2) continue;
        std::map<std::string, std::vector<Identity>> byContent;
        for (auto& [id, p] : list) byContent[readAll(p)].push_back(id);
        for (auto& [content, ids] : byContent) {
            if (ids.size() < 2) continue;
            std::sort(ids.begin(), ids.end());
            sets.push_back(ids);
        }
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

// ---- the engine ----

struct EngineRun {
    double ms = 0;
    SetList sets;
    size_t files = 0;
    quint64 bytesRead = 0;
};

int g_criterion = 3;

EngineRun runEngine(const std::string& root, bench::PhaseHost& host) {
    EngineRun r;
    const bench::Stopwatch t;
    host.clock.start();
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), host);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_dups"));
    f->objectName(QStringLiteral("[bench_dups:cFindFiles]"));
    f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
    f->currentOperation(Operation::DuplicateFiles);
    bench::searchWholeFolder(*f, PathText::decode(QByteArray::fromStdString(root)), QStringLiteral("bench_dups"), g_criterion);
    r.ms = t.ms();
    r.bytesRead = f->duplicateBytesRead();
    if (cDups* d = f->dupsList(); d && f->filesFound() > 0) {
        for (const cDups::Set& s : d->fullList()) {
            std::vector<Identity> ids;
            for (qint32 q = s.loItem; q <= s.hiItem; ++q) {
                f->filePointer(f->usePointer(q));
                struct stat st {};
                if (::lstat(f->completeFileNameBytes().constData(), &st) == 0) ids.push_back({st.st_dev, st.st_ino});
            }
            std::sort(ids.begin(), ids.end());
            r.files += ids.size();
            r.sets.push_back(ids);
        }
    }
    std::sort(r.sets.begin(), r.sets.end());
    clearObj(f, QStringLiteral("bench_dups"));
    return r;
}

// ---- the peers ----

// The plain finder: regular non-empty files by size from a walk (one per identity), then on
// `threads` threads each file of a shared size hashed whole; prints the sets it found.
int plainFinder(const std::string& root, int threads) {
    std::map<qint64, std::vector<std::string>> bySize;
    std::set<Identity> seen;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) continue;
        if (!seen.insert({st.st_dev, st.st_ino}).second) continue;
        bySize[st.st_size].push_back(it->path().string());
    }
    std::vector<const std::vector<std::string>*> runs;
    for (const auto& [size, paths] : bySize)
        if (paths.size() > 1) runs.push_back(&paths);
    std::atomic<size_t> next{0};
    std::atomic<size_t> sets{0}, files{0};
    auto work = [&] {
        std::vector<char> buffer(size_t(1) << 20);
        for (size_t r; (r = next++) < runs.size();) {
            std::map<std::pair<quint64, quint64>, int> byHash;
            for (const std::string& path : *runs[r]) {
                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) continue;
                XXH3_state_t state;
                XXH3_128bits_reset(&state);
                ssize_t n;
                while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) XXH3_128bits_update(&state, buffer.data(), static_cast<size_t>(n));
                ::close(fd);
                const XXH128_hash_t h = XXH3_128bits_digest(&state);
                ++byHash[{h.high64, h.low64}];
            }
            for (const auto& [h, count] : byHash)
                if (count > 1) ++sets, files += static_cast<size_t>(count);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    std::printf("plain sets=%zu files=%zu\n", sets.load(), files.load());
    return 0;
}

std::vector<std::string> jdupesCommand(const std::string& root) { return {"jdupes", "-r", "-q", "-z", root}; }

// This program, by its real path: a command run under GNU time would see its own as /proc/self/exe.
std::string selfPath() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).string();
}

std::vector<std::string> plainCommand(const std::string& root, int threads) {
    return {selfPath(), "--plain", root, "--threads", std::to_string(threads)};
}

// Drops the tree's file pages from the cache, so the next run reads them from the disk (dirty
// pages are written first, as only clean ones can be dropped).
void dropPages(const std::string& root) {
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file() || it->is_symlink()) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

size_t fileCount(const SetList& sets) {
    size_t n = 0;
    for (const auto& s : sets) n += s.size();
    return n;
}

bool g_cold = false;
bool g_engineOnly = false;  // for profiling: no truth, no peers, no check

int measure(const std::string& root, int runs, bool timed, bench::PhaseHost& host) {
    const SetList expected = g_engineOnly ? SetList() : truth(root);
    timed = timed && !g_engineOnly;
    const bool jdupes = timed && bench::peerThere("jdupes", "the comparison with jdupes");
    std::vector<double> engineMs, refMs, plain1Ms, plain8Ms, refRatios, plain1Ratios, plain8Ratios;
    long long enginePeakKb = 0;
    EngineRun last;
    // One run of each first, so both start warm (or cold alike: every run is preceded by a drop).
    auto prepare = [&] {
        if (g_cold) dropPages(root);
    };
    if (timed && !g_cold) {
        runEngine(root, host);
        if (jdupes) bench::spawnTimed(jdupesCommand(root));
        bench::spawnTimed(plainCommand(root, 8));
    }
    for (int i = 0; i < runs; ++i) {
        prepare();
        const long long before = bench::selfStatusKb("VmRSS");
        bench::resetSelfPeak();
        last = runEngine(root, host);
        enginePeakKb = std::max(enginePeakKb, bench::selfStatusKb("VmHWM") - before);
        engineMs.push_back(last.ms);
        if (!timed) continue;
        if (jdupes) {
            prepare();
            refMs.push_back(bench::spawnTimed(jdupesCommand(root)));
            refRatios.push_back(last.ms / refMs.back());
        }
        prepare();
        plain1Ms.push_back(bench::spawnTimed(plainCommand(root, 1)));
        prepare();
        plain8Ms.push_back(bench::spawnTimed(plainCommand(root, 8)));
        plain1Ratios.push_back(last.ms / plain1Ms.back());
        plain8Ratios.push_back(last.ms / plain8Ms.back());
    }
    const long long refPeakKb = jdupes ? bench::peakKbOf(jdupesCommand(root)) : 0;
    const long long plainPeakKb = timed ? bench::peakKbOf(plainCommand(root, 8)) : 0;
    std::printf("dup_content%s engine_ms=%.1f %s ref_ms=%.1f %s ratio=%.3f %s plain1_ms=%.1f plain1_ratio=%.3f %s "
                "plain8_ms=%.1f plain8_ratio=%.3f %s sets=%zu files=%zu truth_sets=%zu truth_files=%zu read_mb=%.1f "
                "engine_peak_kb=%lld ref_peak_kb=%lld plain8_peak_kb=%lld\n",
                g_cold ? "_cold" : "", median(engineMs), bench::spread(engineMs, "%.0f").c_str(), median(refMs),
                bench::spread(refMs, "%.0f").c_str(), median(refRatios), bench::spread(refRatios).c_str(), median(plain1Ms),
                median(plain1Ratios), bench::spread(plain1Ratios).c_str(), median(plain8Ms), median(plain8Ratios),
                bench::spread(plain8Ratios).c_str(), last.sets.size(), last.files, expected.size(), fileCount(expected),
                static_cast<double>(last.bytesRead) / (1024.0 * 1024.0), enginePeakKb, refPeakKb, plainPeakKb);
    if (g_criterion == 3 && !g_engineOnly && last.sets != expected) {
        std::fprintf(stderr, "the engine's sets differ from the whole-byte truth\n");
        return 1;
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: bench_dups --make-tree DIR [--files N] | --dir DIR [--runs R] [--cold] | --self-check | "
                         "--plain DIR --threads N\n");
    return 64;
}

}

int main(int argc, char** argv) {
    std::string makeDir, runDir, plainDir;
    int files = 20000, runs = 5, threads = 1;
    bool selfCheck = false, phases = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--make-tree") makeDir = next();
        else if (a == "--dir") runDir = next();
        else if (a == "--files") files = std::max(10, std::atoi(next().c_str()));
        else if (a == "--runs") runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--self-check") selfCheck = true;
        else if (a == "--cold") g_cold = true;
        else if (a == "--engine-only") g_engineOnly = true;
        else if (a == "--phases") phases = true;
        else if (a == "--plain") plainDir = next();
        else if (a == "--threads") threads = std::max(1, std::atoi(next().c_str()));
        else if (a == "--criterion") g_criterion = std::atoi(next().c_str());  // another criterion, timed only
        else return usage();
    }
    if (!plainDir.empty()) return plainFinder(plainDir, threads);
    if (makeDir.empty() && runDir.empty() && !selfCheck) return usage();
    for (std::string* d : {&makeDir, &runDir})
        if (!d->empty()) *d = fs::absolute(*d).lexically_normal().string();

    const bench::TemporaryHome home("/tmp/bench_dups_home.XXXXXX");
    if (!home.made()) return 1;
    int rc = 0;
    {
        QCoreApplication app(argc, argv);
        DialogService::instance().configureFromEnvironment();
        const bench::ProcessObjects objects;
        bench::PhaseHost host;
        host.show = phases;
        if (!makeDir.empty()) rc = makeTree(makeDir, files);
        if (rc == 0 && !runDir.empty()) rc = measure(runDir, runs, true, host);
        if (rc == 0 && selfCheck) {
            const std::string tree = temporaryFolder("/tmp/bench_dups_tree.XXXXXX");
            if (tree.empty()) return 1;
            rc = makeTree(tree + "/tree", 300);
            if (rc == 0) rc = measure(tree + "/tree", 1, false, host);
            std::error_code ec;
            fs::remove_all(tree, ec);
        }
    }
    return rc;
}
