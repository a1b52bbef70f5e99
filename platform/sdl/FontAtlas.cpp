#include "platform/sdl/FontAtlas.h"

#include <cmath>
#include <stb_truetype.h>

namespace limber {

namespace {
const std::uint32_t extraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                                         0x2192, 0x2713, 0x2715, 0x25B6, 0x2605, 0x2665, 0x266A};
}

bool FontAtlas::build(const std::vector<unsigned char>& fontData, int pixelHeight) {
    info_ = std::make_shared<stbtt_fontinfo>();
    stbtt_fontinfo* info = info_.get();
    if (fontData.empty() || !stbtt_InitFont(info, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0))) {
        info_.reset();
        return false;
    }
    pixelHeight_ = pixelHeight;
    scale_ = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelHeight));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;

    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) codepoints.push_back(c);
    for (int c = 160; c < 256; ++c) codepoints.push_back(c);
    for (auto c : extraCodepoints) codepoints.push_back(static_cast<int>(c));
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    range.font_size = static_cast<float>(pixelHeight);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    // Start from an estimate of the area and grow until everything fits.
    double area = static_cast<double>(codepoints.size()) * (pixelHeight * 0.75 + 2) * (pixelHeight + 2) * 1.2;
    int side = 64;
    while (static_cast<double>(side) * side < area) side *= 2;
    std::vector<unsigned char> pixels;
    for (; side <= 8192; side *= 2) {
        pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) return false;
        int ok = stbtt_PackFontRanges(&pc, fontData.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok) break;
    }
    if (side > 8192) return false;

    glyphs_.clear();
    float inv = 1.f / static_cast<float>(side);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g{p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 * inv, p.y0 * inv, p.x1 * inv, p.y1 * inv, p.xadvance};
        glyphs_[static_cast<std::uint32_t>(codepoints[i])] = g;
    }
    fallback_ = glyphs_['?'];
    texture_ = std::make_unique<GpuTexture>();
    texture_->uploadAlpha(side, side, pixels.data());
    return true;
}

const Glyph& FontAtlas::glyph(std::uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? fallback_ : it->second;
}

float FontAtlas::kerning(std::uint32_t left, std::uint32_t right) const {
    if (!info_) return 0.f;
    std::uint64_t key = static_cast<std::uint64_t>(left) << 32 | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    float k = static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right))) * scale_;
    kerning_.emplace(key, k);
    return k;
}

} // namespace limber
