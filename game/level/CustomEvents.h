#pragma once
// Turns moments of its object (switched on, switched off, a delay after being
// switched on, a tagged object entering its trigger or hitting it) into
// editor-set event lists, so that a scene wires them to other components.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <string>

namespace limber {

class CustomEvents : public Component {
public:
    EventList onEnableEvent;
    EventList onDisableEvent;
    std::string tagName;
    // Named "onTriggerEnter" in scene files; the C++ name keeps clear of the moment of the same name.
    EventList onTriggerEnterEvent;
    float event_play_After_Trigger = 5; // kept for scene files; nothing reads it
    EventList EventPlayAfterTrigger;    // kept for scene files; nothing invokes it
    float event_play_After_Time = 5;
    EventList EventPlayAfterTheTime;
    EventList onCollisionENter;

    Routine EventPlayAFterSomeTIme();

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace limber
