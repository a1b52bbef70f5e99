// Destruction asked for but not yet carried out when a scene load frees the old
// scene: the queued object goes with its scene and nothing reads it afterwards.
// (Under AddressSanitizer a read of the freed object stops the test; in a plain
// build the freed memory is handed to the new scene's objects, which the stale
// queue entry would then destroy.)
#include "engine/core/FieldCodec.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace limber {
namespace {

// Asks for another object's destruction from its own destruction moment.
class DestroysOnItsWayOut : public Component {
public:
    SceneObject* target = nullptr;
    bool fromDisable = false;
    void onDisable() override {
        if (fromDisable && target) runtime().destroy(target);
    }
    void onDestroy() override {
        if (!fromDisable && target) runtime().destroy(target);
    }
};

LIMBER_COMPONENT(DestroysOnItsWayOut) {}

// Destroys another object at once from its own destruction moment, and counts those moments.
class DestroysAtOnce : public Component {
public:
    SceneObject* target = nullptr;
    inline static int destroyed = 0;
    void onDestroy() override {
        ++destroyed;
        if (target) runtime().destroyImmediate(target);
    }
};

LIMBER_COMPONENT(DestroysAtOnce) {}

struct QueuedCase {
    const char* name;
    std::function<void(Runtime&)> queue; // queues some destruction among the old scene's objects
};

TEST(DestroyQueue, WhatASceneLoadFreesIsNotReadAgainFromTheQueue) {
    const QueuedCase cases[] = {
        {"an object queued before the load",
         [](Runtime& rt) {
             rt.createObject("Old");
             SceneObject* queued = rt.createObject("Queued", rt.createObject("Parent"));
             rt.destroy(queued);
         }},
        {"a component queued before the load",
         [](Runtime& rt) {
             SceneObject* o = rt.createObject("Holder");
             rt.destroy(o->addComponent<DestroysOnItsWayOut>());
         }},
        {"an object queued by a destroy moment of the unload",
         [](Runtime& rt) {
             SceneObject* target = rt.createObject("Target");
             rt.createObject("Asker")->addComponent<DestroysOnItsWayOut>()->target = target;
         }},
        {"an object queued by a disable moment of the unload",
         [](Runtime& rt) {
             SceneObject* target = rt.createObject("Target");
             auto* asker = rt.createObject("Asker")->addComponent<DestroysOnItsWayOut>();
             asker->target = target;
             asker->fromDisable = true;
         }},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        c.queue(world.runtime());
        ASSERT_TRUE(world->loadSceneNow("First")) << c.name;
        const size_t loaded = world->objectCount();
        world->runFrames(2);
        EXPECT_EQ(world->objectCount(), loaded) << c.name << ": the new scene keeps every object";
        EXPECT_EQ(world->activeScene()->name, "First") << c.name;
    }
}


// A destruction inside another's destruction moments, three deep: every object of each
// subtree, those after the one whose moment destroyed more included, gets its moment and goes.
TEST(DestroyQueue, DestroyingAtOnceFromADestructionMomentFinishesEverySubtree) {
    test::TestWorld world;
    const size_t before = world->objectCount();
    auto tree = [&](const char* name, SceneObject* target) {
        SceneObject* root = world->createObject(name);
        std::vector<SceneObject*> all{root};
        for (int i = 0; i < 3; ++i) {
            SceneObject* child = world->createObject(std::string(name) + std::to_string(i), root);
            all.push_back(child);
            all.push_back(world->createObject(std::string(name) + std::to_string(i) + "x", child));
        }
        for (SceneObject* o : all) o->addComponent<DestroysAtOnce>();
        all[1]->getComponent<DestroysAtOnce>()->target = target; // early in the walk, before its siblings
        return all;
    };
    const auto c = tree("C", nullptr);
    const auto b = tree("B", c.front());
    const auto a = tree("A", b.front());
    std::vector<Ref<SceneObject>> refs;
    for (const auto* t : {&a, &b, &c})
        for (SceneObject* o : *t) refs.emplace_back(o);
    DestroysAtOnce::destroyed = 0;
    world->destroyImmediate(a.front());
    EXPECT_EQ(DestroysAtOnce::destroyed, static_cast<int>(refs.size()));
    for (const auto& r : refs) EXPECT_FALSE(r);
    world->runFrames(1);
    EXPECT_EQ(world->objectCount(), before);
}

} // namespace
} // namespace limber
