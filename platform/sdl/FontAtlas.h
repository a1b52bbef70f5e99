#pragma once
// One font at one pixel size: its metrics, and its glyphs drawn from the face's
// signed-distance sheet (GlyphSheet) scaled to this size. Covers Latin-1 and the
// usual typographic punctuation; other code points draw as '?'.
#include "platform/sdl/GlyphSheet.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct stbtt_fontinfo;

namespace limber {

struct Glyph {
    float x0, y0, x1, y1; // quad around the pen position, y down, pixels
    float u0, v0, u1, v1;
    float advance;
};

class FontAtlas {
public:
    // False when the font cannot be read. The font and the sheet must outlive the atlas.
    bool build(const std::shared_ptr<const stbtt_fontinfo>& font, GlyphSheet& sheet, int pixelHeight);

    // Its quad from the sheet, which rasterises the glyph the first time; an empty
    // quad (x1 <= x0) for a glyph with nothing to draw.
    const Glyph& glyph(std::uint32_t codepoint);
    float advance(std::uint32_t codepoint) const;
    float kerning(std::uint32_t left, std::uint32_t right) const;
    int pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; } // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    unsigned texture() const { return sheet_ ? sheet_->texture() : 0; }
    // An outline this many pixels wide at this size in the sheet's distance units, as
    // wide as the glyphs' padding leaves room for beside the edge's smoothing.
    float outlineDistance(float pixels) const;

    // Whether the atlas draws this code point (else it draws '?').
    static bool covers(std::uint32_t codepoint);

private:
    std::uint32_t drawn(std::uint32_t codepoint) const { return covers(codepoint) ? codepoint : '?'; }

    std::shared_ptr<const stbtt_fontinfo> info_;
    GlyphSheet* sheet_ = nullptr;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    mutable std::unordered_map<std::uint32_t, float> advances_;
    mutable std::unordered_map<std::uint64_t, float> kerning_; // looking pairs up in the font is slow
    float scale_ = 1.f;
    float toPixels_ = 1.f; // this size over the sheet's
    int pixelHeight_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace limber
