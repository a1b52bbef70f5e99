#pragma once
// Renders a runtime's frame to pixels without showing a window: for tests,
// benchmarks and screenshots of runs with no window. Uses a hidden window for
// its GL context, so it needs a display (Xvfb will do) or SDL's offscreen driver.
#include "engine/render/Texture.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/RenderTarget.h"

#include <memory>
#include <string>

namespace limber {

class Runtime;

class OffscreenRenderer {
public:
    // Null, with the reason in *error, when no context of that flavour can be had.
    static std::unique_ptr<OffscreenRenderer> create(std::string* error, GlFlavour flavour = glFlavourFromEnvironment());

    // Draws what the runtime holds now at this size (the runtime's screen takes
    // the size first) and returns the pixels, rows from the bottom.
    Texture render(Runtime& runtime, int width, int height);
    // Draws without reading back (for timing); glFinish waits for the GPU.
    void draw(Runtime& runtime, int width, int height, bool finish);

    GlRenderer& renderer() { return *renderer_; }
    GlWindow& window() { return *window_; }

private:
    OffscreenRenderer() = default;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    RenderTarget target_;
};

} // namespace limber
