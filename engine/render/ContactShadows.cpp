#include "engine/render/ContactShadows.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace limber {

namespace {
// A point this much below a top still stands on it (a foot bone sits a little above its sole).
constexpr float standingTolerance = 0.03f;

bool drawn(const MeshRenderer& r, const Runtime& runtime, std::uint32_t layers) {
    int layer = r.sceneObject().layer();
    return &r.runtime() == &runtime && r.isActiveAndEnabled() && r.sharedMesh() && layer >= 0 && layer < 32 &&
           ((layers >> layer) & 1u) != 0;
}

bool seeThrough(const MeshRenderer& r) {
    const auto& materials = r.sharedMaterials();
    return !materials.empty() && materials.front() && materials.front()->shading() == MaterialShading::Plain &&
           materials.front()->baseColor().a < 0.999f;
}

float fade(float height, float reach) {
    float t = std::clamp(1.f - height / reach, 0.f, 1.f);
    return t * t;
}
} // namespace

bool ContactShadows::groundUnder(const glm::vec3& p, float& height) const {
    bool found = false;
    for (const Bounds& b : rigid_) {
        // Only a slab (much wider than it is high, and not a strip) is something to stand on:
        // a floor, a stage, a seat; the top of a ball, of a cloud's puff or of the arm of a
        // pair of glasses is not.
        float narrow = std::min(b.extents.x, b.extents.z);
        if (b.extents.y > slabRatio * narrow || narrow * 2.f < narrowestGround) continue;
        glm::vec3 lo = b.min(), hi = b.max();
        if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z || hi.y > p.y + standingTolerance) continue;
        if (!found || hi.y > height) height = hi.y;
        found = true;
    }
    return found;
}

void ContactShadows::gather(const Runtime& runtime, std::uint32_t layers, std::vector<ContactShadow>& out) {
    out.clear();
    rigid_.clear();
    bones_.clear();
    boneOrder_.clear();
    props_.clear();
    const auto& renderers = RenderList<MeshRenderer>::items(runtime);
    for (MeshRenderer* r : renderers) {
        if (!drawn(*r, runtime, layers)) continue;
        SkinnedMeshRenderer* skinned = r->asSkinned();
        if (skinned && skinned->usesBones()) {
            for (const auto& bone : skinned->bones)
                if (const SceneObject* b = bone.get(); b && b->activeInHierarchy()) boneOrder_.push_back(b);
        } else {
            props_.push_back(r);
        }
    }
    // The body and its clothes share the bones: one blob a bone. The blobs go out in the scene's
    // order, not the addresses', since overlapping blobs blend differently in another order.
    bones_.assign(boneOrder_.begin(), boneOrder_.end());
    std::sort(bones_.begin(), bones_.end());
    bones_.erase(std::unique(bones_.begin(), bones_.end()), bones_.end());
    boneDone_.assign(bones_.size(), false);
    auto firstSight = [&](const SceneObject* bone) {
        auto at = static_cast<size_t>(std::lower_bound(bones_.begin(), bones_.end(), bone) - bones_.begin());
        if (boneDone_[at]) return false;
        boneDone_[at] = true;
        return true;
    };
    // Rigid pieces hung on a character's bones (hair, hats, glasses) are worn: the bones' blobs
    // stand for them, and a brim or a glasses' arm is no ground for the head's blob.
    auto worn = [&](const MeshRenderer* r) {
        for (const Transform* t = r->transform().parent(); t; t = t->parent())
            if (std::binary_search(bones_.begin(), bones_.end(), &t->sceneObject())) return true;
        return false;
    };
    props_.erase(std::remove_if(props_.begin(), props_.end(), worn), props_.end());
    for (const MeshRenderer* r : props_) rigid_.push_back(r->worldBounds());
    for (const SceneObject* bone : boneOrder_) {
        if (!firstSight(bone)) continue;
        glm::vec3 p = bone->transform().position();
        float ground = 0.f;
        if (!groundUnder(p, ground)) continue;
        float h = std::max(0.f, p.y - ground);
        float opacity = boneOpacity * fade(h, boneFade);
        if (opacity > 0.f) out.push_back({{p.x, ground, p.z}, boneRadius + h * boneSpread, opacity});
    }
    for (size_t i = 0; i < props_.size(); ++i) {
        const MeshRenderer* r = props_[i];
        const Bounds& b = rigid_[i];
        float across = std::max(b.extents.x, b.extents.z);
        if (b.extents.y * 2.f < flatHeight || across * 2.f > widestProp || seeThrough(*r)) continue;
        glm::vec3 foot{b.center.x, b.min().y, b.center.z};
        float ground = 0.f;
        if (!groundUnder(foot, ground)) continue;
        float h = std::max(0.f, foot.y - ground);
        float opacity = propOpacity * fade(h, propFade);
        if (opacity > 0.f) out.push_back({{foot.x, ground, foot.z}, across * propReach + propMargin + h * propSpread, opacity});
    }
}

} // namespace limber
