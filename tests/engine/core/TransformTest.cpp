#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

namespace limber {
namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST(Transform, WorldAndLocalThroughAParent) {
    test::TestWorld world;
    SceneObject* parent = world->createObject("P");
    SceneObject* child = world->createObject("C", parent);
    parent->transform().setLocalPosition({1, 2, 3});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    EXPECT_TRUE(near(child->transform().position(), {3, 2, 3}));
    EXPECT_TRUE(near(child->transform().forward(), {1, 0, 0}));
    child->transform().setPosition({0, 0, 0});
    EXPECT_TRUE(near(child->transform().position(), {0, 0, 0}));
    EXPECT_TRUE(near(parent->transform().inverseTransformPoint(child->transform().position()), child->transform().localPosition()));
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(300, 10, 5)}) {
        glm::quat q = Transform::quatFromEuler(e);
        EXPECT_TRUE(near(Transform::eulerFromQuat(q), e, 1e-2f)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    test::TestWorld world;
    SceneObject* a = world->createObject("A");
    SceneObject* b = world->createObject("B");
    a->transform().setLocalPosition({5, 0, 0});
    a->transform().setLocalEulerAngles({0, 45, 0});
    b->transform().setLocalPosition({1, 1, 1});
    b->transform().setParent(&a->transform());
    EXPECT_TRUE(near(b->transform().position(), {1, 1, 1}));
    b->transform().setParent(&b->transform()); // no cycles
    EXPECT_EQ(b->parent(), a);
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Transform, ReparentingUnderAnInactiveObjectDisables) {
    test::TestWorld world;
    SceneObject* off = world->createObject("Off");
    off->setActive(false);
    SceneObject* b = world->createObject("B");
    b->transform().setParent(&off->transform());
    EXPECT_FALSE(b->activeInHierarchy());
}

} // namespace
} // namespace limber
