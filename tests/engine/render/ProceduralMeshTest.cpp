/*
 * Tests the generated shapes and the mesh container that holds them. One parameterised test builds
 * each listed shape through ProceduralMesh::build and checks its triangles, normals and bounds
 * against a table of expected corners. The remaining tests start from a small box or shape and
 * cover what validate() reports, how ids and vertex runs behave under copy and move, how a zone
 * number spreads to the vertices, and when two builds return the same mesh.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace limber {
namespace {

struct ShapeCase {
    const char* label;
    MeshShape shape;
    glm::vec3 min, max; // expected bounds
    // False still runs the triangle and normal checks; it skips just the comparison of the
    // corners.
    bool checkBounds = true;
};

MeshShape make(ShapeKind kind, glm::vec3 size, glm::vec3 center = {}) {
    MeshShape s;
    s.kind = kind;
    s.size = size;
    s.center = center;
    return s;
}

// A negative r1 stands for "same as r0": the upright capsule passes 0.1 and -1, and its expected
// top is 1 + 0.1 = 1.1.
MeshShape capsule(glm::vec3 from, glm::vec3 to, float r0, float r1, int segments = 24) {
    MeshShape s;
    s.kind = ShapeKind::Capsule;
    s.from = from;
    s.to = to;
    s.radius = r0;
    s.endRadius = r1;
    s.segments = segments;
    return s;
}

class EveryShape : public ::testing::TestWithParam<ShapeCase> {};

// Each triangle must face the way its vertices' normals point (the renderer culls
// back faces), normals must be unit length, and the box must hold the shape.
TEST_P(EveryShape, IsWellFormedFacesOutwardAndFillsItsBounds) {
    const ShapeCase& c = GetParam();
    auto mesh = ProceduralMesh::build(c.shape);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->validate(), "");
    // These sizes are asserted, not merely expected, because the loop below reads normals with
    // position indices and would run past a shorter array.
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    for (const auto& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
    int facing = 0, total = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        glm::vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                  cc = mesh->positions[mesh->indices[i + 2]];
        glm::vec3 face = glm::cross(b - a, cc - a);
        // The cross product's length is twice the triangle's area, so a collapsed triangle has no
        // direction to compare and is left out of both counts.
        if (glm::length(face) < 1e-9f) continue; // the poles of round shapes
        // The sum needs no division by three, since just the sign of the dot product matters.
        glm::vec3 n = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] + mesh->normals[mesh->indices[i + 2]];
        ++total;
        if (glm::dot(face, n) > 0) ++facing;
    }
    // Without this, a mesh whose triangles were all skipped would pass the next check as 0 == 0.
    EXPECT_GT(total, 0);
    EXPECT_EQ(facing, total) << "every triangle winds towards its normals";
    Bounds b = mesh->bounds();
    if (!c.checkBounds) return;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min()[k], c.min[k], 2e-3f) << "axis " << k;
        EXPECT_NEAR(b.max()[k], c.max[k], 2e-3f) << "axis " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryShape,
    ::testing::Values(
        ShapeCase{"box", make(ShapeKind::Box, {1, 2, 3}, {0, 1, 0}), {-0.5f, 0, -1.5f}, {0.5f, 2, 1.5f}},
        ShapeCase{"negative box size", make(ShapeKind::Box, {-1, 1, 1}), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"sphere", make(ShapeKind::Sphere, {1, 1, 1}), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"ellipsoid", make(ShapeKind::Sphere, {0.4f, 1, 0.2f}, {1, 0, 0}), {0.8f, -0.5f, -0.1f}, {1.2f, 0.5f, 0.1f}},
        ShapeCase{"cylinder", make(ShapeKind::Cylinder, {0.5f, 2, 0.5f}), {-0.25f, -1, -0.25f}, {0.25f, 1, 0.25f}},
        ShapeCase{"plane", make(ShapeKind::Plane, {4, 0, 2}), {-2, 0, -1}, {2, 0, 1}},
        ShapeCase{"upright capsule", capsule({0, 0, 0}, {0, 1, 0}, 0.1f, -1), {-0.1f, -0.1f, -0.1f}, {0.1f, 1.1f, 0.1f}},
        ShapeCase{"tapered limb along x", capsule({0, 0, 0}, {1, 0, 0}, 0.2f, 0.1f), {-0.2f, -0.2f, -0.2f}, {1.1f, 0.2f, 0.2f}},
        ShapeCase{"zero-length capsule is a ball", capsule({1, 1, 1}, {1, 1, 1}, 0.3f, 0.3f), {0.7f, 0.7f, 0.7f}, {1.3f, 1.3f, 1.3f}},
        ShapeCase{"one end swallowed by the other", capsule({0, 0, 0}, {0, 0.1f, 0}, 0.5f, 0.1f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"too few segments are raised", capsule({0, 0, 0}, {0, 1, 0}, 0.1f, 0.1f, 0), {-0.1f, -0.1f, -0.1f}, {0.1f, 1.1f, 0.1f}, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "zero-length capsule is a ball" becomes "zero_length_capsule_is_a_ball". Labels must
        // stay distinct after this replacement, as duplicate names are rejected.
        std::string n = param.param.label;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ProceduralMesh, NoShapeGivesNoMesh) { EXPECT_EQ(ProceduralMesh::build(MeshShape{}), nullptr); }

TEST(Mesh, ValidateNamesTheFirstInconsistency) {
    Mesh m = ProceduralMesh::box({1, 1, 1});
    EXPECT_EQ(m.validate(), "");
    Mesh badIndex = m;
    badIndex.indices.back() = 999;
    EXPECT_EQ(badIndex.validate(), "an index is past the last vertex");
    Mesh badBones = m;
    // Bone 1 sits in the fourth slot with weight 0, and only one bind pose exists. The index is
    // refused even though it would add nothing to the vertex.
    badBones.boneIndices.assign(m.vertexCount(), glm::u16vec4(0, 0, 0, 1));
    badBones.boneWeights.assign(m.vertexCount(), glm::vec4(1, 0, 0, 0));
    badBones.bindPoses.resize(1);
    EXPECT_EQ(badBones.validate(), "a bone index has no bind pose");
    Mesh badShape = m;
    // One offset for a whole box of vertices makes the lengths differ, yet lookup by name still
    // finds the shape at index 0.
    badShape.blendShapes.push_back({"Smile", {glm::vec3(0.f)}, {}});
    EXPECT_EQ(badShape.validate(), "blend shape \"Smile\" does not match the vertices");
    EXPECT_EQ(badShape.blendShapeIndex("Smile"), 0);
    EXPECT_EQ(badShape.blendShapeIndex("Frown"), -1);
    EXPECT_EQ(badShape.blendShapeName(3), "");
}

TEST(Mesh, CopyIsAnotherMeshAndAMoveKeepsTheIdentity) {
    Mesh a = ProceduralMesh::box({1, 1, 1});
    Mesh b = a;
    EXPECT_NE(a.id(), b.id());
    // Kept because the assignment must give b a third id, neither its old one nor a's.
    auto before = b.id();
    b = a;
    EXPECT_NE(b.id(), before) << "assigned data is another mesh to the renderer's cache";
    EXPECT_NE(b.id(), a.id());

    const auto id = a.id();
    const size_t vertices = a.vertexCount();
    Mesh moved = std::move(a);
    EXPECT_EQ(moved.id(), id) << "a move hands the mesh over, identity included";
    EXPECT_EQ(moved.vertexCount(), vertices);
    EXPECT_NE(a.id(), id) << "the emptied source is not taken for the mesh"; // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(a.vertexCount(), 0u);                                             // NOLINT(bugprone-use-after-move)
    Mesh assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.id(), id);
    EXPECT_NE(moved.id(), id); // NOLINT(bugprone-use-after-move)
}

TEST(Mesh, EveryVertexRunSurvivesCopiesAndMoves) {
    Mesh source = ProceduralMesh::box({1, 1, 1});
    // The run is filled by hand so that a copy or move which forgets zones shows up as a size
    // mismatch.
    source.zones.assign(source.vertexCount(), 3);
    const Mesh copy = source;
    Mesh moved = std::move(source);
    Mesh assigned;
    assigned = std::move(moved);
    // The cast gives both list elements the type const Mesh*; a braced list of mixed pointer types
    // would not compile.
    for (const Mesh* m : {&copy, static_cast<const Mesh*>(&assigned)}) {
        EXPECT_EQ(m->zones.size(), m->vertexCount());
        EXPECT_EQ(m->validate(), "");
    }
    EXPECT_TRUE(source.zones.empty()) << "the emptied source keeps no stray run"; // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(moved.zones.empty());                                            // NOLINT(bugprone-use-after-move)
}

TEST(ProceduralMesh, AShapesColourZoneReachesEveryVertex) {
    MeshShape lens{ShapeKind::Box, {0.05f, 0.04f, 0.01f}};
    lens.zone = 1;
    auto mesh = ProceduralMesh::build(lens);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->zones.size(), mesh->vertexCount());
    EXPECT_TRUE(std::all_of(mesh->zones.begin(), mesh->zones.end(), [](std::uint8_t z) { return z == 1; }));
    lens.zone = 0;
    // The zone 1 mesh is still held here, so sharing that ignored the zone would hand it back and
    // fail this check.
    EXPECT_TRUE(ProceduralMesh::build(lens)->zones.empty()) << "zone 0 needs no run";
}

TEST(ProceduralMesh, TheSameShapeSharesOneMesh) {
    MeshShape ball{ShapeKind::Sphere, {0.3f, 0.3f, 0.3f}};
    auto first = ProceduralMesh::build(ball);
    auto again = ProceduralMesh::build(ball);
    // Compares the returned pointers, so equal contents in two separate meshes would not be
    // enough.
    EXPECT_EQ(first, again);
    MeshShape bigger = ball;
    bigger.size.x = 0.4f;
    EXPECT_NE(ProceduralMesh::build(bigger), first);
    EXPECT_EQ(ProceduralMesh::build({ShapeKind::None}), nullptr);
}

} // namespace
} // namespace limber
