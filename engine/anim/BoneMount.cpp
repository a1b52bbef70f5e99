/*
 * Moves an object under a named bone once, at creation; from then on the transform hierarchy alone
 * carries it.
 */
#include "engine/anim/BoneMount.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

#include <functional>

namespace limber {

LIMBER_COMPONENT(BoneMount) { type.field("bone", &BoneMount::bone); }

void BoneMount::onCreate() {
    Transform* rig = transform().parent();
    if (!rig || bone.empty()) return;
    Transform* self = &transform();
    // Depth first, testing a child before its descendants, so among duplicate names the first in
    // that order wins.
    std::function<Transform*(Transform*)> search = [&](Transform* t) -> Transform* {
        for (Transform* c : t->children()) {
            // Without this, a match below the mount would make it a child of its own descendant.
            if (c == self) continue;
            if (c->sceneObject().name() == bone) return c;
            if (Transform* found = search(c)) return found;
        }
        return nullptr;
    };
    Transform* target = search(rig);
    if (!target) {
        Log::warning("BoneMount on \"" + name() + "\": no bone named \"" + bone + "\" below \"" + rig->sceneObject().name() +
                     "\"; it stays where it is");
        return;
    }
    self->setParent(target, false);
}

} // namespace limber
