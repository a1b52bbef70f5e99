// A photo stage keeps what stands on it on its own layer, the pieces that its
// character puts on later included, so that the stage's cameras see nothing else.
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/StageLayer.h"
#include "tests/game/character/GameCharacter.h"

namespace limber::test {
namespace {

using StageLayerOnRig = GameCharacter;

bool allOnLayer(Transform& at, int layer) {
    if (at.sceneObject().layer() != layer) return false;
    for (Transform* child : at.children())
        if (!allOnLayer(*child, layer)) return false;
    return true;
}

TEST_F(StageLayerOnRig, TheStageAndEveryPieceWornLaterAreOnItsLayer) {
    SceneObject* stage = world->createObject("Stage");
    stage->setActive(false);
    stage->addComponent<StageLayer>()->layer = 30;
    SceneObject* model = makeCharacter("Model");
    model->transform().setParent(&stage->transform());
    stage->setActive(true);
    EXPECT_TRUE(allOnLayer(stage->transform(), 30));

    system(model).LoadFromObject(record("Boy_Farmer")); // a top hat hung on the head bone among them
    world->runFrames(1);
    ASSERT_GE(system(model).GetOutfits().size(), 4u);
    EXPECT_TRUE(allOnLayer(stage->transform(), 30));
    EXPECT_EQ(character->layer(), 0) << "a character off the stage keeps its layer";
    SceneObject* cap = wear("Outfit_Hat_Cap");
    EXPECT_EQ(cap->layer(), 0);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(StageLayerOnRig, ALayerOutsideTheMaskIsLeftAloneWithAWarning) {
    SceneObject* stage = world->createObject("Stage");
    stage->setActive(false);
    stage->addComponent<StageLayer>()->layer = 40;
    stage->setActive(true);
    EXPECT_EQ(stage->layer(), 0);
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("\"Stage\""), std::string::npos) << problems()[0];
}

} // namespace
} // namespace limber::test
