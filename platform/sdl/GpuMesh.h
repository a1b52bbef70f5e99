#pragma once
// A mesh's vertex and index buffers on the GPU, with its blend-shape offsets
// in a float texture so that the vertex shader can add them.
#include "engine/render/Mesh.h"

#include <vector>

namespace limber {

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // The mesh must have passed Mesh::validate().
    void upload(const Mesh& mesh);
    void bind() const;
    // Draws one sub-mesh; returns the triangles drawn.
    int draw(int subMesh) const;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    bool skinned() const { return skinned_; }
    int vertexCount() const { return vertexCount_; }
    int blendShapeCount() const { return shapeCount_; }
    unsigned shapeTexture() const { return shapeTexture_; }
    // Texels per row of the shape texture; offsets of shape s, vertex v are at
    // texel (s * vertexCount + v) * 2 (position) and that + 1 (normal).
    static constexpr int shapeTextureWidth = 1024;

private:
    unsigned vao_ = 0;
    unsigned buffers_[7] = {};
    unsigned shapeTexture_ = 0;
    std::vector<SubMesh> subMeshes_;
    int vertexCount_ = 0;
    int shapeCount_ = 0;
    bool skinned_ = false;
};

} // namespace limber
