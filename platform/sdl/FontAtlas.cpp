/*
 * Serves glyph boxes, advances and kerning for one font at one pixel height. Shapes come from a
 * glyph sheet made at its own reference size and are scaled on the way out, while metrics come
 * straight from the font. Results are cached on first use, and build must run first: until then
 * the measurements are zero.
 */
#include "platform/sdl/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <stb_truetype.h>

namespace limber {

namespace {
const std::uint32_t extraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                                         0x2192, 0x2713, 0x2715, 0x25B6, 0x2605, 0x2665, 0x266A};
}

bool FontAtlas::covers(std::uint32_t c) {
    // The gap from 127 to 159 holds control codes, which have no shape.
    if ((c >= 32 && c < 127) || (c >= 160 && c < 256)) return true;
    return std::find(std::begin(extraCodepoints), std::end(extraCodepoints), c) != std::end(extraCodepoints);
}

bool FontAtlas::build(const std::shared_ptr<const stbtt_fontinfo>& font, GlyphSheet& sheet, int pixelHeight) {
    if (!font) return false;
    // The font is held by shared ownership, but the sheet only by pointer, so the sheet must
    // outlive its use here.
    info_ = font;
    sheet_ = &sheet;
    pixelHeight_ = pixelHeight;
    scale_ = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelHeight));
    // Converts sheet pixels to this size: a height of 24 with a reference of 48 gives 0.5, halving
    // each box.
    toPixels_ = static_cast<float>(pixelHeight) / static_cast<float>(sheet.referencePixels());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;
    // Cached values are already scaled to the previous height or font, so none may survive a
    // rebuild.
    glyphs_.clear();
    advances_.clear();
    kerning_.clear();
    return true;
}

float FontAtlas::advance(std::uint32_t codepoint) const {
    if (!info_) return 0.f;
    std::uint32_t c = drawn(codepoint);
    auto it = advances_.find(c);
    if (it != advances_.end()) return it->second;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(c), &advance, &bearing);
    return advances_.emplace(c, static_cast<float>(advance) * scale_).first->second;
}

const Glyph& FontAtlas::glyph(std::uint32_t codepoint) {
    std::uint32_t c = drawn(codepoint);
    auto [it, fresh] = glyphs_.try_emplace(c);
    Glyph& g = it->second;
    // Without a sheet the default glyph stays in the cache until the next build clears it.
    if (!fresh || !sheet_) return g;
    const GlyphSheet::Entry& e = sheet_->glyph(c);
    g = Glyph{0, 0, 0, 0, 0, 0, 0, 0, advance(c)};
    if (e.drawn) {
        g.x0 = e.x0 * toPixels_;
        g.y0 = e.y0 * toPixels_;
        g.x1 = e.x1 * toPixels_;
        g.y1 = e.y1 * toPixels_;
        g.u0 = e.u0;
        g.v0 = e.v0;
        g.u1 = e.u1;
        g.v1 = e.v1;
    }
    return g;
}

float FontAtlas::kerning(std::uint32_t left, std::uint32_t right) const {
    if (!info_) return 0.f;
    left = drawn(left);
    right = drawn(right);
    // The left character takes the upper 32 bits, so the pair A, V has a different key from V, A.
    std::uint64_t key = static_cast<std::uint64_t>(left) << 32 | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    float k = static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right))) * scale_;
    kerning_.emplace(key, k);
    return k;
}

float FontAtlas::outlineDistance(float pixels) const {
    // Written as a negated comparison so that NaN also gives no outline.
    if (!sheet_ || !(pixels > 0.f)) return 0.f;
    // One pixel of this size in the sheet's units; a pixel of the padding stays for the smoothing.
    const float perPixel = 1.f / (toPixels_ * sheet_->distanceStep());
    // With a scale of 0.5 and a distance step of 8, one pixel is 0.25 units and a 2-pixel outline
    // is 0.5. The inner max keeps the upper bound from dropping below zero, which clamp does not
    // allow.
    return std::clamp(pixels * perPixel, 0.f, std::max(0.f, 127.f - perPixel));
}

} // namespace limber
