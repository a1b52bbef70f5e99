/*
 * Runs the stored calls first, then the listeners added from code, each in the order of its list.
 * A stored call has a target object and an operation, which goes either to the object itself or to
 * a component of the given type.
 */
#include "engine/core/EventList.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace limber {

void EventList::invoke() const {
    for (const EventCall& call : calls_) {
        SceneObject* target = call.target.get();
        if (!target) continue;
        if (!call.type) {
            invokeSceneObjectOperation(*target, call.operationName, call.arg);
            continue;
        }
        // The first live component of that type, or of one derived from it, takes the call.
        // Leaving the loop right after means that a call which changes the component list does not
        // disturb the iteration.
        for (auto& c : target->components()) {
            if (c->type() && c->type()->isA(*call.type) && !c->isDestroyed()) {
                if (call.operation) call.operation->call(*c, call.arg);
                break;
            }
        }
    }
    // A listener may add or remove listeners; call over a copy.
    auto listeners = listeners_;
    // A listener removed during this pass still runs from the copy; one added waits for the next
    // invoke().
    for (auto& [id, fn] : listeners) fn();
}

int EventList::addListener(std::function<void()> listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void EventList::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == id; }),
                     listeners_.end());
}

bool isSceneObjectOperation(const std::string& operation) { return operation == "SetActive"; }

bool invokeSceneObjectOperation(SceneObject& object, const std::string& operation, const OperationArg& arg) {
    if (operation == "SetActive") {
        // Other argument kinds, or none, switch the object on; an int means off when it is 0.
        bool on = true;
        if (auto* b = std::get_if<bool>(&arg)) on = *b;
        else if (auto* i = std::get_if<int>(&arg)) on = *i != 0;
        object.setActive(on);
        return true;
    }
    return false;
}

} // namespace limber
