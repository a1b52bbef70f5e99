// The full-screen ad's close button as drawn, over each simulated creative and
// in both orientations: its edge stands out from the ad behind it and its cross
// reads on its disc. Skips without a GL context.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace limber {
namespace {

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(glm::vec3 c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
double contrast(glm::vec3 a, glm::vec3 b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pump : RuntimeSystem {
    Runtime& rt;
    SimulatedAdNetwork& net;
    Pump(Runtime& r, SimulatedAdNetwork& n) : rt(r), net(n) {}
    FrameSlot frameSlot() const override { return FrameSlot::SdkCallbacks; }
    void beforeUpdate() override { net.pump(rt.time().realtimeSinceStartup); }
    bool runsWhilePaused() const override { return true; }
};

class AdOverlayRender : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { gl.open(); }
    static void TearDownTestSuite() { gl.close(); }
    static inline test::SuiteOffscreen gl;
};

TEST_P(AdOverlayRender, CloseButtonStandsOutOnEveryCreative) {
    if (!gl.renderer) GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.skipReason;
    const bool portrait = GetParam();
    const int width = portrait ? 720 : 1280, height = portrait ? 1280 : 720;
    for (AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded}) {
        test::TestWorld world;
        Screen::of(world.runtime()).setSize(width, height);
        SceneObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        SimulatedAdNetworkOptions options;
        options.seed = 1;
        SimulatedAdNetwork network(AdNetworkConfig::parse(R"({"load_latency": 0.1, "close_after": 1})", "test"), options);
        AdOverlay overlay(world.runtime(), network);
        Pump pump(world.runtime(), network);
        world->addSystem(&pump);
        network.initialize([](const auto&) {});
        AdId loaded;
        network.loadAd(format, "unit", [&](const AdLoadResult& r) { loaded = r.ad; });
        world->runFor(0.5);
        ASSERT_TRUE(network.canShowAd(loaded));
        network.showAd(loaded);
        world->runFor(1.2);
        ASSERT_TRUE(overlay.closeButton()->interactable) << "past the countdown, the cross is shown";

        const std::string label = std::string("ad_close_") + std::to_string(static_cast<int>(format)) +
                                  (portrait ? "_portrait" : "_landscape");
        Texture frame = test::renderFrame(*gl.renderer, world.runtime(), width, height, label);
        Rect r = overlay.closeButton()->sceneObject().getComponent<RectTransform>()->screenRect();
        auto at = [&](double fx, double fy) {
            return glm::vec3(frame.getPixel(static_cast<int>(r.x + fx * r.width), static_cast<int>(r.y + fy * r.height)));
        };
        const glm::vec3 behind = at(-0.2, 0.5), edge = at(0.03, 0.5), disc = at(0.16, 0.5), cross = at(0.5, 0.5);
        EXPECT_GE(std::max(contrast(edge, behind), contrast(disc, behind)), 3.0)
            << label << ": the button's edge or face stands out from the ad";
        EXPECT_GE(contrast(cross, disc), 4.5) << label << ": the cross reads on its disc";
        world->removeSystem(&pump);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, AdOverlayRender, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Portrait" : "Landscape"; });

} // namespace
} // namespace limber
