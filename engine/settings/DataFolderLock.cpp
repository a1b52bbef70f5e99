/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor open for as long
 * as the lock is held. Acquiring creates the folder, opens the file, retries until a deadline and
 * then records this process's id, which another process reads for its message when it cannot get
 * the lock. A move hands over the descriptor and leaves -1 behind, so it is closed once.
 */
#include "engine/settings/DataFolderLock.h"

#include "engine/core/RegularFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace limber {

namespace {
std::string holderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "another process" : "process " + pid;
}
} // namespace

std::optional<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder, double waitSeconds,
                                                      std::string* problem) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / fileName;
    std::string why;
    // There is no O_TRUNC because the file may hold the current holder's pid. A folder that could
    // not be created shows up here as a failed open.
    const int fd = openRegularFile(path, O_RDWR | O_CREAT, 0644, &why);
    if (fd < 0) {
        if (problem) *problem = "cannot open " + path.string() + " (" + why + ")";
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            if (problem) *problem = "cannot lock " + path.string() + " (" + std::strerror(errno) + ")";
            ::close(fd);
            return std::nullopt;
        }
        // The deadline is checked after an attempt, so a waitSeconds of 0 still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            if (problem) *problem = "the data folder " + folder.string() + " is in use by " + holderOf(fd);
            ::close(fd);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the truncation, writing "99\n" over "12345\n" would leave "99\n45\n".
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The pid is only for messages: a lock without it still works.
    }
    return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing drops the lock
}

} // namespace limber
