#pragma once
// A mesh's vertex and index buffers on the GPU, with its blend-shape offsets
// in a half-float RGB texture so that the vertex shader can add them.
//
// Only shapes that move something are uploaded, and of each only the run of
// vertices from the first it moves to the last (a body's shapes edit a few
// segments, whose vertices lie together): the position offsets of that run,
// then its normal offsets when the shape has any.
#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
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
    // The mesh's shape count; uploaded() tells which of them are on the GPU.
    int blendShapeCount() const { return static_cast<int>(shapeSlots_.size()); }
    // Where shape `index` lies in the shape texture: x = first texel of its
    // position offsets, y = first vertex, z = vertex count, w = first texel of its
    // normal offsets or -1. Null for a shape that moves nothing (or out of range).
    const glm::ivec4* uploaded(int index) const;
    unsigned shapeTexture() const { return shapeTexture_; }
    // Texels per row of the shape texture.
    static constexpr int shapeTextureWidth = 1024;
    // Gives `texture` the storage and sampling of a shape texture of `rows` rows (a power
    // of two: a software renderer builds its vertex code anew for each texture whose size
    // is one and not the other), from `data` (half floats, RGB, rows of shapeTextureWidth),
    // zeros when null. Returns the bytes it holds.
    static std::size_t specifyShapeTexture(unsigned texture, std::size_t rows, const std::uint16_t* data);
    // Bytes this mesh holds on the GPU (buffers and shape texture).
    std::size_t bytes() const { return bytes_; }

private:
    void uploadShapes(const Mesh& mesh);

    unsigned vao_ = 0;
    unsigned buffers_[7] = {};
    unsigned shapeTexture_ = 0;
    std::vector<SubMesh> subMeshes_;
    std::vector<int> shapeSlots_;      // per mesh shape: its index in shapeRanges_, or -1
    std::vector<glm::ivec4> shapeRanges_;
    int vertexCount_ = 0;
    bool skinned_ = false;
    std::size_t bytes_ = 0;
};

} // namespace limber
