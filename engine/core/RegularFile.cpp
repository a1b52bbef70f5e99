#include "engine/core/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace limber {

int openRegularFile(const std::filesystem::path& path, int flags, mode_t mode, std::string* problem) {
    // O_TRUNC waits until the file is known to be regular: truncating a device is not ours to do.
    const bool truncate = (flags & O_TRUNC) != 0;
    const int fd = ::open(path.c_str(), (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        // A FIFO with no reader refuses a non-blocking writer at once.
        if (problem) *problem = errno == ENXIO ? "is not a regular file" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (problem) *problem = "is not a regular file";
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if ((status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) || (truncate && ::ftruncate(fd, 0) != 0)) {
        if (problem) *problem = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace limber
