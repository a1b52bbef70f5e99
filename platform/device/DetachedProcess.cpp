#include "platform/device/DetachedProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace limber {

#ifndef __EMSCRIPTEN__
namespace {

// Children whose reaper thread could not be started; collected on later spawns.
std::mutex unreapedMutex;
std::vector<pid_t> unreaped;

void reapFinishedLeftovers() {
    std::lock_guard lock(unreapedMutex);
    std::erase_if(unreaped, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r == -1 && errno == ECHILD);
    });
}

void reapInBackground(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(unreapedMutex);
        unreaped.push_back(pid);
    }
}

class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attr_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int prepare() {
        if (int e = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0)) return e;
        // Commands of ours print data on stdout; a helper must not write into it.
        if (int e = posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0)) return e;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        if (int e = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1)) return e;
#endif
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
        // Its own session, so a Ctrl-C meant for the game leaves the browser alone.
        flags |= POSIX_SPAWN_SETSID;
#endif
        if (int e = posix_spawnattr_setflags(&attr_, flags)) return e;
        sigset_t none;
        sigemptyset(&none);
        if (int e = posix_spawnattr_setsigmask(&attr_, &none)) return e;
        // Ignored signals survive exec; the helper should start with defaults.
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&defaults, sig);
        return posix_spawnattr_setsigdefault(&attr_, &defaults);
    }

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attr() const { return &attr_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attr_;
};

} // namespace
#endif

SpawnResult spawnDetached(const std::vector<std::string>& argv) {
    SpawnResult result;
    if (argv.empty() || argv.front().empty()) {
        result.error = EINVAL;
        return result;
    }
#ifdef __EMSCRIPTEN__
    // A page starts no processes (the browser build opens web addresses in a new tab instead).
    result.error = ENOSYS;
    return result;
#else
    reapFinishedLeftovers();

    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    pointers.reserve(args.size() + 1);
    for (auto& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    SpawnSetup setup;
    if (int e = setup.prepare()) {
        result.error = e;
        return result;
    }
    pid_t pid = -1;
    if (int e = posix_spawnp(&pid, pointers[0], setup.actions(), setup.attr(), pointers.data(), environ)) {
        result.error = e;
        return result;
    }
    reapInBackground(pid);
    result.pid = pid;
    return result;
#endif
}

} // namespace limber
