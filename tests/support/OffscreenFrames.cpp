#include "tests/support/OffscreenFrames.h"

#include "platform/sdl/Screenshot.h"

#include <cstdlib>
#include <filesystem>

namespace limber::test {

Texture renderFrame(OffscreenRenderer& renderer, Runtime& runtime, int width, int height, const std::string& label) {
    Texture t = renderer.render(runtime, width, height);
    if (const char* dir = std::getenv("LIMBER_RENDER_TEST_OUTPUT"); dir && *dir)
        Screenshot::writePng(std::filesystem::path(dir) / (label + ".png"), t);
    return t;
}

} // namespace limber::test
