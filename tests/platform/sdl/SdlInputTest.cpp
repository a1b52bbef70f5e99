// SDL's pointer events as the engine's fingers. Needs a (hidden) window for
// the window-to-pixel scale; skips when none opens.
#include "platform/sdl/SdlInput.h"

#include "engine/input/InputSystem.h"
#include "platform/sdl/GlWindow.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Feeds hand-made SDL events to SdlInput and reads the fingers back from the world's InputSystem.
// The tests step the world between the two.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlWindowSettings settings;
        settings.hidden = true;
        settings.width = 200;
        settings.height = 100;
        std::string error;
        window = GlWindow::open(settings, &error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        int w = 0, h = 0;
        window->drawableSize(w, h);
        // With a drawable of exactly the size asked for, one window unit is one pixel, and the
        // expected positions can be written as plain numbers.
        if (w != 200 || h != 100) GTEST_SKIP() << "this display scales windows";
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        // Handled is expected even of events that make no finger, such as a move with no button
        // down or the mouse copy of a touch.
        EXPECT_TRUE(input.handle(e, window->sdlWindow()));
    }
    // SDL gives touch positions as fractions of the window from its top left corner, not in
    // pixels.
    void touch(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        EXPECT_TRUE(input.handle(e, window->sdlWindow()));
    }
    const Finger* finger(int id) {
        const Finger* f = InputSystem::of(world.runtime()).finger(id);
        return f;
    }

    std::unique_ptr<GlWindow> window;
    test::TestWorld world;
    // Declared after world, because it is built from that world's InputSystem.
    SdlInput input{InputSystem::of(world.runtime())};
};

TEST_F(SdlInputTest, MouseIsFingerZeroWithTheOriginAtTheBottomLeft) {
    mouse(SDL_MOUSEMOTION, 5, 5); // not pressed: no finger
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    world->step();
    ASSERT_TRUE(finger(0));
    // SDL counts y from the top and the engine from the bottom: 100 - 20 = 80.
    EXPECT_EQ(finger(0)->screenPosition, glm::vec2(10, 80));
    mouse(SDL_MOUSEMOTION, 30, 40);
    world->step();
    EXPECT_EQ(finger(0)->screenPosition, glm::vec2(30, 60));
    mouse(SDL_MOUSEBUTTONUP, 30, 40);
    world->step();
    EXPECT_EQ(finger(0)->phase, Finger::Phase::Ended);
}

TEST_F(SdlInputTest, TouchesTakeTheLowestFreeNumberAndTheirMouseCopiesAreDropped) {
    touch(SDL_FINGERDOWN, 111, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID);
    touch(SDL_FINGERDOWN, 222, 0.25f, 0.f);
    world->step();
    ASSERT_TRUE(finger(1) && finger(2));
    // 0.5 of 200 is x 100, and 100 - 0.5 * 100 is y 50.
    EXPECT_EQ(finger(1)->screenPosition, glm::vec2(100, 50));
    EXPECT_EQ(finger(2)->screenPosition, glm::vec2(50, 100));
    EXPECT_EQ(InputSystem::of(world.runtime()).fingerCount(), 2) << "the mouse copy of the touch is not a finger";
    touch(SDL_FINGERUP, 111, 0.5f, 0.5f);
    // No step lies between the lift and this touch, so the number must be free again within the
    // same frame.
    touch(SDL_FINGERDOWN, 333, 0.1f, 0.1f);
    world->step();
    ASSERT_TRUE(finger(1));
    EXPECT_TRUE(finger(1)->isDown());
    EXPECT_EQ(finger(1)->screenPosition, glm::vec2(20, 90)) << "the freed number 1 is reused";
    touch(SDL_FINGERMOTION, 999, 0.9f, 0.9f); // a finger we never saw go down
    input.cancelAll();
    world->step();
    // Touches 222 and 333 were still down, so it is the cancel that clears them.
    EXPECT_EQ(InputSystem::of(world.runtime()).fingerCount(), 0);
}

} // namespace
} // namespace limber
