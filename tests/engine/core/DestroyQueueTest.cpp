// Destruction asked for but not yet carried out when a scene load frees the old
// scene: the queued object goes with its scene and nothing reads it afterwards.
// (Under AddressSanitizer a read of the freed object stops the test; in a plain
// build the freed memory is handed to the new scene's objects, which the stale
// queue entry would then destroy.)
#include "engine/core/FieldCodec.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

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

} // namespace
} // namespace limber
