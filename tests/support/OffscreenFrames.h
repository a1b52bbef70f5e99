#pragma once
// Offscreen frames for the renderer's tests: one GL context per test suite
// (opening one is slow), and frames kept as LABEL.png in the folder that
// LIMBER_RENDER_TEST_OUTPUT names, when it names one.
#include "platform/sdl/OffscreenRenderer.h"

#include <memory>
#include <string>

namespace limber::test {

Texture renderFrame(OffscreenRenderer& renderer, Runtime& runtime, int width, int height, const std::string& label);

struct SuiteOffscreen {
    std::unique_ptr<OffscreenRenderer> renderer;
    std::string skipReason; // why there is no renderer
    void open() { renderer = OffscreenRenderer::create(&skipReason); }
    void close() { renderer.reset(); }
};

} // namespace limber::test
