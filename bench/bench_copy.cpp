// The move and copy engine against cp: a generated tree copied with its paths kept by the
// engine's "Copy", by `cp -r` and by `cp -r --preserve=timestamps` (which keeps the times the
// engine keeps), warm, with the time ratios and a byte comparison; then 2,000
// files moved (paths kept) onto a target that fills up half-way, counting where every file ended.
//
//   bench_copy --make-tree DIR [--files N]     regular files of 0-32 KiB (one in 5,000 of 16 MiB)
//   bench_copy --dir DIR --work W [--runs R] [--keep]   prints the copy_tree lines (R interleaved
//                                              rounds, 4, the three copies' order turning each round:
//                                              medians [spread], processor time, peak memory) and move_fault
//   bench_copy --dir DIR --work W --engine-only  one engine copy, timed, nothing else (for strace,
//                                              perf or callgrind)
//   bench_copy --self-check                     a small tree in a temporary folder; fails on a
//                                              difference, a lost or a partial file
#include "BenchSupport.h"
#include "files/MoveCopyDialog.h"
#include "files/cFileMoveCopyArchive.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <map>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// A dialog nobody looks at: the runs write into it and it never prompts.
class QuietDialog : public MoveCopyDialog {
public:
    void progressRange(int, int) override {}
    void progressCaption(const QString&) override {}
    void progressValue(int) override {}
    void progressHide() override {}
    void status(const QString&) override {}
    void instructionsHide() override {}
    void finalText(const QString&, int, bool) override {}
    void summaryText(const QString&) override {}
    void commandVisible(int, bool) override {}
    void commandEnabled(int, bool) override {}
    void commandCaption(int, const QString&) override {}
    void commandLeft(int, int) override {}
    void showCollision(const QString&, const QString&) override { ++prompts; }
    void overwriteCaptionReset() override {}
    void archivePanelHide() override {}
    QString archiveName() const override { return {}; }
    QString archivePassword() const override { return {}; }
    void showTarget(const QString&) override {}
    void busyPointer(bool) override {}
    void moveFile(qint32) override { ++moved; }
    bool globalCancel() const override { return false; }
    void globalCancel(bool) override {}
    void workForm(bool) override {}
    bool closing() const override { return false; }
    void pump() override {
        // A prompt would wait for ever here: bypass the file instead.
        if (engine && engine->processWaiting()) {
            engine->problemOptionByPass(true);
            engine->processWaiting(false);
        }
        QCoreApplication::processEvents();
    }
    cFileMoveCopyArchive* engine = nullptr;
    int prompts = 0;
    int moved = 0;
};

std::vector<std::string>* g_files = nullptr;
// The processor time of each run, user and system (cp's with the shell that starts it): on a
// shared machine it says more than the wall time about where the time goes.
std::vector<double> g_engineUserS, g_engineSysS, g_refCpuS;
double seconds(const timeval& a, const timeval& b) { return double(b.tv_sec - a.tv_sec) + double(b.tv_usec - a.tv_usec) / 1e6; }
double cpuSeconds(const struct rusage& a, const struct rusage& b) { return seconds(a.ru_utime, b.ru_utime) + seconds(a.ru_stime, b.ru_stime); }
int collect(const char* path, const struct stat* st, int flag, struct FTW*) {
    if (flag == FTW_F && S_ISREG(st->st_mode)) g_files->push_back(path);
    return 0;
}
std::vector<std::string> filesBelow(const std::string& dir) {
    std::vector<std::string> files;
    g_files = &files;
    ::nftw(dir.c_str(), collect, 64, FTW_PHYS);
    std::sort(files.begin(), files.end());
    return files;
}

std::string readAll(const std::string& path, bool* ok = nullptr) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (ok) *ok = fd >= 0;
    if (fd < 0) return out;
    char buf[1 << 16];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return out;
}

void writeFile(const std::string& path, size_t size, std::mt19937& rng) {
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(rng());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::write(fd, data.data(), data.size()) < 0) std::perror("write");
    ::close(fd);
}

void makeTree(const std::string& dir, int files) {
    std::mt19937 rng(35);
    const char* const names[] = {".hidden", "with blank", "Ünïcödé", "plain", "Data"};
    ::mkdir(dir.c_str(), 0755);
    std::string folder = dir;
    for (int i = 0; i < files; ++i) {
        if (i % 50 == 0) {
            folder = dir + "/" + names[(i / 50) % 5] + std::to_string(i / 50);
            ::mkdir(folder.c_str(), 0755);
        }
        const size_t size = (i % 5000 == 4999) ? (16u << 20) : rng() % (32 * 1024 + 1);
        writeFile(folder + "/" + names[i % 5] + " f" + std::to_string(i) + ".bin", size, rng);
    }
}

// The machine's one-minute load: the figures mean little on a machine far busier than its cores.
double loadAverage() {
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

// Runs one engine run over the files into the target; the milliseconds it took.
qint64 runEngine(const QString& word, const std::vector<std::string>& files, const std::string& target, QuietDialog& dialog) {
    cFileMoveCopyArchive engine;
    dialog.engine = &engine;
    engine.useCount(static_cast<qint32>(files.size()));
    engine.maintainPath(true);
    engine.targetFolder(PathText::decode(QByteArray::fromStdString(target)));
    engine.usefunction(word);
    qint32 row = 0;
    for (const std::string& f : files) {
        struct stat st {};
        ::lstat(f.c_str(), &st);
        engine.loadArray(PathText::decode(QByteArray::fromStdString(f)), row++, st.st_size);
    }
    // Neither copy pays for writing back what the one before it left dirty.
    ::sync();
    struct rusage before {}, after {};
    ::getrusage(RUSAGE_SELF, &before);
    QElapsedTimer t;
    t.start();
    engine.doActivity(dialog);
    dialog.engine = nullptr;
    const qint64 ms = t.elapsed();
    ::getrusage(RUSAGE_SELF, &after);
    g_engineUserS.push_back(seconds(before.ru_utime, after.ru_utime));
    g_engineSysS.push_back(seconds(before.ru_stime, after.ru_stime));
    return ms;
}

// `options`: "" or cp's options before the paths; `cpu` takes the processor time.
qint64 runCp(const std::string& dir, const std::string& target, const std::string& options = "", std::vector<double>* cpu = &g_refCpuS) {
    ::mkdir(target.c_str(), 0755);
    ::sync();
    struct rusage before {}, after {};
    ::getrusage(RUSAGE_CHILDREN, &before);
    QElapsedTimer t;
    t.start();
    const std::string cmd = "cp -r " + options + " '" + dir + "' '" + target + "/'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "cp failed\n");
    const qint64 ms = t.elapsed();
    ::getrusage(RUSAGE_CHILDREN, &after);
    cpu->push_back(cpuSeconds(before, after));
    return ms;
}

void removeTree(const std::string& dir) {
    const std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "rm failed\n");
}

// The copy_tree and move_fault lines; false when a file differs, is lost or is partial.
bool measure(const std::string& dir, const std::string& work, bool keep, int runs) {
    const std::vector<std::string> files = filesBelow(dir);
    qint64 bytes = 0;
    for (const std::string& f : files) {
        struct stat st {};
        ::stat(f.c_str(), &st);
        bytes += st.st_size;
    }
    ::mkdir(work.c_str(), 0755);
    // Warm: the source is read once before either copy is timed.
    runCp(dir, work + "/warm");
    removeTree(work + "/warm");
    g_refCpuS.clear();
    // `runs` interleaved rounds; the first engine copy is checked byte for byte and kept with --keep.
    std::vector<double> engineMs, refMs, ratios, timesMs, timesRatios, timesCpuS;
    std::vector<std::string> copied, reference;
    bool identical = true;
    long long enginePeakKb = 0;
    for (int i = 0; i < runs; ++i) {
        QuietDialog dialog;
        const long long before = bench::selfStatusKb("VmRSS");
        bench::resetSelfPeak();
        // The order turns each round: the copy right after the last round's copies were removed
        // pays more for its new files (ext4 without a journal passes over inodes freed in the last
        // minute when it picks one).
        for (int step = 0; step < 3; ++step) {
            switch ((i + step) % 3) {
            case 0:
                engineMs.push_back(static_cast<double>(runEngine(QStringLiteral("Copy"), files, work + "/engine", dialog)));
                enginePeakKb = std::max(enginePeakKb, bench::selfStatusKb("VmHWM") - before);
                break;
            case 1: refMs.push_back(static_cast<double>(runCp(dir, work + "/cp"))); break;
            default: timesMs.push_back(static_cast<double>(runCp(dir, work + "/cp-times", "--preserve=timestamps", &timesCpuS))); break;
            }
        }
        ratios.push_back(refMs.back() > 0 ? engineMs.back() / refMs.back() : 0.0);
        timesRatios.push_back(timesMs.back() > 0 ? engineMs.back() / timesMs.back() : 0.0);
        if (i == 0) {
            copied = filesBelow(work + "/engine");
            reference = filesBelow(work + "/cp");
            identical = copied.size() == files.size() && dialog.prompts == 0;
            for (const std::string& f : files) {
                if (!identical) break;
                identical = readAll(work + "/engine" + f) == readAll(f);
            }
        }
        removeTree(work + "/cp-times");
        if (!keep || i + 1 < runs) {
            removeTree(work + "/engine");
            removeTree(work + "/cp");
        }
    }
    ::mkdir((work + "/cp-peak").c_str(), 0755);
    const long long refPeakKb = bench::peakKbOf({"cp", "-r", dir, work + "/cp-peak/"});
    removeTree(work + "/cp-peak");
    std::printf("copy_tree files=%zu ref_files=%zu bytes=%lld runs=%d engine_ms=%.0f %s ref_ms=%.0f %s ratio=%.2f %s identical=%d "
                "engine_peak_kb=%lld ref_peak_kb=%lld\n"
                "  keeping times too: cp -r --preserve=timestamps ref_ms=%.0f %s ratio=%.2f %s\n"
                "  processor s: engine user=%.2f sys=%.2f, cp user+sys=%.2f, with times %.2f (medians); load %.1f\n",
                copied.size(), reference.size(), static_cast<long long>(bytes), runs, bench::median(engineMs),
                bench::spread(engineMs, "%.0f").c_str(), bench::median(refMs), bench::spread(refMs, "%.0f").c_str(),
                bench::median(ratios), bench::spread(ratios).c_str(), identical ? 1 : 0, enginePeakKb, refPeakKb, bench::median(timesMs),
                bench::spread(timesMs, "%.0f").c_str(), bench::median(timesRatios), bench::spread(timesRatios).c_str(),
                bench::median(g_engineUserS), bench::median(g_engineSysS), bench::median(g_refCpuS), bench::median(timesCpuS), loadAverage());

    // 2,000 files (or all there are) moved across "file systems" onto a target that fills up half-way.
    const std::string source = work + "/move-source";
    removeTree(source);
    const std::string cmd = "cp -r '" + dir + "' '" + source + "'";
    if (std::system(cmd.c_str()) != 0) return false;
    std::vector<std::string> moving = filesBelow(source);
    if (moving.size() > 2000) moving.resize(2000);
    std::map<std::string, std::string> original;
    qint64 total = 0;
    for (const std::string& f : moving) {
        original[f] = readAll(f);
        total += static_cast<qint64>(original[f].size());
    }
    qint64 written = 0;
    const FileTransfer::Calls real = FileTransfer::realCalls();
    FileTransfer::Calls faults;
    faults.renameNoReplace = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    faults.copyChunk = [&](int in, int out, size_t length) -> ssize_t {
        if (written >= total / 2) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = real.copyChunk(in, out, length);
        if (n > 0) written += n;
        return n;
    };
    QuietDialog moveDialog;
    {
        FileTransfer::ScopedCalls calls(faults);
        runEngine(QStringLiteral("Move"), moving, work + "/move-target", moveDialog);
    }
    int atSource = 0, atTarget = 0, lost = 0, partial = 0, pristine = 0;
    for (const std::string& f : moving) {
        bool inSource = false, inTarget = false;
        const std::string s = readAll(f, &inSource);
        const std::string t = readAll(work + "/move-target" + f, &inTarget);
        atSource += inSource;
        atTarget += inTarget;
        if (!inSource && !inTarget) ++lost;
        if ((inSource && s != original[f]) || (inTarget && t != original[f])) ++partial;
        else if (inSource || inTarget) ++pristine;
    }
    // Anything in the target that is not a whole file of the run is partial too.
    const std::vector<std::string> inTarget = filesBelow(work + "/move-target");
    if (static_cast<int>(inTarget.size()) != atTarget) partial += std::abs(static_cast<int>(inTarget.size()) - atTarget);
    std::printf("move_fault files=%zu moved=%d at_source=%d lost=%d partial=%d pristine=%d source=%s target=%s\n", moving.size(), moveDialog.moved,
                atSource, lost, partial, pristine, source.c_str(), (work + "/move-target").c_str());
    if (!keep) {
        removeTree(source);
        removeTree(work + "/move-target");
    }
    return identical && lost == 0 && partial == 0;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Boxes take their safe answers: a failed move is passed over (Ignore), never retried.
    DialogService::instance().setMode(DialogService::Mode::Unattended);
    std::string makeDir, dir, work;
    int files = 20000, runs = 4;
    bool keep = false, selfCheck = false, engineOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--make-tree" && i + 1 < argc) makeDir = argv[++i];
        else if (a == "--files" && i + 1 < argc) files = std::atoi(argv[++i]);
        else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
        else if (a == "--work" && i + 1 < argc) work = argv[++i];
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep") keep = true;
        else if (a == "--self-check") selfCheck = true;
        else if (a == "--engine-only") engineOnly = true;
    }
    if (!makeDir.empty()) {
        makeTree(makeDir, files);
        return 0;
    }
    if (selfCheck) {
        QTemporaryDir temp;
        const std::string root = temp.path().toStdString();
        makeTree(root + "/tree", 300);
        return measure(root + "/tree", root + "/work", false, 1) ? 0 : 1;
    }
    if (dir.empty() || work.empty()) {
        std::fprintf(stderr, "usage: bench_copy --make-tree DIR [--files N] | --dir DIR --work W [--runs R] [--keep] [--engine-only] | --self-check\n");
        return 2;
    }
    if (engineOnly) {
        QuietDialog dialog;
        const qint64 ms = runEngine(QStringLiteral("Copy"), filesBelow(dir), work + "/engine", dialog);
        std::printf("engine_ms=%lld user_s=%.2f sys_s=%.2f\n", static_cast<long long>(ms), g_engineUserS.back(), g_engineSysS.back());
        return 0;
    }
    return measure(dir, work, keep, runs) ? 0 : 1;
}
