#pragma once
// An object a finger can select by going down on it: the finger's screen point
// is within pickRadius pixels of the object's projected position, or (when
// sphereRadius is set) the finger's ray meets a sphere of that radius around
// it. Among several, the nearest on screen wins. One object is selected at a
// time; a finger going down on nothing selectable deselects those with
// deselectOnEmptyPress.
//
// onSelect is invoked on every selection by a finger (also of an object that is
// already selected: each press is a new selection) and when code selects an
// unselected object; onDeselect when a selected object is deselected. Both are
// set in scene files.
//
// Self-selected: selected by code rather than by a finger. setSelfSelected(true)
// selects, setSelfSelected(false) deselects.
//
// Switching the object off lets go of the finger but keeps the selection.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <cstdint>

namespace limber {

struct Finger;

class Selectable : public Component {
public:
    float pickRadius = 60.f;        // pixels
    float sphereRadius = 0.f;       // world units; 0 picks by screen distance only
    bool deselectOnUp = false;      // let go when the selecting finger comes up
    bool deselectOnEmptyPress = true;
    EventList onSelect;
    EventList onDeselect;

    bool isSelected() const { return selected_; }
    bool isSelfSelected() const { return selected_ && selfSelected_; }
    void setSelfSelected(bool selected);
    // The finger holding the selection, -1 when none (code selection, or it came up).
    int selectingFinger() const { return finger_; }
    std::uint64_t selectingGesture() const { return gesture_; }

    void select();
    void selectBy(const Finger& finger);
    void deselect();
    // The selecting finger came up or was cancelled.
    void releaseFinger();

    void onEnable() override;
    void onDisable() override;

private:
    bool selected_ = false;
    bool selfSelected_ = false;
    int finger_ = -1;
    std::uint64_t gesture_ = 0;
};

} // namespace limber
