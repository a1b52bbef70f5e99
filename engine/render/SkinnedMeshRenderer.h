#pragma once
// A mesh deformed by blend shapes and a skeleton. The mesh carries bone
// indices, weights and bind poses; this component says which scene objects
// are the bones (bone i drives bind pose i) and how strongly each blend shape
// applies. The character rig fills these in code; scene files may give them:
//   "bones": [{"ref": "Rig/Hips"}, ...], "rootBone": {"ref": "Rig/Hips"}, "blendShapeWeights": [0, 50]
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace limber {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    // A weight of fullWeight applies a shape's whole offsets; weights may go past it or below 0.
    static constexpr float fullWeight = 100.f;

    std::vector<Ref<SceneObject>> bones;
    Ref<SceneObject> rootBone;
    std::vector<float> blendShapeWeights; // by shape index; missing entries read as 0

    float blendShapeWeight(int index) const;
    // Ignored (with no error) for a negative index; the list grows as needed.
    void setBlendShapeWeight(int index, float weight);

    // One matrix per bind pose: the bone's world matrix times its bind pose, taking
    // a vertex from the mesh's space to the world. A missing or destroyed bone gives
    // the renderer's own world matrix, so its vertices stay with the renderer.
    void skinMatrices(std::vector<glm::mat4>& out) const;
    // True when the mesh has bone data and at least one bone is set: vertices are
    // then placed by the bones, not by this object's transform.
    bool usesBones() const;

    // The deformed mesh in this object's local space, as it is drawn now.
    void bakeMesh(Mesh& out) const;

    Bounds worldBounds() const override;
    SkinnedMeshRenderer* asSkinned() override { return this; }
};

} // namespace limber
