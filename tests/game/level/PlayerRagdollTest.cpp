#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/PlayerRagdoll.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// The level's character from the shared rig, standing on a floor.
class Ragdoll : public ::testing::Test {
protected:
    void SetUp() override {
        world.startLevel();
        SceneObject* floor = world->createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
        player = world->instantiate(*world->assets().loadTemplate("CharacterRig"));
        ragdoll = player->getComponent<PlayerRagdoll>();
        ASSERT_TRUE(ragdoll);
    }
    Transform* bone(const char* path) { return player->transform().find(path); }
    test::LevelWorld world;
    SceneObject* player = nullptr;
    PlayerRagdoll* ragdoll = nullptr;
};

TEST_F(Ragdoll, StaysAnimatedUntilAppliedThenFallsInOnePieceAndFailsTwoRealSecondsLater) {
    ASSERT_GE(ragdoll->rigidbodies.size(), 10u) << "pelvis, chest, head, upper and lower arms and legs";
    for (auto& rb : ragdoll->rigidbodies) EXPECT_TRUE(rb->isKinematic());
    world->runFrames(30);
    std::vector<float> restDistances;
    for (CharacterJoint* j : player->getComponentsInChildren<CharacterJoint>())
        restDistances.push_back(glm::distance(j->transform().position(), j->connectedBody->transform().position()));
    const float standingHips = bone("Root/Hips")->position().y;
    EXPECT_NEAR(standingHips, 0.95f, 0.05f) << "kinematic bodies do not fall";

    // A nudge at the chest so that it topples instead of folding straight down.
    ragdoll->ApplyRagdoll();
    ragdoll->ApplyRagdoll();
    EXPECT_FALSE(player->getComponent<Animator>()->enabled());
    EXPECT_FALSE(player->getComponent<FullBodyIK>()->enabled());
    for (auto& rb : ragdoll->rigidbodies) EXPECT_FALSE(rb->isKinematic());
    bone("Root/Hips/Spine/Chest")->sceneObject().getComponent<Rigidbody>()->setVelocity({0, 0, -1.5f});

    world->setTimeScale(0.5); // the fail screen keeps to real time
    // The frame the fail panel shows on, watched past twice the delay so that a
    // game-time wait (4 s at this scale) shows as late, not as missing.
    int failedAt = -1;
    for (int frame = 1; frame <= 60 * 5; ++frame) {
        world->step(1.0 / 60);
        if (failedAt < 0 && world.active(world.ui().FailPanel)) failedAt = frame;
        if (frame > 3) {
            for (CharacterJoint* j : player->getComponentsInChildren<CharacterJoint>())
                ASSERT_TRUE(j->isActing()) << j->sceneObject().name();
        }
    }
    EXPECT_NEAR(failedAt, 60 * 2, 3) << "two real seconds after the fall";
    EXPECT_EQ(world.game.audio().playCount("LevelLose"), 1) << "failed once however often it was applied";
    world->setTimeScale(1);
    world->runFrames(120);
    EXPECT_LT(bone("Root/Hips")->position().y, 0.4f) << "lying on the floor";
    EXPECT_GT(bone("Root/Hips")->position().y, 0.f) << "not through it";
    // Limbs stay attached: each jointed bone keeps its distance from the body it hangs on.
    size_t i = 0;
    for (CharacterJoint* j : player->getComponentsInChildren<CharacterJoint>())
        EXPECT_NEAR(glm::distance(j->transform().position(), j->connectedBody->transform().position()), restDistances[i++], 0.04f)
            << j->sceneObject().name();
}

} // namespace
} // namespace limber
