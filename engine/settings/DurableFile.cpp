/*
 * Replaces a file by writing a sibling FILE.tmp, syncing it, renaming it over the target and
 * syncing the folder. The order matters: a rename before the first sync could leave incomplete
 * content under the final name after a power loss. Separate helpers clear such leftovers and move
 * a damaged file to a free name. Successful renames raise one shared counter, which the stored
 * settings raise for their own renames too.
 */
#include "engine/settings/DurableFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace limber::DurableFile {

namespace {
std::uint64_t writesSoFar = 0;

int syncRetry(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}
} // namespace

std::string write(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    int fd = -1;
    // The reason is taken from errno before close and unlink, which may change it. fd must be -1
    // whenever there is nothing to close, or a descriptor would be closed twice.
    auto fail = [&](const char* step) {
        std::string why = std::string(step) + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    };
    // Whatever a killed run left at the temporary name (or anyone put there: a FIFO
    // would block the write) goes first; O_EXCL then creates a fresh regular file.
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail("create temporary file");
    while (!bytes.empty()) {
        ssize_t w = ::write(fd, bytes.data(), bytes.size());
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return fail("write temporary file");
        bytes.remove_prefix(static_cast<size_t>(w));
    }
    if (syncRetry(fd) != 0) return fail("fsync temporary file");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close temporary file");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("rename");
    noteCompletedWrite();
    std::filesystem::path folder = file.parent_path();
    fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {}; // renamed: as durable as this folder allows
    // EINVAL: the file system cannot sync folders.
    if (syncRetry(fd) != 0 && errno != EINVAL) {
        std::string why = std::string("fsync folder: ") + std::strerror(errno);
        ::close(fd);
        return why;
    }
    ::close(fd);
    return {};
}

int removeLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        // The extension starts at the last dot, so "a.json.tmp" matches but
        // "settings.json.tmp-42-aB3xYz" does not: temporary files of the stored settings are left
        // to their own cleanup.
        if (path.extension() != ".tmp") continue;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

std::filesystem::path keepAside(const std::filesystem::path& file) {
    std::filesystem::path kept;
    for (int n = 1;; ++n) {
        kept = file;
        kept += ".damaged-" + std::to_string(n);
        struct stat st {};
        // rename would silently replace an existing file, so a free name is looked for first.
        // lstat does not follow links, so a dangling link also counts as taken.
        if (::lstat(kept.c_str(), &st) != 0) break;
    }
    if (::rename(file.c_str(), kept.c_str()) != 0) return {};
    noteCompletedWrite();
    return kept;
}

std::uint64_t completedWrites() { return writesSoFar; }
void noteCompletedWrite() { ++writesSoFar; }

} // namespace limber::DurableFile
