/*
 * Runs the simulated ad network and its overlay in a test world and checks what appears on screen.
 * Requests go to the network, the pump moves it along with the world's frames, and the overlay
 * shows the state the network is in. The tests therefore let frames run between asking for
 * something and looking for it. They follow a full-screen ad from load to close, compare a filled
 * banner with an empty one, and count the allocations of frames with banners up.
 */
#include "platform/ads/AdOverlay.h"

#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SdkPump.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace limber {
namespace {

// The simulated network drawn by its overlay over a test world, pumped every frame.
struct OverlayWorld {
    // The order of the members matters: overlay and pump refer to the world's runtime and to
    // network, so they come after both and are destroyed before them.
    test::TestWorld world;
    SimulatedAdNetwork network;
    AdOverlay overlay{world.runtime(), network};
    SdkPump pump{world.runtime(), &network, nullptr};

    explicit OverlayWorld(const std::string& config) : network(AdNetworkConfig::parse(config, "test"), options()) {
        world->addSystem(&pump);
        network.initialize([](const auto&) {});
    }
    // Members are destroyed in reverse order, the pump first, so it is taken out of the world
    // while both still exist.
    ~OverlayWorld() { world->removeSystem(&pump); }
    // Static because the constructor calls it while the members are still being initialised. The
    // fixed seed keeps runs repeatable.
    static SimulatedAdNetworkOptions options() {
        SimulatedAdNetworkOptions o;
        o.seed = 1;
        return o;
    }
    void showBanner(const std::string& unit) {
        // The banner is shown while its load is still under way; callers run the world past the
        // latency of 0.1 seconds before they look at it.
        BannerId banner = network.createBanner(unit, AdSize::anchoredAdaptive(AdSize::fullWidth), AdPosition::Bottom);
        network.loadBanner(banner);
        network.showBanner(banner);
    }
};

// The overlay is what a player sees of the simulated network: the ad, its
// countdown, a close button that works only once the countdown is over.
TEST(AdOverlay, ShowsTheFullScreenAdAndClosesItFromItsButton) {
    OverlayWorld ads(R"({"load_latency": 0.1, "close_after": 2})");
    test::TestWorld& world = ads.world;
    SimulatedAdNetwork& network = ads.network;
    AdOverlay& overlay = ads.overlay;

    bool closed = false;
    AdId loaded;
    network.loadAd(AdFormat::Interstitial, "unit-inter", [&](const AdLoadResult& r) { loaded = r.ad; });
    world->runFor(0.5);
    ASSERT_TRUE(network.canShowAd(loaded));
    // The handler is set before the ad is shown, so that it is in place for whatever the ad
    // reports.
    FullScreenAdEvents events;
    events.onClosed = [&] { closed = true; };
    network.setAdEvents(loaded, events);
    EXPECT_EQ(overlay.fullScreenPanel(), nullptr) << "nothing is built before there is something to show";
    network.showAd(loaded);
    world->runFrames(2);
    ASSERT_NE(overlay.fullScreenPanel(), nullptr);
    EXPECT_TRUE(overlay.fullScreenPanel()->activeInHierarchy());
    EXPECT_FALSE(overlay.closeButton()->interactable);
    auto* countdown = overlay.fullScreenPanel()->transform().find("Countdown")->sceneObject().getComponent<Text>();
    EXPECT_EQ(countdown->text, "Close in 2");

    // The result of this click is left unchecked because the button is not interactable yet; the
    // later click has to succeed.
    ScriptedPointer::of(world.runtime()).click("AdOverlay/FullScreenAd/CloseButton");
    world->runFrames(3);
    EXPECT_FALSE(closed) << "the close button does nothing during the countdown";

    // The countdown is 2 seconds and a few frames of it are gone, so 2.1 more are sure to end it.
    world->runFor(2.1);
    EXPECT_TRUE(overlay.closeButton()->interactable);
    ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("CloseButton"));
    world->runFrames(3);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(overlay.fullScreenPanel()->activeInHierarchy());
}

// A shown banner the network could not fill is an empty view: nothing of it is drawn.
TEST(AdOverlay, DrawsABannerOnlyOnceAnAdFillsIt) {
    // The two ends of the fill rate make the outcome certain: 0 gives no ad and 1 gives one,
    // whatever the seed.
    for (const char* fill : {"0", "1"}) {
        SCOPED_TRACE(std::string("fill_rate ") + fill);
        OverlayWorld ads(std::string(R"({"load_latency": 0.1, "fill_rate": )") + fill + "}");
        test::TestWorld& world = ads.world;
        SimulatedAdNetwork& network = ads.network;
        ads.showBanner("unit-banner");
        world->runFor(0.5);
        // Visible here means shown by the caller, not filled: the count is 1 with a fill rate of 0
        // too.
        ASSERT_EQ(network.visibleBanners().size(), 1u);
        SceneObject* canvas = world->find("AdOverlay");
        ASSERT_NE(canvas, nullptr);
        Transform* viewTransform = canvas->transform().find("Banners/Banner");
        ASSERT_NE(viewTransform, nullptr);
        SceneObject* view = &viewTransform->sceneObject();
        const bool filled = std::string(fill) == "1";
        EXPECT_EQ(view->activeInHierarchy(), filled);
        if (filled) {
            EXPECT_EQ(view->getComponentInChildren<Text>()->text, "Banner ad unit-banner");
        }
    }
}

// Banners stay up through every level: drawing them frame after frame allocates nothing.
TEST(AdOverlay, FramesWithBannersUpAllocateNothing) {
    OverlayWorld ads(R"({"load_latency": 0.1, "fill_rate": 1})");
    test::TestWorld& world = ads.world;
    SimulatedAdNetwork& network = ads.network;
    // Unit ids longer than a string keeps in place, as the game's are.
    for (const char* unit : {"limber-banner-0-bottom", "limber-banner-1-top-of-the-screen"}) ads.showBanner(unit);
    // Loading the banners and building their views may allocate, so that happens here, before the
    // counter exists.
    world->runFor(0.5);
    ASSERT_EQ(network.visibleBanners().size(), 2u);
    std::size_t allocations = 0;
    {
        test::AllocationCounter counter;
        world->runFrames(60);
        // Read while the counter is still in scope, so that nothing done after the 60 frames is
        // included.
        allocations = counter.count();
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << allocations << " allocations counted in the sanitizer build, whose runtime allocates of its own accord";
#endif
    EXPECT_EQ(allocations, 0u);
}

} // namespace
} // namespace limber
