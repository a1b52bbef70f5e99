/*
 * Copies a scene's gravity and ignored layer pairs into the runtime's physics world when the
 * component is switched on; edits to the fields after that are not picked up until onEnable runs
 * again.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace limber {

LIMBER_COMPONENT(PhysicsSettings) {
    type.field("gravity", &PhysicsSettings::gravity).field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs);
}

void PhysicsSettings::onEnable() {
    PhysicsWorld& world = PhysicsWorld::of(runtime());
    world.setGravity(gravity);
    for (const std::vector<int>& pair : ignoredLayerPairs) {
        if (pair.size() == 2) world.setLayersCollide(pair[0], pair[1], false);
        else Log::warning("PhysicsSettings on \"" + sceneObject().path() + "\": a layer pair has two layers; skipped");
    }
}

} // namespace limber
