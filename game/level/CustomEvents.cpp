/*
 * Forwards the engine's enable, disable, trigger and collision callbacks to event lists. Both
 * contact callbacks compare the other object's tag with the one tagName, while the delayed event
 * comes from a routine started at each enabling.
 */
#include "game/level/CustomEvents.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace limber {

LIMBER_COMPONENT(CustomEvents) {
    type.field("onEnableEvent", &CustomEvents::onEnableEvent)
        .field("onDisableEvent", &CustomEvents::onDisableEvent)
        .field("tagName", &CustomEvents::tagName)
        .field("onTriggerEnter", &CustomEvents::onTriggerEnterEvent)
        .field("event_play_After_Trigger", &CustomEvents::event_play_After_Trigger)
        .field("EventPlayAfterTrigger", &CustomEvents::EventPlayAfterTrigger)
        .field("event_play_After_Time", &CustomEvents::event_play_After_Time)
        .field("EventPlayAfterTheTime", &CustomEvents::EventPlayAfterTheTime)
        .field("onCollisionENter", &CustomEvents::onCollisionENter)
        .routine("EventPlayAFterSomeTIme", &CustomEvents::EventPlayAFterSomeTIme);
}

// The immediate event runs before the delayed routine is started, so its listeners act first.
void CustomEvents::onEnable() {
    onEnableEvent.invoke();
    // Switching the object off stops the routine, so a pending delayed event goes with it.
    startRoutine(EventPlayAFterSomeTIme(), "EventPlayAFterSomeTIme");
}

void CustomEvents::onDisable() { onDisableEvent.invoke(); }

Routine CustomEvents::EventPlayAFterSomeTIme() {
    co_await Wait(event_play_After_Time);
    EventPlayAfterTheTime.invoke();
}

// An empty tagName matches nothing, not everything: each entry then logs a warning and the event
// stays silent.
void CustomEvents::onTriggerEnter(Collider& other) {
    if (tagName.empty()) {
        Log::warning("tagName is null or empty");
        return;
    }
    if (other.sceneObject().tag() == tagName) onTriggerEnterEvent.invoke();
}

// Unlike the trigger, an empty tagName is passed over without a warning. The collider is tested
// first because the tag is read through it.
void CustomEvents::onCollisionEnter(const Collision& collision) {
    if (tagName.empty() || !collision.collider) return;
    if (collision.collider->sceneObject().tag() == tagName) onCollisionENter.invoke();
}

} // namespace limber
