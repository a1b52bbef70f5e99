/*
 * Copies a mesh into GL buffers recorded in one vertex array, and packs its blend shapes into a
 * texture. upload() fills the vertex and index buffers, keeps the sub-mesh ranges for draw(), then
 * calls uploadShapes(), which lays out the moved runs first and writes their offsets second.
 * Drawing takes bind() and then draw() for each sub-mesh, since draw() uses whatever vertex array
 * is bound. Uploading again reuses the same GL names and starts the byte count afresh.
 */
#include "platform/sdl/GpuMesh.h"

#include "platform/sdl/GlApi.h"

#include <bit>
#include <glm/gtc/packing.hpp>
#include <utility>

namespace limber {

namespace {
// Attribute slots, which the vertex shader's inputs must match. They are not indices into
// buffers_: there, 5 holds the triangle indices and 6 the zones.
enum Attribute : GLuint { Position = 0, Normal = 1, Uv = 2, Bones = 3, Weights = 4, Zone = 5 };

template <class T>
std::size_t arrayBuffer(GLuint buffer, const std::vector<T>& data) {
    // Leaves the buffer bound, because the glVertexAttribPointer call that follows each use
    // records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    return data.size() * sizeof(T);
}

// Compares with exact zero, so even a tiny offset counts as movement.
bool moves(const glm::vec3& d) { return d.x != 0.f || d.y != 0.f || d.z != 0.f; }

// The first and one past the last vertex that the shape moves; equal when it moves none.
std::pair<size_t, size_t> movedRun(const BlendShape& shape) {
    size_t n = shape.deltaPositions.size();
    // A vertex whose normal alone changes belongs to the run too. The size check covers shapes
    // that have no normal offsets.
    auto moved = [&](size_t v) {
        return moves(shape.deltaPositions[v]) || (v < shape.deltaNormals.size() && moves(shape.deltaNormals[v]));
    };
    size_t first = 0;
    while (first < n && !moved(first)) ++first;
    // Stops at first, so a shape that moves nothing gives {n, n}. If only vertices 10 and 14 of
    // 100 move, the result is {10, 15}, and the still ones between them are stored as well.
    size_t end = n;
    while (end > first && !moved(end - 1)) --end;
    return {first, end};
}

// Looks only inside the run, so that normals that are present but all zero there take no texels.
bool normalsMove(const BlendShape& shape, size_t first, size_t end) {
    if (shape.deltaNormals.empty()) return false;
    for (size_t v = first; v < end; ++v)
        if (moves(shape.deltaNormals[v])) return true;
    return false;
}

void putHalf(std::vector<std::uint16_t>& data, size_t texel, const glm::vec3& value) {
    for (int k = 0; k < 3; ++k) data[texel * 3 + static_cast<size_t>(k)] = static_cast<std::uint16_t>(glm::packHalf1x16(value[k]));
}
} // namespace

const glm::ivec4* GpuMesh::uploaded(int index) const {
    // Two steps: the mesh's shape index gives a slot, and the slot gives the range. A slot of -1
    // marks a shape that moves nothing.
    if (index < 0 || index >= static_cast<int>(shapeSlots_.size())) return nullptr;
    int slot = shapeSlots_[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &shapeRanges_[static_cast<size_t>(slot)];
}

GpuMesh::~GpuMesh() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    // GL ignores zero names, so a mesh that was never uploaded needs no check here.
    glDeleteBuffers(7, buffers_);
    if (shapeTexture_) glDeleteTextures(1, &shapeTexture_);
}

void GpuMesh::upload(const Mesh& mesh) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(7, buffers_);
    }
    glBindVertexArray(vao_);
    vertexCount_ = static_cast<int>(mesh.vertexCount());
    bytes_ = 0;

    bytes_ += arrayBuffer(buffers_[0], mesh.positions);
    glEnableVertexAttribArray(Position);
    glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    if (mesh.normals.size() == mesh.vertexCount()) {
        bytes_ += arrayBuffer(buffers_[1], mesh.normals);
    } else {
        // The mesh is const and may be shared, so missing normals are worked out on a copy.
        Mesh copy = mesh;
        copy.recalculateNormals();
        bytes_ += arrayBuffer(buffers_[1], copy.normals);
    }
    glEnableVertexAttribArray(Normal);
    glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    // Every mesh has the same vertex layout, zeros for what it lacks: a software renderer
    // builds its vertex code for each layout, and the code built ahead then serves them all.
    if (mesh.uvs.size() == mesh.vertexCount()) bytes_ += arrayBuffer(buffers_[2], mesh.uvs);
    else bytes_ += arrayBuffer(buffers_[2], std::vector<glm::vec2>(mesh.vertexCount(), glm::vec2(0.f)));
    glEnableVertexAttribArray(Uv);
    glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    if (mesh.zones.size() == mesh.vertexCount()) bytes_ += arrayBuffer(buffers_[6], mesh.zones);
    else bytes_ += arrayBuffer(buffers_[6], std::vector<std::uint8_t>(mesh.vertexCount(), 0));
    glEnableVertexAttribArray(Zone);
    // Not normalised: a zone byte of 3 reaches the shader as 3.0, not 3/255.
    glVertexAttribPointer(Zone, 1, GL_UNSIGNED_BYTE, GL_FALSE, 0, nullptr);

    skinned_ = mesh.isSkinned();
    if (skinned_) {
        bytes_ += arrayBuffer(buffers_[3], mesh.boneIndices);
        glEnableVertexAttribArray(Bones);
        glVertexAttribIPointer(Bones, 4, GL_UNSIGNED_SHORT, 0, nullptr);
        bytes_ += arrayBuffer(buffers_[4], mesh.boneWeights);
        glEnableVertexAttribArray(Weights);
        glVertexAttribPointer(Weights, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
        glDisableVertexAttribArray(Bones);
        glDisableVertexAttribArray(Weights);
        // With the arrays off, the shader reads these constants: bone 0 at full weight. They
        // belong to the context, not to the vertex array.
        glVertexAttribI4ui(Bones, 0, 0, 0, 0);
        glVertexAttrib4f(Weights, 1.f, 0.f, 0.f, 0.f);
    }

    // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
    // still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[5]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    bytes_ += mesh.indices.size() * sizeof(std::uint32_t);
    glBindVertexArray(0);

    subMeshes_.clear();
    for (int i = 0; i < mesh.subMeshCount(); ++i) subMeshes_.push_back(mesh.subMesh(i));

    uploadShapes(mesh);
}

void GpuMesh::uploadShapes(const Mesh& mesh) {
    // First pass, handing out texels in shape order. Say shape 0 moves vertices 10 to 14 with
    // normals: its range is (0, 10, 5, 5) and takes 10 texels. If shape 1 moves nothing, its slot
    // stays -1. If shape 2 moves vertices 3 to 5 without normals, it gets (10, 3, 3, -1), and the
    // total is 13.
    shapeSlots_.assign(mesh.blendShapes.size(), -1);
    shapeRanges_.clear();
    size_t texels = 0;
    for (size_t s = 0; s < mesh.blendShapes.size(); ++s) {
        const BlendShape& shape = mesh.blendShapes[s];
        auto [first, end] = movedRun(shape);
        if (first == end) continue;
        size_t count = end - first;
        bool normals = normalsMove(shape, first, end);
        shapeSlots_[s] = static_cast<int>(shapeRanges_.size());
        shapeRanges_.emplace_back(static_cast<int>(texels), static_cast<int>(first), static_cast<int>(count),
                                  normals ? static_cast<int>(texels + count) : -1);
        texels += count * (normals ? 2 : 1);
    }
    if (texels == 0) {
        // An earlier upload may have left a texture that this mesh has no use for.
        if (shapeTexture_) glDeleteTextures(1, &shapeTexture_);
        shapeTexture_ = 0;
        return;
    }
    // Rounds up to whole rows, then to a power of two: 3000 texels need 3 rows and get 4. The
    // spare texels stay zero.
    size_t rows = std::bit_ceil((texels + shapeTextureWidth - 1) / shapeTextureWidth);
    std::vector<std::uint16_t> data(rows * shapeTextureWidth * 3, 0);
    for (size_t s = 0; s < mesh.blendShapes.size(); ++s) {
        if (shapeSlots_[s] < 0) continue;
        const BlendShape& shape = mesh.blendShapes[s];
        const glm::ivec4& r = shapeRanges_[static_cast<size_t>(shapeSlots_[s])];
        // Texel r.x + i holds the offset of vertex r.y + i, so a shader can go from a vertex
        // number to its texel by subtracting r.y.
        for (int i = 0; i < r.z; ++i) {
            size_t v = static_cast<size_t>(r.y + i);
            putHalf(data, static_cast<size_t>(r.x + i), shape.deltaPositions[v]);
            if (r.w >= 0) putHalf(data, static_cast<size_t>(r.w + i), shape.deltaNormals[v]);
        }
    }
    if (!shapeTexture_) glGenTextures(1, &shapeTexture_);
    bytes_ += specifyShapeTexture(shapeTexture_, rows, data.data());
}

std::size_t GpuMesh::specifyShapeTexture(unsigned texture, std::size_t rows, const std::uint16_t* data) {
    std::vector<std::uint16_t> zeros;
    if (!data) {
        zeros.assign(rows * shapeTextureWidth * 3, 0);
        data = zeros.data();
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // Nearest filtering keeps neighbouring vertices' offsets from blending, and lets the texture
    // work without mipmap levels, which the default minifying filter would require.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, shapeTextureWidth, static_cast<GLsizei>(rows), 0, GL_RGB, GL_HALF_FLOAT, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return rows * shapeTextureWidth * 3 * sizeof(std::uint16_t);
}

void GpuMesh::bind() const { glBindVertexArray(vao_); }

int GpuMesh::draw(int subMesh) const {
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes_.size())) return 0;
    const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
    if (s.indexCount == 0) return 0;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(s.indexStart) * sizeof(std::uint32_t)));
    return static_cast<int>(s.indexCount / 3);
}

} // namespace limber
