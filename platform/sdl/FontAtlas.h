#pragma once
// One font at one pixel size, its glyphs packed into a coverage texture.
// Covers Latin-1 and the usual typographic punctuation.
#include "platform/sdl/GpuTexture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace limber {

struct Glyph {
    float x0, y0, x1, y1; // quad around the pen position, y down, pixels
    float u0, v0, u1, v1;
    float advance;
};

class FontAtlas {
public:
    // False when the font data cannot be read. The data must outlive the atlas.
    bool build(const std::vector<unsigned char>& fontData, int pixelHeight);

    // The replacement glyph ('?') for a code point the atlas lacks.
    const Glyph& glyph(std::uint32_t codepoint) const;
    float kerning(std::uint32_t left, std::uint32_t right) const;
    int pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; } // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    unsigned texture() const { return texture_ ? texture_->id() : 0; }

private:
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    Glyph fallback_{};
    std::shared_ptr<stbtt_fontinfo> info_; // kept for kerning
    mutable std::unordered_map<std::uint64_t, float> kerning_; // looking pairs up in the font is slow
    float scale_ = 1.f;
    int pixelHeight_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unique_ptr<GpuTexture> texture_;
};

} // namespace limber
