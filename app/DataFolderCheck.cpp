/*
 * Finds out whether a folder can hold files, creating it if missing, and words the first obstacle
 * it meets.
 */
#include "app/DataFolderCheck.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace limber {

std::optional<std::string> dataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(status)) {
        // status follows symbolic links, so a link to a folder passes.
        if (!std::filesystem::is_directory(status)) return "is a file, not a folder";
    } else if (!std::filesystem::create_directories(folder, ec) && ec) {
        // A missing folder under a file: say which one is in the way.
        for (auto p = folder.parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path())
            if (std::filesystem::exists(p) && !std::filesystem::is_directory(p))
                return "cannot be created: " + p.string() + " is a file, not a folder";
        return "cannot be created (" + ec.message() + ")";
    }
    // Adding entries to a directory takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string("cannot be written (") + std::strerror(errno) + ")";
    return std::nullopt;
}

} // namespace limber
