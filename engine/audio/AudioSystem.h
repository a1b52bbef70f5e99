#pragma once
// Steps the runtime's audio backend once a frame with unscaled time (sound
// goes on while the game is paused by a zero time scale) and holds it while
// the app is in the background. The platform adds it next to its backend:
// stepping without one is a wiring fault.
#include "engine/core/Runtime.h"

namespace limber {

class AudioSystem : public RuntimeSystem {
public:
    explicit AudioSystem(Runtime& runtime) : runtime_(runtime) {}
    FrameSlot frameSlot() const override { return FrameSlot::Audio; }
    void afterLateUpdate() override;
    void onPause(bool paused) override;

private:
    Runtime& runtime_;
};

} // namespace limber
