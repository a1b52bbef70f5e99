// The full-screen ad's close button as drawn, over each simulated creative and
// in both orientations: its edge stands out from the ad behind it and its cross
// reads on its disc. Skips without a GL context.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/SdkPump.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace limber {
namespace {

// The parameter is true for portrait and false for landscape.
class AdOverlayRender : public test::OffscreenSuite<::testing::TestWithParam<bool>> {};

TEST_P(AdOverlayRender, CloseButtonStandsOutOnEveryCreative) {
    const bool portrait = GetParam();
    const int width = portrait ? 720 : 1280, height = portrait ? 1280 : 720;
    for (AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded}) {
        // Each format gets a new world, network and overlay, so no ad of the round before is left
        // on screen.
        test::TestWorld world;
        Screen::of(world.runtime()).setSize(width, height);
        SceneObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        SimulatedAdNetworkOptions options;
        // A fixed seed keeps the simulated network repeatable from run to run.
        options.seed = 1;
        SimulatedAdNetwork network(AdNetworkConfig::parse(R"({"load_latency": 0.1, "close_after": 1})", "test"), options);
        AdOverlay overlay(world.runtime(), network);
        SdkPump pump(world.runtime(), &network, nullptr);
        world->addSystem(&pump);
        network.initialize([](const auto&) {});
        AdId loaded;
        network.loadAd(format, "unit", [&](const AdLoadResult& r) { loaded = r.ad; });
        // Long enough for the load latency of 0.1 seconds, after which the callback has filled in
        // the ad's id.
        world->runFor(0.5);
        ASSERT_TRUE(network.canShowAd(loaded));
        network.showAd(loaded);
        // Runs past the close_after of 1 second, so that the button is drawn in its final state.
        world->runFor(1.2);
        ASSERT_TRUE(overlay.closeButton()->interactable) << "past the countdown, the cross is shown";

        const std::string label = std::string("ad_close_") + std::to_string(static_cast<int>(format)) +
                                  (portrait ? "_portrait" : "_landscape");
        Texture frame = test::renderFrame(offscreen(), world.runtime(), width, height, label);
        Rect r = overlay.closeButton()->sceneObject().getComponent<RectTransform>()->screenRect();
        // Turns fractions of the button's rectangle into a pixel; a fraction below 0 lies to its
        // left. With x at 100 and a width of 80, -0.2 gives pixel 84 and 0.5 gives 140.
        auto at = [&](double fx, double fy) {
            return glm::vec3(frame.getPixel(static_cast<int>(r.x + fx * r.width), static_cast<int>(r.y + fy * r.height)));
        };
        // The four samples lie on one horizontal line through the button's middle: outside it, on
        // its rim, on its face, and at the centre where the strokes of the cross meet.
        const glm::vec3 behind = at(-0.2, 0.5), edge = at(0.03, 0.5), disc = at(0.16, 0.5), cross = at(0.5, 0.5);
        // One of the two is enough: where the rim is close in tone to the creative, the face can
        // still mark the button, and the other way round.
        EXPECT_GE(std::max(test::contrast(edge, behind), test::contrast(disc, behind)), 3.0)
            << label << ": the button's edge or face stands out from the ad";
        EXPECT_GE(test::contrast(cross, disc), 4.5) << label << ": the cross reads on its disc";
        // The pump ends with this round and before the world, so the world has to let go of it
        // first.
        world->removeSystem(&pump);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, AdOverlayRender, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Portrait" : "Landscape"; });

} // namespace
} // namespace limber
