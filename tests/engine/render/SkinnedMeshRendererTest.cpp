/*
 * Checks skinning on the CPU with a three-vertex mesh and two bones. The fixture binds the mesh to
 * a renderer, each test moves bones or the renderer, and baked() returns one vertex after blend
 * shapes and bone weights are applied. Further tests cover a destroyed bone, an out-of-range bone
 * index and bounds that follow the root bone.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "tests/support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Two vertices: one bound to bone 0, one half to bone 0 and half to bone 1.
std::shared_ptr<Mesh> twoBoneMesh() {
    auto m = std::make_shared<Mesh>();
    m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m->indices = {0, 1, 2};
    // The third vertex belongs wholly to bone 1, which makes it the clearest probe for that bone's
    // movement.
    m->boneIndices = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    m->boneWeights = {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}};
    // Both bones sit at the origin at bind time.
    m->bindPoses = {glm::mat4(1.f), glm::mat4(1.f)};
    m->blendShapes.push_back({"Stretch", {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}}, {}});
    m->recalculateBounds();
    return m;
}

class SkinnedTest : public ::testing::Test {
protected:
    void SetUp() override {
        body = world->createObject("Body");
        bone0 = world->createObject("Hips");
        bone1 = world->createObject("Spine");
        r = body->addComponent<SkinnedMeshRenderer>();
        r->setSharedMesh(twoBoneMesh());
        // The order matters: position in this list is what the mesh's bone indices and bind poses
        // refer to.
        r->bones = {Ref<SceneObject>(bone0), Ref<SceneObject>(bone1)};
    }
    // Bakes afresh on each call, so it reflects transforms changed since the last one.
    glm::vec3 baked(int v) {
        Mesh out;
        r->bakeMesh(out);
        return out.positions[static_cast<size_t>(v)];
    }
    test::TestWorld world;
    SceneObject *body = nullptr, *bone0 = nullptr, *bone1 = nullptr;
    SkinnedMeshRenderer* r = nullptr;
};

TEST_F(SkinnedTest, VerticesFollowTheirBonesByWeight) {
    EXPECT_EQ(baked(1), glm::vec3(0, 1, 0));
    bone1->transform().setLocalPosition({2, 0, 0});
    EXPECT_EQ(baked(0), glm::vec3(0, 0, 0));
    // 0.5 * (0, 1, 0) + 0.5 * (2, 1, 0) = (1, 1, 0).
    EXPECT_EQ(baked(1), glm::vec3(1, 1, 0)) << "half weight, half the move";
    EXPECT_EQ(baked(2), glm::vec3(3, 0, 0));
}

TEST_F(SkinnedTest, BakedMeshIsInTheRenderersOwnSpace) {
    body->transform().setLocalPosition({0, 5, 0});
    bone0->transform().setLocalPosition({0, 5, 0});
    bone1->transform().setLocalPosition({0, 5, 0});
    // The bone carries the vertex to (1, 5, 0) in the world; taking off the renderer's own (0, 5,
    // 0) leaves (1, 0, 0).
    EXPECT_EQ(baked(2), glm::vec3(1, 0, 0));
}

TEST_F(SkinnedTest, BlendShapesApplyByPercentBeforeSkinning) {
    r->setBlendShapeWeight(0, 50.f);
    // Half of the offset (0, 2, 0) is added to (0, 1, 0). Doubling the bones then gives 2 * 2 = 4,
    // where adding the offset after skinning would give 3.
    EXPECT_EQ(baked(1), glm::vec3(0, 2, 0));
    bone0->transform().setLocalScale({2, 2, 2});
    bone1->transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(baked(1), glm::vec3(0, 4, 0)) << "the offset is scaled with the bones";
    r->setBlendShapeWeight(-1, 100.f);
    r->setBlendShapeWeight(5, 100.f);
    EXPECT_EQ(r->blendShapeWeight(5), 100.f) << "weights for shapes the mesh lacks are kept and ignored";
    EXPECT_EQ(r->blendShapeWeight(9), 0.f);
}

TEST_F(SkinnedTest, DestroyedBoneLeavesItsVerticesWithTheRenderer) {
    bone1->transform().setLocalPosition({2, 0, 0});
    body->transform().setLocalPosition({0, 0, 1});
    world->destroyImmediate(bone1);
    std::vector<glm::mat4> skin;
    r->skinMatrices(skin);
    ASSERT_EQ(skin.size(), 2u);
    // Column 3 of the matrix holds the translation, here the renderer's own position instead of
    // the lost bone's.
    EXPECT_EQ(glm::vec3(skin[1][3]), glm::vec3(0, 0, 1));
    EXPECT_EQ(baked(2), glm::vec3(1, 0, 0));
}

TEST_F(SkinnedTest, BrokenSkinningDataIsDrawnRigidInsteadOfReadPastTheEnd) {
    auto broken = twoBoneMesh();
    broken->boneIndices[2] = {7, 0, 0, 0};
    r->setSharedMesh(broken);
    // Moved so that a fallback to bone 0 would show, as (10, 9, 9).
    bone0->transform().setLocalPosition({9, 9, 9});
    EXPECT_EQ(baked(2), glm::vec3(1, 0, 0));
}

TEST_F(SkinnedTest, WorldBoundsTravelWithTheRootBone) {
    r->rootBone = bone0;
    // The first triple is the centre, so the root bone's shift of 4 along x lands it on (4, 0, 0).
    r->setLocalBounds({{0, 0, 0}, {1, 1, 1}});
    bone0->transform().setLocalPosition({4, 0, 0});
    EXPECT_EQ(r->worldBounds().center, glm::vec3(4, 0, 0));
}

} // namespace
} // namespace limber
