/*
 * Turns UTF-8 strings into positioned glyph quads. A style's face and pixel size pick an atlas,
 * made on first request from a font read once per face and a glyph sheet that sizes with the same
 * reference size share. layout() leaves its lines in lines_, which measure() and draw() read
 * straight afterwards, so each layout replaces the one before. Glyphs can be built early through
 * prepareAhead() or prepare() and sent with upload(); draw() goes through both steps itself before
 * it emits quads.
 */
#include "platform/sdl/TextRenderer.h"

#include "engine/core/Log.h"
#include "platform/sdl/FontLocator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace limber {

// The caller must ensure i < s.size(), as the first byte is read unchecked. At least that byte is
// consumed even when it is malformed, so loops over a text end.
std::uint32_t nextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte's high bits tell how many continuation bytes follow; a stray continuation
    // byte, or 0xF8 and above, gives -1.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes. For C3 A9, 0xC3 leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as the
        // start of a character.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

const char* TextRenderer::fileName(FontFace face) {
    switch (face) {
    case FontFace::Regular: return "DejaVuSans.ttf";
    case FontFace::Bold: return "DejaVuSans-Bold.ttf";
    case FontFace::Mono: return "DejaVuSansMono.ttf";
    }
    return "DejaVuSans.ttf";
}

const std::shared_ptr<stbtt_fontinfo>& TextRenderer::font(FontFace face) {
    auto f = static_cast<size_t>(face);
    if (!tried_[f]) {
        // Set before the file is read, so a failure is remembered too: the disk is not searched
        // again and the warning is not repeated.
        tried_[f] = true;
        auto path = FontLocator::find(fileName(face));
        std::ifstream in(path, std::ios::binary);
        if (!path.empty() && in) fontData_[f].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (fontData_[f].empty()) {
            Log::warning(std::string("Font ") + fileName(face) + " was not found (install fonts-dejavu-core or set LIMBER_FONT_DIR): text is not drawn");
        } else {
            auto info = std::make_shared<stbtt_fontinfo>();
            // stb_truetype keeps a pointer into these bytes instead of copying them, so
            // fontData_[f] must stay unchanged for as long as the font info is used.
            const unsigned char* data = fontData_[f].data();
            int offset = stbtt_GetFontOffsetForIndex(data, 0);
            if (offset >= 0 && stbtt_InitFont(info.get(), data, offset)) fonts_[f] = std::move(info);
            else Log::warning(std::string("Font ") + fileName(face) + " cannot be read: text is not drawn");
        }
    }
    return fonts_[f];
}

// Dereferences the font unchecked, so callers first make sure that font(face) is not null. The key
// leaves out padding and dimensions: the first request for a reference size fixes them.
GlyphSheet& TextRenderer::sheet(FontFace face, const GlyphSheet::Size& size) {
    auto& sheet = sheets_[std::make_pair(static_cast<int>(face), size.referencePixels)];
    if (!sheet) sheet = std::make_unique<GlyphSheet>(*font(face), size.referencePixels, size.padding, size.width, size.height);
    return *sheet;
}

FontAtlas* TextRenderer::atlas(FontFace face, int pixelSize) {
    // Sizes outside the range share the atlas at its end: 300 gives the one for 256.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_pair(static_cast<int>(face), pixelSize);
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    std::unique_ptr<FontAtlas> a;
    if (const auto& f = font(face)) {
        a = std::make_unique<FontAtlas>();
        a->build(f, sheet(face, GlyphSheet::sizeFor(pixelSize)), pixelSize);
    }
    // A null atlas is stored as well, so later requests for an unreadable face stop at the map.
    // The raw pointer stays valid as the map grows, because the map owns the atlas through a
    // unique_ptr.
    FontAtlas* raw = a.get();
    atlases_[key] = std::move(a);
    return raw;
}

float TextRenderer::advance(FontAtlas& atlas, std::string_view text, size_t begin, size_t end) {
    float x = 0;
    std::uint32_t previous = 0;
    for (size_t i = begin; i < end;) {
        std::uint32_t cp = nextCodepoint(text, i);
        if (previous) x += atlas.kerning(previous, cp);
        x += atlas.advance(cp);
        previous = cp;
    }
    return x;
}

// Splits the text into byte ranges with their widths. The loop also visits i == text.size() to
// close the last line, so empty text gives one line and "a\n" gives two.
void TextRenderer::layout(std::string_view text, FontAtlas& atlas, float maxWidth) {
    lines_.clear();
    size_t lineStart = 0, lastSpace = std::string_view::npos;
    float x = 0, widthAtSpace = 0;
    std::uint32_t previous = 0;
    for (size_t i = 0; i <= text.size();) {
        if (i == text.size() || text[i] == '\n') {
            lines_.push_back({lineStart, i, x});
            if (i == text.size()) break;
            lineStart = ++i;
            lastSpace = std::string_view::npos;
            x = 0;
            previous = 0;
            continue;
        }
        size_t at = i;
        std::uint32_t cp = nextCodepoint(text, i);
        if (cp == ' ') {
            lastSpace = at;
            // Taken before the space's own advance, so a line broken here does not count that
            // space in its width, which matters for centring and right alignment.
            widthAtSpace = x;
        }
        if (previous) x += atlas.kerning(previous, cp);
        x += atlas.advance(cp);
        previous = cp;
        // Greedy wrap at the last space; a word wider than the box overflows rather than breaks.
        if (maxWidth > 0 && x > maxWidth && lastSpace != std::string_view::npos && lastSpace > lineStart) {
            lines_.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            lastSpace = std::string_view::npos;
            // The new line already holds the characters after the space, so they are measured
            // again. With advances of 10, no kerning and maxWidth 45, "aa bb" reaches 50 at the
            // last b: the first line is bytes 0 to 2, width 20, and x restarts at 20.
            x = advance(atlas, text, lineStart, i);
        }
    }
}

glm::vec2 TextRenderer::measure(std::string_view text, const TextStyle& style, float maxWidth) {
    FontAtlas* a = atlas(style.face, style.pixelSize);
    if (!a) return glm::vec2(0.f);
    layout(text, *a, style.wrap ? maxWidth : 0.f);
    float width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    // Line steps lie between baselines, so three lines take two steps plus one ascent-to-descent
    // span. Empty text still counts as one line high.
    float height = lines_.empty() ? 0.f : a->lineHeight() * style.lineSpacing * static_cast<float>(lines_.size() - 1) + a->ascent() - a->descent();
    return {width, height};
}

void TextRenderer::prepare(std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    FontAtlas* a = atlas(style.face, style.pixelSize);
    if (!a) return;
    for (size_t i = 0; i < text.size();) a->glyph(nextCodepoint(text, i));
}

namespace {
// Texts are drawn in the regular face unless they name another (the others serve the debug overlay).
constexpr FontFace aheadFace = FontFace::Regular;
// A size drawn from each sheet: small text and large titles.
constexpr int aheadSizes[] = {24, 48};
constexpr std::string_view printable =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
} // namespace

int TextRenderer::aheadSteps() { return static_cast<int>(std::size(aheadSizes) * printable.size()); }

// Steps run through the 95 characters for the first size, then for the second: step 100 is size 48
// (100 / 95 = 1) and character 5, '%'. The glyph goes straight to the sheet, so no atlas is made
// for these sizes.
bool TextRenderer::prepareAhead(int step) {
    if (step < 0 || step >= aheadSteps() || !font(aheadFace)) return false;
    const auto perSheet = static_cast<int>(printable.size());
    const GlyphSheet::Size size = GlyphSheet::sizeFor(aheadSizes[step / perSheet]);
    sheet(aheadFace, size).glyph(static_cast<unsigned char>(printable[static_cast<size_t>(step % perSheet)]));
    return true;
}

int TextRenderer::glyphsBuilt() const {
    int built = 0;
    for (const auto& [key, sheet] : sheets_) built += sheet->built();
    return built;
}

void TextRenderer::upload() {
    for (auto& [key, sheet] : sheets_) sheet->upload();
}

int TextRenderer::draw(QuadBatch& batch, std::string_view text, const glm::vec2& topLeft, const glm::vec2& size, const TextStyle& style,
                       const QuadMapping& mapping) {
    if (text.empty()) return 0;
    FontAtlas* a = atlas(style.face, style.pixelSize);
    if (!a) return 0;
    prepare(text, style);
    a->upload();
    layout(text, *a, style.wrap ? size.x : 0.f);
    float lineHeight = a->lineHeight() * style.lineSpacing;
    // The same height as measure() finds. In a box 100 high, a total of 40 moves the text down by
    // 30 for Middle and 60 for Bottom; a taller text gives a negative shift and overflows the box.
    float total = lineHeight * static_cast<float>(lines_.size() - 1) + a->ascent() - a->descent();
    float y = topLeft.y;
    if (style.alignV == TextAlignV::Middle) y += (size.y - total) * 0.5f;
    else if (style.alignV == TextAlignV::Bottom) y += size.y - total;
    // The first baseline and the step between lines are both rounded, which keeps each baseline on
    // a whole pixel of the layout space.
    float baseline = std::round(y + a->ascent());
    const bool outlined = style.outlineWidth > 0.f && style.outlineColor.a > 0.f;
    const glm::vec4 outline = outlined ? style.outlineColor : glm::vec4(0.f);
    const float outlineDistance = outlined ? a->outlineDistance(style.outlineWidth) : 0.f;
    int drawn = 0;
    for (const Line& line : lines_) {
        float x = topLeft.x;
        if (style.alignH == TextAlignH::Center) x += (size.x - line.width) * 0.5f;
        else if (style.alignH == TextAlignH::Right) x += size.x - line.width;
        x = std::round(x);
        std::uint32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            std::uint32_t cp = nextCodepoint(text, i);
            if (previous) x += a->kerning(previous, cp);
            const Glyph& g = a->glyph(cp);
            // A glyph with an empty box, such as a space, emits no quad and is not counted, but
            // still advances x.
            if (g.x1 > g.x0) {
                // Corners bottom-left first in a y-down space: the bottom is the larger y.
                const glm::vec3 corners[4] = {mapping(x + g.x0, baseline + g.y1), mapping(x + g.x1, baseline + g.y1),
                                              mapping(x + g.x1, baseline + g.y0), mapping(x + g.x0, baseline + g.y0)};
                // v1 comes before v0 because the corners start at the bottom, where y1 lies.
                batch.glyph(corners, {g.u0, g.v1, g.u1, g.v0}, style.color, outline, outlineDistance, a->texture());
                ++drawn;
            }
            x += g.advance;
            previous = cp;
        }
        baseline += std::round(lineHeight);
    }
    return drawn;
}

} // namespace limber
