// The level's banner covers the bottom of the screen (an adaptive banner, at
// most 15 % of the screen's height or 90 density-independent pixels). What a
// player must read or press on the level's screens and the main menu stays
// above the tallest it gets.
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/Progression.h"
#include "game/ui/UiManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace limber {
namespace {

struct Orientation {
    int width, height;
    float bannerHeight; // pixels, with 360 units across the short side: 54 units in landscape, 90 in portrait
};

constexpr Orientation orientations[] = {{1280, 720, 108.f}, {720, 1280, 180.f}};

// Every drawn element of the screen except the dimming backdrops, which may run under the banner.
void expectClearOfTheBanner(Runtime& rt, const Orientation& o, const std::string& screen) {
    std::vector<Graphic*> drawn;
    UiSystem::of(rt).collectDrawOrder(drawn);
    int checked = 0;
    for (Graphic* g : drawn) {
        const std::string path = g->sceneObject().path();
        if (path.find("Backdrop") != std::string::npos) continue;
        const Rect r = g->rectTransform()->laidOutScreenRect();
        ++checked;
        EXPECT_GE(r.y, o.bannerHeight) << screen << " " << o.width << "x" << o.height << ": " << path
                                       << " reaches down to " << r.y;
    }
    EXPECT_GT(checked, 3) << screen;
}

TEST(BannerClearance, PanelsAndTheMainMenuStayAboveTheBanner) {
    for (const Orientation& o : orientations) {
        test::LevelWorld world;
        Screen::of(world.runtime()).setSize(o.width, o.height);
        ASSERT_TRUE(world->loadSceneNow("Level1"));
        world->runFrames(2);
        ASSERT_TRUE(instanceOf<UiManager>());
        UiManager& ui = *instanceOf<UiManager>();
        ui.OnClickSettingBtn();
        world->runFrames(2);
        expectClearOfTheBanner(world.runtime(), o, "settings");
        ui.OnCLickAvatar();
        world->runFrames(2);
        expectClearOfTheBanner(world.runtime(), o, "avatar panel");
        ui.OnCloseAvatar();
        ui.OnCLickFlagBtn();
        world->runFrames(2);
        expectClearOfTheBanner(world.runtime(), o, "flag panel");
        ui.OnCLoseFlag();
        ui.OnCloseSettingBtn();
        ui.OnLevelFail();
        world->runFor(0.5);
        expectClearOfTheBanner(world.runtime(), o, "fail panel");

        ASSERT_TRUE(world->loadSceneNow("Level1"));
        world->runFrames(2);
        instanceOf<UiManager>()->OnLevelComplete();
        world->runFor(2.0);
        expectClearOfTheBanner(world.runtime(), o, "complete panel");

        for (const char* level : {"Level2", "Level3"}) { // the squat and kick buttons
            ASSERT_TRUE(world->loadSceneNow(level));
            world->runFrames(2);
            expectClearOfTheBanner(world.runtime(), o, level);
        }

        ASSERT_TRUE(world->loadSceneNow(Progression::mainMenuScene));
        world->runFrames(2);
        expectClearOfTheBanner(world.runtime(), o, "main menu");
    }
}

// The creator opens from the main menu with the level's banner still up, on any phone's shape:
// every control and panel (all but its invisible drag area) stays above the banner.
TEST(BannerClearance, TheCreatorsPanelsStayAboveTheBanner) {
    // 54 units of 360 across the short side in landscape, 90 in portrait.
    constexpr Orientation shapes[] = {{1280, 720, 108.f}, {720, 1280, 180.f}, {844, 390, 58.5f}, {390, 844, 97.5f}};
    for (const Orientation& o : shapes) {
        test::LevelWorld world;
        Screen::of(world.runtime()).setSize(o.width, o.height);
        ASSERT_TRUE(world->loadSceneNow("CharacterCreator"));
        world->runFrames(2);
        std::vector<Graphic*> drawn;
        UiSystem::of(world.runtime()).collectDrawOrder(drawn);
        int checked = 0;
        for (Graphic* g : drawn) {
            if (g->color.a == 0.f) continue; // the spin area, a drag surface over the whole screen
            const Rect r = g->rectTransform()->laidOutScreenRect();
            ++checked;
            EXPECT_GE(r.y, o.bannerHeight) << o.width << "x" << o.height << ": " << g->sceneObject().path()
                                           << " reaches down to " << r.y;
            EXPECT_LE(r.y + r.height, static_cast<float>(o.height) + 0.5f) << o.width << "x" << o.height << ": "
                                                                        << g->sceneObject().path() << " is cut off at the top";
            EXPECT_GE(r.x, -0.5f) << g->sceneObject().path();
            EXPECT_LE(r.x + r.width, static_cast<float>(o.width) + 0.5f) << o.width << "x" << o.height << ": "
                                                                       << g->sceneObject().path() << " runs off the side";
        }
        EXPECT_GT(checked, 100) << "the creator's controls";
    }
}

} // namespace
} // namespace limber
