/*
 * Turns skirt panels according to where the legs are. setUp() hands over the drapes and the
 * renderer whose bone list they index; each step() then measures the leg joints relative to the
 * bone a drape hangs from, asks the drape for each panel's swing angle and writes it as a
 * rotation. Without a renderer, step() does nothing.
 */
#include "engine/anim/SkirtDrape.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

namespace limber {

SkirtDrape::SkirtDrape() = default;

SkirtDrape::~SkirtDrape() = default;

void SkirtDrape::onCreate() {
    animation_.join(runtime(), this);
}

void SkirtDrape::onDestroy() {
    animation_.leave();
}

void SkirtDrape::setUp(std::vector<BodyDrape> drapes, SkinnedMeshRenderer& renderer) {
    drapes_ = std::move(drapes);
    renderer_.reset(&renderer);
}

bool SkirtDrape::ownsBone(const SceneObject* bone) const {
    const SkinnedMeshRenderer* r = renderer_.get();
    if (!r || !bone) return false;
    for (const BodyDrape& d : drapes_)
        for (size_t k = 0; k < d.panels.size(); ++k) {
            // Panel k sits at firstPanel + k in the renderer's bones: with firstPanel 20 and three
            // panels, bones 20 to 22 match.
            size_t at = static_cast<size_t>(d.firstPanel) + k;
            if (at < r->bones.size() && r->bones[at].get() == bone) return true;
        }
    return false;
}

void SkirtDrape::step() {
    SkinnedMeshRenderer* r = renderer_.get();
    if (!r) return;
    const auto& bones = r->bones;
    auto boneAt = [&](int i) -> SceneObject* { return i >= 0 && static_cast<size_t>(i) < bones.size() ? bones[static_cast<size_t>(i)].get() : nullptr; };
    for (const BodyDrape& d : drapes_) {
        SceneObject* hang = boneAt(d.bone);
        if (!hang) continue;
        const Transform& from = hang->transform();
        // Joints are measured in the hanging bone's frame, so the swing does not depend on where
        // the character stands or faces.
        const glm::mat4 toHang = glm::inverse(from.worldMatrix());
        BodyDrape::Legs legs;
        for (size_t side = 0; side < 2; ++side)
            for (size_t j = 0; j < 3; ++j)
                if (SceneObject* b = boneAt(d.legBones[side][j])) {
                    legs.at[side][j] = glm::vec3(toHang * glm::vec4(b->transform().position(), 1.f));
                    legs.present[side][j] = true;
                }
        for (size_t k = 0; k < d.panels.size(); ++k) {
            SceneObject* panel = boneAt(d.firstPanel + static_cast<int>(k));
            if (!panel) continue;
            const DrapePanel& p = d.panels[k];
            const glm::quat turn = glm::angleAxis(d.swing(p, legs), p.side);
            Transform& t = panel->transform();
            // A panel directly under the hanging bone takes the turn as its local rotation; one
            // parented elsewhere needs the equivalent world rotation.
            if (t.parent() == &from) t.setLocalRotation(turn);
            else t.setRotation(from.rotation() * turn);
        }
    }
}

LIMBER_COMPONENT(SkirtDrape) {}

} // namespace limber
