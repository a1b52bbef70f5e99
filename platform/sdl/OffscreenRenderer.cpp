/*
 * Draws a runtime's frame into an offscreen target using the GL context of a small hidden window.
 * create() opens the window and then builds the renderer; render() is draw() followed by a read of
 * the target's pixels. The frame's size is set at each draw and does not depend on the window's 64
 * by 64.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include "engine/render/Screen.h"
#include "platform/sdl/Screenshot.h"

#include "platform/sdl/GlApi.h"

namespace limber {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(std::string* error, GlFlavour flavour) {
    GlWindowSettings settings;
    settings.flavour = flavour;
    settings.hidden = true;
    settings.resizable = false;
    settings.vsync = false;
    settings.width = 64;
    settings.height = 64;
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    // The window comes before the renderer, whose init() needs a context. Declared first, it is
    // also destroyed last, after the target has deleted its GL objects.
    r->window_ = GlWindow::open(settings, error);
    if (!r->window_) return nullptr;
    r->renderer_ = std::make_unique<GlRenderer>();
    if (!r->renderer_->init()) {
        if (error) *error = "the renderer's shaders do not build (see the log)";
        return nullptr;
    }
    return r;
}

void OffscreenRenderer::draw(Runtime& runtime, int width, int height, bool finish) {
    Screen::of(runtime).setSize(width, height);
    target_.ensure(width, height, true);
    renderer_->render(runtime, target_.framebuffer(), width, height);
    if (finish) glFinish();
}

Texture OffscreenRenderer::render(Runtime& runtime, int width, int height) {
    draw(runtime, width, height, false);
    return Screenshot::read(target_.framebuffer(), width, height);
}

} // namespace limber
