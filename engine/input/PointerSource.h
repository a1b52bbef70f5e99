#pragma once
namespace limber {

class InputSystem;

// Something that feeds pointer events in at the start of each frame's input
// delivery (a script of presses, a recorded session).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Push what is due by `unscaledTime` into the input system.
    virtual void pump(InputSystem& input, double unscaledTime) = 0;
};

} // namespace limber
