#pragma once
// What the speed measurements share: a temporary home where no box is shown, the process objects
// a search reads, generated file bytes, a stopwatch and the median of a set of timings.
#include "core/AppState.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "search/PlainSearchHost.h"
#include "search/cFindFiles.h"
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// A fresh folder from a mkdtemp pattern ("/tmp/name.XXXXXX"); empty when none could be made.
inline std::string temporaryFolder(const char* pattern) {
    std::string name = pattern;
    return ::mkdtemp(name.data()) ? name : std::string();
}

// HOME and the XDG folders at a temporary folder, so the run reads default settings and touches
// no real user's files, and an empty answers file, so every box takes its safe answer unshown.
inline void pointHomeAt(const std::string& home) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    const std::string answers = home + "/answers.txt";
    if (FILE* f = std::fopen(answers.c_str(), "w")) std::fclose(f);
    ::setenv("KAVRIX4_DIALOG_ANSWERS", answers.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// A temporary home for the run (as pointHomeAt), removed with all it holds when this goes.
// Not copyable: the folder is removed once.
class TemporaryHome {
public:
    explicit TemporaryHome(const char* pattern) : m_path(temporaryFolder(pattern)) {
        if (!m_path.empty()) pointHomeAt(m_path);
    }
    ~TemporaryHome() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool made() const { return !m_path.empty(); }

private:
    std::string m_path;
};

// The process objects an engine reads, as start-up makes them (trace, common facts, session
// options, a workspace below the documents folder), published while this lives. Not copyable:
// the published pointers point into it.
class ProcessObjects {
public:
    ProcessObjects() {
        ProcessContextOwner::publish(&trace);
        common.ProductName(QString::fromLatin1(AppState::productName));
        common.Title(QString::fromLatin1(AppState::appTitle));
        ProcessContextOwner::publish(&common);
        AppState::workspaceFolder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Brellum/ZE4/Workspace");
        QDir().mkpath(AppState::workspaceFolder);
        options = std::make_unique<cSessionOptions>();
        ProcessContextOwner::publish(options.get());
    }
    ~ProcessObjects() {
        ProcessContextOwner::withdraw<cSessionOptions>();
        options.reset();
        ProcessContextOwner::withdraw<cCommon>();
        ProcessContextOwner::withdraw<cStackTrace>();
    }
    ProcessObjects(const ProcessObjects&) = delete;
    ProcessObjects& operator=(const ProcessObjects&) = delete;

    cStackTrace trace;
    cCommon common;
    std::unique_ptr<cSessionOptions> options;
};

// Hands the engine its folders as the criteria panel's Process does, which runs the search.
inline void searchFolders(cFindFiles& f, const QStringList& folders, const QString& tag) {
    auto dict = std::make_shared<StringDict>(CompareMode::Binary);
    for (const QString& folder : folders) dict->add(folder, QStringLiteral("YES"));
    f.acceptFolderDictionary(dict, tag);
}

// The whole of one folder searched, with no criterion but the duplicate one (0 for none).
inline void searchWholeFolder(cFindFiles& f, const QString& folder, const QString& tag, qint32 duplicateCriterion = 0) {
    f.acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 0, {}, QString(), duplicateCriterion, QString(), QString(),
                        QString(), false, false, false, false, false);
    searchFolders(f, {folder}, tag);
}

// Prints when each phase of a search begins, for finding where the time goes (--phases).
class PhaseHost : public PlainSearchHost {
public:
    bool show = false;
    QElapsedTimer clock;
    void updateProgress(QString& text, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) override {
        PlainSearchHost::updateProgress(text, examined, found, zipExamined, zipFound);
        if (show && !text.startsWith(QLatin1Char('/')))
            std::printf("  %8.1f ms  %s\n", static_cast<double>(clock.nsecsElapsed()) / 1e6, qPrintable(text));
    }
    void programStatus(const QString& text) override {
        PlainSearchHost::programStatus(text);
        if (show) std::printf("  %8.1f ms  [%s]\n", static_cast<double>(clock.nsecsElapsed()) / 1e6, qPrintable(text));
    }
};

// Bytes that do not compress and differ with the seed (xorshift), the same on every run.
inline void fillBytes(std::string& bytes, size_t size, quint64 seed) {
    bytes.resize(size);
    quint64 x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (size_t i = 0; i < size; i += 8) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::memcpy(bytes.data() + i, &x, std::min<size_t>(8, size - i));
    }
}

// Writes (or overwrites) a file with the bytes; false when any of it could not be written.
inline bool writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Wall time since it was made or restarted, in milliseconds.
class Stopwatch {
public:
    Stopwatch() { m_timer.start(); }
    void restart() { m_timer.start(); }
    double ms() const { return static_cast<double>(m_timer.nsecsElapsed()) / 1e6; }

private:
    QElapsedTimer m_timer;
};

// The middle of a set of timings (the upper middle of an even count); 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Waits for a child to end, through interruptions.
inline void waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Runs a command with its output thrown away; its wall time in milliseconds, -1 when it could
// not be started.
inline double spawnTimed(const std::vector<std::string>& command) {
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const Stopwatch t;
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    waitFor(pid);
    return t.ms();
}

// Whether a program is found on PATH (the peers a bench compares with may be missing).
inline bool installed(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = (end > start ? dirs.substr(start, end - start) : std::string(".")) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Whether the peer is there; when it is not, says so once, and which comparison is left out.
inline bool peerThere(const char* program, const char* leftOut) {
    if (installed(program)) return true;
    std::printf("peer missing: %s is not installed, %s left out (scripts/bench.sh installs it)\n", program, leftOut);
    std::fflush(stdout);
    return false;
}

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS").
inline long long selfStatusKb(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long long kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atoll(line + n + 1);
    std::fclose(f);
    return kb;
}

// Starts the peak of this process over from its present size.
inline void resetSelfPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The peak resident memory of a command, run once more, untimed, under GNU time: a child's own
// count would start from this process's size (it is spawned sharing its memory).
inline long long peakKbOf(const std::vector<std::string>& command) {
    char name[] = "/tmp/bench_peak.XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) return 0;
    ::close(fd);
    std::vector<std::string> args{"/usr/bin/time", "-f", "%M", "-o", name};
    args.insert(args.end(), command.begin(), command.end());
    spawnTimed(args);
    long long kb = 0;
    if (FILE* f = std::fopen(name, "r")) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, f)) kb = std::atoll(line);
        std::fclose(f);
    }
    ::unlink(name);
    return kb;
}

// The lowest and highest of a set of figures, "[low-high]"; "[]" for none.
inline std::string spread(const std::vector<double>& v, const char* format = "%.2f") {
    if (v.empty()) return "[]";
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    char text[96];
    std::string f = std::string("[") + format + "-" + format + "]";
    std::snprintf(text, sizeof text, f.c_str(), *low, *high);
    return text;
}

}  // namespace bench
