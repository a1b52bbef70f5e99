/*
 * Gives meshes their identity, copies and moves them, and works out or checks their derived data.
 * A new or copied mesh draws its id from one counter, while a move carries the id along with the
 * data. Bounds do not follow the positions by themselves, so a builder calls recalculateBounds
 * after filling them or sets the bounds itself.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace limber {

namespace {
std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
// Lives as long as the program, so blendShapeName can return a reference to it for an index out of
// range.
const std::string emptyName;
} // namespace

Mesh::Mesh() : id_(nextMeshId()) {}

Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), uvs(o.uvs), zones(o.zones), indices(o.indices), subMeshes(o.subMeshes),
      boneIndices(o.boneIndices), boneWeights(o.boneWeights), bindPoses(o.bindPoses), blendShapes(o.blendShapes),
      id_(nextMeshId()), bounds_(o.bounds_) {}

Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)), positions(std::move(o.positions)), normals(std::move(o.normals)), uvs(std::move(o.uvs)),
      zones(std::move(o.zones)), indices(std::move(o.indices)), subMeshes(std::move(o.subMeshes)), boneIndices(std::move(o.boneIndices)),
      boneWeights(std::move(o.boneWeights)), bindPoses(std::move(o.bindPoses)), blendShapes(std::move(o.blendShapes)),
      id_(o.id_), bounds_(o.bounds_) {
    // The source still has the id just taken over, so it must get another or two meshes would
    // share one.
    o.clearAsNew();
}

// A moved-from string or vector may hold anything valid, so each is cleared by hand. A new array
// member must be added here and in the copies and moves.
void Mesh::clearAsNew() {
    name.clear();
    positions.clear();
    normals.clear();
    uvs.clear();
    zones.clear();
    indices.clear();
    subMeshes.clear();
    boneIndices.clear();
    boneWeights.clear();
    bindPoses.clear();
    blendShapes.clear();
    bounds_ = {};
    id_ = nextMeshId();
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    // Without this a self-move would end with clearAsNew wiping the mesh.
    if (this == &o) return *this;
    name = std::move(o.name);
    positions = std::move(o.positions);
    normals = std::move(o.normals);
    uvs = std::move(o.uvs);
    zones = std::move(o.zones);
    indices = std::move(o.indices);
    subMeshes = std::move(o.subMeshes);
    boneIndices = std::move(o.boneIndices);
    boneWeights = std::move(o.boneWeights);
    bindPoses = std::move(o.bindPoses);
    blendShapes = std::move(o.blendShapes);
    id_ = o.id_;
    bounds_ = o.bounds_;
    o.clearAsNew();
    return *this;
}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    zones = o.zones;
    indices = o.indices;
    subMeshes = o.subMeshes;
    boneIndices = o.boneIndices;
    boneWeights = o.boneWeights;
    bindPoses = o.bindPoses;
    blendShapes = o.blendShapes;
    bounds_ = o.bounds_;
    // Other data is another mesh: a cache must not take it for the one it holds.
    id_ = nextMeshId();
    return *this;
}

SubMesh Mesh::subMesh(int index) const {
    // With 36 indices and no sub-meshes, index 0 gives a start of 0 and a count of 36, and any
    // other index an empty range.
    if (subMeshes.empty()) return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<size_t>(index)];
}

const std::string& Mesh::blendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return emptyName;
    return blendShapes[static_cast<size_t>(index)].name;
}

int Mesh::blendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.f));
    // One or two indices left over at the end are passed by: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised: its length is twice the triangle's area, which is what weights the
        // sum. Legs of 1 and 2 at a right angle add a vector of length 2.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, has no direction to scale, so it
        // points up instead of being divided by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

std::string Mesh::validate() const {
    size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return "normals do not match the vertices";
    if (!uvs.empty() && uvs.size() != n) return "uvs do not match the vertices";
    if (!zones.empty() && zones.size() != n) return "zones do not match the vertices";
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    for (std::uint32_t i : indices)
        if (i >= n) return "an index is past the last vertex";
    // Widened before adding, so that with a 64-bit size_t a start and count near the 32-bit limit
    // cannot wrap round to a small sum.
    for (const auto& s : subMeshes)
        if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size() || s.indexCount % 3 != 0)
            return "a sub-mesh lies outside the index list";
    if (!boneIndices.empty() || !boneWeights.empty()) {
        if (boneIndices.size() != n || boneWeights.size() != n) return "bone weights do not match the vertices";
        // All four slots are checked, even those of weight 0, so an unused slot still needs a
        // valid index such as 0.
        for (const auto& b : boneIndices)
            for (int k = 0; k < 4; ++k)
                if (b[k] >= bindPoses.size()) return "a bone index has no bind pose";
    }
    for (const auto& s : blendShapes) {
        if (s.deltaPositions.size() != n) return "blend shape \"" + s.name + "\" does not match the vertices";
        if (!s.deltaNormals.empty() && s.deltaNormals.size() != n)
            return "blend shape \"" + s.name + "\" normals do not match the vertices";
    }
    return {};
}

} // namespace limber
