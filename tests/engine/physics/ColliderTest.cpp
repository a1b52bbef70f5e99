#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace limber {
namespace {

using test::makeBall;

class Colliders : public ::testing::Test {
protected:
    test::TestWorld world;
    Runtime& rt = world.runtime();
};

TEST_F(Colliders, BadSizesAreClampedWithAWarning) {
    struct Case {
        const char* name;
        void (*set)(SceneObject&);
        float (*read)(SceneObject&);
    };
    const Case cases[] = {
        {"box zero", [](SceneObject& o) { o.addComponent<BoxCollider>()->setSize({0, 1, 1}); },
         [](SceneObject& o) { return o.getComponent<BoxCollider>()->size().x; }},
        {"box negative", [](SceneObject& o) { o.addComponent<BoxCollider>()->setSize({1, -2, 1}); },
         [](SceneObject& o) { return o.getComponent<BoxCollider>()->size().y; }},
        {"sphere negative", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(-1); },
         [](SceneObject& o) { return o.getComponent<SphereCollider>()->radius(); }},
        {"sphere not a number", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(NAN); },
         [](SceneObject& o) { return o.getComponent<SphereCollider>()->radius(); }},
        {"capsule zero radius", [](SceneObject& o) { o.addComponent<CapsuleCollider>()->setRadius(0); },
         [](SceneObject& o) { return o.getComponent<CapsuleCollider>()->radius(); }},
        {"capsule negative height", [](SceneObject& o) { o.addComponent<CapsuleCollider>()->setHeight(-3); },
         [](SceneObject& o) { return o.getComponent<CapsuleCollider>()->height(); }},
    };
    for (const Case& c : cases) {
        world.log().clear();
        SceneObject* o = rt.createObject(c.name);
        o->addComponent<Rigidbody>();
        c.set(*o);
        EXPECT_FLOAT_EQ(c.read(*o), 0.001f) << c.name;
        EXPECT_TRUE(world.log().containsSubstring("is not a positive size; clamped to")) << c.name;
        bool warned = false;
        for (auto& line : world.log().lines()) warned |= line.level == LogLevel::Warning;
        EXPECT_TRUE(warned) << c.name;
        rt.runFrames(2); // Bullet builds and steps the tiny shape without complaint
        EXPECT_TRUE(std::isfinite(o->transform().position().y)) << c.name;
    }
}

TEST_F(Colliders, ScaleOfTheObjectScalesTheShape) {
    SceneObject* floor = rt.createObject("Floor");
    floor->transform().setPosition({0, -1, 0});
    floor->transform().setLocalScale({10, 2, 10});
    floor->addComponent<BoxCollider>(); // 1 m cube scaled to 10 x 2 x 10: top at y = 0
    SceneObject* ball = makeBall(rt, "Ball", {0, 2, 0}, 0.5f);
    rt.runFor(2);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Colliders, CapsuleLiesAlongItsDirection) {
    SceneObject* floor = rt.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
    const float expectedRest[] = {0.25f, 1.f, 0.25f}; // half the height upright, the radius lying down
    for (int axis = 0; axis < 3; ++axis) {
        SceneObject* pill = rt.createObject("Pill");
        pill->transform().setPosition({axis * 4.f, 3, 0});
        auto* capsule = pill->addComponent<CapsuleCollider>();
        capsule->setRadius(0.25f);
        capsule->setHeight(2);
        capsule->setDirection(axis);
        pill->addComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotation);
    }
    rt.runFor(2);
    auto pills = rt.findObjectsOfType<CapsuleCollider>();
    ASSERT_EQ(pills.size(), 3u);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(pills[static_cast<size_t>(axis)]->transform().position().y, expectedRest[axis], 0.02f) << axis;
}

TEST_F(Colliders, RemovingTheRigidbodyLeavesAStaticCollider) {
    SceneObject* ball = makeBall(rt, "Ball", {0, 5, 0});
    rt.runFrames(5);
    float y = ball->transform().position().y;
    rt.destroyImmediate(ball->getComponent<Rigidbody>());
    EXPECT_EQ(ball->getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    rt.runFrames(5);
    EXPECT_FLOAT_EQ(ball->transform().position().y, y);
    SceneObject* other = makeBall(rt, "Other", {0, 7, 0});
    rt.runFor(2);
    EXPECT_NEAR(other->transform().position().y, y + 1.f, 0.02f) << "lands on the now static ball";
}

} // namespace
} // namespace limber
