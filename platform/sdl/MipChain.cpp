/*
 * Halves an RGBA8 picture down to 1x1 in two passes: the first lays out the levels' sizes and
 * offsets, the second fills each level from the one before it. All levels share one buffer, which
 * gets its full size before any pointer into it is taken.
 */
#include "platform/sdl/MipChain.h"

#include <algorithm>

namespace limber {

void MipChain::build(int width, int height, const std::uint8_t* pixels) {
    levels_.clear();
    size_t total = 0;
    // A 5x3 picture gives 2x1 at offset 0 and 1x1 at offset 8, 12 bytes in all.
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        levels_.push_back({w, h, total});
        total += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
    pixels_.resize(total);
    const std::uint8_t* from = pixels;
    int fw = width, fh = height;
    for (const MipLevel& level : levels_) {
        std::uint8_t* to = pixels_.data() + level.offset;
        for (int y = 0; y < level.height; ++y) {
            // The rows of the last level this row covers: two, or three beside an odd edge.
            int y0 = y * fh / level.height, y1 = (y + 1) * fh / level.height;
            for (int x = 0; x < level.width; ++x) {
                // From 5 texels to 2, the spans are 0 to 2 and 2 to 5, so none is skipped or
                // counted twice.
                int x0 = x * fw / level.width, x1 = (x + 1) * fw / level.width;
                unsigned sum[4] = {0, 0, 0, 0};
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) {
                        const std::uint8_t* t = from + (static_cast<size_t>(sy) * static_cast<size_t>(fw) + static_cast<size_t>(sx)) * 4;
                        for (int c = 0; c < 4; ++c) sum[c] += t[c];
                    }
                unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
                std::uint8_t* out = to + (static_cast<size_t>(y) * static_cast<size_t>(level.width) + static_cast<size_t>(x)) * 4;
                // Adding n / 2 rounds to nearest: a sum of 7 over 4 texels gives 2, not 1.
                for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
            }
        }
        from = to;
        fw = level.width;
        fh = level.height;
    }
}

} // namespace limber
