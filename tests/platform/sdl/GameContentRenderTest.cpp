// The game's own scenes drawn offscreen, looked at as a player would: the
// entry scene's consent panel with its text, and a level with its camera on
// the character and the handles. Skips without a GL context.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMarker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/settings/StoredSettings.h"
#include "game/services/StoredKeys.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/RenderTarget.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/GameWorld.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

namespace limber {
namespace {

// Loads the game's real scenes into a test world, steps them, reads a rendered frame back and
// checks pixels at places worked out from the scene's own rectangles, camera and markers. Layout
// and picture have to agree, so the screen size is set to the frame's size before drawing. Two
// tests draw the same moment twice, with and without one layer, and compare the pictures; they do
// not step the world between those draws. The glyph test checks a counter instead of pixels and
// uses a renderer of its own.
constexpr int width = 1280;
constexpr int height = 720;

class GameContentRender : public test::OffscreenSuite<> {
protected:
    // Screen rectangles and projected points are used directly as pixel coordinates in the tests,
    // so this size has to match the one frame() draws at.
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
    }
    Texture frame(const char* label) { return test::renderFrame(offscreen(), world.runtime(), width, height, label); }
    // Objects inactive in the hierarchy are passed over, so null means absent or hidden. The
    // consent tests rely on this to tell a waiting panel from a shown one.
    SceneObject* named(const std::string& name) {
        for (SceneObject* o : world->allObjects())
            if (o->name() == name && o->activeInHierarchy()) return o;
        return nullptr;
    }
    // The plain mean of the three channels, without alpha: pure red on black differs by only 0.33,
    // which marked() does not count.
    static float brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.f; }
    // Pixels inside a screen rectangle that differ clearly from the colour at its corner.
    static int marked(const Texture& t, const Rect& r) {
        // One pixel in from the corner stands for the ground colour, so the result means something
        // only where that spot carries no text.
        glm::vec4 ground = t.getPixel(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (std::abs(brightness(t.getPixel(x, y)) - brightness(ground)) > 0.4f) ++n;
        return n;
    }

    test::GameWorld world;
};

TEST_F(GameContentRender, EntrySceneShowsTheConsentPanelWithReadableText) {
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    // The condition turns true when the panel becomes active, not when its object is first
    // created.
    ASSERT_TRUE(world->runUntil([&] { return named("PrivacyPanel") != nullptr; }, 5)) << "the consent panel comes up";
    world->step();
    Texture t = frame("entry_consent");

    Transform& panel = named("PrivacyPanel")->transform();
    // Both children are checked here because the lines below dereference them without another
    // test.
    ASSERT_TRUE(panel.find("Message") && panel.find("AcceptButton"));
    auto* text = panel.find("Message")->sceneObject().getComponent<Text>();
    ASSERT_TRUE(text && !text->text.empty());
    EXPECT_GT(marked(t, text->screenRect()), 2000) << "the consent text is drawn inside its rectangle";

    auto* image = panel.find("AcceptButton")->sceneObject().getComponent<Image>();
    ASSERT_TRUE(image);
    Rect button = image->screenRect();
    // Left of its icon, halfway up: the face, clear of the rounded corners and the raised edge below.
    glm::vec4 face = t.getPixel(static_cast<int>(button.x) + 12, static_cast<int>(button.y + button.height * 0.5f) + 4);
    EXPECT_NEAR(face.g, image->color.g, 0.03f) << "the accept button in its own colour";
    EXPECT_GT(marked(t, button), 300) << "with its label on it";
}

// The window shows its first frame before the consent panel's second has passed: that
// frame is already the entry scene's, not the renderer's bare clear.
TEST_F(GameContentRender, EntrySceneFillsItsFirstFrame) {
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    // Exactly one step: more time would let the panel come up, and the frame would no longer be
    // the first.
    world->step();
    ASSERT_EQ(named("PrivacyPanel"), nullptr) << "the consent panel waits its second";
    Camera* camera = Camera::main(world.runtime());
    ASSERT_TRUE(camera) << "the entry scene's backdrop";
    Texture t = frame("entry_first");
    // Two opposite corners and the centre, so a backdrop that fills only part of the frame fails
    // at one of them.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{width / 2, height / 2}, std::pair{width - 3, height - 3}}) {
        glm::vec4 c = t.getPixel(x, y);
        EXPECT_NEAR(c.r, camera->backgroundColor.r, 0.02f) << x << "," << y;
        EXPECT_NEAR(c.g, camera->backgroundColor.g, 0.02f) << x << "," << y;
        EXPECT_NEAR(c.b, camera->backgroundColor.b, 0.02f) << x << "," << y;
    }
}

TEST_F(GameContentRender, LevelShowsItsHandlesAndCharacterWhereTheCameraLooks) {
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    world->runFor(1.0);
    Camera* camera = Camera::main(world.runtime());
    if (!camera) GTEST_SKIP() << "Level1 has no camera yet";
    Texture t = frame("level1");
    glm::vec4 background = camera->backgroundColor;

    // What each marker covers comes from the same frame drawn without the markers.
    struct Probe {
        SpriteMarker* marker;
        int x, y;
        // The pixel with the markers on, saved now because they are turned off before the second
        // frame.
        glm::vec4 drawn;
    };
    std::vector<Probe> probes;
    for (SpriteMarker* m : world->findObjectsOfType<SpriteMarker>()) {
        glm::vec3 p = m->transform().position();
        glm::vec3 s = camera->worldToScreenPoint(p);
        // A point half the marker's size along the camera's right projects to its rim, which gives
        // the radius in pixels: a centre at x 640 and a rim at 652 make 12.
        glm::vec3 edge = camera->worldToScreenPoint(p + camera->transform().right() * (m->worldSize() * 0.5f));
        float radius = glm::length(glm::vec2(edge - s));
        // Leaves out markers behind the camera, too small to sample, centred off screen or within
        // two radii of the left edge: with radius 12, one at x 20 is skipped because 20 is less
        // than 24.
        if (s.z <= 0 || radius < 3 || s.x < radius * 2 || s.y < 0 || s.x >= width || s.y >= height) continue;
        // A ring is hollow: look at its band.
        float at = m->shape == MarkerShape::Ring ? 0.81f : 0.f;
        // For a ring of radius 12 centred at x 640 this samples 640 + 9.72, cut to 649; other
        // shapes are sampled at their centre.
        int x = static_cast<int>(s.x + radius * at), y = static_cast<int>(s.y);
        probes.push_back({m, x, y, t.getPixel(x, y)});
    }
    // Only the probed markers are turned off, so those filtered out above appear in both frames
    // and cancel out.
    for (auto& probe : probes) probe.marker->setEnabled(false);
    Texture bare = frame("level1_without_markers");
    int handles = 0;
    for (auto& probe : probes) {
        glm::vec4 behind = bare.getPixel(probe.x, probe.y);
        const glm::vec4& color = probe.marker->color;
        // Ordinary alpha blending: 0.2 behind a channel of 1.0 at alpha 0.75 gives 0.8.
        glm::vec3 expected = glm::mix(glm::vec3(behind), glm::vec3(color), color.a);
        EXPECT_LT(glm::length(glm::vec3(probe.drawn) - expected), 0.15f) << probe.marker->sceneObject().path();
        // Without this, a marker that is not drawn could still pass the check above when its
        // colour is close to what lies behind it.
        EXPECT_GT(glm::length(glm::vec3(probe.drawn - behind)), 0.05f) << probe.marker->sceneObject().path() << " shows";
        probe.marker->setEnabled(true);
        ++handles;
    }
    // Guards against a pass with no marker checked, as the loop would then have tested nothing.
    EXPECT_GT(handles, 0) << "the level's handles are in view";

    SceneObject* player = named("Player");
    std::vector<MeshRenderer*> body = player ? player->getComponentsInChildren<MeshRenderer>() : std::vector<MeshRenderer*>{};
    if (body.empty()) GTEST_SKIP() << "the level's character has no body to draw yet";
    // Starts from a real part's box, not a default one, so the union holds nothing but the body.
    Bounds b = body[0]->worldBounds();
    for (MeshRenderer* r : body) b.encapsulate(r->worldBounds());
    glm::vec3 centre = camera->worldToScreenPoint(b.center);
    ASSERT_GT(centre.z, 0.f) << "the character is in front of the camera";
    ASSERT_TRUE(centre.x > 0 && centre.x < width && centre.y > 0 && centre.y < height) << "and on screen";
    int differing = 0;
    // An 11 by 11 grid, 121 samples four pixels apart; at least 61 have to differ from the
    // background, just over half.
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx <= 20; dx += 4) {
            glm::vec4 c = t.getPixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
            if (glm::length(glm::vec3(c - background)) > 0.1f) ++differing;
        }
    EXPECT_GT(differing, 60) << "the character covers the middle of its box";
}

TEST_F(GameContentRender, TheFrameTimeOverlayCoversNoneOfTheLevelsButtons) {
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    world->runFor(0.5);
    // The overlay text is state on this renderer and stays until it is replaced, so the test has
    // to clear it after use.
    GlRenderer& renderer = offscreen().renderer();
    const std::pair<int, int> shapes[] = {{1280, 720}, {720, 1280}};
    for (auto [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::of(world.runtime()).setSize(w, h);
        // The step comes after the resize and before both draws, so the two frames show the same
        // state at the new shape.
        world->step();
        Texture bare = test::renderFrame(offscreen(), world.runtime(), w, h, "level1_no_overlay");
        renderer.setOverlay("frame 16.67 ms (60 fps)\ndraw calls 44\ntriangles 23624");
        Texture shown = test::renderFrame(offscreen(), world.runtime(), w, h, "level1_overlay");
        // Cleared within the loop, or the next shape's bare frame would carry the overlay too.
        renderer.setOverlay({});
        // Counts changed pixels in the part of the rectangle that lies on the frame: x -5 with
        // width 30 covers columns 0 to 24, and one wholly outside counts 0.
        auto changed = [&](const Rect& r) {
            int n = 0;
            for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(h, static_cast<int>(r.y + r.height)); ++y)
                for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(w, static_cast<int>(r.x + r.width)); ++x)
                    if (glm::length(shown.getPixel(x, y) - bare.getPixel(x, y)) > 0.02f) ++n;
            return n;
        };
        // Read after the text is cleared, so the test relies on the box still describing the
        // overlay last drawn.
        Rect box = renderer.overlayBox();
        EXPECT_GT(changed(box), static_cast<int>(box.width * box.height) / 2) << "the overlay is drawn";
        int buttons = 0;
        for (Button* button : world->findObjectsOfType<Button>()) {
            auto* rect = button->sceneObject().getComponent<RectTransform>();
            // Buttons that cannot be clicked at the moment are left out, so an overlay over one of
            // those is no failure.
            if (!rect || !button->canClick()) continue;
            ++buttons;
            EXPECT_EQ(changed(rect->screenRect()), 0) << button->sceneObject().path() << " is covered";
        }
        EXPECT_GT(buttons, 3) << "the play overlay's buttons are up";
    }
}

// The glyphs built ahead in the loading wait are every glyph the game's scenes show: a
// first visit of each, in landscape and portrait, with its code's texts filled in (level
// numbers, objectives, the countdown), rasterises none.
TEST_F(GameContentRender, NoScenesFirstVisitBuildsAGlyphAfterThoseBuiltAhead) {
    // A new renderer, so glyphs built by other tests do not count towards the total.
    GlRenderer renderer;
    ASSERT_TRUE(renderer.init());
    TextRenderer& text = renderer.text();
    // The call does the work and returns false when no step is left, hence the empty body.
    for (int step = 0; text.prepareAhead(step); ++step) {
    }
    const int ahead = text.glyphsBuilt();
    ASSERT_GT(ahead, 0) << "the font is there";
    world->settings().setString(StoredKeys::privacyAccepted, "Yes");
    for (auto [w, h] : {std::pair{width, height}, std::pair{height, width}}) {
        RenderTarget target;
        ASSERT_TRUE(target.ensure(w, h, true));
        Screen::of(world.runtime()).setSize(w, h);
        for (const std::string& scene : world->buildList()) {
            ASSERT_TRUE(world->loadSceneNow(scene)) << scene;
            // Three steps and draws, so text that code fills in shortly after loading is drawn as
            // well.
            for (int frame = 0; frame < 3; ++frame) {
                world->step();
                renderer.render(world.runtime(), target.framebuffer(), w, h);
            }
            // The count runs on across scenes and shapes, so one late glyph fails the later checks
            // too; the first failure names the scene to look at.
            EXPECT_EQ(text.glyphsBuilt(), ahead) << scene << " at " << w << "x" << h;
        }
    }
}

} // namespace
} // namespace limber
