#pragma once
// Triangle mesh data, shared between renderers. Plain arrays so that content
// builders (procedural shapes, the character rig) fill them directly; once
// shared (std::shared_ptr<const Mesh>) a mesh is never edited again, so its id
// alone tells a GPU cache whether it holds it. To change a shared mesh, build
// a new one and share that.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to.
// Skinning: per vertex up to four bone indices with weights summing to 1, and one
// bind pose (the inverse of the bone's world matrix at bind time, in the mesh's
// space) per bone. Blend shapes hold per-vertex offsets added with their weights
// before skinning.
#include "engine/render/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaPositions; // one per vertex
    std::vector<glm::vec3> deltaNormals;   // one per vertex, or empty
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();
    // A copy is another mesh (a new id); a move hands the id over and leaves the
    // source empty, with an id of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per vertex, or empty (recalculateNormals)
    std::vector<glm::vec2> uvs;      // one per vertex, or empty
    // One per vertex, or empty (all 0): which colour of a zoned material the vertex takes
    // (a character's brows or lips, an outfit piece's five colour zones; see Material.h).
    std::vector<std::uint8_t> zones;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index

    std::vector<glm::u16vec4> boneIndices; // one per vertex, or empty for a rigid mesh
    std::vector<glm::vec4> boneWeights;    // one per vertex, with boneIndices
    std::vector<glm::mat4> bindPoses;      // one per bone
    std::vector<BlendShape> blendShapes;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool isSkinned() const { return !boneIndices.empty(); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int index) const;

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Empty for an index out of range.
    const std::string& blendShapeName(int index) const;
    // -1 when no shape has this name.
    int blendShapeIndex(std::string_view name) const;

    Bounds bounds() const { return bounds_; }
    void setBounds(const Bounds& b) { bounds_ = b; }
    void recalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of its faces' normals.
    void recalculateNormals();

    // Empty when the arrays agree with each other; otherwise what is wrong, so a
    // renderer can skip the mesh with a warning instead of reading past an array.
    std::string validate() const;

    // Identity for caches: stable for the mesh's life, never reused.
    std::uint64_t id() const { return id_; }

private:
    void clearAsNew();

    std::uint64_t id_;
    Bounds bounds_;
};

} // namespace limber
