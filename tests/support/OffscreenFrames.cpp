/*
 * Helpers for rendering tests: a contrast measure for colours, a tagged camera, and a frame render
 * that can also leave a PNG behind.
 */
#include "tests/support/OffscreenFrames.h"

#include "engine/render/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "platform/sdl/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace limber::test {

namespace {
// Undoes the sRGB curve for one channel in 0 to 1, since luminance has to be summed from linear
// light.
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(glm::vec3 c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
} // namespace

double contrast(glm::vec3 a, glm::vec3 b) {
    double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so argument order doesn't matter: white and black give 1.05
    // / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Camera* addMainCamera(Runtime& runtime, glm::vec3 position, glm::vec3 target, glm::vec4 background) {
    SceneObject* o = runtime.createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition(position);
    o->transform().lookAt(target);
    Camera* camera = o->addComponent<Camera>();
    camera->backgroundColor = background;
    return camera;
}

Texture renderFrame(OffscreenRenderer& renderer, Runtime& runtime, int width, int height, const std::string& label) {
    Texture t = renderer.render(runtime, width, height);
    // A variable that is set but empty counts as unset, so no picture is written.
    if (const char* dir = std::getenv("LIMBER_RENDER_TEST_OUTPUT"); dir && *dir)
        Screenshot::writePng(std::filesystem::path(dir) / (label + ".png"), t);
    return t;
}

} // namespace limber::test
