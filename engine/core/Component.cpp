/*
 * Carries a component's requests to the runtime: switching on goes to activateComponent(), while
 * routines and delayed calls go to its routines() with this component as their owner. Registered
 * names are looked up in the component's type, so a component without a type finds none. The
 * runtime is reached through object_, so stopping routines and handling delayed calls need a
 * component that is attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace limber {

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name()) : std::string_view("Component"); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; no moment runs here.
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled) runtime().activateComponent(*this);
    else if (enabledMomentRan_) {
        // The component's own switch leaves its routines running; only its object going off stops them.
        enabledMomentRan_ = false;
        // The flag is cleared before this call, so a switch made inside onDisable() cannot match
        // the same onEnable() twice.
        onDisable();
    }
}

void Component::onUpdate() {
    noUpdate_ = true;
    // The type entry is shared, so one call marks the whole type; an override that called this
    // base form would mark it too.
    if (type_) type_->noUpdate = true;
}

void Component::onLateUpdate() {
    noLateUpdate_ = true;
    if (type_) type_->noLateUpdate = true;
}

RoutineHandle Component::startRoutine(Routine routine, std::string_view name) {
    // Only the object has to be active: a component switched off by its own flag may still start
    // routines.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) {
        Log::warning("Routine \"" + std::string(name) + "\" not started: its object " + (object_ ? object_->name() : std::string("?")) +
                     " is not active");
        return {};
    }
    return runtime().routines().start(this, std::move(routine), name);
}

RoutineHandle Component::startRoutine(std::string_view registeredName) {
    const RoutineInfo* info = type_ ? type_->findRoutine(registeredName) : nullptr;
    if (!info) {
        Log::error("No routine \"" + std::string(registeredName) + "\" on " + std::string(typeName()));
        return {};
    }
    return startRoutine(info->make(*this), registeredName);
}

void Component::stopRoutine(const RoutineHandle& handle) { runtime().routines().stop(handle); }
void Component::stopRoutine(std::string_view name) { runtime().routines().stop(this, name); }
void Component::stopAllRoutines() { runtime().routines().stopAll(this); }

void Component::invoke(std::string_view operation, double delaySeconds) {
    // Checked now so that a wrong name is reported at the call and not when the delay runs out.
    if (!type_ || !type_->findOperation(operation, ArgKind::None)) {
        Log::error("No operation \"" + std::string(operation) + "\" on " + std::string(typeName()) + " to call later");
        return;
    }
    runtime().routines().invoke(this, operation, delaySeconds);
}
bool Component::isInvoking(std::string_view operation) const { return runtime().routines().isInvoking(this, operation); }
bool Component::isInvoking() const { return runtime().routines().isInvoking(this, {}); }
void Component::cancelInvoke(std::string_view operation) { runtime().routines().cancelInvoke(this, operation); }
void Component::cancelInvoke() { runtime().routines().cancelInvoke(this, {}); }

bool Component::callOperation(std::string_view operation) {
    const OperationInfo* op = type_ ? type_->findOperation(operation, ArgKind::None) : nullptr;
    if (!op || destroyed_) return false;
    // The lookup may fall back to a single overload that takes an argument; it then gets a default
    // one.
    op->call(*this, {});
    return true;
}

} // namespace limber
