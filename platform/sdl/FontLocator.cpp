/*
 * Builds an ordered list of folders from the environment and looks a font file up in it by exact
 * name. The search makes two passes over that list, first testing each folder itself, then walking
 * into sub-folders, so a direct hit in a late folder wins over a nested one in an early folder.
 */
#include "platform/sdl/FontLocator.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace limber {

namespace fs = std::filesystem;

std::vector<fs::path> FontLocator::searchFolders() {
    std::vector<fs::path> out;
    if (const char* dir = std::getenv("LIMBER_FONT_DIR"); dir && *dir) out.emplace_back(dir);
    std::vector<fs::path> data;
    // XDG_DATA_HOME replaces the folder under HOME rather than adding to it; an empty value counts
    // as unset.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) data.emplace_back(home);
    else if (const char* h = std::getenv("HOME"); h && *h) data.push_back(fs::path(h) / ".local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (std::string d; std::getline(list, d, ':');)
        if (!d.empty()) data.emplace_back(d);
    // Keep the system folder even when XDG_DATA_DIRS leaves it out.
    data.emplace_back("/usr/share");
    for (const auto& d : data) {
        out.push_back(d / "fonts/truetype/dejavu");
        out.push_back(d / "fonts/dejavu");
        out.push_back(d / "fonts/TTF");
        out.push_back(d / "fonts");
    }
    return out;
}

fs::path FontLocator::find(std::string_view fileName) {
    std::error_code ec;
    auto folders = searchFolders();
    for (const auto& dir : folders) {
        fs::path p = dir / fileName;
        if (fs::is_regular_file(p, ec)) return p;
    }
    // Some systems sort fonts into other sub-folders: look one or two levels down.
    for (const auto& dir : folders) {
        if (!fs::is_directory(dir, ec)) continue;
        auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Direct entries have depth 0, so a/b/X.ttf (depth 2) can match while a/b/c/X.ttf
            // (depth 3) is skipped, and nothing deeper is entered.
            if (it.depth() > 2) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
        }
    }
    return {};
}

} // namespace limber
