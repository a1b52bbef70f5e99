#include "platform/sdl/GlyphSheet.h"

#include "engine/core/Log.h"
#include "platform/sdl/GlApi.h"

#include <stb_truetype.h>

namespace limber {

GlyphSheet::Size GlyphSheet::sizeFor(int pixelSize) {
    // Distances scale well down to about half their size and up to about twice it; the
    // larger sheet keeps big titles' curves and corners true. The padding holds an
    // outline of a fifth of the size and the edge's smoothing beside it; each sheet has
    // room for every glyph the atlases cover.
    if (pixelSize <= 40) return {32, 8, 1024, 512};
    return {64, 12, 1024, 1024};
}

GlyphSheet::GlyphSheet(const stbtt_fontinfo& font, int referencePixels, int padding, int width, int height)
    : font_(font), referencePixels_(referencePixels), padding_(padding), width_(width), height_(height),
      scale_(stbtt_ScaleForPixelHeight(&font, static_cast<float>(referencePixels))) {
    // Zero is farther outside than any glyph's padding: filtering across a glyph's box
    // into its neighbours' gap reads as outside.
    std::vector<unsigned char> empty(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    texture_.uploadAlpha(width, height, empty.data());
}

bool GlyphSheet::place(int w, int h, int& x, int& y) {
    // Shelves: the lowest one the glyph fits on, else a new one under the last.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (h <= s.height && s.x + w <= width_ && (!best || s.height < best->height)) best = &s;
    if (!best || best->height > h + h / 2) {
        if (nextY_ + h > height_) {
            if (!best) return false;
        } else {
            shelves_.push_back({nextY_, h + 1, 0});
            nextY_ += h + 1;
            best = &shelves_.back();
        }
    }
    x = best->x;
    y = best->y;
    best->x += w + 1;
    return true;
}

const GlyphSheet::Entry& GlyphSheet::glyph(std::uint32_t codepoint) {
    auto [it, fresh] = entries_.try_emplace(codepoint);
    Entry& e = it->second;
    if (!fresh) return e;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&font_, scale_, static_cast<int>(codepoint), padding_, 128, 127.f / static_cast<float>(padding_),
                                               &w, &h, &xoff, &yoff);
    if (!sdf) return e;
    int x = 0, y = 0;
    if (w + 1 > width_ || !place(w, h, x, y)) {
        if (!warned_) Log::warning("The glyph sheet is full: some glyphs are not drawn");
        warned_ = true;
        stbtt_FreeSDF(sdf, nullptr);
        return e;
    }
    texture_.updateAlpha(x, y, w, h, sdf);
    stbtt_FreeSDF(sdf, nullptr);
    const float iw = 1.f / static_cast<float>(width_), ih = 1.f / static_cast<float>(height_);
    e.drawn = true;
    e.x0 = static_cast<float>(xoff);
    e.y0 = static_cast<float>(yoff);
    e.x1 = static_cast<float>(xoff + w);
    e.y1 = static_cast<float>(yoff + h);
    e.u0 = static_cast<float>(x) * iw;
    e.v0 = static_cast<float>(y) * ih;
    e.u1 = static_cast<float>(x + w) * iw;
    e.v1 = static_cast<float>(y + h) * ih;
    return e;
}

} // namespace limber
