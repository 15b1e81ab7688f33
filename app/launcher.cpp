// What a user starts. Loading the program's libraries takes a noticeable time before any of its
// own code runs, and a session end, hang-up or dump request coming in then would end it by the
// signal's default action, past its shutdown. This start needs nothing but the C library: it
// holds those signals back from its first statement and runs the program beside it, which
// inherits the hold (a signal that came meanwhile stays pending) and takes them as soon as its
// handlers are in place, so every start ends through the same shutdown.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {
constexpr char kProgram[] = "kavrix4-main";
}

int main(int, char** argv) {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, nullptr);

    // The program lies beside this file, wherever that was started from.
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n < 0 && argv[0] && std::strchr(argv[0], '/')) {
        n = static_cast<ssize_t>(std::strlen(argv[0]));
        if (n > static_cast<ssize_t>(sizeof path) - 1) n = -1;
        else std::memcpy(path, argv[0], static_cast<size_t>(n));
    }
    if (n < 0) {
        std::fprintf(stderr, "kavrix4: cannot find its own folder: %s\n", std::strerror(errno));
        return 127;
    }
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    const size_t folder = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    if (folder + sizeof kProgram > sizeof path) {
        std::fprintf(stderr, "kavrix4: its folder's name is too long\n");
        return 127;
    }
    std::memcpy(path + folder, kProgram, sizeof kProgram);
    ::execv(path, argv);
    std::fprintf(stderr, "kavrix4: cannot start %s: %s\n", path, std::strerror(errno));
    return 127;
}
