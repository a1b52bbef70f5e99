// The F3 overlay follows key events as they come out of SDL's event queue.
#include "platform/sdl/DebugOverlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace limber {
namespace {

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
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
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
        SDL_Event in = s.event;
        SDL_PushEvent(&in);
        // As the game's loop reads them; SDL may drop what it sees as noise.
        SDL_Event out;
        while (SDL_PollEvent(&out)) overlay.handle(out);
        EXPECT_EQ(overlay.visible(), s.visibleAfter) << s.what;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace limber
