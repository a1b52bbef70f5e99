/*
 * Checks that SdkPump, added to a world as a system, hands the finished results of the ad and app
 * services SDKs to their callbacks as frames run. The test SDKs let a request be completed by
 * hand, after which a frame must deliver it. Each test takes the pump out of the world at its end,
 * because the pump is declared after the world and is destroyed first.
 */
#include "platform/SdkPump.h"

#include "tests/support/TestAdSdk.h"
#include "tests/support/TestAppServices.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace limber {
namespace {

// What a component saw in its update of each frame.
struct Watcher : Component {
    // True only once both results are in. Both pointers are dereferenced here, so they must be set
    // before the first frame.
    void onUpdate() override { seen.push_back(*loaded && status->has_value()); }
    const bool* loaded = nullptr;
    const std::optional<DependencyStatus>* status = nullptr;
    std::vector<bool> seen;
};

TEST(SdkPump, DeliversBothSdksBeforeTheFrameUpdatesAlsoWithGameTimeStopped) {
    TestAdSdk ads;
    TestAppServices services;
    test::TestWorld world;
    SdkPump pump(world.runtime(), &ads, &services);
    world->addSystem(&pump);
    world->setTimeScale(0);

    bool loaded = false;
    std::optional<DependencyStatus> status;
    auto* watcher = world->createObject("Watcher")->addComponent<Watcher>();
    watcher->loaded = &loaded;
    watcher->status = &status;
    // Nothing has been requested yet, so this frame adds the false that the final check expects
    // before the true.
    world->step();
    ads.loadAd(AdFormat::Rewarded, "unit", [&](const AdLoadResult& r) { loaded = r.loaded(); });
    services.checkDependencies([&](DependencyStatus s) { status = s; });
    ads.completeLoad("unit");
    services.completeDependencyCheck(DependencyStatus::Available);
    world->step();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true})) << "delivered before the updates of the same frame";
    world->removeSystem(&pump);
}

TEST(SdkPump, EitherSdkMayBeMissingAndTheOtherStillArrives) {
    for (const bool withAds : {true, false}) {
        TestAdSdk ads;
        TestAppServices services;
        test::TestWorld world;
        // Just one pointer is null in each round, so the pump must pass over the SDK it lacks and
        // still serve the other.
        SdkPump pump(world.runtime(), withAds ? &ads : nullptr, withAds ? nullptr : &services);
        world->addSystem(&pump);
        bool delivered = false;
        if (withAds) {
            ads.loadAd(AdFormat::Interstitial, "unit", [&](const AdLoadResult&) { delivered = true; });
            ads.completeLoad("unit");
        } else {
            services.checkDependencies([&](DependencyStatus) { delivered = true; });
            services.completeDependencyCheck(DependencyStatus::Available);
        }
        world->runFrames(2);
        EXPECT_TRUE(delivered) << (withAds ? "ads alone" : "app services alone");
        world->removeSystem(&pump);
    }
}

} // namespace
} // namespace limber
