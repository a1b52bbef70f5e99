#pragma once
// Opens a file of the data folder for writing the one safe way: without blocking
// (a FIFO put there would otherwise hang the game), and only when it is a regular
// file (a device or a FIFO is refused, never written to). Reading goes through
// readBoundedFile, which makes the same checks.
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace limber {

// flags as for open(2) (O_WRONLY | O_CREAT | O_APPEND, say); O_CLOEXEC and
// O_NOCTTY are added. The descriptor, in blocking mode once checked, or -1 with
// the reason in problem ("is not a regular file", "Permission denied").
int openRegularFile(const std::filesystem::path& path, int flags, mode_t mode = 0644, std::string* problem = nullptr);

} // namespace limber
