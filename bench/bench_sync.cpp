// The synchronisation study against rsync: a generated pair of trees, then the study (the search
// over both roots, split, pairing, differences and newer marks, no window) and
// `rsync -rtn --delete -i -8 L/ R/` on the same pair, warm, several times; medians and their
// ratio. `-t` makes rsync compare modification times as the study does. With --content the
// study digests equal-sized pairs and rsync checksums them (-c). The study's differences are
// checked against rsync's itemised list (quick) or `diff -rq` (content).
//
//   bench_sync --make-pair DIR [--files N]        builds DIR/L and DIR/R (10,000 files)
//   bench_sync --left L --right R [--content [--only-diff]] [--list FILE] [--runs R] [--phases]
//   bench_sync --left L --right R --run OPTION [--fault enospc]
//   bench_sync --small-run [--files N] [--runs R]  option 0 copying 4 new files among N equal ones
//   bench_sync --self-check                       a small pair in a temporary folder, not timed
//
// Prints: sync_study pairs= missing_left= missing_right= size= date= content= study_ms= [low-high]
//         study_cpu_ms= [low-high] (every thread's) ref_ms= [low-high]
//         ratio= [low-high] study_peak_mb= ref_peak_mb=   (spreads over the runs; peak resident memory)
//         sync_run option= rows= copied= failed= skipped=
//         sync_run_small rows= copied= runs= run_ms= [low-high] ref_ms= [low-high] ratio= [low-high] ref_peak_kb= run_peak_kb=
// Exits 1 when the study differs from the reference or a run lost a file.
#include "BenchSupport.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include "search/PlainSearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/cFindFiles.h"
#include "search/sync/PlainSyncHost.h"
#include "search/sync/SyncRun.h"
#include "search/sync/SyncStudy.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>

namespace {

namespace fs = std::filesystem;
using bench::fillBytes;
using bench::median;
using bench::temporaryFolder;
// (difference kind, relative path): "Missing-Left", "Missing-Right", "Size", "Date", "Content".
using DiffSet = std::set<std::pair<std::string, std::string>>;
// --only-diff: the study drops pairs without a difference, as the criterion of that name asks.
bool g_onlyDiff = false;
// --phases: when each phase of the last timed study began (the search, then the study's labels).
bool g_phases = false;

// ---- the pair ----

bool writeFile(const fs::path& p, const std::string& bytes, time_t seconds) {
    if (!bench::writeBytes(p, bytes)) return false;
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimes(p.c_str(), times) == 0;
}

// About 3 % each of left-only, right-only, size, date-only, same size and time with other bytes
// and case twins; the rest equal. Dot files, blanks and non-ASCII letters in names; whole-second
// times; every folder holds equal files too, so no folder is one-sided.
int makePair(const std::string& dir, int files) {
    std::mt19937_64 rng(42);
    const fs::path L = fs::path(dir) / "L", R = fs::path(dir) / "R";
    const int folders = std::max(1, files / 50);
    std::error_code ec;
    for (int d = 0; d < folders; ++d) {
        const std::string sub = "d" + std::to_string(d) + (d % 5 == 4 ? "/inner" : "");
        fs::create_directories(L / sub, ec);
        fs::create_directories(R / sub, ec);
    }
    const time_t base = 1700000000;
    std::string bytes, other;
    for (int k = 0; k < files; ++k) {
        const int d = k % folders;
        const std::string sub = "d" + std::to_string(d) + (d % 5 == 4 ? "/inner" : "");
        std::string name = "file" + std::to_string(k);
        if (k % 7 == 0) name = "file " + std::to_string(k) + " copy";
        if (k % 11 == 0) name = "f\xC3\xAF" "l\xC3\xA9_\xC3\xBC" + std::to_string(k);
        if (k % 50 == 20) name = "." + name;
        name += ".dat";
        fillBytes(bytes, 100 + rng() % 20000, rng());
        const time_t t = base + k;
        const int kind = k % 100;
        const fs::path l = L / sub / name, r = R / sub / name;
        bool ok = true;
        if (kind < 3) ok = writeFile(l, bytes, t);  // left only
        else if (kind < 6) ok = writeFile(r, bytes, t);  // right only
        else if (kind < 9) {  // size
            ok = writeFile(l, bytes, t);
            other = bytes + "more";
            ok = ok && writeFile(r, other, t);
        } else if (kind < 12) {  // date only
            ok = writeFile(l, bytes, t) && writeFile(r, bytes, t + 3600);
        } else if (kind < 15) {  // same size and time, other bytes
            other = bytes;
            other[other.size() / 2] ^= 1;
            ok = writeFile(l, bytes, t) && writeFile(r, other, t);
        } else if (kind < 18) {  // case twins: two rows, each missing on one side
            std::string upper = name;
            upper[upper[0] == '.' ? 1 : 0] = 'F';
            ok = writeFile(L / sub / upper, bytes, t) && writeFile(r, bytes, t);
        } else {
            ok = writeFile(l, bytes, t) && writeFile(r, bytes, t);
        }
        if (!ok) return 1;
    }
    std::printf("made a pair of %d files under %s\n", files, dir.c_str());
    return 0;
}

// ---- the study ----

struct StudyResult {
    double ms = 0;
    double cpuMs = 0;  // of every thread of this process
    qint32 pairs = 0;
    DiffSet diffs;
    std::map<std::string, int> counts;
};

// Notes when the study's phases begin: the label of each phase and the status line.
class PhaseSyncHost : public PlainSyncHost {
public:
    QElapsedTimer clock;
    std::vector<std::pair<double, QString>> marks;
    void mark(const QString& what) {
        if (g_phases) marks.emplace_back(static_cast<double>(clock.nsecsElapsed()) / 1e6, what);
    }
    void progressLabel(const QString& text, int fontSize) override {
        PlainSyncHost::progressLabel(text, fontSize);
        if (!text.contains(QLatin1String("File: "))) mark(text.left(text.indexOf(QLatin1Char('\r'))));
    }
    void statusText(const QString& text) override {
        PlainSyncHost::statusText(text);
        mark(QLatin1Char('[') + text + QLatin1Char(']'));
    }
};

struct Engine {
    PlainSearchHost searchHost;
    PhaseSyncHost syncHost;
    cFindFilesPtr main, left, right;
    std::unique_ptr<SyncStudy> study;

    Engine() { syncHost.pumpMessages = false; }
    ~Engine() { clear(); }
    void clear() {
        study.reset();
        for (cFindFilesPtr* p : {&main, &left, &right})
            if (*p) clearObj(*p, QStringLiteral("bench_sync"));
    }
    cFindFilesPtr make(const QString& name) {
        cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), searchHost);
        f->regClass(name, QStringLiteral("bench_sync"));
        f->objectName(QStringLiteral("[bench_sync:cFindFiles]"));
        f->currentOperation(Operation::Synchronize);
        return f;
    }
    SyncStudy::Ending run(const std::string& l, const std::string& r, bool content) {
        clear();
        syncHost.marks.clear();
        syncHost.clock.start();
        main = make(QStringLiteral("m.cFindFiles"));
        main->colHeaders(QStringLiteral("File Name|Folder Path|Size|Modified"));
        main->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 0, {}, QString(), 0, QString(), QString(), QString(),
                                true, content, false, false, false);
        bench::searchFolders(*main, {PathText::decode(QByteArray::fromStdString(l)), PathText::decode(QByteArray::fromStdString(r))},
                             QStringLiteral("bench_sync"));
        syncHost.mark(QStringLiteral("search done"));
        left = make(QStringLiteral("cFindFilesSync(0)"));
        right = make(QStringLiteral("cFindFilesSync(1)"));
        study = std::make_unique<SyncStudy>(syncHost);
        SyncFlags flags;
        flags.checkContent = content;
        flags.onlyDiff = g_onlyDiff;
        const SyncStudy::Ending ending = study->run(*main, flags, *left, *right);
        syncHost.mark(QStringLiteral("study done"));
        return ending;
    }
};

StudyResult runStudy(Engine& engine, const std::string& l, const std::string& r, bool content) {
    StudyResult out;
    auto cpuMs = [] {
        rusage u {};
        ::getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    const double cpu0 = cpuMs();
    const bench::Stopwatch t;
    const SyncStudy::Ending ending = engine.run(l, r, content);
    out.ms = t.ms();
    out.cpuMs = cpuMs() - cpu0;
    if (ending != SyncStudy::Ending::Shown) return out;
    const SyncStudy& s = *engine.study;
    out.pairs = s.pairCount();
    for (qint32 row = 1; row <= s.pairCount(); ++row) {
        const SyncPair& p = s.pair(engine.left->usePointer(row - 1));
        const QString text = s.differenceText(row);
        std::string kind;
        if (text == QLatin1String("Missing")) kind = p.side[0].present ? "Missing-Right" : "Missing-Left";
        else if (text.startsWith(QLatin1String("Size"))) kind = "Size";
        else if (text.startsWith(QLatin1String("Content"))) kind = "Content";
        else if (text == QLatin1String("Date")) kind = "Date";
        else continue;
        ++out.counts[kind];
        out.diffs.insert({kind, p.relativePath.toStdString()});
    }
    return out;
}

// ---- the references ----

QByteArray runTool(const QString& program, const QStringList& args, double* ms) {
    const bench::Stopwatch t;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(-1)) return QByteArray("\x01");
    p.waitForFinished(-1);
    if (ms) *ms = t.ms();
    return p.readAllStandardOutput();
}

QStringList rsyncArgs(const std::string& l, const std::string& r, bool content) {
    QStringList a{QStringLiteral("-rtn"), QStringLiteral("--delete"), QStringLiteral("-i"), QStringLiteral("-8")};
    if (content) a << QStringLiteral("-c");
    a << QString::fromStdString(l + "/") << QString::fromStdString(r + "/");
    return a;
}

// rsync's itemised changes as differences of the quick study: "*deleting" is a file only on the
// right, ">f+++" one only on the left, ">f" with s (size) or t (time) a difference.
DiffSet fromRsync(const QByteArray& out) {
    DiffSet d;
    for (const QByteArray& line : out.split('\n')) {
        if (line.size() < 13 || line.endsWith('/')) continue;
        const std::string path = line.mid(12).toStdString();
        if (line.startsWith("*deleting")) d.insert({"Missing-Left", path});
        else if (line.startsWith(">f+++")) d.insert({"Missing-Right", path});
        else if (line.startsWith(">f")) {
            if (line[3] == 's') d.insert({"Size", path});
            else if (line[2] == 'c') d.insert({"Content", path});
            else if (line[4] == 't') d.insert({"Date", path});
        }
    }
    return d;
}

// `diff -rq` as the content study's differences: "Only in" a side, and files that differ
// (by size or content; a date alone is no difference to diff).
DiffSet fromDiff(const QByteArray& out, const std::string& l, const std::string& r) {
    DiffSet d;
    for (const QByteArray& raw : out.split('\n')) {
        const std::string line = raw.toStdString();
        if (line.rfind("Only in ", 0) == 0) {
            const size_t colon = line.find(": ");
            std::string folder = line.substr(8, colon - 8);
            const std::string name = line.substr(colon + 2);
            const bool inLeft = folder.rfind(l, 0) == 0 && (folder.size() == l.size() || folder[l.size()] == '/');
            folder = folder.substr((inLeft ? l : r).size());
            if (!folder.empty() && folder[0] == '/') folder = folder.substr(1);
            d.insert({inLeft ? "Missing-Right" : "Missing-Left", folder.empty() ? name : folder + "/" + name});
        } else if (line.rfind("Files ", 0) == 0) {
            const std::string rest = line.substr(6 + l.size() + 1);
            d.insert({"Differ", rest.substr(0, rest.find(" and "))});
        }
    }
    return d;
}

DiffSet asDiffView(const DiffSet& study) {
    DiffSet d;
    for (const auto& [kind, path] : study) {
        if (kind == "Date") continue;
        d.insert({kind == "Size" || kind == "Content" ? "Differ" : kind, path});
    }
    return d;
}

void report(const DiffSet& mine, const DiffSet& theirs) {
    int shown = 0;
    for (const auto& e : mine)
        if (!theirs.count(e) && shown++ < 10) std::fprintf(stderr, "  study only: %s %s\n", e.first.c_str(), e.second.c_str());
    for (const auto& e : theirs)
        if (!mine.count(e) && shown++ < 20) std::fprintf(stderr, "  reference only: %s %s\n", e.first.c_str(), e.second.c_str());
}

int measure(const std::string& l, const std::string& r, bool content, int runs, bool timed, const std::string& listFile) {
    Engine engine;
    std::vector<double> studyMs, studyCpuMs, refMs, ratios;
    StudyResult last;
    QByteArray rsyncOut;
    // Without rsync the study is timed alone and not checked.
    const bool peer = !timed || bench::peerThere("rsync", "the comparison with rsync and the check");
    if (timed) {
        runStudy(engine, l, r, content);
        if (peer) runTool(QStringLiteral("rsync"), rsyncArgs(l, r, content), nullptr);
    }
    for (int i = 0; i < runs; ++i) {
        last = runStudy(engine, l, r, content);
        studyMs.push_back(last.ms);
        studyCpuMs.push_back(last.cpuMs);
        if (!peer) continue;
        double ms = 0;
        rsyncOut = runTool(QStringLiteral("rsync"), rsyncArgs(l, r, content), &ms);
        refMs.push_back(ms);
        ratios.push_back(ms > 0 ? last.ms / ms : 0.0);
    }
    // The study's peak is the whole bench's (its search included); rsync's is its largest process,
    // through GNU time once more, untimed (a child forked from this process starts at its size).
    rusage self {};
    ::getrusage(RUSAGE_SELF, &self);
    double refPeakMb = 0;
    if (timed && peer && QFileInfo::exists(QStringLiteral("/usr/bin/time"))) {
        const QString peakFile = QString::fromStdString(bench::temporaryFolder("/tmp/bench_sync_peak.XXXXXX")) + QStringLiteral("/kb");
        runTool(QStringLiteral("/usr/bin/time"),
                QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), peakFile, QStringLiteral("rsync")} +
                    rsyncArgs(l, r, content),
                nullptr);
        QFile kb(peakFile);
        if (kb.open(QIODevice::ReadOnly)) refPeakMb = kb.readAll().trimmed().toDouble() / 1024;
        fs::remove_all(fs::path(peakFile.toStdString()).parent_path());
    }
    const bool withRef = timed && peer;
    std::printf("sync_study pairs=%d missing_left=%d missing_right=%d size=%d date=%d content=%d study_ms=%.1f %s", last.pairs,
                last.counts["Missing-Left"], last.counts["Missing-Right"], last.counts["Size"], last.counts["Date"],
                last.counts["Content"], median(studyMs), bench::spread(studyMs, "%.1f").c_str());
    std::printf(" study_cpu_ms=%.0f %s", median(studyCpuMs), bench::spread(studyCpuMs, "%.0f").c_str());
    if (withRef)
        std::printf(" ref_ms=%.1f %s ratio=%.3f %s", median(refMs), bench::spread(refMs, "%.1f").c_str(), median(ratios),
                    bench::spread(ratios, "%.3f").c_str());
    std::printf(" study_peak_mb=%.0f", static_cast<double>(self.ru_maxrss) / 1024);
    if (withRef) std::printf(" ref_peak_mb=%.0f", refPeakMb);
    std::printf("\n");
    for (const auto& [ms, what] : engine.syncHost.marks) std::printf("  %8.1f ms  %s\n", ms, qPrintable(what));
    if (!listFile.empty()) {
        std::ofstream out(listFile, std::ios::trunc);
        for (const auto& [kind, path] : last.diffs) out << kind << '\t' << path << '\n';
    }
    if (!peer) return 0;
    int rc = 0;
    if (rsyncOut == QByteArray("\x01")) {
        std::fprintf(stderr, "rsync could not be started\n");
        return 1;
    }
    if (content) {
        const DiffSet theirs = fromDiff(runTool(QStringLiteral("diff"), {QStringLiteral("-rq"), QString::fromStdString(l),
                                                                        QString::fromStdString(r)},
                                                nullptr),
                                        l, r);
        if (asDiffView(last.diffs) != theirs) {
            std::fprintf(stderr, "the content study differs from diff -rq\n");
            report(asDiffView(last.diffs), theirs);
            rc = 1;
        }
    } else {
        const DiffSet theirs = fromRsync(rsyncOut);
        if (last.diffs != theirs) {
            std::fprintf(stderr, "the study differs from rsync\n");
            report(last.diffs, theirs);
            rc = 1;
        }
    }
    return rc;
}

// ---- the run ----

// The bytes a copy option would write, from what the study saw (the fault's half-way mark).
qint64 plannedBytes(const SyncStudy& s, qint16 option) {
    qint64 total = 0;
    for (qint32 e = 0; e < s.pairCount(); ++e) {
        const SyncPair& p = s.pair(e);
        const bool l = p.side[0].present, r = p.side[1].present;
        const bool leftNewer = l && r && p.side[0].writeSeconds > p.side[1].writeSeconds;
        const bool rightNewer = l && r && p.side[1].writeSeconds > p.side[0].writeSeconds;
        switch (option) {
        case 0: if (!r) total += p.side[0].size; break;
        case 1: if (!l) total += p.side[1].size; break;
        case 2: total += !r ? p.side[0].size : !l ? p.side[1].size : 0; break;
        case 3: if (!rightNewer) total += p.side[0].size; break;
        case 4: if (!leftNewer) total += p.side[1].size; break;
        default:
            if (l && !rightNewer) total += p.side[0].size;
            if (r && !leftNewer) total += p.side[1].size;
            if (!r) total += p.side[0].size;  // copied back
            break;
        }
    }
    return total;
}

// Each file of both trees before a run, to tell afterwards that none was lost.
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> m;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file() || it->is_symlink()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        m[it->path().lexically_relative(root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return m;
}

int runOption(const std::string& l, const std::string& r, qint16 option, bool enospc) {
    Engine engine;
    if (engine.run(l, r, false) != SyncStudy::Ending::Shown) {
        std::printf("sync_run option=%d rows=0 copied=0 failed=0 skipped=0\n", option);
        return 1;
    }
    const auto beforeL = snapshot(l), beforeR = snapshot(r);
    const qint64 half = plannedBytes(*engine.study, option) / 2;
    qint64 written = 0;
    FileTransfer::Calls calls;
    if (enospc) {
        const FileTransfer::Calls real = FileTransfer::realCalls();
        calls.copyChunk = [&written, half, real](int in, int out, size_t len) -> ssize_t {
            if (written >= half) {
                errno = ENOSPC;
                return -1;
            }
            const ssize_t n = real.copyChunk(in, out, std::min<size_t>(len, 4096));
            if (n > 0) written += n;
            return n;
        };
    }
    SyncRun run(engine.syncHost, *engine.study, *engine.left, *engine.right);
    {
        FileTransfer::ScopedCalls scoped(calls);
        run.setCopyOps(option, {});
    }
    std::printf("sync_run option=%d rows=%d copied=%d failed=%d skipped=%d\n", option, engine.study->pairCount(), run.copied(),
                run.failed(), run.skipped());
    // Nothing lost: each file is as it was or a whole copy of a file of the other side; no
    // temporary file stays.
    const auto afterL = snapshot(l), afterR = snapshot(r);
    int lost = 0;
    auto check = [&](const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                     const std::map<std::string, std::string>& otherBefore, const std::map<std::string, std::string>& otherAfter) {
        for (const auto& [path, bytes] : after) {
            if (path.find(".kavrix-") != std::string::npos) {
                std::fprintf(stderr, "temporary file left: %s\n", path.c_str());
                ++lost;
                continue;
            }
            auto b = before.find(path);
            if (b != before.end() && b->second == bytes) continue;
            auto o = otherBefore.find(path);
            auto oa = otherAfter.find(path);
            if ((o != otherBefore.end() && o->second == bytes) || (oa != otherAfter.end() && oa->second == bytes)) continue;
            std::fprintf(stderr, "file neither original nor a whole copy: %s\n", path.c_str());
            ++lost;
        }
        for (const auto& [path, bytes] : before)
            if (!after.count(path)) {
                std::fprintf(stderr, "file gone: %s\n", path.c_str());
                ++lost;
            }
    };
    check(beforeL, afterL, beforeR, afterR);
    check(beforeR, afterR, beforeL, afterL);
    if (enospc && run.failed() == 0 && half > 0) {
        std::fprintf(stderr, "the full target failed no copy\n");
        ++lost;
    }
    return lost == 0 ? 0 : 1;
}

// Option 0 copying a few small files missing on the right of a pair of otherwise equal trees,
// as a user syncs a handful of new files, against `rsync -rt --ignore-existing --fsync` (each
// written file synced, as the run's copies are). Each round takes the copies away again; the
// study before each run is not timed.
int smallRun(int rows, int newFiles, int runs) {
    const std::string tmp = temporaryFolder("/tmp/bench_sync_small.XXXXXX");
    if (tmp.empty()) return 1;
    const fs::path L = fs::path(tmp) / "L", R = fs::path(tmp) / "R";
    std::error_code ec;
    std::string bytes;
    for (int k = 0; k < rows; ++k) {
        const fs::path sub = fs::path("d" + std::to_string(k % 20));
        fs::create_directories(L / sub, ec);
        fs::create_directories(R / sub, ec);
        fillBytes(bytes, 100 + k % 3000, k);
        if (!writeFile(L / sub / ("f" + std::to_string(k)), bytes, 1700000000 + k) ||
            !writeFile(R / sub / ("f" + std::to_string(k)), bytes, 1700000000 + k))
            return 1;
    }
    std::vector<fs::path> added;
    for (int k = 0; k < newFiles; ++k) {
        added.push_back(fs::path("d" + std::to_string(k % 20)) / ("new" + std::to_string(k) + ".txt"));
        fillBytes(bytes, 2000 + k, 1000 + k);
        if (!writeFile(L / added.back(), bytes, 1710000000)) return 1;
    }
    auto takeAway = [&] {
        for (const fs::path& a : added) fs::remove(R / a, ec);
    };
    std::vector<double> mine, ref, ratios;
    const bool peer = bench::peerThere("rsync", "the comparison with rsync");
    const std::vector<std::string> rsync{"rsync", "-rt", "--ignore-existing", "--fsync", L.string() + "/", R.string() + "/"};
    int rc = 0;
    for (int i = 0; i < runs + 1 && rc == 0; ++i) {
        takeAway();
        Engine engine;
        if (engine.run(L.string(), R.string(), false) != SyncStudy::Ending::Shown) return 1;
        SyncRun run(engine.syncHost, *engine.study, *engine.left, *engine.right);
        const bench::Stopwatch t;
        run.setCopyOps(0, {});
        const double ms = t.ms();
        if (run.copied() != newFiles) {
            std::fprintf(stderr, "the run copied %d of %d files\n", run.copied(), newFiles);
            rc = 1;
        }
        takeAway();
        const double refMs = peer ? bench::spawnTimed(rsync) : 0;
        if (i == 0) continue;  // warm-up
        mine.push_back(ms);
        if (!peer) continue;
        ref.push_back(refMs);
        ratios.push_back(refMs > 0 ? ms / refMs : 0.0);
    }
    takeAway();
    const long long refPeakKb = peer ? bench::peakKbOf(rsync) : 0;
    fs::remove_all(tmp, ec);
    // The run's peak is the whole bench's, as the study's is.
    rusage self {};
    ::getrusage(RUSAGE_SELF, &self);
    std::printf("sync_run_small rows=%d copied=%d runs=%d run_ms=%.1f %s", rows, newFiles, runs, median(mine),
                bench::spread(mine, "%.1f").c_str());
    if (peer)
        std::printf(" ref_ms=%.1f %s ratio=%.3f %s ref_peak_kb=%lld", median(ref), bench::spread(ref, "%.1f").c_str(), median(ratios),
                    bench::spread(ratios, "%.3f").c_str(), refPeakKb);
    std::printf(" run_peak_kb=%ld\n", static_cast<long>(self.ru_maxrss));
    return rc;
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench_sync --make-pair DIR [--files N] | --left L --right R [--content [--only-diff]] [--list FILE] [--runs R]\n"
                 "         [--phases]\n"
                 "       | --left L --right R --run OPTION [--fault enospc] | --small-run [--files N] [--runs R]\n"
                 "       | --self-check\n");
    return 64;
}

int selfCheck() {
    const std::string tmp = temporaryFolder("/tmp/bench_sync_pair.XXXXXX");
    if (tmp.empty()) return 1;
    int rc = makePair(tmp, 400);
    const std::string l = tmp + "/L", r = tmp + "/R";
    if (rc == 0) rc = measure(l, r, false, 1, false, std::string());
    if (rc == 0) rc = measure(l, r, true, 1, false, std::string());
    // Runs on copies of the pair: option 0, then option 3 onto a target that fills half-way.
    for (const auto& [option, fault] : std::vector<std::pair<qint16, bool>>{{0, false}, {3, true}, {5, true}}) {
        if (rc != 0) break;
        const std::string copy = tmp + "/run" + std::to_string(option);
        std::error_code ec;
        fs::create_directories(copy, ec);
        fs::copy(tmp + "/L", copy + "/L", fs::copy_options::recursive, ec);
        fs::copy(tmp + "/R", copy + "/R", fs::copy_options::recursive, ec);
        // fs::copy keeps no times: set them again from the originals.
        for (const char* side : {"/L", "/R"})
            for (auto it = fs::recursive_directory_iterator(tmp + side); it != fs::recursive_directory_iterator(); ++it) {
                if (!it->is_regular_file()) continue;
                const fs::path to = fs::path(copy + side) / it->path().lexically_relative(tmp + side);
                fs::last_write_time(to, fs::last_write_time(it->path()), ec);
            }
        rc = runOption(copy + "/L", copy + "/R", option, fault);
        if (rc == 0 && !fault && option == 0) {
            // After option 0 the right lacks nothing.
            Engine engine;
            engine.run(copy + "/L", copy + "/R", false);
            for (qint32 e = 0; e < engine.study->pairCount(); ++e)
                if (!engine.study->pair(e).side[1].present && engine.study->pair(e).side[0].present) {
                    std::fprintf(stderr, "option 0 left a file missing on the right\n");
                    rc = 1;
                    break;
                }
        }
    }
    std::error_code ec;
    fs::remove_all(tmp, ec);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    std::string makeDir, left, right, listFile, fault;
    int files = 10000, runs = 5, option = -1;
    bool content = false, check = false, small = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--make-pair") makeDir = next();
        else if (a == "--files") files = std::max(100, std::atoi(next().c_str()));
        else if (a == "--left") left = next();
        else if (a == "--right") right = next();
        else if (a == "--content") content = true;
        else if (a == "--only-diff") g_onlyDiff = true;
        else if (a == "--phases") g_phases = true;
        else if (a == "--list") listFile = next();
        else if (a == "--runs") runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--run") option = std::atoi(next().c_str());
        else if (a == "--fault") fault = next();
        else if (a == "--self-check") check = true;
        else if (a == "--small-run") small = true;
        else return usage();
    }
    if (makeDir.empty() && (left.empty() || right.empty()) && !check && !small) return usage();
    if (option > 5 || (!fault.empty() && fault != "enospc")) return usage();
    for (std::string* d : {&makeDir, &left, &right})
        if (!d->empty()) *d = fs::absolute(*d).lexically_normal().string();
    for (std::string* d : {&left, &right})
        while (d->size() > 1 && d->back() == '/') d->pop_back();

    const bench::TemporaryHome home("/tmp/bench_sync_home.XXXXXX");
    if (!home.made()) return 1;
    int rc = 0;
    {
        QCoreApplication app(argc, argv);
        DialogService::instance().configureFromEnvironment();
        const bench::ProcessObjects objects;
        if (!makeDir.empty()) rc = makePair(makeDir, files);
        if (rc == 0 && !left.empty() && option >= 0) rc = runOption(left, right, static_cast<qint16>(option), fault == "enospc");
        else if (rc == 0 && !left.empty()) rc = measure(left, right, content, runs, true, listFile);
        if (rc == 0 && check) rc = selfCheck();
        if (rc == 0 && small) rc = smallRun(files == 10000 ? 2000 : files, 4, runs);
    }
    return rc;
}
