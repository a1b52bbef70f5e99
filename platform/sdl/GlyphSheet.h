#pragma once
// One font face's glyphs as signed distances at one reference size, in one
// single-channel texture that every drawn size of the face shares: a texel holds
// 128 on the glyph's outline, one more for each distanceStep() pixels inside it,
// one less for each outside, out to the padding around each glyph. A glyph is
// rasterised and packed the first time it is asked for, since building the
// distances is slow (about half a millisecond a glyph at 32 pixels), and goes to
// the GPU at the next upload(): a texture changed after a draw that reads it
// makes the driver wait for that draw (or copy the texture), so the renderer
// gathers a frame's new glyphs before it draws any text.
#include "platform/sdl/GpuTexture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace limber {

class GlyphSheet {
public:
    struct Entry {
        bool drawn = false;        // false for a glyph with no outline (a space) or one that found no room
        float x0, y0, x1, y1;      // its box around the pen position, padding included, reference pixels, y down
        float u0, v0, u1, v1;
    };

    // The font must outlive the sheet. Needs the GL context current.
    GlyphSheet(const stbtt_fontinfo& font, int referencePixels, int padding, int width, int height);

    // The sheet for text drawn at this pixel size, as (reference pixels, padding, width, height).
    struct Size {
        int referencePixels, padding, width, height;
    };
    static Size sizeFor(int pixelSize);

    const Entry& glyph(std::uint32_t codepoint);
    // Sends the glyphs rasterised since the last upload to the texture.
    void upload();
    unsigned texture() const { return texture_.id(); }
    // Glyphs rasterised so far, those with nothing to draw included.
    int built() const { return static_cast<int>(entries_.size()); }
    int referencePixels() const { return referencePixels_; }
    int padding() const { return padding_; }
    // Pixels of the reference size per unit of a texel's value.
    float distanceStep() const { return static_cast<float>(padding_) / 127.f; }

private:
    struct Shelf {
        int y, height, x;
    };
    bool place(int width, int height, int& x, int& y);
    struct Pending {
        int x, y, width, height;
        std::vector<unsigned char> pixels;
    };

    const stbtt_fontinfo& font_;
    int referencePixels_, padding_, width_, height_;
    float scale_;
    std::unordered_map<std::uint32_t, Entry> entries_;
    std::vector<Shelf> shelves_;
    std::vector<Pending> pending_;
    int nextY_ = 0;
    bool warned_ = false;
    GpuTexture texture_;
};

} // namespace limber
