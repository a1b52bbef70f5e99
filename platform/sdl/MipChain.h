#pragma once
// The smaller pictures of an RGBA8 texture's mipmap, made on the CPU. A driver's
// own mipmap generation draws each level on the GPU: a software renderer then
// finishes every draw queued before it and builds its code for the blit, tens of
// milliseconds in the middle of a frame for a 128x128 icon. Each level here is
// half the last, rounded down and at least 1, and each of its texels the mean of
// the texels of the last that it covers (two a side, three beside an odd edge).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace limber {

struct MipLevel {
    int width = 0, height = 0;
    std::size_t offset = 0; // of its first byte in the chain's pixels
};

class MipChain {
public:
    // The levels below level 0 (`pixels`, width x height RGBA8, rows in order); none for 1x1.
    void build(int width, int height, const std::uint8_t* pixels);
    const std::vector<MipLevel>& levels() const { return levels_; }
    const std::uint8_t* pixels(const MipLevel& level) const { return pixels_.data() + level.offset; }

private:
    std::vector<MipLevel> levels_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace limber
