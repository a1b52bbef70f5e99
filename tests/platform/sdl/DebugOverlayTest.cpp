// The F3 overlay follows key events as they come out of SDL's event queue.
#include "platform/sdl/DebugOverlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Sends made-up key events through SDL's real queue and checks whether the overlay shows, then
// checks which corner place() picks for a box among buttons. The key events carry keycode and
// scancode separately, so a step can leave either one unknown. All steps act on one overlay, so
// each expected state builds on the steps before it and their order matters. The corner cases are
// plain numbers and need no SDL set-up.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

TEST(DebugOverlay, F3FromTheEventQueueTogglesIt) {
    // The video subsystem pumps the queue as the game's loop does; no window is needed.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The hint has to be set before this call, because SDL picks its video driver here.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Clears events left from starting up, so the steps begin with an empty queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    struct Step {
        SDL_Event event;
        bool visibleAfter;
        const char* what;
    };
    const Step steps[] = {
        {key(SDL_KEYDOWN, SDLK_F3, SDL_SCANCODE_F3), true, "a press shows it"},
        {key(SDL_KEYDOWN, SDLK_F3, SDL_SCANCODE_F3, true), true, "holding the key does not flicker it"},
        {key(SDL_KEYUP, SDLK_F3, SDL_SCANCODE_F3), true, "letting go changes nothing"},
        {key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), true, "other keys are not its"},
        {key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_F3), false, "the F3 key by position hides it"},
        {key(SDL_KEYDOWN, SDLK_F3, SDL_SCANCODE_UNKNOWN), true, "and by name shows it again"},
    };
    DebugOverlay overlay;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // SDL_PushEvent takes a pointer to a non-const event, and the steps are const.
        SDL_Event in = s.event;
        SDL_PushEvent(&in);
        // As the game's loop reads them; SDL may drop what it sees as noise.
        SDL_Event out;
        while (SDL_PollEvent(&out)) overlay.handle(out);
        EXPECT_EQ(overlay.visible(), s.visibleAfter) << s.what;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DebugOverlay, GoesToTheFirstCornerThatCoversNoButton) {
    const glm::vec2 box{200, 60};
    // Rectangles are x, y, width, height with y going up: in 1280 by 720 the top row starts at 720
    // - 60 = 660 and the right column at 1280 - 200 = 1080.
    const Rect bottomLeft{0, 0, 200, 60}, topLeft{0, 660, 200, 60}, bottomRight{1080, 0, 200, 60}, topRight{1080, 660, 200, 60};
    const Rect gear{15, 630, 90, 90}, kick{920, 10, 300, 100};
    struct Case {
        const char* what;
        std::vector<Rect> buttons;
        Rect expected;
    };
    // In the last case both left and right columns are touched: the bottom-left and top-right
    // boxes are covered whole (12000), the top-left by at least 7600, and the bottom-right by the
    // kick button's 140 * 50 = 7000, the least.
    const Case cases[] = {
        {"no buttons: the bottom-left corner", {}, bottomLeft},
        {"a button elsewhere leaves it there", {{600, 300, 80, 80}}, bottomLeft},
        {"a button at the bottom left sends it to the top left", {{10, 10, 90, 40}}, topLeft},
        {"a button touching the box only at an edge does not count", {{200, 0, 50, 50}}, bottomLeft},
        {"the left column taken: bottom right", {{15, 0, 90, 720}}, bottomRight},
        {"left column and kick button taken: top right", {{15, 0, 90, 720}, kick}, topRight},
        {"every corner taken: the least covered one", {{0, 0, 200, 60}, {0, 700, 200, 20}, gear, kick, {1080, 600, 200, 120}},
         bottomRight},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugOverlay::place(box, 1280, 720, c.buttons), c.expected) << c.what;
}

} // namespace
} // namespace limber
