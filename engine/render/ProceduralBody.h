#pragma once
// Builds one skinned body mesh for the rig below its object when it is created,
// from a description set in the template, and hands it to the SkinnedMeshRenderer
// on the same object (adding one when there is none) with the skeleton's bones,
// so the animator and the solver deform it:
//   {"type": "ProceduralBody", "fields": {
//       "skeleton": "Root", "sides": 16, "spacing": 0.025,
//       "segments": [{"bone": "LeftUpperArm", "radius": [0.05, 0.042]}, ...],
//       "blendShapes": [{"name": "Fat", "index": 3, "edits": [...]}, ...]}}
// The bones are `skeleton` and everything below it, in depth-first order; the mesh
// is bound in the pose the bones have at creation. A segment that cannot be built
// is left out with a warning. See BodySegment and BodyBlendShape for the pieces.
// Skirts that follow legs get a bone per panel under the bone they hang from, after
// the skeleton's in the renderer's list, and a SkirtDrape that swings them.
// List it before components that look for the body when they are created.
#include "engine/core/Component.h"
#include "engine/core/SharedValue.h"
#include "engine/render/BodyBlendShape.h"
#include "engine/render/BodySegment.h"

#include <string>
#include <vector>

namespace limber {

class SkinnedMeshRenderer;

class ProceduralBody : public Component {
public:
    // Editor-set. The description is shared by a template's copies, not copied into each.
    std::string skeleton = "Root";
    SharedValue<std::vector<BodySegment>> segments;
    SharedValue<std::vector<BodyBlendShape>> blendShapes;
    int sides = 16;         // most vertices round a ring; thin segments use fewer
    float spacing = 0.025f; // wanted metres between rings

    // Builds the mesh from the description now and gives it to the renderer; also run at creation.
    void build();
    SkinnedMeshRenderer* renderer() const;

    void onCreate() override;

private:
    std::vector<Ref<SceneObject>> panels_; // the bones of the skirts' panels (SkirtDrape)
};

} // namespace limber
