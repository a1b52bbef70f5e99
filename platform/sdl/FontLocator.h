#pragma once
// Finds font files at run time: $LIMBER_FONT_DIR first, then the usual font
// folders under the XDG data folders (which include the system's
// /usr/share/fonts, where Debian puts the DejaVu fonts).
#include <filesystem>
#include <string_view>
#include <vector>

namespace limber {

class FontLocator {
public:
    // Empty when no such file is found.
    static std::filesystem::path find(std::string_view fileName);
    static std::vector<std::filesystem::path> searchFolders();
};

} // namespace limber
