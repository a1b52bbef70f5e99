#pragma once
// Engine modules stepped by the runtime at fixed points of the frame (the
// phases are written at the top of Runtime.h).
//
// Each system names its slot in the frame. The runtime keeps its systems
// sorted by slot, so within every phase they run in the order below, whatever
// was used first; systems of one slot run in the order they were added.
namespace limber {

enum class FrameSlot : unsigned char {
    SdkCallbacks, // SDK results and events delivered on the main thread (SdkPump)        beforeUpdate
    Input,        // pointer events, fingers, selection, UI presses (InputSystem)          beforeUpdate
    Physics,      // physics step, then trigger and collision moments (PhysicsWorld)       beforeUpdate
    Overlays,     // the ad overlay follows what the ad SDK shows (AdOverlay)              afterRoutines
    Tweens,       // tweens step in game time (TweenSystem)                                afterRoutines
    Animation,    // animators sampled, then inverse kinematics (AnimationSystem)          afterLateUpdate
    UiLayout,     // canvases laid out for drawing (UiSystem)                              afterLateUpdate
    Audio,        // the audio backend steps; held while paused (AudioSystem)              afterLateUpdate
    Tools,        // command-line tools: characters dressed from a file, looks saved (RecordTool)  beforeUpdate, endFrame
};

const char* frameSlotName(FrameSlot slot);

class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual FrameSlot frameSlot() const = 0;
    virtual void beforeUpdate() {}
    virtual void afterRoutines() {}
    virtual void afterLateUpdate() {}
    virtual void endFrame() {}
    virtual void onPause(bool) {}
    // Steps in held frames too, while the runtime is paused (see Runtime.h).
    virtual bool runsWhilePaused() const { return false; }
};

} // namespace limber
