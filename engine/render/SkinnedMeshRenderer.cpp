/*
 * Deforms a mesh by blend shape weights and bones, and works out bounds that follow the skeleton.
 * bakeMesh takes the whole path on the CPU: it copies the shared mesh, adds the weighted shape
 * offsets, then moves vertices by the matrices from skinMatrices if usesBones allows it. Shapes
 * come before bones because their offsets are in the mesh's own space.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"

namespace limber {

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights.size())) return 0.f;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    // Setting index 3 on an empty list makes four entries, with zeros in 0 to 2.
    if (index >= static_cast<int>(blendShapeWeights.size())) blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

bool SkinnedMeshRenderer::usesBones() const {
    const auto& mesh = sharedMesh();
    if (!mesh || !mesh->isSkinned() || mesh->bindPoses.empty()) return false;
    for (const auto& b : bones)
        if (b) return true;
    return false;
}

void SkinnedMeshRenderer::skinMatrices(std::vector<glm::mat4>& out) const {
    const auto& mesh = sharedMesh();
    size_t count = mesh ? mesh->bindPoses.size() : 0;
    out.resize(count);
    glm::mat4 own = transform().worldMatrix();
    for (size_t i = 0; i < count; ++i) {
        // The bones list may be shorter than the bind poses; the entries past its end count as
        // missing bones.
        SceneObject* bone = i < bones.size() ? bones[i].get() : nullptr;
        out[i] = bone ? bone->transform().worldMatrix() * mesh->bindPoses[i] : own;
    }
}

void SkinnedMeshRenderer::bakeMesh(Mesh& out) const {
    const auto& mesh = sharedMesh();
    if (!mesh) {
        out = Mesh();
        return;
    }
    out = *mesh;
    // The offsets are baked into the vertices below, so keeping the shapes would let them be
    // applied twice.
    out.blendShapes.clear();
    size_t n = mesh->positions.size();
    bool hasNormals = out.normals.size() == n;
    for (size_t s = 0; s < mesh->blendShapes.size(); ++s) {
        // A weight of 50 gives 0.5, which adds half of each offset.
        float w = blendShapeWeight(static_cast<int>(s)) / fullWeight;
        const BlendShape& shape = mesh->blendShapes[s];
        if (w == 0.f || shape.deltaPositions.size() != n) continue;
        for (size_t v = 0; v < n; ++v) out.positions[v] += shape.deltaPositions[v] * w;
        if (hasNormals && shape.deltaNormals.size() == n)
            for (size_t v = 0; v < n; ++v) out.normals[v] += shape.deltaNormals[v] * w;
    }
    // boneIndices are used as subscripts into skin below, so a mesh that validate() complains
    // about keeps its unskinned shape.
    if (usesBones() && mesh->validate().empty()) {
        std::vector<glm::mat4> skin;
        skinMatrices(skin);
        // skinMatrices leads to world space; the inverse brings the result back to this object's
        // space.
        glm::mat4 toLocal = glm::inverse(transform().worldMatrix());
        for (auto& m : skin) m = toLocal * m;
        for (size_t v = 0; v < n; ++v) {
            glm::mat4 m(0.f);
            for (int k = 0; k < 4; ++k) m += skin[mesh->boneIndices[v][k]] * mesh->boneWeights[v][k];
            out.positions[v] = glm::vec3(m * glm::vec4(out.positions[v], 1.f));
            // The zero fourth component keeps the matrix's translation out of a direction.
            if (hasNormals) out.normals[v] = glm::vec3(m * glm::vec4(out.normals[v], 0.f));
        }
    }
    if (hasNormals)
        for (auto& nv : out.normals) {
            // Offsets and blended matrices change a normal's length. One close to zero is left as
            // it is, since dividing by its length would give no usable direction.
            float len = glm::length(nv);
            if (len > 1e-12f) nv /= len;
        }
    out.recalculateBounds();
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    // Bounds are kept relative to the root bone so that they travel with the skeleton.
    SceneObject* root = rootBone.get();
    const Transform& t = root ? root->transform() : transform();
    return localBounds().transformed(t.worldMatrix());
}

LIMBER_COMPONENT(SkinnedMeshRenderer) {
    type.base<MeshRenderer>()
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("rootBone", &SkinnedMeshRenderer::rootBone)
        .field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

} // namespace limber
