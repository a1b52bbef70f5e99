/*
 * Counts the pairs of triangles, one from a character's legs and one from its worn cloth, that cut
 * through each other in the current pose. The entry function gathers the body's leg triangles
 * once, then for each active outfit with a drape gathers the triangles hung on that drape's own
 * bones and adds up the crossings. A grid of cells narrows down the pairs first, and an
 * edge-against-triangle test then decides. The result counts pairs, not places, so it depends on
 * how finely the meshes are cut.
 */
#include "tests/game/character/ClothCrossings.h"

#include "engine/anim/SkirtDrape.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <functional>
#include <unordered_map>

namespace limber::test {
namespace {

struct Triangle {
    glm::vec3 a, b, c;
};

// Whether the segment p-q passes through the triangle.
bool segmentCrosses(const glm::vec3& p, const glm::vec3& q, const Triangle& t) {
    const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a, d = q - p;
    const glm::vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    // Near zero, the segment runs parallel to the triangle's plane or one of the two has no
    // extent. Leaving here avoids the divisions below, and it means triangles overlapping within
    // one plane are not counted.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec3 s = p - t.a;
    const float u = glm::dot(s, h) / det;
    if (u < 0.f || u > 1.f) return false;
    const glm::vec3 qv = glm::cross(s, e1);
    const float v = glm::dot(d, qv) / det;
    if (v < 0.f || u + v > 1.f) return false;
    // d is not normalised, so this is a fraction of the segment: 0 at p, 0.5 halfway, 1 at q.
    // Other values hit the line beyond its ends.
    const float along = glm::dot(e2, qv) / det;
    return along >= 0.f && along <= 1.f;
}

// Both directions are needed, because a small triangle can pierce the middle of a large one
// without touching any edge of the large one.
bool crosses(const Triangle& x, const Triangle& y) {
    return segmentCrosses(x.a, x.b, y) || segmentCrosses(x.b, x.c, y) || segmentCrosses(x.c, x.a, y) ||
           segmentCrosses(y.a, y.b, x) || segmentCrosses(y.b, y.c, x) || segmentCrosses(y.c, y.a, x);
}

// The triangles of a renderer as drawn now, in world space, whose three vertices
// pass `keep` (given the vertex's strongest bone).
std::vector<Triangle> drawnTriangles(const SkinnedMeshRenderer& r, const std::function<bool(const SceneObject*)>& keep) {
    Mesh baked;
    r.bakeMesh(baked);
    const Mesh& mesh = *r.sharedMesh();
    const glm::mat4 toWorld = r.transform().worldMatrix();
    // Weights are read from the shared mesh but positions and indices from the baked one, so both
    // must number their vertices alike. On equal weights the lower slot wins.
    auto kept = [&](std::uint32_t v) {
        int strongest = 0;
        for (int k = 1; k < 4; ++k)
            if (mesh.boneWeights[v][k] > mesh.boneWeights[v][strongest]) strongest = k;
        size_t bone = mesh.boneIndices[v][strongest];
        return keep(bone < r.bones.size() ? r.bones[bone].get() : nullptr);
    };
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < baked.indices.size(); i += 3) {
        std::uint32_t a = baked.indices[i], b = baked.indices[i + 1], c = baked.indices[i + 2];
        if (!kept(a) || !kept(b) || !kept(c)) continue;
        auto world = [&](std::uint32_t v) { return glm::vec3(toWorld * glm::vec4(baked.positions[v], 1.f)); };
        out.push_back({world(a), world(b), world(c)});
    }
    return out;
}

// Pairs of crossing triangles, one from each list, found through a grid of cells.
int crossings(const std::vector<Triangle>& legs, const std::vector<Triangle>& cloth) {
    constexpr float cell = 0.04f;
    // Different cells may share a key. That only adds candidates to a bucket, since crosses()
    // still decides each pair.
    auto key = [](glm::ivec3 c) { return (static_cast<long long>(c.x) * 73856093LL) ^ (static_cast<long long>(c.y) * 19349663LL) ^ (static_cast<long long>(c.z) * 83492791LL); };
    // floor keeps the cells even across zero: -0.01 falls in cell -1 and 0.01 in cell 0, where
    // truncation would put both in 0.
    auto cellOf = [](const glm::vec3& p) { return glm::ivec3(glm::floor(p / cell)); };
    std::unordered_map<long long, std::vector<size_t>> grid;
    for (size_t i = 0; i < cloth.size(); ++i) {
        const Triangle& t = cloth[i];
        glm::ivec3 lo = cellOf(glm::min(t.a, glm::min(t.b, t.c))), hi = cellOf(glm::max(t.a, glm::max(t.b, t.c)));
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) grid[key({x, y, z})].push_back(i);
    }
    int found = 0;
    // Per cloth triangle, the last leg triangle it was tested against, so a pair that shares
    // several cells counts once. The starting -1 matches no leg index.
    std::vector<int> seen(cloth.size(), -1);
    for (size_t l = 0; l < legs.size(); ++l) {
        const Triangle& t = legs[l];
        glm::ivec3 lo = cellOf(glm::min(t.a, glm::min(t.b, t.c))), hi = cellOf(glm::max(t.a, glm::max(t.b, t.c)));
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) {
                    auto it = grid.find(key({x, y, z}));
                    if (it == grid.end()) continue;
                    for (size_t c : it->second) {
                        if (seen[c] == static_cast<int>(l)) continue;
                        seen[c] = static_cast<int>(l);
                        if (crosses(t, cloth[c])) ++found;
                    }
                }
    }
    return found;
}

bool isLeg(const SceneObject* b) {
    if (!b) return false;
    const std::string& n = b->name();
    return n == "LeftUpperLeg" || n == "RightUpperLeg" || n == "LeftLowerLeg" || n == "RightLowerLeg";
}

} // namespace

int legsThroughCloth(const OutfitSystem& character, int* clothPieces) {
    if (clothPieces) *clothPieces = 0;
    const SkinnedMeshRenderer* body = character.CharacterBody.get();
    if (!body || !body->sharedMesh()) return 0;
    std::vector<Triangle> legs = drawnTriangles(*body, isLeg);
    int found = 0;
    for (Transform* t : character.GetOutfits()) {
        if (!t || !t->sceneObject().activeInHierarchy()) continue;
        auto* drape = t->sceneObject().getComponentInChildren<SkirtDrape>();
        auto* r = drape ? drape->sceneObject().getComponent<SkinnedMeshRenderer>() : nullptr;
        if (!r || !r->sharedMesh()) continue;
        if (clothPieces) ++*clothPieces;
        found += crossings(legs, drawnTriangles(*r, [&](const SceneObject* b) { return drape->ownsBone(b); }));
    }
    return found;
}

} // namespace limber::test
