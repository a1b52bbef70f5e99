#include "platform/sdl/GpuMesh.h"

#include <epoxy/gl.h>

namespace limber {

namespace {
enum Attribute : GLuint { Position = 0, Normal = 1, Uv = 2, Bones = 3, Weights = 4, Zone = 5 };

template <class T>
void arrayBuffer(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}
} // namespace

GpuMesh::~GpuMesh() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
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

    arrayBuffer(buffers_[0], mesh.positions);
    glEnableVertexAttribArray(Position);
    glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    if (mesh.normals.size() == mesh.vertexCount()) {
        arrayBuffer(buffers_[1], mesh.normals);
    } else {
        Mesh copy = mesh;
        copy.recalculateNormals();
        arrayBuffer(buffers_[1], copy.normals);
    }
    glEnableVertexAttribArray(Normal);
    glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    if (mesh.uvs.size() == mesh.vertexCount()) {
        arrayBuffer(buffers_[2], mesh.uvs);
        glEnableVertexAttribArray(Uv);
        glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
        glDisableVertexAttribArray(Uv);
        glVertexAttrib2f(Uv, 0.f, 0.f);
    }

    if (mesh.zones.size() == mesh.vertexCount()) {
        arrayBuffer(buffers_[6], mesh.zones);
        glEnableVertexAttribArray(Zone);
        glVertexAttribPointer(Zone, 1, GL_UNSIGNED_BYTE, GL_FALSE, 0, nullptr);
    } else {
        glDisableVertexAttribArray(Zone);
        glVertexAttrib1f(Zone, 0.f);
    }

    skinned_ = mesh.isSkinned();
    if (skinned_) {
        arrayBuffer(buffers_[3], mesh.boneIndices);
        glEnableVertexAttribArray(Bones);
        glVertexAttribIPointer(Bones, 4, GL_UNSIGNED_SHORT, 0, nullptr);
        arrayBuffer(buffers_[4], mesh.boneWeights);
        glEnableVertexAttribArray(Weights);
        glVertexAttribPointer(Weights, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
        glDisableVertexAttribArray(Bones);
        glDisableVertexAttribArray(Weights);
        glVertexAttribI4ui(Bones, 0, 0, 0, 0);
        glVertexAttrib4f(Weights, 1.f, 0.f, 0.f, 0.f);
    }

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[5]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    subMeshes_.clear();
    for (int i = 0; i < mesh.subMeshCount(); ++i) subMeshes_.push_back(mesh.subMesh(i));

    shapeCount_ = mesh.blendShapeCount();
    if (shapeCount_ > 0) {
        size_t texels = static_cast<size_t>(shapeCount_) * mesh.vertexCount() * 2;
        size_t rows = (texels + shapeTextureWidth - 1) / shapeTextureWidth;
        std::vector<float> data(rows * shapeTextureWidth * 4, 0.f);
        for (size_t s = 0; s < mesh.blendShapes.size(); ++s) {
            const BlendShape& shape = mesh.blendShapes[s];
            for (size_t v = 0; v < mesh.vertexCount(); ++v) {
                size_t texel = (s * mesh.vertexCount() + v) * 2;
                for (int k = 0; k < 3; ++k) data[texel * 4 + static_cast<size_t>(k)] = shape.deltaPositions[v][k];
                if (!shape.deltaNormals.empty())
                    for (int k = 0; k < 3; ++k) data[(texel + 1) * 4 + static_cast<size_t>(k)] = shape.deltaNormals[v][k];
            }
        }
        if (!shapeTexture_) glGenTextures(1, &shapeTexture_);
        glBindTexture(GL_TEXTURE_2D, shapeTexture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, shapeTextureWidth, static_cast<GLsizei>(rows), 0, GL_RGBA, GL_FLOAT, data.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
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
