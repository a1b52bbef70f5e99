// Renders small scenes offscreen and looks at the pixels. Needs a display
// (Xvfb in CI) or SDL's offscreen driver; skips when no GL 3.3 context opens.
// Set LIMBER_RENDER_TEST_OUTPUT to a folder to keep the frames as PNG files.
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteMarker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GpuMesh.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/TextRenderer.h"
#include "tests/platform/LogCapture.h"
#include "tests/support/OffscreenFrames.h"
#include "engine/ui/RawImage.h"
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace limber {
namespace {

// Both double as the reference resolution of the canvases below, so one canvas unit is one frame
// pixel. Many probe positions and the expected blur width are worked out from 640 x 360, so a
// change here means checking them again.
constexpr int width = 640;
constexpr int height = 360;

// Each test builds its scene with the make helpers, calls frame() to step and render it, then
// reads pixels through onScreen() and at(). Pixel rows count from the bottom, as screen
// coordinates do, so a projected point can be used as a pixel position without flipping y.
class RenderSmoke : public test::OffscreenSuite<> {
protected:
    // The screen has to be as large as the rendered frame: worldToScreenPoint() and screenRect()
    // answer in screen pixels, and the tests use those numbers to index the frame.
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
    }

    // The default view looks along +z from four units away, so the near face of a box at the
    // origin is the one at negative z; that is why probe points carry a small negative z. The
    // clear colour (0.2, 0.3, 0.5) is what tests compare against to show that nothing was drawn:
    // green near 0.3 or blue near 0.5.
    Camera* makeCamera(glm::vec3 position = {0, 0.5f, -4}, glm::vec3 target = {0, 0.5f, 0}) {
        Camera* c = test::addMainCamera(world.runtime(), position, target, {0.2f, 0.3f, 0.5f, 1.f});
        c->fieldOfView = 40.f;
        return c;
    }
    Light* makeLight(glm::vec3 euler = {30, 40, 0}) {
        SceneObject* o = world->createObject("Sun");
        o->transform().setLocalEulerAngles(euler);
        return o->addComponent<Light>();
    }
    // The size goes into the shape and not into the transform's scale. Each call makes its own
    // material, so recolouring one object leaves the others alone.
    MeshRenderer* makeShape(const char* name, ShapeKind kind, glm::vec3 size, glm::vec3 position, glm::vec4 color) {
        SceneObject* o = world->createObject(name);
        o->transform().setPosition(position);
        auto* r = o->addComponent<MeshRenderer>();
        MeshShape s;
        s.kind = kind;
        s.size = size;
        r->setShape(s);
        auto m = std::make_shared<Material>(std::string(name) + "_Outfit");
        m->setColor(color);
        r->setSharedMaterial(m);
        return r;
    }
    // Steps the world once before rendering, so a test that calls this twice also moves the world
    // on twice. Changes made to components between two calls are there for the second one.
    Texture frame(const char* label) {
        world->step();
        return test::renderFrame(offscreen(), world.runtime(), width, height, label);
    }
    // Drops the depth and keeps only the pixel position. The parameter hides the fixture's own
    // world member, which a static function could not reach anyway.
    static glm::vec2 onScreen(Camera* c, glm::vec3 world) {
        glm::vec3 s = c->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Cuts the position down to a whole pixel. There is no range check here, so callers pass
    // points they know to be inside the frame.
    static glm::vec4 at(const Texture& t, glm::vec2 p) { return t.getPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // A plain mean of the channels, not weighted for the eye. The default background gives (0.2 +
    // 0.3 + 0.5) / 3 = 0.33, the same as pure green, while yellow gives 0.67; an edge between
    // green and the background would not show up in this measure.
    static float brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.f; }

    test::TestWorld world;
};

TEST_F(RenderSmoke, LitObjectWhereTheCameraLooksOnTheClearColour) {
    Camera* cam = makeCamera();
    makeLight({20, 60, 0}); // from the left-hand side, shining right and down
    makeShape("Ball", ShapeKind::Sphere, {1.2f, 1.2f, 1.2f}, {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
    Texture t = frame("lit_ball");

    glm::vec4 centre = at(t, onScreen(cam, {0, 0.5f, 0}));
    EXPECT_GT(centre.r, centre.g + 0.25f) << "the red ball is where the camera looks";
    // The two probes mirror each other about the ball's centre in x and y. Each offset, (0.45,
    // 0.1, 0.3) in size, is about 0.55 long, just under the ball's radius of 0.6, so both land on
    // the ball and not on the background beside it.
    glm::vec4 litSide = at(t, onScreen(cam, {-0.45f, 0.6f, -0.3f}));
    glm::vec4 farSide = at(t, onScreen(cam, {0.45f, 0.4f, -0.3f}));
    EXPECT_GT(litSide.r, farSide.r + 0.1f) << "the side facing the light is brighter";
    glm::vec4 corner = t.getPixel(3, 3);
    EXPECT_NEAR(corner.r, 0.2f, 0.02f);
    EXPECT_NEAR(corner.b, 0.5f, 0.02f) << "the camera's background colour fills the rest";

    // Samples every fourth pixel both ways, 160 x 90 points, and packs each colour into one number
    // with eight bits a channel, so the set's size is the count of distinct colours.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            glm::vec4 c = t.getPixel(x, y) * 255.f;
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b));
        }
    EXPECT_GT(colours.size(), 20u) << "shading gives many colours, not a flat fill";
}

// Materials of objects that are gone do not stay with the renderer: each scene load
// brings new ones, and the textures they name would be kept for good.
TEST_F(RenderSmoke, TheTextureOfAMaterialNoLongerDrawnIsLetGo) {
    makeCamera();
    makeLight();
    MeshRenderer* r = makeShape("Crate", ShapeKind::Box, {1, 1, 1}, {0, 0.5f, 0}, {1, 1, 1, 1});
    auto texture = std::make_shared<Texture>(8, 8, glm::vec4(0.2f, 0.8f, 0.3f, 1.f));
    // A weak pointer watches the texture without keeping it alive. The texture and the material
    // are both moved on below for the same reason: a strong pointer left in the test would keep
    // expired() false whatever the renderer did.
    std::weak_ptr<const Texture> drawn = texture;
    auto material = std::make_shared<Material>("Crate_Outfit");
    material->setTexture("_MainTex", std::move(texture));
    r->setSharedMaterial(std::move(material));
    world->step();
    // One draw while the crate still exists, so that the renderer has met the material and its
    // texture before they go. Without it the test would pass without the renderer ever having held
    // anything.
    offscreen().draw(world.runtime(), 64, 36, false);
    world->destroy(&r->sceneObject());
    world->step();
    // The texture need not go on the first draw after the crate; the renderer has 601 draws in
    // which to drop it. The small 64 x 36 target keeps the many draws cheap.
    for (int i = 0; i < 601; ++i) offscreen().draw(world.runtime(), 64, 36, false);
    EXPECT_TRUE(drawn.expired()) << "the renderer still holds the texture of a material nothing draws";
}

TEST_F(RenderSmoke, TextPixelsWhereATextIsOnItsPanel) {
    makeCamera();
    SceneObject* canvas = world->createObject("Canvas");
    auto* c = canvas->addComponent<Canvas>();
    c->referenceResolution = {width, height};
    SceneObject* panel = world->createObject("Panel", canvas);
    // Anchors alone place the panel, as the last two arguments are zero: x from 64 to 576 and y
    // from 180 to 324, so 512 x 144 pixels in the upper half of the frame.
    panel->addComponent<RectTransform>()->set({0.1f, 0.5f}, {0.9f, 0.9f}, {0, 0}, {0, 0});
    panel->addComponent<Image>()->color = {1, 1, 1, 1};
    SceneObject* label = world->createObject("Label", panel);
    auto* rt = label->addComponent<RectTransform>();
    rt->set({0, 0}, {0.5f, 1}, {0, 0}, {0, 0}); // the left half of the panel
    auto* text = label->addComponent<Text>();
    text->text = "Limber 123";
    text->fontSize = 30;
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = {0, 0, 0, 1};
    Texture frameWithText = frame("text_panel");

    Rect textRect = rt->screenRect();
    // Glyph edges are smoothed, so pixels between 0.3 and 0.95 are counted as neither text nor
    // panel. The label covers 256 x 144 pixels, and black glyphs should take up the smaller part
    // of them.
    int dark = 0, light = 0;
    for (int y = static_cast<int>(textRect.y); y < static_cast<int>(textRect.y + textRect.height); ++y)
        for (int x = static_cast<int>(textRect.x); x < static_cast<int>(textRect.x + textRect.width); ++x) {
            float b = brightness(frameWithText.getPixel(x, y));
            if (b < 0.3f) ++dark;
            else if (b > 0.95f) ++light;
        }
    EXPECT_GT(dark, 300) << "glyph pixels inside the text's rectangle";
    EXPECT_GT(light, dark) << "on the white panel";
    Rect panelRect = panel->getComponent<RectTransform>()->screenRect();
    // Three quarters across the panel is x = 448, the middle of the half that the label leaves
    // free. A label that ran past its rectangle, or was centred on the whole panel's width, would
    // come closer to this point.
    glm::vec2 rightHalf{panelRect.x + panelRect.width * 0.75f, panelRect.center().y};
    EXPECT_GT(brightness(at(frameWithText, rightHalf)), 0.97f) << "no text outside its rectangle";
    EXPECT_GT(offscreen().renderer().stats().drawCalls, 0);
}

// The quad batch appends each run of quads to its vertex buffer and starts on new
// storage when the buffer is full: frames go on drawing the same across that.
TEST_F(RenderSmoke, UiDrawsTheSameFrameAfterFrameAsTheQuadBufferFillsAndStartsAgain) {
    makeCamera();
    SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {width, height};
    SceneObject* panel = world->createObject("Panel", canvas);
    panel->addComponent<RectTransform>()->set({0.1f, 0.1f}, {0.4f, 0.9f}, {0, 0}, {0, 0});
    panel->addComponent<Image>()->color = {1, 0, 0, 1};
    SceneObject* label = world->createObject("Label", canvas);
    label->addComponent<RectTransform>()->set({0.5f, 0.1f}, {0.95f, 0.9f}, {0, 0}, {0, 0});
    auto* text = label->addComponent<Text>();
    text->text = std::string(1500, 'x'); // 1,500 glyph quads a frame, a few frames to a full buffer
    text->fontSize = 8;
    text->color = {1, 1, 1, 1};
    // The panel spans x 64 to 256 and y 36 to 324, with its centre at (160, 180). The last image,
    // x 128 to 192 and y 144 to 216, has the same centre, so the centre pixel shows that image
    // while the pixel 4 in from the panel's left edge still shows the panel.
    Rect panelRect = panel->getComponent<RectTransform>()->screenRect();
    SceneObject* last = world->createObject("Last", canvas); // drawn after the text, in the same frame
    last->addComponent<RectTransform>()->set({0.2f, 0.4f}, {0.3f, 0.6f}, {0, 0}, {0, 0});
    last->addComponent<Image>()->color = {0, 1, 0, 1};
    // Eight frames of 1,500 glyphs come to 12,000 quads besides the images. The panel is drawn
    // before the text and the green image after it, so quads lost on either side of a change of
    // storage show up in one of the two probes.
    for (int i = 0; i < 8; ++i) {
        Texture t = frame("quad_buffer");
        glm::vec4 red = at(t, {panelRect.x + 4.f, panelRect.center().y}), green = at(t, panelRect.center());
        EXPECT_TRUE(red.r > 0.9f && red.g < 0.1f) << "frame " << i << ": the panel";
        EXPECT_TRUE(green.g > 0.9f && green.r < 0.1f) << "frame " << i << ": the image after the text";
    }
}

TEST_F(RenderSmoke, TextWrapsAtSpacesWithinItsWidth) {
    TextRenderer& text = offscreen().renderer().text();
    TextStyle style;
    style.pixelSize = 20;
    // Box widths in the cases are multiples of this measured word, so they hold whatever the
    // font's real advances are. At 2.5 words two words and the space between them fit but a third
    // does not; at 1.2 words each word needs its own line.
    float word = text.measure("aaaa", style, 0).x;
    float line = text.measure("x", style, 0).y;
    // One string, the box width in pixels with 0 for no limit, the number of lines it should take,
    // and whether the measured width should come out larger than the box.
    struct Case {
        const char* text;
        float width;
        int lines;
        bool overflows;
    };
    const Case cases[] = {
        {"aaaa aaaa aaaa", 0, 1, false},                 // no width: no wrapping
        {"aaaa aaaa aaaa", word * 2.5f, 2, false},
        {"aaaa aaaa aaaa", word * 1.2f, 3, false},
        {"aaaaaaaaaaaa aaaa", word * 1.2f, 2, true},     // a word wider than the box stays whole
        {"aaaa\naaaa", word * 10.f, 2, false},
        {"aaaa\n\naaaa", word * 10.f, 3, false},        // an empty line keeps its height
    };
    for (const Case& c : cases) {
        glm::vec2 size = text.measure(c.text, style, c.width);
        // The first line counts with its own measured height and each further line adds the
        // atlas's line height, so three lines are expected to be line + 2 x lineHeight. The one
        // pixel of slack allows for rounding.
        EXPECT_NEAR(size.y, line + (c.lines - 1) * text.atlas(FontFace::Regular, 20)->lineHeight(), 1.f) << c.text;
        // With no box width there is nothing to overflow, and any text would be wider than 0.
        if (c.width > 0) {
            EXPECT_EQ(size.x > c.width, c.overflows) << c.text;
        }
    }
}

// Every glyph a face covers finds room on its signed-distance sheet, at each sheet's size.
TEST_F(RenderSmoke, EveryCoveredGlyphOfEveryFaceFitsOnItsSheet) {
    // All covered characters go into one UTF-8 string, so a single draw call per face and size
    // asks for every glyph.
    std::string all;
    int covered = 0;
    for (std::uint32_t c = 0; c < 0x2800; ++c) {
        if (!FontAtlas::covers(c)) continue;
        ++covered;
        if (c < 0x80) {
            all += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes: the top five bits, then the low six. For example 0xE9 gives 0xC0 | 3 =
            // 0xC3 and 0x80 | 0x29 = 0xA9.
            all += static_cast<char>(0xC0 | (c >> 6));
            all += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes, of four, six and six bits: 0x20AC becomes 0xE2 0x82 0xAC. The loop ends
            // at 0x2800, so a four-byte form is not needed and the surrogate range is never
            // reached.
            all += static_cast<char>(0xE0 | (c >> 12));
            all += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            all += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Stops here if hardly anything is covered, since a short string would fit on its sheets
    // without proving much.
    ASSERT_GT(covered, 200);
    // A text renderer and batch of the test's own, so no text drawn earlier through the offscreen
    // renderer has already put glyphs on these sheets. The same one serves all six combinations of
    // face and size, which therefore have to fit side by side in one renderer.
    TextRenderer text;
    QuadBatch batch;
    test::LogCapture log;
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Mono})
        for (int size : {20, 60}) {
            TextStyle style;
            style.face = face;
            style.pixelSize = size;
            // Wrapping is off and the rectangle is 100,000 pixels wide so that the whole string
            // stays on one line; the draw count then depends on the glyphs alone and not on the
            // layout.
            style.wrap = false;
            batch.begin(glm::mat4(1.f), nullptr);
            // The two spaces have nothing to draw.
            EXPECT_EQ(text.draw(batch, all, {0.f, 0.f}, {100000.f, 100.f}, style), covered - 2)
                << TextRenderer::fileName(face) << " at " << size << " px";
            batch.flush();
        }
    EXPECT_EQ(log.warnings(), 0);
}

TEST_F(RenderSmoke, CullingMaskHidesLayersTheCameraDoesNotDraw) {
    Camera* cam = makeCamera();
    makeLight();
    MeshRenderer* box = makeShape("Box", ShapeKind::Box, {1, 1, 1}, {0, 0.5f, 0}, {0.1f, 0.9f, 0.1f, 1});
    box->sceneObject().setLayer(5);
    // Depends on the camera's position and lens only, so the same pixel serves both frames, with
    // the box drawn and with it masked out.
    glm::vec2 p = onScreen(cam, {0, 0.5f, 0});
    EXPECT_GT(at(frame("mask_all"), p).g, 0.5f);
    // All bits set except bit 5, the box's layer. Objects on other layers would still be drawn.
    cam->cullingMask = ~(1u << 5);
    glm::vec4 hidden = at(frame("mask_hidden"), p);
    EXPECT_NEAR(hidden.g, 0.3f, 0.02f) << "the background shows where the box was";
}

TEST_F(RenderSmoke, ObjectsOutsideTheViewAreNotDrawnThoseInsideAre) {
    Camera* cam = makeCamera();
    makeLight();
    // The camera stands at z = -4 and looks towards +z, so this box is four units behind it.
    makeShape("Behind", ShapeKind::Box, {1, 1, 1}, {0, 0.5f, -8}, {1, 0, 0, 1});
    makeShape("FarLeft", ShapeKind::Box, {1, 1, 1}, {-30, 0.5f, 0}, {1, 0, 0, 1});
    // Its centre is off screen but its long side reaches in.
    makeShape("Edge", ShapeKind::Box, {6, 0.4f, 0.4f}, {-4.2f, 0.5f, 0}, {0, 1, 0, 1});
    Texture t = frame("culling");
    // Twelve triangles are one box, six faces of two. Either of the other boxes getting through
    // would make it 24, even though neither could be seen in the picture.
    EXPECT_EQ(offscreen().renderer().stats().triangles, 12) << "only the box reaching into view is drawn";
    // The long box runs from x = -7.2 to -1.2, so this point on its near face is 0.1 inside the
    // end that reaches into view.
    EXPECT_GT(at(t, onScreen(cam, {-1.3f, 0.5f, -0.2f})).g, 0.5f);
}

TEST_F(RenderSmoke, MarkerOnTopShowsThroughTheBody) {
    Camera* cam = makeCamera();
    makeLight();
    makeShape("Body", ShapeKind::Box, {1, 1, 1}, {0, 0.5f, 0}, {0.8f, 0.6f, 0.5f, 1});
    SceneObject* handle = world->createObject("Handle");
    handle->transform().setPosition({0, 0.5f, 0}); // inside the box
    // The first frame relies on the marker's default for onTop, which is not touched until the
    // second half of the test.
    auto* marker = handle->addComponent<SpriteMarker>();
    marker->color = {0, 1, 0, 1};
    marker->size = 0.3f;
    glm::vec2 p = onScreen(cam, {0, 0.5f, 0});
    glm::vec4 c = at(frame("marker_on_top"), p);
    // Tight limits, since the marker's pure green should arrive unshaded and unmixed; the body's
    // own red of 0.8 would push the red channel up if it showed.
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r, 0.1f);
    marker->onTop = false;
    c = at(frame("marker_hidden"), p);
    // The marker has no red and the background only 0.2, so more than 0.3 means the body itself is
    // seen and not a gap where both are missing.
    EXPECT_GT(c.r, 0.3f) << "without onTop the box in front hides it";
}

TEST_F(RenderSmoke, BlurSoftensEdgesByItsAmount) {
    Camera* cam = makeCamera();
    makeLight();
    makeShape("Box", ShapeKind::Box, {1, 1, 1}, {0, 0.5f, 0}, {1, 1, 1, 1});
    int row = static_cast<int>(onScreen(cam, {0, 0.5f, 0}).y);
    // The largest change in brightness between two neighbouring pixels along the row through the
    // box's middle. A hard edge makes the whole change in one step; a blur shares it out over
    // many, so the largest step shrinks as the blur grows.
    auto sharpestStep = [&](const Texture& t) {
        float best = 0;
        for (int x = 1; x < width; ++x) best = std::max(best, std::abs(brightness(t.getPixel(x, row)) - brightness(t.getPixel(x - 1, row))));
        return best;
    };
    float sharp = sharpestStep(frame("blur_0"));
    // Added only after the sharp frame has been taken, so that the first measurement is a true
    // baseline with no blur in the scene.
    auto* blur = cam->sceneObject().addComponent<BlurEffect>();
    blur->blurAmount = 0.5f;
    float half = sharpestStep(frame("blur_half"));
    blur->blurAmount = 1.f;
    float full = sharpestStep(frame("blur_full"));
    EXPECT_GT(sharp, 0.3f);
    EXPECT_LT(half, sharp * 0.5f);
    EXPECT_LT(full, half);
}

// A blur set for every camera misses a later camera with post-processing off: the markers it
// draws over the blurred scene keep their sharp edges.
TEST_F(RenderSmoke, ACameraWithoutPostProcessingDrawsSharpOverABlurredScene) {
    Camera* cam = makeCamera();
    makeLight();
    makeShape("Box", ShapeKind::Box, {1, 1, 1}, {-0.9f, 0.5f, 0}, {1, 1, 1, 1});
    constexpr int markers = 29;
    // Takes the marker's layer away from the main camera. If both cameras drew it, a blurred copy
    // would lie under the sharp one.
    cam->cullingMask &= ~(1u << markers);
    SceneObject* handle = world->createObject("Handle");
    handle->setLayer(markers);
    handle->transform().setPosition({0.9f, 0.5f, 0});
    auto* marker = handle->addComponent<SpriteMarker>();
    marker->color = {1, 1, 0, 1}; // brighter than the background, as green is not
    marker->size = 0.6f;
    marker->shape = MarkerShape::Square;
    SceneObject* over = world->createObject("MarkerCamera");
    // The second camera copies position, rotation and field of view, so that points projected
    // through the first one are also right for what the second draws.
    over->transform().setPosition(cam->transform().position());
    over->transform().setRotation(cam->transform().rotation());
    auto* overCam = over->addComponent<Camera>();
    overCam->fieldOfView = cam->fieldOfView;
    // Keeps the picture the first camera left; clearing here would wipe out the blurred box. The
    // higher depth below puts this camera after the first.
    overCam->clearFlags = Camera::ClearFlags::Nothing;
    overCam->cullingMask = 1u << markers;
    overCam->depth = 1.f;
    overCam->postProcessing = false;
    // The blur sits on an object without a camera, which is what makes it count for every camera
    // instead of one. Only the postProcessing flag keeps it off the marker camera.
    world->createObject("Haze")->addComponent<BlurEffect>()->blurAmount = 0.6f;

    const int row = static_cast<int>(onScreen(cam, {0, 0.5f, 0}).y);
    // The sharpest step along the row within 100 pixels of a point.
    auto sharpestStep = [&](const Texture& t, glm::vec3 around) {
        // The window keeps the box's edges and the marker's apart, so each measurement speaks for
        // one object. Its start is held at 1 or above because each pixel is compared with the one
        // to its left.
        const int centre = static_cast<int>(onScreen(cam, around).x);
        float best = 0;
        for (int x = std::max(centre - 100, 1); x < std::min(centre + 100, width); ++x)
            best = std::max(best, std::abs(brightness(t.getPixel(x, row)) - brightness(t.getPixel(x - 1, row))));
        return best;
    };
    Texture t = frame("blur_sharp_markers");
    EXPECT_LT(sharpestStep(t, {-0.9f, 0.5f, 0}), 0.12f) << "the box's edges are blurred";
    // A sharp yellow marker on the background steps from 0.33 to 0.67, about 0.33 in one pixel, so
    // 0.2 leaves room for a smoothed edge but not for a blurred one.
    EXPECT_GT(sharpestStep(t, {0.9f, 0.5f, 0}), 0.2f) << "the marker's are not";
    EXPECT_GT(at(t, onScreen(cam, {0.9f, 0.5f, 0})).r, 0.9f);
}

// However it is drawn (a wide blur at a quarter of the size, a narrow one at half), a
// blur spreads an edge as a Gaussian of the asked radius would: from 10% to 90% of
// the step over about 2.56 sigma, sigma half the radius (amount x height / 25).
TEST_F(RenderSmoke, BlurSpreadsAnEdgeByTheAskedRadius) {
    Camera* cam = makeCamera();
    makeLight();
    // Wider than in the tests above, so the middle of the box stays out of the widest blur's reach
    // and can stand for the full level of the step.
    makeShape("Box", ShapeKind::Box, {1.6f, 1, 1}, {0, 0.5f, 0}, {1, 1, 1, 1});
    const glm::vec2 centre = onScreen(cam, {0, 0.5f, 0});
    const int row = static_cast<int>(centre.y);
    auto* blur = cam->sceneObject().addComponent<BlurEffect>();
    for (float amount : {0.5f, 1.f}) {
        blur->blurAmount = amount;
        Texture t = frame(amount < 0.75f ? "blur_edge_narrow" : "blur_edge_wide");
        // The two flat levels on either side of the left edge: the background near the frame's
        // border and the box at its centre. The scan below turns each pixel into a fraction of the
        // way from one to the other, which is why a clear difference is asserted first.
        const float outside = brightness(t.getPixel(4, row)), inside = brightness(t.getPixel(static_cast<int>(centre.x), row));
        ASSERT_GT(inside - outside, 0.3f) << amount;
        // The first pixels at or past 10% and 90% of the step. A threshold that is never met
        // leaves -1, and the difference then falls outside the accepted range.
        int from = -1, to = -1;
        for (int x = 4; x <= static_cast<int>(centre.x); ++x) {
            const float f = (brightness(t.getPixel(x, row)) - outside) / (inside - outside);
            if (from < 0 && f >= 0.1f) from = x;
            if (to < 0 && f >= 0.9f) to = x;
        }
        // At amount 1 this is 360 / 25 / 2 = 7.2 pixels, so the edge should take 2.563 x 7.2 =
        // 18.5 pixels, give or take 5.5. At 0.5 it is 3.6 and 9.2 pixels, give or take 2.8.
        const float sigma = amount * static_cast<float>(height) / 25.f * 0.5f;
        EXPECT_NEAR(static_cast<float>(to - from), 2.563f * sigma, 0.3f * 2.563f * sigma) << "amount " << amount;
    }
}

TEST_F(RenderSmoke, SkinnedMeshFollowsItsBonesAndBlendShapesOnTheGpu) {
    Camera* cam = makeCamera({0, 0.5f, -5});
    makeLight();
    SceneObject* body = world->createObject("Body");
    SceneObject* bone = world->createObject("Bone");
    auto* r = body->addComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Mesh>(ProceduralMesh::box({0.6f, 0.6f, 0.6f}, {0, 0.5f, 0}));
    // Every vertex hangs on bone 0 with full weight, and the bind pose is the identity, so the
    // mesh moves exactly as the bone does. The index and weight lists need one entry per vertex,
    // the bind poses one per bone.
    mesh->boneIndices.assign(mesh->vertexCount(), glm::u16vec4(0));
    mesh->boneWeights.assign(mesh->vertexCount(), glm::vec4(1, 0, 0, 0));
    mesh->bindPoses = {glm::mat4(1.f)};
    BlendShape lift{"Lift", std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(0, 1, 0)), {}};
    mesh->blendShapes.push_back(lift);
    r->setSharedMesh(mesh);
    auto m = std::make_shared<Material>("Body_Skin");
    m->setColor({1, 1, 0, 1});
    r->setSharedMaterial(m);
    r->bones = {Ref<SceneObject>(bone)};

    // Only the bone moves while the body stays at the origin. A renderer that used the body's
    // transform would leave the box at x = 0, where the second probe expects background.
    bone->transform().setPosition({1.2f, 0, 0});
    Texture moved = frame("skinned_moved");
    EXPECT_GT(at(moved, onScreen(cam, {1.2f, 0.5f, -0.3f})).g, 0.5f) << "drawn where the bone put it";
    EXPECT_NEAR(at(moved, onScreen(cam, {0, 0.5f, -0.3f})).b, 0.5f, 0.03f) << "and not where it was bound";

    // A weight of 100 applies the shape in full: the box's centre goes from y = 0.5 to 1.5, with
    // the bone's shift in x still in force.
    r->setBlendShapeWeight(0, 100.f);
    Texture lifted = frame("skinned_lifted");
    EXPECT_GT(at(lifted, onScreen(cam, {1.2f, 1.5f, -0.3f})).g, 0.5f) << "the blend shape raised it by one unit";
    Mesh baked;
    // Bakes the same pose on the CPU, so the two ways of deforming a mesh are held to the same
    // result.
    r->bakeMesh(baked);
    EXPECT_NEAR(baked.bounds().center.y, 1.5f, 1e-4f) << "the CPU copy agrees";
}

// The skin matrices of every skinned mesh in a view go to the GPU together: each
// mesh must read its own, and one without bones keeps to its transform.
TEST_F(RenderSmoke, EachSkinnedMeshInAViewFollowsItsOwnBones) {
    Camera* cam = makeCamera({0, 0.5f, -5});
    makeLight();
    // Makes a box whose vertices all follow the last of its bones, each with its own mesh and
    // material. The bones themselves are left for the caller to set; without them the renderer has
    // nothing but its transform to go by.
    auto skinned = [&](const char* name, int bones, glm::vec4 color) {
        auto mesh = std::make_shared<Mesh>(ProceduralMesh::box({0.5f, 0.5f, 0.5f}, {0, 0.5f, 0}));
        // Every vertex on the last bone.
        mesh->boneIndices.assign(mesh->vertexCount(), glm::u16vec4(static_cast<std::uint16_t>(bones - 1), 0, 0, 0));
        mesh->boneWeights.assign(mesh->vertexCount(), glm::vec4(1, 0, 0, 0));
        mesh->bindPoses.assign(static_cast<size_t>(bones), glm::mat4(1.f));
        mesh->blendShapes.push_back({"Still", std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(0.f)), {}});
        auto* r = world->createObject(name)->addComponent<SkinnedMeshRenderer>();
        r->setSharedMesh(mesh);
        auto m = std::make_shared<Material>(std::string(name) + "_Outfit");
        m->setColor(color);
        r->setSharedMaterial(m);
        return r;
    };
    auto bone = [&](glm::vec3 at) {
        SceneObject* b = world->createObject("Bone");
        b->transform().setPosition(at);
        return Ref<SceneObject>(b);
    };
    SkinnedMeshRenderer* left = skinned("Left", 1, {1, 0, 0, 1});
    left->bones = {bone({-1.3f, 0, 0})};
    SkinnedMeshRenderer* right = skinned("Right", 2, {0, 1, 0, 1});
    // Two bones with the vertices on the second make an offset mistake visible: reading one matrix
    // too early drops the box to y = -3.5, and starting from the left box's matrix would put it
    // somewhere else as well.
    right->bones = {bone({0, -4.f, 0}), bone({1.3f, 0, 0})}; // the first one is out of sight
    SkinnedMeshRenderer* unboned = skinned("Unboned", 1, {1, 1, 1, 1});
    // Raised by 0.2 so that its centre is at y = 0.7, where the probe looks.
    unboned->transform().setPosition({0, 0.2f, 0});

    Texture t = frame("skinned_each");
    glm::vec4 l = at(t, onScreen(cam, {-1.3f, 0.5f, -0.25f})), r = at(t, onScreen(cam, {1.3f, 0.5f, -0.25f}));
    glm::vec4 middle = at(t, onScreen(cam, {0, 0.7f, -0.25f}));
    EXPECT_TRUE(l.r > 0.5f && l.g < 0.3f) << "the left box on its one bone";
    EXPECT_TRUE(r.g > 0.5f && r.r < 0.3f) << "the right box on its second bone, not on the left box's";
    EXPECT_TRUE(middle.r > 0.5f && middle.g > 0.5f && middle.b > 0.5f) << "the box without bones where its transform is";
}

// Shapes that move nothing stay off the GPU; a shape moving a few vertices
// uploads only their run, and must still move exactly those.
TEST_F(RenderSmoke, OnlyTheVerticesABlendShapeMovesAreUploaded) {
    Camera* cam = makeCamera({0, 0.5f, -5});
    makeLight();
    SceneObject* body = world->createObject("Body");
    auto* r = body->addComponent<SkinnedMeshRenderer>();
    Mesh box = ProceduralMesh::box({0.6f, 0.6f, 0.6f}, {0, 0.5f, 0});
    const size_t n = box.vertexCount();
    std::vector<glm::vec3> lift(n, glm::vec3(0.f)), push(n, glm::vec3(0.f));
    // Starts as an empty range, first past the end and last at 0, and is widened by each moved
    // vertex. The run goes from the first moved vertex to the last, so unmoved ones lying between
    // them are part of it.
    size_t first = n, last = 0;
    for (size_t v = 0; v < n; ++v)
        if (box.positions[v].y > 0.7f) { // the top of the box: a run that neither starts nor ends the list
            lift[v] = {0, 1, 0};
            first = std::min(first, v);
            last = std::max(last, v);
        }
    ASSERT_GT(first, 0u);
    // A single tiny offset on the very last vertex tests a run of length one at the end of the
    // list. Its weight is never set, so the picture does not depend on it.
    push[n - 1] = {0, 0, 0.01f};
    box.blendShapes = {{"Nothing", std::vector<glm::vec3>(n, glm::vec3(0.f)), std::vector<glm::vec3>(n, glm::vec3(0.f))},
                       {"LiftRight", lift, {}},
                       {"PushLast", push, {}}};
    auto mesh = std::make_shared<const Mesh>(std::move(box));
    r->setSharedMesh(mesh);
    auto m = std::make_shared<Material>("Body_Skin");
    m->setColor({1, 1, 0, 1});
    r->setSharedMaterial(m);
    // The shape of zeros gets full weight too: leaving it off the GPU must not shift which offsets
    // the next shape reads.
    r->setBlendShapeWeight(0, 100.f);
    r->setBlendShapeWeight(1, 100.f);

    Texture t = frame("shape_run");
    // The box reached from y = 0.2 to 0.8; with its top vertices raised by one it reaches to 1.8.
    // The probes at 0.3 and 1.5 are inside that, those at 0.1 and 1.95 just outside.
    EXPECT_GT(at(t, onScreen(cam, {0, 1.5f, -0.3f})).g, 0.5f) << "the top went up by one unit, stretching the box";
    EXPECT_GT(at(t, onScreen(cam, {0, 0.3f, -0.3f})).g, 0.5f) << "the bottom stayed";
    EXPECT_NEAR(at(t, onScreen(cam, {0, 0.1f, -0.3f})).b, 0.5f, 0.03f) << "and did not go down";
    EXPECT_NEAR(at(t, onScreen(cam, {0, 1.95f, -0.3f})).b, 0.5f, 0.03f) << "nor the top further up";

    const GpuMesh* gpu = offscreen().renderer().cache().mesh(mesh);
    ASSERT_TRUE(gpu);
    EXPECT_EQ(gpu->uploaded(0), nullptr) << "a shape of zeros is not uploaded";
    ASSERT_TRUE(gpu->uploaded(1));
    // In an upload's record y is the first vertex of the run, z its length and w is -1 when there
    // are no normal offsets. The length counts both ends, hence the + 1.
    EXPECT_EQ(gpu->uploaded(1)->y, static_cast<int>(first));
    EXPECT_EQ(gpu->uploaded(1)->z, static_cast<int>(last - first + 1));
    EXPECT_EQ(gpu->uploaded(1)->w, -1) << "no normal offsets to upload";
    ASSERT_TRUE(gpu->uploaded(2));
    EXPECT_EQ(gpu->uploaded(2)->y, static_cast<int>(n - 1));
    EXPECT_EQ(gpu->uploaded(2)->z, 1);
    // There are three shapes, so index 3 is past the last one and has to answer null as well.
    EXPECT_EQ(gpu->uploaded(3), nullptr);
}

// A mesh is uploaded once, however many scenes and renderers draw it.
TEST_F(RenderSmoke, ASharedMeshIsUploadedOnce) {
    makeCamera();
    makeLight();
    makeShape("One", ShapeKind::Box, {0.5f, 0.5f, 0.5f}, {-1, 0.5f, 0}, {1, 0, 0, 1});
    frame("shared_first");
    GpuCache& cache = offscreen().renderer().cache();
    // Read after the first frame, as that is when the box has been uploaded; the second box may
    // differ in place and colour without adding to the count.
    const int uploads = cache.meshUploads();
    makeShape("Two", ShapeKind::Box, {0.5f, 0.5f, 0.5f}, {1, 0.5f, 0}, {0, 1, 0, 1});
    frame("shared_second");
    EXPECT_EQ(cache.meshUploads(), uploads) << "the same box shares the mesh and its upload";
}

TEST_F(RenderSmoke, BrokenMeshIsSkippedWithAWarningAndTheRestIsDrawn) {
    Camera* cam = makeCamera();
    makeLight();
    MeshRenderer* broken = makeShape("Broken", ShapeKind::Box, {1, 1, 1}, {-1, 0.5f, 0}, {1, 0, 0, 1});
    // Works on a copy, because shapes of the same kind and size share one mesh and a change to the
    // original would reach them all.
    auto bad = std::make_shared<Mesh>(*broken->sharedMesh());
    // Three indices make a whole extra triangle, so the index past the end is the only thing wrong
    // with the mesh.
    bad->indices.push_back(9999);
    bad->indices.push_back(0);
    bad->indices.push_back(1);
    bad->name = "BadBox";
    broken->setSharedMesh(bad);
    makeShape("Good", ShapeKind::Box, {0.8f, 0.8f, 0.8f}, {1, 0.5f, 0}, {0, 0, 1, 1});
    Texture t = frame("broken_mesh");
    EXPECT_TRUE(world.log().contains("Mesh \"BadBox\" is not drawn: an index is past the last vertex", LogLevel::Warning));
    EXPECT_GT(at(t, onScreen(cam, {1, 0.5f, -0.4f})).b, 0.6f);
    frame("broken_mesh_again");
    EXPECT_EQ(world.log().count("Mesh \"BadBox\" is not drawn: an index is past the last vertex"), 1) << "warned once";
}

TEST_F(RenderSmoke, ParticlesAndFilledImagesDraw) {
    makeCamera();
    SceneObject* fx = world->createObject("Confetti");
    fx->transform().setPosition({0, 0.5f, 0});
    auto* p = fx->addComponent<ParticleEffect>();
    p->colors = {{1, 0.9f, 0, 1}};
    // Without speed or gravity the five particles stay where they start, close to the centre of
    // the view, so one probe near the middle of the frame is enough.
    p->startSize = 0.5f;
    p->speed = 0.f;
    p->gravity = 0.f;
    p->burst = 5;
    p->play();
    SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {width, height};
    SceneObject* bar = world->createObject("Bar", canvas);
    // The bar is 640 x 36 pixels along the bottom edge. Filled to half it is green up to x = 320,
    // and the probes at x = 160 and 480 lie in the middle of each half.
    bar->addComponent<RectTransform>()->set({0, 0}, {1, 0.1f}, {0, 0}, {0, 0});
    auto* image = bar->addComponent<Image>();
    image->color = {0, 1, 0, 1};
    image->fillAmount = 0.5f;
    Texture t = frame("particles_and_bar");
    glm::vec4 mid = t.getPixel(width / 2, height / 2 + 12);
    EXPECT_GT(mid.r, 0.6f);
    EXPECT_GT(mid.g, 0.5f);
    EXPECT_LT(mid.b, 0.45f) << "yellow particles at the centre";
    EXPECT_GT(t.getPixel(width / 4, 10).g, 0.9f) << "the left half of the bar is filled";
    EXPECT_LT(t.getPixel(width * 3 / 4, 10).g, 0.4f) << "the right half is not";
}

// A texture made at run time shows what its pixels held at the last apply():
// writes without one are not uploaded, and the clamped edges do not bleed the
// other end of the strip in.
TEST_F(RenderSmoke, RawImageShowsARunTimeTextureAsOfItsLastApply) {
    makeCamera()->backgroundColor = {0, 0, 0, 1};
    SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {width, height};
    SceneObject* strip = world->createObject("Strip", canvas);
    // Both anchors are at the centre, so the last argument is the size itself: x from 300 to 340
    // and y from 100 to 260. Each of the texture's two rows covers 80 pixels, row 0 at the bottom.
    strip->addComponent<RectTransform>()->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 160});
    auto texture = std::make_shared<Texture>(1, 2);
    texture->setPixel(0, 0, {1, 0, 0, 1});
    texture->setPixel(0, 1, {0, 0, 1, 1});
    texture->apply();
    strip->addComponent<RawImage>()->showTexture(texture);
    // Two pixels inside the ends of the strip, where wrapping would show most: with smoothing
    // between rows, nearly half of the other row's colour would be mixed in here.
    glm::vec2 bottom{width / 2.f, height / 2.f - 78}, top{width / 2.f, height / 2.f + 78};

    Texture t = frame("runtime_texture");
    EXPECT_GT(at(t, bottom).r, 0.9f);
    EXPECT_LT(at(t, bottom).b, 0.1f) << "clamped: the top row does not wrap onto the bottom edge";
    EXPECT_GT(at(t, top).b, 0.9f);
    EXPECT_LT(at(t, top).r, 0.1f);

    // Changes the pixel only on the CPU side. The next frame must still show red, and the one
    // after apply() green.
    texture->setPixel(0, 0, {0, 1, 0, 1});
    t = frame("runtime_texture_unapplied");
    EXPECT_GT(at(t, bottom).r, 0.9f) << "not applied yet";
    texture->apply();
    t = frame("runtime_texture_applied");
    EXPECT_GT(at(t, bottom).g, 0.9f);
    EXPECT_LT(at(t, bottom).r, 0.1f);
}

TEST_F(RenderSmoke, TurnedElementsAreDrawnTurned) {
    makeCamera()->backgroundColor = {0, 0, 0, 1};
    SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {width, height};
    SceneObject* diamond = world->createObject("Diamond", canvas);
    diamond->addComponent<RectTransform>()->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The square's half side is 50, so after the turn its corners are 50 x 1.414 = 70.7 from the
    // centre. The probe 65 up is inside the diamond but outside an upright square; (45, 45) is the
    // other way round, since 45 + 45 is more than 70.7.
    diamond->transform().setLocalEulerAngles({0, 0, 45});
    diamond->addComponent<Image>()->color = {1, 1, 1, 1};
    Texture t = frame("turned_image");
    glm::vec2 c{width / 2.f, height / 2.f};
    EXPECT_GT(brightness(at(t, c + glm::vec2(0, 65))), 0.9f) << "a corner now points up, past the upright square's edge";
    EXPECT_LT(brightness(at(t, c + glm::vec2(45, 45))), 0.1f) << "and the upright square's corner is empty";
}

TEST_F(RenderSmoke, OverlayTextSitsInTheBottomLeftCornerOverEverything) {
    // On a white background the overlay's dark box stands out, and any trace of it elsewhere shows
    // as a drop in brightness.
    makeCamera()->backgroundColor = {1, 1, 1, 1};
    offscreen().renderer().setOverlay("frame 16.67 ms (60 fps)\ndraw calls 12\ntriangles 3400");
    Texture t = frame("overlay");
    // Clears the overlay as soon as the frame is taken, so that it is not drawn into later frames
    // of the same renderer.
    offscreen().renderer().setOverlay({});
    int white = 0, dark = 0;
    // With no buttons on the screen nothing keeps it from its first corner.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x) {
            float b = brightness(t.getPixel(x, y));
            if (b > 0.8f) ++white;
            else if (b < 0.5f) ++dark;
        }
    EXPECT_GT(dark, 2000) << "the overlay's dark box";
    EXPECT_GT(white, 200) << "its text";
    EXPECT_GT(brightness(t.getPixel(width - 5, 5)), 0.95f) << "nothing elsewhere";
    EXPECT_GT(brightness(t.getPixel(5, height - 5)), 0.95f) << "nor in the top-left corner";
}

} // namespace
} // namespace limber
