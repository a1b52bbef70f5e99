#pragma once
// Fingers, their events and selection by finger. The platform pushes pointer
// events at any time; they are delivered in order at the start of the next
// frame (beforeUpdate), each like this:
//
//   down:   the UI takes the press (UiSystem); then, unless the finger is over a
//           UI raycast target, the nearest Selectable under it is selected
//           (others are deselected); then the finger-down listeners run.
//   move:   the finger-move listeners run (drag behaviours follow here).
//   up:     a last move if the position changed; the UI releases (a click on
//           the same button fires); the finger-up listeners run; then
//           selectables held by the finger let go of it (and deselect if set to).
//   cancel: like up, but no click.
//
// While the runtime is paused (a full-screen ad is up) presses reach the UI
// alone: no selection and no finger listeners.
//
// A finger that ended stays in fingers() with phase Ended until the next
// frame's delivery, so per-frame polling sees it.
//
// Axes, for code that polls movement each frame: "Mouse X" and "Mouse Y" are
// the primary finger's movement this frame in screen pixels times
// axisPixelScale (0.1: a 10-pixel move reads 1), 0 while no finger is down.
#include "engine/core/Runtime.h"
#include "engine/input/Finger.h"
#include "engine/input/FingerSignal.h"
#include "engine/input/PointerEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

class Camera;
class PointerSource;
class Selectable;

enum class InputAxis { MouseX, MouseY };

class InputSystem : public RuntimeSystem {
public:
    static constexpr float axisPixelScale = 0.1f;

    explicit InputSystem(Runtime& runtime);

    static InputSystem& of(Runtime& runtime);

    // Platform side: queued, delivered at the next beforeUpdate.
    void push(const PointerEvent& event);
    void pointerDown(int fingerId, const glm::vec2& position) { push({fingerId, PointerPhase::Down, position}); }
    void pointerMove(int fingerId, const glm::vec2& position) { push({fingerId, PointerPhase::Move, position}); }
    void pointerUp(int fingerId, const glm::vec2& position) { push({fingerId, PointerPhase::Up, position}); }
    void pointerCancel(int fingerId) { push({fingerId, PointerPhase::Cancel, {}}); }
    void addSource(PointerSource* source);
    void removeSource(PointerSource* source);

    // Game side. Subscriptions return an id for unsubscribe (ids are never reused).
    int onFingerDown(FingerSignal::Handler handler);
    int onFingerMove(FingerSignal::Handler handler);
    int onFingerUp(FingerSignal::Handler handler);
    void unsubscribe(int subscription);

    const std::vector<Finger>& fingers() const { return fingers_; }
    const Finger* finger(int id) const;
    // The finger down longest (the "first touch"), ended ones included this frame.
    const Finger* primaryFinger() const;
    // Fingers that are down now.
    int fingerCount() const;

    // An axis by name; an unknown name reads 0 (and is logged once).
    float axis(std::string_view name);
    float axis(InputAxis axis) const;
    static std::optional<InputAxis> axisNamed(std::string_view name);
    // Button 0 is the primary pointer (the mouse's main button, the first touch):
    // true in the frame it came up or was cancelled. There are no other buttons.
    bool pointerButtonUp(int button = 0) const;

    // The Selectable a finger at this point would select with this camera, or none.
    Selectable* pick(const glm::vec2& screenPoint, const Camera& camera) const;
    void deselectAll(const Selectable* except = nullptr);

    FrameSlot frameSlot() const override { return FrameSlot::Input; }
    void beforeUpdate() override;
    // While paused only the UI hears the pointer (an ad's close button); the game does not.
    bool runsWhilePaused() const override { return true; }

    // Selectables register themselves while enabled (in that order: ties pick the earlier).
    void addSelectable(Selectable* selectable);
    void removeSelectable(Selectable* selectable);
    const std::vector<Selectable*>& selectables() const { return selectables_; }

private:
    void deliver(const PointerEvent& event);
    void fingerDown(int id, const glm::vec2& position);
    void fingerUp(Finger& finger, const glm::vec2& position, bool cancelled);
    Finger* findDown(int id);

    Runtime& runtime_;
    std::vector<PointerEvent> queue_, delivering_;
    std::vector<Finger> fingers_;
    std::vector<PointerSource*> sources_;
    std::vector<Selectable*> selectables_;
    FingerSignal down_, move_, up_;
    int nextSubscription_ = 1;
    std::uint64_t nextGesture_ = 1;
    std::vector<std::string> warnedAxes_;
};

} // namespace limber
