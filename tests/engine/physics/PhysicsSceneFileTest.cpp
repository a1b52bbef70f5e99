// Physics components set up from a scene file, as designers write them.
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/AssetFolder.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Loads one scene with good and bad field values, reads them back through the components, then
// plays with the loaded objects to show that they work in the simulation too.
TEST(PhysicsSceneFile, FieldsLoadAndBadSizesAreClamped) {
    test::AssetFolder assets;
    assets.writeScene("Pitch", nlohmann::json::parse(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 30]}}]},
      {"name": "Goal", "position": [6, 1, 0], "components": [
         {"type": "BoxCollider", "fields": {"size": [1, 2, 4], "center": [0, 0.5, 0], "isTrigger": true}}]},
      {"name": "Ball", "position": [0, 0.25, 0], "components": [
         {"type": "SphereCollider", "fields": {"radius": 0.25}},
         {"type": "Rigidbody", "fields": {"mass": 0.45, "isKinematic": true, "drag": 0.1, "constraints": "FreezeRotationY"}}]},
      {"name": "Post", "position": [-6, 1, 0], "components": [
         {"type": "CapsuleCollider", "fields": {"radius": -1, "height": 2, "direction": 2}}]}
    ]})"));
    // Declared after the folder, so the world is destroyed first and its files outlast it.
    test::TestWorld world(assets.path());
    // Stops here on failure, as the lines below dereference the objects they look up.
    ASSERT_TRUE(world->loadSceneNow("Pitch"));

    auto* goal = world->find("Goal")->getComponent<BoxCollider>();
    EXPECT_TRUE(goal->isTrigger());
    EXPECT_EQ(goal->size(), glm::vec3(1, 2, 4));
    EXPECT_EQ(goal->center(), glm::vec3(0, 0.5f, 0));
    auto* ball = world->find("Ball")->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(ball->mass(), 0.45f);
    EXPECT_TRUE(ball->isKinematic());
    EXPECT_FLOAT_EQ(ball->drag(), 0.1f);
    EXPECT_EQ(ball->constraints(), RigidbodyConstraints::FreezeRotationY);
    auto* post = world->find("Post")->getComponent<CapsuleCollider>();
    // The file's radius of -1 is raised to this smallest size and a log line names the object; the
    // rest of the component still loads.
    EXPECT_FLOAT_EQ(post->radius(), 0.001f);
    EXPECT_EQ(post->direction(), 2);
    EXPECT_TRUE(world.log().containsSubstring("CapsuleCollider on \"Post\": radius"));

    // The kick: dynamic, launched on an arc that lands in the goal.
    auto* goalLog = world->find("Goal")->addComponent<test::ContactRecorder>();
    ball->setKinematic(false);
    ball->setVelocity({4.70f, 6.26f, 0});
    // In one second the ball covers at most 4.70 m, so its front is at 4.95 or less, and the goal
    // box begins at x = 6 - 0.5 = 5.5.
    world->runFor(1.0);
    EXPECT_TRUE(goalLog->journal.empty()) << "still in the air, short of the goal";
    world->runFor(0.5);
    ASSERT_FALSE(goalLog->journal.empty());
    EXPECT_EQ(goalLog->journal[0], "enter Ball");
}

} // namespace
} // namespace limber
