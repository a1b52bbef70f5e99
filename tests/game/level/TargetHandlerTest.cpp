/*
 * Checks how the distance between a handle and a list of destinations becomes a proximity from 0
 * to 1. The tests fill the fields directly and call reset() to record the starting distances. They
 * then move the handle, set visited flags or destroy a destination before reading proximity() and
 * nextDestination().
 */
#include "game/level/TargetHandler.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class TargetHandlerTest : public ::testing::Test {
protected:
    SceneObject* at(const char* name, glm::vec3 p) {
        SceneObject* o = world->createObject(name);
        o->transform().setPosition(p);
        return o;
    }
    test::TestWorld world;
};

TEST_F(TargetHandlerTest, ResetMeasuresEveryDestinationAndSkipsEmptyOnes) {
    TargetHandler h;
    h.targetTransform = at("Hand", {0, 0, 0});
    h.Destinations = {at("A", {3, 4, 0}), nullptr, at("B", {0, 0, 2})};
    // A stale list of the wrong length, to show that reset() both resizes and clears it. The empty
    // destination keeps its slot with distance 0, so indexes stay aligned.
    h.visited = {true};
    h.reset();
    ASSERT_EQ(h.visited.size(), 3u);
    ASSERT_EQ(h.initialDistances.size(), 3u);
    EXPECT_EQ(h.visited, (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(h.initialDistances[0], 5);
    EXPECT_FLOAT_EQ(h.initialDistances[1], 0);
    EXPECT_FLOAT_EQ(h.initialDistances[2], 2);
}

TEST_F(TargetHandlerTest, ProximityFollowsTheFirstOpenDestination) {
    TargetHandler h;
    SceneObject* hand = at("Hand", {0, 0, 0});
    h.targetTransform = hand;
    h.Destinations = {nullptr, at("A", {4, 0, 0}), at("B", {0, 0, 1})};
    h.reset();
    EXPECT_FLOAT_EQ(h.proximity(), 0);
    hand->transform().setPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(h.proximity(), 0.75f) << "destination A, 1 of 4 units left";
    h.visited[1] = true;
    // B started 1 unit away and is now about 3.16 away; 1 - 3.16 would be negative, so the result
    // is held at 0.
    EXPECT_FLOAT_EQ(h.proximity(), 0) << "now B, further away than at the start";
    hand->transform().setPosition({0, 0, 0.5f});
    EXPECT_FLOAT_EQ(h.proximity(), 0.5f);
    h.visited[2] = true;
    EXPECT_EQ(h.nextDestination(), -1);
    EXPECT_FLOAT_EQ(h.proximity(), 0) << "nothing left to approach";
}

TEST_F(TargetHandlerTest, DestinationStartingUnderTheHandleCountsAsReachedUntilVisited) {
    TargetHandler h;
    h.targetTransform = at("Hand", {0, 0, 0});
    // The start distance of 0.005 is too small to measure progress against, so proximity stays 1
    // even with the handle 5 units away.
    h.Destinations = {at("A", {0.005f, 0, 0})};
    h.reset();
    h.targetTransform->transform().setPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(h.proximity(), 1);
}

TEST_F(TargetHandlerTest, DestroyedDestinationReadsAsEmpty) {
    TargetHandler h;
    h.targetTransform = at("Hand", {0, 0, 0});
    SceneObject* a = at("A", {1, 0, 0});
    h.Destinations = {a};
    h.reset();
    // Destroyed after reset(), so the list still has its entry and a recorded distance, yet the
    // entry must be skipped.
    world->destroyImmediate(a);
    EXPECT_EQ(h.nextDestination(), -1);
    EXPECT_FLOAT_EQ(h.proximity(), 0);
}

} // namespace
} // namespace limber
