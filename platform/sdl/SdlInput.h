#pragma once
// SDL's mouse and touch events into the engine's input: the left mouse button
// is finger 0, touches are fingers 1, 2, ... (the lowest free number). Window
// coordinates (top-left origin, window points) become screen pixels with the
// origin bottom-left.
#include <cstdint>
#include <unordered_map>

union SDL_Event;
struct SDL_Window;

namespace limber {

class InputSystem;

class SdlInput {
public:
    explicit SdlInput(InputSystem& input) : input_(input) {}

    // True when the event was a pointer event.
    bool handle(const SDL_Event& event, SDL_Window* window);
    // Every finger down is let go without a click (focus lost, window hidden).
    void cancelAll();

private:
    InputSystem& input_;
    bool mouseDown_ = false;
    std::unordered_map<std::int64_t, int> touches_;
};

} // namespace limber
