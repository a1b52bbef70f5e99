#pragma once
// Meshes built from shape descriptions at load, so content needs no mesh files.
// Every shape has smooth normals where the surface is smooth, uvs, and the
// winding of Mesh.h.
#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

#include <memory>

namespace limber {

class ProceduralMesh {
public:
    // Null for ShapeKind::None. Sizes are taken as their absolute values and
    // segments is clamped to [3, 256], so odd content still gives a mesh.
    // One mesh per description: the same shape again (in this scene or the next)
    // shares the mesh built the first time.
    static std::shared_ptr<const Mesh> build(const MeshShape& shape);

    static Mesh box(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.f));
    static Mesh ellipsoid(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.f), int segments = 24);
    static Mesh capsule(const glm::vec3& from, const glm::vec3& to, float radius, float endRadius, int segments = 24);
    static Mesh cylinder(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.f), int segments = 24);
    static Mesh plane(const glm::vec2& size, const glm::vec3& center = glm::vec3(0.f));
};

} // namespace limber
