// The renderer in an OpenGL ES 3.0 context, the API the browser build has: the
// game's own scenes (the dressed character, skinned and shaped by its blend
// shapes, the props, the markers, the UI with its text) drawn in an ES context
// must come out as in the desktop context. Mesa is held to ES 3.0 itself, so a
// call that only later versions or extensions offer fails here as it would in a
// browser. Skips without a display.
#include "engine/render/Screen.h"
#include "platform/sdl/GlApi.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/GameWorld.h"
#include "tests/support/OffscreenFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace limber {
namespace {

constexpr int width = 640;
constexpr int height = 360;

struct SceneCase {
    const char* scene;
    double seconds; // run before the frame is drawn
};

class EsContextRender : public ::testing::TestWithParam<SceneCase> {
protected:
    // The frame drawn by a renderer of its own in a context of this flavour, with the
    // GL errors it raised; empty when no such context can be had (the reason in *error).
    static Texture draw(GlFlavour flavour, Runtime& runtime, const std::string& label, std::string* version, std::string* error) {
        auto renderer = OffscreenRenderer::create(error, flavour);
        if (!renderer) return Texture(0, 0, glm::vec4(0.f));
        *version = renderer->window().glVersion();
        while (glGetError() != GL_NO_ERROR) {}
        Texture t = test::renderFrame(*renderer, runtime, width, height, label);
        GLenum raised = glGetError();
        EXPECT_EQ(raised, static_cast<GLenum>(GL_NO_ERROR)) << label << " raised GL error 0x" << std::hex << raised;
        return t;
    }
};

TEST_P(EsContextRender, SceneMatchesTheDesktopFrame) {
    const std::string scene = GetParam().scene;
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow(scene));
    Screen::of(world.runtime()).setSize(width, height);
    world->runFor(GetParam().seconds);

    // ES first: the GL entry points are looked up at their first call, and in an ES 3.0
    // context one that ES 3.0 lacks is refused (the process stops) rather than handed
    // over because a desktop context had it. Each test runs in its own process under ctest.
    std::string version, error;
    Texture es(0, 0, glm::vec4(0.f));
    {
        // The browser's API, not the most Mesa offers: what later versions or extensions
        // add is then missing. Mesa reads these once, at the process's first ES context.
        test::EnvOverride exact("MESA_GLES_VERSION_OVERRIDE", "3.0");
        test::EnvOverride fewer("MESA_EXTENSION_OVERRIDE",
                                "-GL_OES_draw_elements_base_vertex -GL_EXT_draw_elements_base_vertex "
                                "-GL_OES_texture_buffer -GL_EXT_texture_buffer -GL_EXT_buffer_storage");
        es = draw(GlFlavour::Es, world.runtime(), "es_" + scene + "_es", &version, &error);
    }
    std::string esVersion = version, esError = error;
    Texture desktop = draw(GlFlavour::Desktop, world.runtime(), "es_" + scene + "_desktop", &version, &error);
    if (desktop.width() == 0) GTEST_SKIP() << "no desktop OpenGL context: " << error;
    ASSERT_GT(es.width(), 0) << "an OpenGL ES 3.0 context and the renderer in it: " << esError;
    EXPECT_NE(esVersion.find("OpenGL ES 3.0"), std::string::npos) << "context: " << esVersion;

    // The same picture, up to rounding: no pixel far off and few off at all.
    int off = 0, varied = 0;
    float worst = 0.f;
    glm::vec4 corner = desktop.getPixel(0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec4 d = desktop.getPixel(x, y), e = es.getPixel(x, y);
            float diff = std::max({std::abs(d.r - e.r), std::abs(d.g - e.g), std::abs(d.b - e.b)});
            worst = std::max(worst, diff);
            if (diff > 4.f / 255.f) ++off;
            if (std::abs(d.r - corner.r) + std::abs(d.g - corner.g) + std::abs(d.b - corner.b) > 0.1f) ++varied;
        }
    EXPECT_GT(varied, width * height / 10) << "the desktop frame shows the scene";
    EXPECT_LT(off, width * height / 500) << "pixels that differ in the ES frame (worst by " << worst * 255.f << ")";
}

INSTANTIATE_TEST_SUITE_P(GameScenes, EsContextRender,
                         ::testing::Values(SceneCase{"Level20", 1.0}, SceneCase{"MainMenu", 1.0}, SceneCase{"CharacterCreator", 1.0}),
                         [](const auto& param) { return std::string(param.param.scene); });

} // namespace
} // namespace limber
