#pragma once
// Frames read back from the GPU and written as PNG files.
#include "engine/render/Texture.h"

#include <filesystem>

namespace limber {

class Screenshot {
public:
    // The pixels of a framebuffer (0: the window's back buffer), rows from the bottom, alpha 1.
    static Texture read(unsigned framebuffer, int width, int height);
    // Top row first, as image files go. Logs an error and returns false when the file cannot be written.
    static bool writePng(const std::filesystem::path& file, const Texture& image);
};

} // namespace limber
