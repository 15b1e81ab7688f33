// The duplicate content search against jdupes: a generated tree, then criterion 3 ("Duplicate
// Content") run through the search engine with a plain host and `jdupes -r -q -z DIR` on the same
// tree, warm, several times; medians and their ratio. The engine's sets are checked against a
// truth of our own: whole-byte comparison of every non-empty regular file, one file per
// (device, inode).
//
//   bench_dups --make-tree DIR [--files N]   builds the tree (20,000 files, about 600 MB)
//   bench_dups --dir DIR [--runs R]          measures and checks
//   bench_dups --self-check                  a small tree in a temporary folder, checked, not timed
//
// Prints: dup_content engine_ms= ref_ms= ratio= sets= files= truth_sets= truth_files= read_mb=
// Exits 1 when the engine's sets differ from the truth.
#include "BenchSupport.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "search/PlainSearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/cDups.h"
#include "search/cFindFiles.h"
#include <QCoreApplication>
#include <QProcess>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>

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
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

EngineRun runEngine(const std::string& root, PlainSearchHost& host) {
    EngineRun r;
    const bench::Stopwatch t;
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

double runReference(const std::string& root) {
    const bench::Stopwatch t;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-z"),
                                       QString::fromStdString(root)});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return -1;
    return t.ms();
}

size_t fileCount(const SetList& sets) {
    size_t n = 0;
    for (const auto& s : sets) n += s.size();
    return n;
}

int measure(const std::string& root, int runs, bool timed, PlainSearchHost& host) {
    const SetList expected = truth(root);
    std::vector<double> engineMs, refMs;
    EngineRun last;
    // One run of each first, so both start warm.
    if (timed) {
        runEngine(root, host);
        runReference(root);
    }
    for (int i = 0; i < runs; ++i) {
        last = runEngine(root, host);
        engineMs.push_back(last.ms);
        if (timed) refMs.push_back(runReference(root));
    }
    const double e = median(engineMs), r = timed ? median(refMs) : 0;
    std::printf("dup_content engine_ms=%.1f ref_ms=%.1f ratio=%.3f sets=%zu files=%zu truth_sets=%zu truth_files=%zu "
                "read_mb=%.1f\n",
                e, r, r > 0 ? e / r : 0.0, last.sets.size(), last.files, expected.size(), fileCount(expected),
                static_cast<double>(last.bytesRead) / (1024.0 * 1024.0));
    if (g_criterion == 3 && last.sets != expected) {
        std::fprintf(stderr, "the engine's sets differ from the whole-byte truth\n");
        return 1;
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: bench_dups --make-tree DIR [--files N] | --dir DIR [--runs R] | --self-check\n");
    return 64;
}

}

int main(int argc, char** argv) {
    std::string makeDir, runDir;
    int files = 20000, runs = 5;
    bool selfCheck = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--make-tree") makeDir = next();
        else if (a == "--dir") runDir = next();
        else if (a == "--files") files = std::max(10, std::atoi(next().c_str()));
        else if (a == "--runs") runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--self-check") selfCheck = true;
        else if (a == "--criterion") g_criterion = std::atoi(next().c_str());  // another criterion, timed only
        else return usage();
    }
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
        PlainSearchHost host;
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
