#pragma once
// What the speed measurements share: a temporary home where no box is shown, the process objects
// a search reads, generated file bytes, a stopwatch and the median of a set of timings.
#include "core/AppState.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "search/cFindFiles.h"
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

}  // namespace bench
