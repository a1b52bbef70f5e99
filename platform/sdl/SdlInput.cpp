/*
 * Translates SDL mouse and finger events into pointer calls on the engine's InputSystem. Each
 * position goes through a scale measured afresh from the window, so a resize or a move to a denser
 * display needs no notice. mouseDown_ and touches_ record which pointers the engine believes are
 * down; moves and releases of others are swallowed, which keeps downs and ups paired.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <algorithm>

namespace limber {

namespace {
struct Scale {
    float x = 1, y = 1;
    int drawableHeight = 0;
    int windowWidth = 1, windowHeight = 1;
};

Scale scaleOf(SDL_Window* window) {
    Scale s;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    // A window 800 points wide with 1600 pixels gives 2. A zero size keeps the scale at 1 and
    // avoids dividing by zero.
    if (s.windowWidth > 0) s.x = static_cast<float>(dw) / static_cast<float>(s.windowWidth);
    if (s.windowHeight > 0) s.y = static_cast<float>(dh) / static_cast<float>(s.windowHeight);
    s.drawableHeight = dh;
    return s;
}

glm::vec2 fromWindow(const Scale& s, float x, float y) {
    // The flip happens in pixels, after scaling: with height 1200 and scale 2, y = 100 becomes
    // 1200 - 200 = 1000.
    return {x * s.x, static_cast<float>(s.drawableHeight) - y * s.y};
}
} // namespace

bool SdlInput::handle(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        // Touches reach us as finger events; SDL's copies of them as mouse events would double them.
        Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
        if (which == SDL_TOUCH_MOUSEID) return true;
        Scale s = scaleOf(window);
        if (e.type == SDL_MOUSEMOTION) {
            // Hovering is not reported: the engine hears of mouse moves only while the left button
            // is held.
            if (mouseDown_) input_.pointerMove(0, fromWindow(s, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        }
        if (e.button.button != SDL_BUTTON_LEFT) return true;
        glm::vec2 p = fromWindow(s, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
            mouseDown_ = true;
            input_.pointerDown(0, p);
        } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
            mouseDown_ = false;
            input_.pointerUp(0, p);
        }
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Scale s = scaleOf(window);
        // Finger positions are shares of the window.
        glm::vec2 p = fromWindow(s, e.tfinger.x * static_cast<float>(s.windowWidth), e.tfinger.y * static_cast<float>(s.windowHeight));
        auto key = static_cast<std::int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            // Finds the lowest number not in use: with 1 and 3 held, the next finger gets 2.
            // Numbering starts at 1 because the mouse is 0.
            int id = 1;
            while (std::any_of(touches_.begin(), touches_.end(), [id](const auto& t) { return t.second == id; })) ++id;
            touches_[key] = id;
            input_.pointerDown(id, p);
            return true;
        }
        auto it = touches_.find(key);
        if (it == touches_.end()) return true;
        if (e.type == SDL_FINGERMOTION) {
            input_.pointerMove(it->second, p);
        } else {
            input_.pointerUp(it->second, p);
            touches_.erase(it);
        }
        return true;
    }
    default: return false;
    }
}

// Forgetting the pointers as well as cancelling them matters: a release that SDL delivers later
// finds no entry and is ignored, so the engine sees no second end.
void SdlInput::cancelAll() {
    if (mouseDown_) input_.pointerCancel(0);
    mouseDown_ = false;
    for (auto& [key, id] : touches_) input_.pointerCancel(id);
    touches_.clear();
}

} // namespace limber
