#include "game/character/IncompatibleSets.h"

namespace limber {

void IncompatibleSets::AddHidden(SceneObject* outfit) { HiddenObjects.emplace_back(outfit); }

void IncompatibleSets::ReleaseHidden() {
    // Switching one on runs its own enable steps, which may hide others again: work on a copy.
    auto hidden = std::move(HiddenObjects);
    HiddenObjects.clear();
    for (auto& object : hidden)
        if (object && !object->isBeingDestroyed()) object->setActive(true);
}

namespace {
[[maybe_unused]] const bool registered = [] {
    StructFields<IncompatibleSets>::add("type", &IncompatibleSets::type);
    StructFields<IncompatibleSets>::add("destroyIncompatible", &IncompatibleSets::destroyIncompatible);
    return true;
}();
} // namespace

} // namespace limber
