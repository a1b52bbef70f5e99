// The shop covers the whole level with an opaque backdrop: while it is open the
// level's camera draws nothing, and it draws as before once the shop is closed.
#include "engine/render/Camera.h"
#include "engine/scene/SceneDescription.h"
#include "game/ui/UiManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(SceneCover, TheShopStopsTheLevelsCameraDrawingWhileItIsOpen) {
    test::LevelWorld world;
    Camera* level = world->createObject("Main Camera")->addComponent<Camera>();
    level->cullingMask = 0x15u;
    world.startLevel();
    world.ui().Shop = world->assets().loadTemplate("Shop");
    ASSERT_TRUE(world.ui().Shop && world.ui().Shop->valid);

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        world.ui().OnCLickShopBtn();
        world->step();
        EXPECT_EQ(level->cullingMask, 0u) << "the level behind the backdrop is not drawn";
        EXPECT_EQ(Camera::main(world.runtime()), level) << "and its camera is still the one the level's input uses";
        int previews = 0;
        for (Camera* c : world->findObjectsOfType<Camera>())
            if (!c->targetTexture.empty()) {
                ++previews;
                EXPECT_NE(c->cullingMask, 0u) << c->sceneObject().path() << " draws the shop's own picture";
            }
        EXPECT_GT(previews, 0);

        world.ui().OnCloseShop();
        world->step();
        EXPECT_EQ(level->cullingMask, 0x15u) << "the level's own layers come back";
    }
}

} // namespace
} // namespace limber
