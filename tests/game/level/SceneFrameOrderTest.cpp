#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace limber {
namespace {

std::vector<std::string> frameOrder(Runtime& rt) {
    std::vector<std::string> out;
    for (RuntimeSystem* s : rt.systems()) out.push_back(frameSlotName(s->frameSlot()));
    return out;
}

// Systems come into being on first use and the animation system leaves with
// its last animator; the frame order must still be the same in every scene.
TEST(SceneFrameOrder, TheFrameRunsTheSameOrderInEveryScene) {
    test::LevelWorld world;
    std::vector<std::string> first;
    for (const char* scene : {"Tutorial1", "Tutorial2", "Level1", "Tutorial1"}) {
        ASSERT_TRUE(world->loadSceneNow(scene));
        world->runFor(0.5);
        std::vector<std::string> order = frameOrder(world.runtime());
        EXPECT_TRUE(std::is_sorted(world->systems().begin(), world->systems().end(),
                                   [](auto* a, auto* b) { return a->frameSlot() < b->frameSlot(); }))
            << scene;
        if (first.empty()) first = order;
        EXPECT_EQ(order, first) << "after loading " << scene;
    }
    EXPECT_NE(std::find(first.begin(), first.end(), "Animation"), first.end());
}

} // namespace
} // namespace limber
