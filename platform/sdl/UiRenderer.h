#pragma once
// Draws the switched-on canvases over the 3D scene, in the UI system's
// drawing order: images (colour or sprite, with fill amount), raw images and
// text. Sprite and texture names are looked up among the runtime's texture
// assets, then among a few built-in shapes ("Circle", "Ring", "Gradient") and
// the engine's icons (engine/ui/IconShapes.h).
//
// Plain-colour images with a corner radius are drawn rounded; a bevel draws a
// raised face whose content sinks while its button is pressed.
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/TextRenderer.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

class Runtime;
class Button;
class Graphic;
class Image;
class RawImage;
class Text;
struct Rect;

class UiRenderer {
public:
    UiRenderer(GpuCache& cache, QuadBatch& batch, TextRenderer& text);

    void draw(Runtime& runtime, int width, int height, FrameStats& stats);
    int glyphsDrawn() const { return glyphs_; }

    // The built-in shapes and icons, by index: one made and sent to the GPU ahead of the
    // frame that first shows it (GlRenderer::prepareAhead).
    static int builtinCount();
    void prepareBuiltin(int index);

    // The texture a sprite or texture name stands for; null (with one warning) when unknown.
    std::shared_ptr<const Texture> lookup(Runtime& runtime, const std::string& name);

private:
    // Each element is drawn in its own frame: pixels from its bottom-left corner, y up,
    // mapped onto its turned and scaled corners on screen.
    bool setFrame(Graphic& graphic);
    void drawImage(Runtime& runtime, const Image& image, const Rect& r, const glm::vec4& color);
    void drawRawImage(Runtime& runtime, const RawImage& image, const Rect& r);
    void drawText(const Text& text, const Rect& r);
    // A built-in shape or icon by name, made the first time it is asked for; null when there is none.
    const std::shared_ptr<const Texture>* builtin(std::string_view name);
    void roundedRect(glm::vec2 lo, glm::vec2 hi, float radius, const glm::vec4& color);
    static float canvasScale(const Graphic& graphic);
    static Button* pressedButtonOf(const Graphic& graphic);
    // How far a graphic goes down with the face of the pressed button it sits on, in pixels.
    static float sinkOf(const Graphic& graphic);
    static constexpr float pressDepth = 0.7f; // of the bevel
    void radialFill(const Rect& r, const Image& image, const glm::vec4& color, unsigned texture);
    // A rectangle of the element's frame, with texture coordinates (u0, v0, u1, v1).
    void emit(const glm::vec2& lo, const glm::vec2& hi, const glm::vec4& uv, const glm::vec4& color, unsigned texture);

    GpuCache& cache_;
    QuadBatch& batch_;
    TextRenderer& text_;
    std::vector<Graphic*> graphics_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> builtins_;
    std::set<std::string, std::less<>> warned_;
    float height_ = 0;
    QuadMapping frame_;   // element frame (y up) to the batch (y down)
    glm::vec2 frameSize_{0.f};
    int glyphs_ = 0;
};

} // namespace limber
