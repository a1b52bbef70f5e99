#pragma once
// An exclusive lock on a data folder, held by the game for its whole run and by
// `limber settings` while it changes the stored file, so that two processes
// never write the same settings at once. The lock is an advisory lock on
// "limber.lock" in the folder; the kernel drops it when its holder ends, so a
// killed game never leaves the folder locked. The file holds the holder's
// process id for messages.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace limber {

class DataFolderLock {
public:
    static constexpr const char* fileName = "limber.lock";

    // Tries to take the lock, waiting up to waitSeconds for a holder to let go.
    // Creates the folder if missing. Returns no lock when it stays held (or the
    // folder cannot be used); problem then says why, naming the holder.
    static std::optional<DataFolderLock> acquire(const std::filesystem::path& folder, double waitSeconds,
                                                 std::string* problem = nullptr);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace limber
