// Antialiasing: a slanted edge between two flat colours, drawn in a frame and in
// a camera's picture, shows pixels between the two colours where the edge
// crosses them; without multisampling (the fallback) it steps from one colour
// to the other. A frame whose cameras show no scene is drawn without samples.
// Skips without a GL context.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

constexpr int width = 320;
constexpr int height = 180;

class Antialias : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        camera = test::addMainCamera(world.runtime(), {0, 0, -4}, {0, 0, 0}, {0.f, 0.f, 0.f, 1.f});
        // A white card turned about the view axis: every edge is slanted. Emission alone
        // colours it, so its face is one flat colour whatever the light.
        SceneObject* card = world->createObject("Card");
        card->transform().setLocalEulerAngles({0, 0, 20});
        auto* r = card->addComponent<MeshRenderer>();
        MeshShape shape;
        shape.kind = ShapeKind::Box;
        shape.size = {1.5f, 1.5f, 0.1f};
        r->setShape(shape);
        auto m = std::make_shared<Material>("Card");
        m->setColor({0.f, 0.f, 0.f, 1.f});
        m->setColor("_EmissionColor", {1.f, 1.f, 1.f, 1.f});
        r->setSharedMaterial(m);
        world->step();
    }
    void TearDown() override { offscreen().renderer().setSamples(4); }

    // Pixels neither near black nor near white in the frame.
    static int between(const Texture& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (float v = t.getPixel(x, y).g; v > 0.15f && v < 0.85f) ++n;
        return n;
    }

    test::TestWorld world;
    Camera* camera = nullptr;
};

struct SamplesCase {
    int samples;
    bool smooth;
};

class AntialiasSamples : public Antialias, public ::testing::WithParamInterface<SamplesCase> {};

TEST_P(AntialiasSamples, SlantedEdgeOfTheFrame) {
    offscreen().renderer().setSamples(GetParam().samples);
    Texture t = test::renderFrame(offscreen(), world.runtime(), width, height, "antialias_frame_" + std::to_string(GetParam().samples));
    EXPECT_GT(t.getPixel(width / 2, height / 2).g, 0.95f) << "the card is drawn";
    // The card is about 60 pixels wide: its outline crosses about 240 pixels.
    if (GetParam().smooth) EXPECT_GT(between(t), 80) << "drawn with " << offscreen().renderer().frameSamples() << " samples";
    else EXPECT_EQ(between(t), 0);
}

TEST_P(AntialiasSamples, SlantedEdgeOfACameraPicture) {
    offscreen().renderer().setSamples(GetParam().samples);
    auto picture = std::make_shared<Texture>(width, height, glm::vec4(0.f));
    offscreen().renderer().capture(world.runtime(), *camera, picture);
    unsigned framebuffer = offscreen().renderer().cache().renderTarget(picture)->framebuffer();
    Texture t = Screenshot::read(framebuffer, width, height);
    EXPECT_GT(t.getPixel(width / 2, height / 2).g, 0.95f) << "the card is drawn";
    if (GetParam().smooth) EXPECT_GT(between(t), 80);
    else EXPECT_EQ(between(t), 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, AntialiasSamples, ::testing::Values(SamplesCase{4, true}, SamplesCase{1, false}),
                         [](const auto& param) { return "x" + std::to_string(param.param.samples); });

// A window's first frame comes before every shader is built (init without shaders):
// it is drawn single-sampled, since the first resolve would build a shader of the
// driver's own in front of it; the frames after every shader is built are multisampled.
TEST_F(Antialias, AWindowsFirstFrameIsDrawnSingleSampledAndTheNextMultisampled) {
    Texture probe = test::renderFrame(offscreen(), world.runtime(), width, height, "antialias_probe");
    if (offscreen().renderer().frameSamples() < 2) GTEST_SKIP() << "no multisampling in this context";
    GlRenderer fresh;
    ASSERT_TRUE(fresh.init(false));
    fresh.render(world.runtime(), 0, width, height);
    EXPECT_EQ(fresh.frameSamples(), 1);
    ASSERT_TRUE(fresh.init());
    fresh.render(world.runtime(), 0, width, height);
    EXPECT_EQ(fresh.frameSamples(), offscreen().renderer().frameSamples());
}

// Cameras that show no scene (a loading screen's) leave no edge for samples to smooth: such a
// frame is drawn without them, and its user interface looks as it does over a camera that shows
// a scene, which is drawn with them.
TEST_F(Antialias, AFrameWhoseCamerasShowNoSceneIsDrawnWithoutSamplesAndLooksTheSame) {
    test::renderFrame(offscreen(), world.runtime(), width, height, "antialias_probe");
    if (offscreen().renderer().frameSamples() < 2) GTEST_SKIP() << "no multisampling in this context";
    Runtime& rt = world.runtime();
    SceneObject* canvas = test::makeCanvas(rt);
    canvas->getComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    test::makeImage(rt, canvas, "Panel", {160, 90}, {300, 160})->color = {0.1f, 0.1f, 0.15f, 0.95f};
    Image* button = test::makeImage(rt, canvas, "Button", {160, 60}, {150.5f, 41.3f});
    button->color = {0.3f, 0.7f, 0.4f, 1.f};
    button->cornerRadius = 12.f;
    Text* text = test::makeBox(rt, canvas, "Message", {160, 130}, {280, 40})->addComponent<Text>();
    text->text = "We care about your privacy";
    text->fontSize = 22;
    world->step();

    camera->cullingMask = 1u << 29; // a layer nothing is on: nothing of the scene shows, but it could
    Texture sampled = test::renderFrame(offscreen(), rt, width, height, "antialias_ui_sampled");
    EXPECT_GE(offscreen().renderer().frameSamples(), 2);
    camera->cullingMask = 0;
    Texture direct = test::renderFrame(offscreen(), rt, width, height, "antialias_ui_direct");
    EXPECT_EQ(offscreen().renderer().frameSamples(), 1) << "a camera that shows no scene";
    camera->setEnabled(false);
    test::renderFrame(offscreen(), rt, width, height, "antialias_ui_no_camera");
    EXPECT_EQ(offscreen().renderer().frameSamples(), 1) << "no camera";
    camera->setEnabled(true);

    // The same pixels, but where a straight edge falls between two (the button's: its size is not
    // whole pixels), which the samples blend and the single sample does not: a pixel's row or
    // column along its edges, sub-pixel at a phone's pixel ratio. The text's and the rounded
    // corners' edges are soft in the shader either way.
    const float x0 = 160.f - 150.5f / 2.f, x1 = 160.f + 150.5f / 2.f, y0 = 60.f - 41.3f / 2.f, y1 = 60.f + 41.3f / 2.f;
    auto onButtonEdge = [&](int x, int y) {
        float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        bool inX = px > x0 - 1.f && px < x1 + 1.f, inY = py > y0 - 1.f && py < y1 + 1.f;
        return (inY && (std::abs(px - x0) < 1.f || std::abs(px - x1) < 1.f)) ||
               (inX && (std::abs(py - y0) < 1.f || std::abs(py - y1) < 1.f));
    };
    int elsewhere = 0, onEdges = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec4 d = glm::abs(sampled.getPixel(x, y) - direct.getPixel(x, y));
            if (std::max({d.r, d.g, d.b}) <= 3.f / 255.f) continue;
            if (onButtonEdge(x, y)) ++onEdges;
            else ++elsewhere;
        }
    EXPECT_GT(direct.getPixel(160, 60).g, 0.6f) << "the button is drawn";
    EXPECT_EQ(elsewhere, 0) << "pixels that differ away from the button's edges (" << onEdges << " on them)";
}

} // namespace
} // namespace limber
