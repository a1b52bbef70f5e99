/*
 * Checks which material a renderer draws with, when a renderer is listed for drawing, and the
 * bounds it reports. Shared materials are held by pointer, so one edit shows on every holder,
 * while asking for the own material swaps a private copy into the slot. The other tests switch a
 * renderer on and off against RenderList and move its transform under worldBounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderList.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Searches the live list of the renderer's own runtime by pointer, so it tells whether this very
// component would be drawn.
bool listed(MeshRenderer* r) {
    const auto& items = RenderList<MeshRenderer>::items(r->runtime());
    return std::find(items.begin(), items.end(), r) != items.end();
}

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRenderer* make(const char* name) {
        auto* r = world->createObject(name)->addComponent<MeshRenderer>();
        return r;
    }
    test::TestWorld world;
};

TEST_F(MeshRendererTest, SharedMaterialEditsReachEveryHolderOwnCopiesDoNot) {
    auto skin = std::make_shared<Material>("Body_Skin");
    skin->setColor({1, 0.8f, 0.7f, 1});
    MeshRenderer* a = make("A");
    MeshRenderer* b = make("B");
    a->setSharedMaterial(skin);
    b->setSharedMaterial(skin);

    // From here on A's slot holds the copy, so later edits to the shared material pass A by.
    auto own = a->material();
    EXPECT_NE(own, skin) << "first access to the own material makes a copy";
    EXPECT_EQ(own->name(), "Body_Skin") << "the copy keeps the name, so role tests on it still read \"Skin\"";
    EXPECT_EQ(a->material(), own) << "later accesses return the same copy";
    own->setColor({0, 0, 1, 1});
    EXPECT_EQ(skin->color(), glm::vec4(1, 0.8f, 0.7f, 1));
    EXPECT_EQ(b->sharedMaterial(), skin);

    // B sees the new colour without being told, because it holds the same object.
    skin->setColor({0, 1, 0, 1});
    EXPECT_EQ(b->sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy is now what A draws with";
}

TEST_F(MeshRendererTest, OwnMaterialListCopiesEverySlotOnce) {
    MeshRenderer* r = make("Body");
    auto skin = std::make_shared<Material>("Body_Skin");
    auto eyes = std::make_shared<Material>("Body_Eyes");
    r->setSharedMaterials({skin, eyes, nullptr});
    const auto& own = r->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], skin);
    EXPECT_NE(own[1], eyes);
    EXPECT_EQ(own[1]->name(), "Body_Eyes");
    ASSERT_TRUE(own[2]) << "an empty slot gets a default material rather than a null";
    // A pointer of its own, so the copy can be compared after the list is read again.
    auto first = own[0];
    EXPECT_EQ(r->materials()[0], first);
    // A new shared list drops the earlier copies. The single and the list access then have to
    // agree on one fresh copy for slot 0.
    r->setSharedMaterials({skin});
    EXPECT_EQ(r->material(), r->materials()[0]);
    EXPECT_NE(r->material(), skin);
}

TEST_F(MeshRendererTest, SettingTheOwnMaterialUsesItAsIs) {
    MeshRenderer* r = make("A");
    auto m = std::make_shared<Material>("Prop_Outfit");
    r->setMaterial(m);
    EXPECT_EQ(r->material(), m);
}

TEST_F(MeshRendererTest, MaterialResolvesTheBaseColourFromTheNamesTheCharacterUses) {
    Material m("Body_Skin");
    EXPECT_EQ(m.baseColor(), glm::vec4(1.f)) << "white when nothing is set";
    // The names are set from the weakest to the strongest, so each step shows the newcomer
    // outranking what is already there; the other way round, the first would hide the rest.
    m.setColor("_ScleraColor", {0.9f, 0.9f, 0.9f, 1});
    EXPECT_EQ(m.baseColor(), glm::vec4(0.9f, 0.9f, 0.9f, 1));
    m.setColor("_Color_1", {0, 0, 1, 1});
    EXPECT_EQ(m.baseColor(), glm::vec4(0, 0, 1, 1));
    m.setColor("_SkinTone", {0.9f, 0.7f, 0.6f, 1});
    EXPECT_EQ(m.baseColor(), glm::vec4(0.9f, 0.7f, 0.6f, 1));
    m.setColor({1, 0, 0, 1});
    EXPECT_EQ(m.baseColor(), glm::vec4(1, 0, 0, 1)) << "_Color wins";
    // The revision is a counter that grows when a property is set, so a change can be noticed
    // without comparing values.
    auto rev = m.revision();
    m.setFloat("_PupilSize", 0.3f);
    EXPECT_GT(m.revision(), rev);
    EXPECT_FLOAT_EQ(m.getFloat("_PupilSize"), 0.3f);
    // The second argument is what comes back for a name that was not set.
    EXPECT_FLOAT_EQ(m.getFloat("_Missing", 7.f), 7.f);
    m.setVector("_InnerIrisColorOffset", {0.1f, 0.2f, 0, 0});
    EXPECT_EQ(m.getColor("_InnerIrisColorOffset"), glm::vec4(0.1f, 0.2f, 0, 0)) << "colours and vectors are one kind";
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersOnActiveObjectsAreListed) {
    MeshRenderer* r = make("A");
    EXPECT_TRUE(listed(r));
    r->setEnabled(false);
    EXPECT_FALSE(listed(r));
    r->setEnabled(true);
    // The component is enabled again first, so the inactive object alone is what takes it off the
    // list.
    r->sceneObject().setActive(false);
    EXPECT_FALSE(listed(r));
    r->sceneObject().setActive(true);
    EXPECT_TRUE(listed(r));
    world->destroyImmediate(&r->sceneObject());
    EXPECT_FALSE(listed(r));
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    MeshRenderer* r = make("A");
    MeshShape box;
    box.kind = ShapeKind::Box;
    box.size = {1, 2, 1};
    r->setShape(box);
    r->transform().setLocalPosition({3, 0, 0});
    r->transform().setLocalScale({2, 2, 2});
    Bounds b = r->worldBounds();
    EXPECT_NEAR(b.center.x, 3.f, 1e-5f);
    // Extents are half sizes: 2 high, scaled by 2, is 4, and half of that is 2.
    EXPECT_NEAR(b.extents.y, 2.f, 1e-5f);
    r->transform().setLocalEulerAngles({0, 0, 90});
    b = r->worldBounds();
    // The half width was 1 before the turn; the tolerance is wider because the rotation adds
    // rounding.
    EXPECT_NEAR(b.extents.x, 2.f, 1e-4f) << "a quarter turn about z swaps x and y";
}

} // namespace
} // namespace limber
