#pragma once
// Soft contact shadows: dark blobs on the ground under what stands on it, so
// that characters and props do not float. Worked out each frame from what the
// scene draws, with no content of its own:
// - a character (a mesh placed by bones) casts a small blob under each of its
//   bones, darker and tighter the nearer the bone is to the ground: feet planted,
//   a ragdoll lying down or a leg in the air each give their own shape;
// - a rigid mesh that stands up from the ground and is no wider than a prop
//   (a ball, a post, a teddy, a chair) casts one blob the size of its footprint,
//   fading as it rises (a ball in flight);
// - the ground under a point is the highest top of the rigid slabs (meshes
//   much wider than high, and not narrow strips) whose footprint holds it and whose top is not above
//   it (a floor, a stage, a pedestal, a seat); with none, nothing is cast.
// Flat meshes (markings, decals), see-through ones and wide ones (floors, walls)
// cast nothing; rigid meshes hung on a character's bones (hair, a hat, glasses)
// neither cast nor catch one. The renderer draws the blobs after the opaque meshes.
#include "engine/render/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace limber {

class MeshRenderer;
class Runtime;
class SceneObject;

struct ContactShadow {
    glm::vec3 center{0.f}; // on the ground
    float radius = 0.f;    // of the blob, which fades out towards it
    float opacity = 0.f;   // at its middle
};

class ContactShadows {
public:
    // Meshes thinner than this upright are flat; wider than this across are ground or walls.
    static constexpr float flatHeight = 0.05f;
    static constexpr float widestProp = 1.8f;
    // A slab is at most this high for its width (half sizes), and at least this wide both ways.
    static constexpr float slabRatio = 0.5f, narrowestGround = 0.3f;
    // Blobs of a bone: radius on the ground and growth with height, darkness at the ground,
    // height where they are gone.
    static constexpr float boneRadius = 0.11f, boneSpread = 0.25f, boneOpacity = 0.4f, boneFade = 1.3f;
    // Blobs of a prop: radius for its half width (beyond its footprint, so that the shadow
    // shows around it), growth with height, darkness at the ground, height where it is gone.
    static constexpr float propReach = 1.5f, propMargin = 0.04f;
    static constexpr float propSpread = 0.25f, propOpacity = 0.55f, propFade = 1.0f;

    // The blobs of the meshes drawn on the layers set in `layers` (bit n: layer n); `out` is
    // replaced. Keeps its scratch lists, so that a frame allocates nothing once warm.
    void gather(const Runtime& runtime, std::uint32_t layers, std::vector<ContactShadow>& out);

private:
    // The top of the highest rigid mesh under `p` whose top is not above it, or false.
    bool groundUnder(const glm::vec3& p, float& height) const;

    std::vector<const MeshRenderer*> props_; // the rigid meshes not worn, with their bounds in rigid_
    std::vector<Bounds> rigid_;
    std::vector<const SceneObject*> bones_;     // sorted, each once
    std::vector<const SceneObject*> boneOrder_; // as the renderers name them
    std::vector<bool> boneDone_;
};

} // namespace limber
