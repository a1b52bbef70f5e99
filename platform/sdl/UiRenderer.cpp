/*
 * Draws a frame's user interface into one quad batch, in the order the UI system collects it.
 * draw() first prepares and uploads the glyphs of the visible texts, then takes each graphic in
 * turn: setFrame() stores its placement in frame_ and frameSize_, and the image, raw image or text
 * code emits quads through that mapping. Those two fields therefore describe one graphic at a
 * time, and height_ must be set before setFrame() runs. Within an element, coordinates are pixels
 * from its bottom-left corner with y up; the batch itself has y down. Texture names are looked up
 * among the runtime's assets first, then among built-in shapes and icons made on first use.
 */
#include "platform/sdl/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconShapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "platform/sdl/GlApi.h"
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace limber {

namespace {
// The shapes are white with the form in the alpha channel, so a graphic's colour tints them
// directly.
std::shared_ptr<Texture> makeShape(const std::string& name, int size) {
    auto t = std::make_shared<Texture>(size, size, glm::vec4(1.f, 1.f, 1.f, 0.f));
    t->name = name;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre, with the picture spanning -1 to 1: at size 128, x = 0
            // maps to 0.5 / 128 * 2 - 1, about -0.992.
            glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            float r = glm::length(p);
            // One and a half pixels in those units, the width over which alpha ramps from 0 at the
            // rim to 1 inside. The ring has a second ramp, outwards from radius 0.72.
            float edge = 1.5f / static_cast<float>(size) * 2.f;
            float a = 0.f;
            if (name == "Circle") a = std::clamp((1.f - r) / edge, 0.f, 1.f);
            else if (name == "Ring") a = std::clamp((1.f - r) / edge, 0.f, 1.f) * std::clamp((r - 0.72f) / edge, 0.f, 1.f);
            else if (name == "Gradient") a = static_cast<float>(y) / static_cast<float>(size - 1);
            t->setPixel(x, y, {1.f, 1.f, 1.f, a});
        }
    t->markChanged();
    return t;
}

TextAlignH horizontal(const Text& t) {
    int h = t.horizontalAlignment();
    return h < 0 ? TextAlignH::Left : h > 0 ? TextAlignH::Right : TextAlignH::Center;
}

TextAlignV vertical(const Text& t) {
    int v = t.verticalAlignment();
    return v > 0 ? TextAlignV::Top : v < 0 ? TextAlignV::Bottom : TextAlignV::Middle;
}

// "Mono" is tested first, so a name holding both words gets the mono face; there is no bold one.
// The match is case-sensitive.
FontFace faceOf(const std::string& font) {
    if (font.find("Mono") != std::string::npos) return FontFace::Mono;
    if (font.find("Bold") != std::string::npos) return FontFace::Bold;
    return FontFace::Regular;
}
} // namespace

UiRenderer::UiRenderer(GpuCache& cache, QuadBatch& batch, TextRenderer& text) : cache_(cache), batch_(batch), text_(text) {
    graphics_.reserve(256);
}

const std::shared_ptr<const Texture>* UiRenderer::builtin(std::string_view name) {
    // Drawn on first use: building all of them up front cost tens of milliseconds
    // in front of the first frame, which needs few or none of them.
    if (auto it = builtins_.find(name); it != builtins_.end()) return &it->second;
    std::shared_ptr<const Texture> made;
    if (name == "Circle" || name == "Ring" || name == "Gradient") made = makeShape(std::string(name), 128);
    else made = icons::make(name, 128);
    // An unknown name is not stored, so it is tried again on each call.
    if (!made) return nullptr;
    return &builtins_.emplace(std::string(name), std::move(made)).first->second;
}

namespace {
constexpr std::array<const char*, 3> shapeNames = {"Circle", "Ring", "Gradient"};
}

int UiRenderer::builtinCount() { return static_cast<int>(shapeNames.size() + icons::names().size()); }

// Indices 0 to 2 are the shapes and 3 onwards the icons, in the order of icons::names(). Besides
// making the picture, this asks the cache for its texture, as drawing it would.
void UiRenderer::prepareBuiltin(int index) {
    if (index < 0 || index >= builtinCount()) return;
    const size_t i = static_cast<size_t>(index);
    const std::string_view name = i < shapeNames.size() ? std::string_view(shapeNames[i]) : icons::names()[i - shapeNames.size()];
    if (const auto* made = builtin(name)) cache_.texture(*made);
}

// An asset hides a built-in of the same name here, though roundedRect() still takes its circle
// from builtin(). The missing-name warning appears once per name.
std::shared_ptr<const Texture> UiRenderer::lookup(Runtime& runtime, const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto t = runtime.assets().get<Texture>(name)) return t;
    if (auto* b = builtin(name)) return *b;
    if (warned_.insert(name).second) Log::warning("No texture named \"" + name + "\": drawn as a plain colour");
    return nullptr;
}

// Leaves frame_ and frameSize_ describing the element, or returns false when it has no rectangle
// or no area, and the caller must then skip it.
bool UiRenderer::setFrame(Graphic& graphic) {
    RectTransform* rt = graphic.rectTransform();
    if (!rt) return false;
    // Corners: bottom-left, top-left, top-right, bottom-right, in screen pixels with y up;
    // the batch runs in pixels with y down.
    std::array<glm::vec2, 4> c = rt->laidOutScreenCorners();
    auto toBatch = [&](glm::vec2 p) { return glm::vec2(p.x, height_ - p.y); };
    glm::vec2 right = toBatch(c[3]) - toBatch(c[0]), up = toBatch(c[1]) - toBatch(c[0]);
    float w = glm::length(right), h = glm::length(up);
    // Written as a negated comparison so that NaN lengths are rejected too; the divisions below
    // need a positive length.
    if (!(w > 0.f) || !(h > 0.f)) return false;
    frame_.origin = toBatch(c[0]);
    // Unit axes keep positions inside the element in pixels, while rotation is carried by the
    // axes' directions.
    frame_.xAxis = right / w;
    frame_.yAxis = up / h;
    frameSize_ = {w, h};
    return true;
}

// lo and hi are in the element's own space. The corners go round from bottom-left by bottom-right,
// top-right and top-left.
void UiRenderer::emit(const glm::vec2& lo, const glm::vec2& hi, const glm::vec4& uv, const glm::vec4& color, unsigned texture) {
    const glm::vec3 corners[4] = {frame_(lo.x, lo.y), frame_(hi.x, lo.y), frame_(hi.x, hi.y), frame_(lo.x, hi.y)};
    // The plain white picture changes no colour: such a quad is flat, and the batch draws flat runs cheaply.
    batch_.quad(corners, uv, color, texture == cache_.whiteTexture() ? QuadMode::Flat : QuadMode::Texture, texture);
}

// Covers the filled part with wedges from the centre, split wherever the sweep passes a corner of
// the rectangle, so the straight edges between corners are followed exactly.
void UiRenderer::radialFill(const Rect& r, const Image& image, const glm::vec4& color, unsigned texture) {
    float fill = image.clampedFill();
    if (fill <= 0.f) return;
    glm::vec2 c = r.center(), half = r.size() * 0.5f;
    // Start angles for fillOrigin 0 to 3: bottom, right, top and left. With y up, a clockwise
    // sweep is negative.
    const float origins[4] = {-glm::half_pi<float>(), 0.f, glm::half_pi<float>(), glm::pi<float>()};
    float a0 = origins[std::clamp(image.fillOrigin, 0, 3)];
    float sweep = fill * glm::two_pi<float>() * (image.fillClockwise ? -1.f : 1.f);
    // The sweep is taken in the rectangle's own unit square, so a corner sits at each odd multiple of 45 degrees.
    auto point = [&](float a) {
        glm::vec2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component pushes the direction out to the edge of the unit
        // square: 45 degrees, about (0.707, 0.707), becomes (1, 1).
        d /= std::max(std::abs(d.x), std::abs(d.y));
        return c + d * half;
    };
    auto uvOf = [&](const glm::vec2& p) { return (p - r.min()) / glm::max(r.size(), glm::vec2(1e-6f)); };
    // The start, the corners passed on the way (at most four in a full turn) and the end.
    std::array<float, 8> angles{};
    size_t count = 0;
    angles[count++] = a0;
    float a1 = a0 + sweep;
    float lo = std::min(a0, a1), hi = std::max(a0, a1);
    // The count limit keeps a slot free for the end angle. The range of k covers corners from -675
    // to 765 degrees, wider than a full turn either way from any of the four origins.
    for (int k = -8; k <= 8 && count < angles.size() - 1; ++k) {
        float corner = glm::quarter_pi<float>() + glm::half_pi<float>() * static_cast<float>(k);
        if (corner > lo && corner < hi) angles[count++] = corner;
    }
    // Corners come out in increasing angle; a clockwise sweep meets them the other way round.
    if (sweep < 0) std::reverse(angles.begin() + 1, angles.begin() + static_cast<long>(count));
    // Example: half a turn clockwise from the top runs from 90 to -90 degrees. The corners are
    // found as -45, 45 and reversed, giving 90, 45, -45, -90: three wedges.
    angles[count++] = a1;
    for (size_t i = 0; i + 1 < count; ++i) {
        glm::vec2 p0 = point(angles[i]), p1 = point(angles[i + 1]);
        // A wedge is a triangle, so its last point is repeated to fill the quad.
        glm::vec2 pts[4] = {c, p0, p1, p1};
        glm::vec3 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = frame_(pts[k].x, pts[k].y);
        // Per-corner texture coordinates do not fit the batch's rectangle of uvs, so
        // sprites in a radial fill sample at the centre of each wedge's box.
        glm::vec2 uv0 = uvOf(glm::min(glm::min(c, p0), p1)), uv1 = uvOf(glm::max(glm::max(c, p0), p1));
        batch_.quad(corners, {uv0.x, uv0.y, uv1.x, uv1.y}, color, QuadMode::Texture, texture);
    }
}

void UiRenderer::drawImage(Runtime& runtime, const Image& image, const Rect& r, const glm::vec4& color) {
    auto sprite = lookup(runtime, image.sprite);
    unsigned texture = cache_.texture(sprite);
    Rect box = r;
    if (image.preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0) {
        // Fits the sprite's proportions inside the rectangle, centred. A 200 by 100 sprite has
        // aspect 2; in a 100 by 100 box the height becomes 50 and y moves up by 25.
        float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        if (box.width / std::max(box.height, 1e-6f) > aspect) {
            float w = box.height * aspect;
            box.x += (box.width - w) * 0.5f;
            box.width = w;
        } else {
            float h = box.width / aspect;
            box.y += (box.height - h) * 0.5f;
            box.height = h;
        }
    }
    float f = image.clampedFill();
    if (f <= 0.f) return;
    glm::vec2 lo = box.min(), hi = box.max();
    glm::vec4 uv{0, 0, 1, 1};
    float scale = canvasScale(image);
    // Corner radius and bevel are scaled from canvas units to pixels. Rounding applies to images
    // without a sprite name, since roundedRect() samples the circle in place of a sprite.
    float radius = image.sprite.empty() ? image.cornerRadius * scale : 0.f;
    // Capped at 40% of the height, so the face keeps at least the other 60%.
    float bevel = std::clamp(image.bevel * scale, 0.f, box.height * 0.4f);
    if (bevel > 0.f) {
        // The edge below the face, then the face raised on it or, while pressed, sunk onto it.
        roundedRect(lo, hi, radius, glm::vec4(glm::vec3(color) * 0.62f, color.a));
        // In both states the face is shorter than the box by the bevel. Pressing shifts it down by
        // bevel * pressDepth, the same distance sinkOf() reports for what sits on it, so the two
        // must change together.
        if (pressedButtonOf(image)) {
            lo.y += bevel * (1.f - pressDepth);
            hi.y -= bevel * pressDepth;
        } else {
            lo.y += bevel;
        }
    }
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        // Origin 1 fills from the right, or from the top for a vertical fill; other values fill
        // from the opposite side. The texture range is cut along with the quad, so the sprite is
        // revealed and not squeezed: at f = 0.25 from the right, u runs from 0.75 to 1.
        if (image.fillOrigin == 1) {
            lo.x = hi.x - box.width * f;
            uv.x = 1.f - f;
        } else {
            hi.x = lo.x + box.width * f;
            uv.z = f;
        }
        break;
    case Image::FillMethod::Vertical:
        if (image.fillOrigin == 1) {
            lo.y = hi.y - box.height * f;
            uv.y = 1.f - f;
        } else {
            hi.y = lo.y + box.height * f;
            uv.w = f;
        }
        break;
    case Image::FillMethod::Radial360:
        // A full circle needs no wedges and goes on to the ordinary path below, which also honours
        // the corner radius.
        if (f < 1.f) return radialFill(box, image, color, texture);
        break;
    }
    if (radius > 0.f) roundedRect(lo, hi, radius, color);
    else emit(lo, hi, uv, color, texture);
}

float UiRenderer::canvasScale(const Graphic& graphic) {
    Canvas* canvas = graphic.rootCanvas();
    return canvas ? canvas->scaleFactor() : 1.f;
}

Button* UiRenderer::pressedButtonOf(const Graphic& graphic) {
    Button* b = graphic.sceneObject().getComponent<Button>();
    return b && b->interactable && b->pressed() ? b : nullptr;
}

// The search starts at the parent because drawImage() already moves the button's own face. The
// nearest button above decides: if it is flat or not pressed, the result is 0 and buttons further
// up are not considered.
float UiRenderer::sinkOf(const Graphic& graphic) {
    // Whatever sits on a pressed raised button goes down with its face.
    for (Transform* t = graphic.transform().parent(); t; t = t->parent()) {
        SceneObject& o = t->sceneObject();
        auto* b = o.getComponent<Button>();
        if (!b) continue;
        auto* face = o.getComponent<Image>();
        if (!face || face->bevel <= 0.f || !pressedButtonOf(*face)) return 0.f;
        return face->bevel * canvasScale(*face) * pressDepth;
    }
    return 0.f;
}

void UiRenderer::roundedRect(glm::vec2 lo, glm::vec2 hi, float radius, const glm::vec4& color) {
    // Nine pieces of the built-in circle: its quarters make the corners, its middle
    // row and column the edges.
    radius = std::min({radius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
    if (radius <= 0.f) return emit(lo, hi, {0.f, 0.f, 1.f, 1.f}, color, cache_.texture(nullptr));
    unsigned texture = cache_.texture(*builtin("Circle"));
    const float xs[4] = {lo.x, lo.x + radius, hi.x - radius, hi.x};
    const float ys[4] = {lo.y, lo.y + radius, hi.y - radius, hi.y};
    // The two equal middle values make the central row and column stretch the circle's centre
    // lines, so the outer edges keep the circle's soft rim.
    const float us[4] = {0.f, 0.5f, 0.5f, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            emit({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], us[j], us[i + 1], us[j + 1]}, color, texture);
        }
}

void UiRenderer::drawRawImage(Runtime& runtime, const RawImage& image, const Rect& r) {
    // A texture set directly on the element wins over its texture name.
    unsigned texture = cache_.texture(image.shownTexture() ? image.shownTexture() : lookup(runtime, image.texture));
    const glm::vec4& u = image.uvRect;
    // uvRect holds a position and a size, while emit() takes two corners: (0.25, 0, 0.5, 1)
    // becomes u from 0.25 to 0.75.
    emit(r.min(), r.max(), {u.x, u.y, u.x + u.z, u.y + u.w}, image.color, texture);
}

// Called for both the prepare pass and the drawing of a text; the two must agree on face and size,
// or the glyphs made ready would not be those drawn.
TextStyle UiRenderer::styleOf(const Text& text) {
    // The glyphs follow the element's own scale within its canvas, as its rectangle does.
    float scale = canvasScale(text);
    if (Canvas* canvas = text.rootCanvas()) {
        const float base = canvas->transform().lossyScale().y;
        const float own = text.transform().lossyScale().y;
        // Dividing by the canvas's scale leaves just the scaling inside the canvas, as
        // scaleFactor() is already in scale. An element at 3 under a canvas at 1.5 doubles its
        // font size. Zero or negative scales are ignored.
        if (base > 0.f && own > 0.f) scale *= own / base;
    }
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    style.face = faceOf(text.font);
    style.color = text.color;
    style.alignH = horizontal(text);
    style.alignV = vertical(text);
    if (text.outlineWidth > 0.f && text.outlineColor.a > 0.f) {
        style.outlineWidth = text.outlineWidth * scale;
        style.outlineColor = text.outlineColor;
    }
    return style;
}

void UiRenderer::drawText(const Text& text, const Rect& r) {
    if (text.text.empty() || text.color.a <= 0.f) return;
    const TextStyle style = styleOf(text);
    // Text lays out with y down from the element's top-left corner.
    QuadMapping mapping;
    // frame_ starts at the bottom-left with y up, so the origin moves to the top edge and the y
    // axis is reversed for the text.
    mapping.origin = glm::vec2(frame_(r.x, r.y + r.height));
    mapping.xAxis = frame_.xAxis;
    mapping.yAxis = -frame_.yAxis;
    // Upright text sits on whole pixels, or its glyphs blur.
    if (mapping.axisAligned()) mapping.origin = glm::round(glm::vec2(mapping.origin));
    glyphs_ += text_.draw(batch_, text.text, {0.f, 0.f}, r.size(), style, mapping);
}

void UiRenderer::draw(Runtime& runtime, int width, int height, FrameStats& stats) {
    glyphs_ = 0;
    height_ = static_cast<float>(height);
    UiSystem::of(runtime).collectDrawOrder(graphics_);
    if (graphics_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of 1, so the target's alpha builds up as coverage instead of
    // being multiplied by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Every glyph this frame's texts need is on the GPU before any of them is drawn.
    for (Graphic* g : graphics_)
        if (auto* text = dynamic_cast<Text*>(g); text && !text->text.empty() && text->color.a > 0.f)
            text_.prepare(text->text, styleOf(*text));
    // The loop above skips the same texts as drawText() does, those that are empty or have no
    // alpha, so that condition should stay the same in both places.
    text_.upload();
    // Puts y = 0 at the top of the screen, matching the flip that setFrame() makes with height_.
    batch_.begin(glm::ortho(0.f, static_cast<float>(width), static_cast<float>(height), 0.f), &stats);
    for (Graphic* g : graphics_) {
        if (!setFrame(*g)) continue;
        // yAxis points to the element's own top, so a rotated element sinks towards its own bottom
        // edge.
        if (float sink = sinkOf(*g); sink > 0.f) frame_.origin -= frame_.yAxis * sink;
        Rect r{0.f, 0.f, frameSize_.x, frameSize_.y};
        if (auto* text = dynamic_cast<Text*>(g)) {
            drawText(*text, r);
        } else if (auto* image = dynamic_cast<Image*>(g)) {
            glm::vec4 color = image->color;
            // The usual button feedback: darker while pressed, faded while it cannot be clicked.
            if (Button* b = g->sceneObject().getComponent<Button>()) {
                // A raised button darkens less than a flat one, and its face also moves down in
                // drawImage().
                float pressed = image->bevel > 0.f ? 0.9f : 0.78f;
                if (!b->interactable) color *= glm::vec4(0.78f, 0.78f, 0.78f, 0.5f);
                else if (b->pressed()) color *= glm::vec4(pressed, pressed, pressed, 1.f);
            }
            // Tested after the button tint, which halves the alpha of a disabled button.
            if (color.a > 0.f) drawImage(runtime, *image, r, color);
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            if (raw->color.a > 0.f) drawRawImage(runtime, *raw, r);
        }
    }
    batch_.flush();
}

} // namespace limber
