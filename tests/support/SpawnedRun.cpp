/*
 * Starts a child process with a filtered copy of the environment, collects its standard output
 * through a pipe and reports how it ended. The rerun functions build on this: they write a screen
 * description to a temporary file and start the test program again with it.
 */
#include "SpawnedRun.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

SpawnedRun spawnedRun(const std::vector<QByteArray>& words, const QByteArray& folder, const std::vector<QByteArray>& unset) {
    SpawnedRun result;
    if (words.empty()) return result;
    std::vector<char*> argv;
    // The pointers borrow from `words`, which outlives the call; the closing null ends the list
    // for the spawn.
    for (const QByteArray& w : words) argv.push_back(const_cast<char*>(w.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry = QByteArray::fromRawData(*e, qsizetype(std::strlen(*e)));
        bool keep = true;
        // The '=' makes the whole name match: unsetting LANG drops "LANG=C" but keeps
        // "LANGUAGE=en".
        for (const QByteArray& name : unset) keep = keep && !entry.startsWith(name + '=');
        if (keep) envp.push_back(*e);
    }
    envp.push_back(nullptr);
    int out[2];
    // Close-on-exec keeps both pipe ends out of the started program; the dup2 action gives it
    // standard output as a copy without that flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Our write end is closed by now, otherwise the read would never see end of file. Reading
    // comes before waiting, since a child that fills the pipe blocks until someone empties it.
    if (spawned == 0) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            result.output.append(buffer, n);
        }
    }
    ::close(out[0]);
    if (spawned != 0) return result;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    // Death by a signal counts as failure too.
    result.exitedWithZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

SpawnedRun rerunOnWideScreen(const QByteArray& test) { return rerunOnScreen(test, 1920, 1080); }

SpawnedRun rerunOnScreen(const QByteArray& test, int width, int height) {
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly)) return {};
    config.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": )" + QByteArray::number(width) +
                 R"(, "height": )" + QByteArray::number(height) + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing flushes the text to disk before the child reads it; `dir` lives until the run has
    // returned.
    config.close();
    return spawnedRun({QFile::encodeName(QCoreApplication::applicationFilePath()), "-platform",
                       "offscreen:configfile=" + QFile::encodeName(config.fileName()), "--gtest_filter=" + test,
                       "--gtest_also_run_disabled_tests", "--gtest_brief=1"});
}
