// The no-ad and no-internet popups as a player sees them over the screens that
// pause the level: drawn on top of the shop and the profile panels, in both
// orientations, on the pixels of the rendered frame. Skips without a GL
// context; LIMBER_RENDER_TEST_OUTPUT keeps the frames.
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/AdsManager.h"
#include "game/ui/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/OffscreenFrames.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

struct PopupCase {
    const char* name;
    void (UiManager::*open)();
    bool portrait;
    bool noInternet; // else the no-ad popup
};

class PopupsOnTop : public test::OffscreenSuite<::testing::TestWithParam<PopupCase>> {
protected:
    int width() const { return GetParam().portrait ? 720 : 1280; }
    int height() const { return GetParam().portrait ? 1280 : 720; }
    void setUpScene() override { Screen::of(world.runtime()).setSize(width(), height()); }

    // The popup's own colour where nothing of its text is: just inside its corners.
    static std::vector<glm::ivec2> insideCorners(SceneObject& popup) {
        auto c = popup.getComponent<RectTransform>()->laidOutScreenCorners();
        const int inset = 10;
        return {{static_cast<int>(c[0].x) + inset, static_cast<int>(c[0].y) + inset},
                {static_cast<int>(c[2].x) - inset, static_cast<int>(c[2].y) - inset},
                {static_cast<int>(c[0].x) + inset, static_cast<int>(c[2].y) - inset},
                {static_cast<int>(c[2].x) - inset, static_cast<int>(c[0].y) + inset}};
    }

    test::GameWorld world;
};

TEST_P(PopupsOnTop, ThePopupIsDrawnOverTheOpenScreen) {
    const PopupCase& c = GetParam();
    // The popups travel with the entry scene's ad manager into every level.
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    ASSERT_TRUE(world->loadSceneNow("Level2"));
    world->runFrames(2);
    ASSERT_TRUE(instanceOf<UiManager>());
    (instanceOf<UiManager>()->*c.open)();
    world->runFrames(2);
    const std::string label = std::string("popup_") + c.name;
    Texture under = test::renderFrame(offscreen(), world.runtime(), width(), height(), label + "_under");

    AdsManager* ads = instanceOf<AdsManager>();
    ASSERT_TRUE(ads);
    SceneObject* popup = nullptr;
    if (c.noInternet) {
        world.device().setReachability(NetworkReachability::NotReachable);
        ads->startRoutine(ads->CheckInternetConnectionCo(), "CheckInternetConnectionCo");
        popup = ads->NoInternetPopup.get();
    } else {
        ads->ShowNoAdAvailable();
        popup = ads->AdNotAvailable.get();
    }
    world->runFrames(1);
    ASSERT_TRUE(popup && popup->activeInHierarchy());
    Texture over = test::renderFrame(offscreen(), world.runtime(), width(), height(), label);

    const Image* image = popup->getComponent<Image>();
    ASSERT_TRUE(image);
    for (glm::ivec2 p : insideCorners(*popup)) {
        SCOPED_TRACE("pixel " + std::to_string(p.x) + ", " + std::to_string(p.y));
        const glm::vec3 seen = over.getPixel(p.x, p.y);
        const glm::vec3 before = under.getPixel(p.x, p.y);
        // The popup's colour over what was there, blended by its own alpha.
        const glm::vec3 expected = glm::mix(before, glm::vec3(image->color), image->color.a);
        EXPECT_NEAR(seen.r, expected.r, 0.06f);
        EXPECT_NEAR(seen.g, expected.g, 0.06f);
        EXPECT_NEAR(seen.b, expected.b, 0.06f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupsOnTop, ::testing::Values(
    PopupCase{"NoAdOverTheShop", &UiManager::OnCLickShopBtn, false, false},
    PopupCase{"NoAdOverTheShopInPortrait", &UiManager::OnCLickShopBtn, true, false},
    PopupCase{"NoInternetOverTheShop", &UiManager::OnCLickShopBtn, false, true},
    PopupCase{"NoAdOverTheAvatarPanel", &UiManager::OnCLickAvatar, false, false},
    PopupCase{"NoAdOverTheFlagPanelInPortrait", &UiManager::OnCLickFlagBtn, true, false},
    PopupCase{"NoInternetOverTheFlagPanel", &UiManager::OnCLickFlagBtn, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace limber
