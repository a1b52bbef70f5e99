#pragma once
// Lays out and draws text with the DejaVu fonts through stb_truetype, into a
// quad batch whose space is pixels with y going down. Each glyph is one quad
// that draws its fill and its outline together from the face's signed-distance
// sheet, which every size of the face shares.
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/QuadBatch.h"

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

enum class FontFace { Regular, Bold, Mono };
enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 24;
    FontFace face = FontFace::Regular;
    glm::vec4 color{0.f, 0.f, 0.f, 1.f};
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;          // break lines at spaces to stay inside the box width
    float lineSpacing = 1.f;
    // Around every glyph, this many pixels wide (0: none); the text colour's alpha fades
    // the letters and their outline together.
    float outlineWidth = 0.f;
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
};

class TextRenderer {
public:
    // Null, with one warning, when the face's font file cannot be found or read.
    FontAtlas* atlas(FontFace face, int pixelSize);

    // Size of the laid-out text; maxWidth <= 0 means no wrapping.
    glm::vec2 measure(std::string_view text, const TextStyle& style, float maxWidth);
    // Draws inside the box (top-left corner, size), aligned as the style says; the box's
    // space goes through `mapping` into the batch's. Returns the number of glyphs drawn.
    int draw(QuadBatch& batch, std::string_view text, const glm::vec2& topLeft, const glm::vec2& size, const TextStyle& style,
             const QuadMapping& mapping = {});
    // Builds the glyphs the text needs in the style's face and size, sent to the GPU at
    // the next upload(); draw() builds and sends those missing too. A frame that prepares
    // all its texts and uploads before drawing any never changes a texture a draw of
    // that frame has read.
    void prepare(std::string_view text, const TextStyle& style);
    void upload();

    // Building glyphs ahead, one a step (about half a millisecond to two each), so that
    // a scene's first frame rasterises none: the characters the game's words and numbers
    // are written in (printable ASCII) on each sheet of the face that texts are drawn in
    // unless they name another. False for a step past the last (or a face whose font
    // cannot be read); the glyphs go to the GPU at the next upload().
    static int aheadSteps();
    bool prepareAhead(int step);
    // Glyphs rasterised so far, on every sheet.
    int glyphsBuilt() const;

    static const char* fileName(FontFace face);

private:
    struct Line {
        size_t begin, end; // byte range of the text
        float width;
    };
    void layout(std::string_view text, FontAtlas& atlas, float maxWidth);
    // The face's font, read the first time; null (with one warning) when it cannot be.
    const std::shared_ptr<stbtt_fontinfo>& font(FontFace face);
    GlyphSheet& sheet(FontFace face, const GlyphSheet::Size& size);
    float advance(FontAtlas& atlas, std::string_view text, size_t begin, size_t end);

    std::array<std::vector<unsigned char>, 3> fontData_;
    std::array<std::shared_ptr<stbtt_fontinfo>, 3> fonts_;
    std::array<bool, 3> tried_{};
    std::map<std::pair<int, int>, std::unique_ptr<GlyphSheet>> sheets_; // by face and reference size
    std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases_;
    std::vector<Line> lines_;
};

// The next code point of UTF-8 text at i, moving i past it; malformed bytes read as U+FFFD.
std::uint32_t nextCodepoint(std::string_view text, size_t& i);

} // namespace limber
