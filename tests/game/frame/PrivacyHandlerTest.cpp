/*
 * Clicks a scripted policy button three times and counts the addresses the device has opened, then
 * puts the handler on an object that has no button and looks for the warning.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedPointer.h"
#include "game/frame/PrivacyHandler.h"
#include "game/monetisation/AdsManager.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/GameWorld.h"

namespace limber {
namespace {

TEST(PrivacyHandler, EachPressOpensThePolicyOnce) {
    test::GameWorld world;
    instanceOf<AdsManager>()->PrivacyPolicyLink = "https://limber.example/privacy";
    SceneObject* canvas = test::makeCanvas(world.runtime());
    Button* button = test::makeButton(world.runtime(), canvas, "Policy", {640, 360}, {200, 80});
    auto* handler = button->sceneObject().addComponent<PrivacyHandler>();
    world->step();
    EXPECT_EQ(handler->PrivacyPolicyBtn, button);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("Canvas/Policy"));
        world->step();
        // The expected count is i + 1, so a first press that opened the page twice would fail at
        // once, with 2 against 1.
        EXPECT_EQ(world.device().openedUrls().size(), static_cast<size_t>(i + 1));
    }
}

TEST(PrivacyHandler, WithoutAButtonItWarns) {
    test::GameWorld world;
    world->createObject("Plain")->addComponent<PrivacyHandler>();
    world->step();
    EXPECT_TRUE(world.log().contains("PrivacyHandler on \"Plain\" has no button beside it", LogLevel::Warning));
}

} // namespace
} // namespace limber
