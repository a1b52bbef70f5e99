/*
 * Saves and zeroes the culling mask of cameras drawing to the screen on enable, and writes the
 * saved masks back on disable.
 */
#include "game/ui/SceneCover.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace limber {

LIMBER_COMPONENT(SceneCover) {}

namespace {
const Transform& rootOf(const Transform& t) {
    const Transform* at = &t;
    while (at->parent()) at = at->parent();
    return *at;
}
} // namespace

void SceneCover::onEnable() {
    const Transform& ownRoot = rootOf(transform());
    Camera::activeCameras(runtime(), cameras_);
    for (Camera* camera : cameras_) {
        if (!camera->targetTexture.empty() || &rootOf(camera->transform()) == &ownRoot) continue;
        // The mask is saved before it is zeroed; the Ref lets onDisable skip a camera destroyed
        // meanwhile.
        covered_.push_back({Ref<Camera>(camera), camera->cullingMask});
        camera->cullingMask = 0;
    }
}

void SceneCover::onDisable() {
    for (Covered& c : covered_)
        if (Camera* camera = c.camera.get()) camera->cullingMask = c.cullingMask;
    // Emptied so that the next enable starts with no old masks.
    covered_.clear();
}

} // namespace limber
