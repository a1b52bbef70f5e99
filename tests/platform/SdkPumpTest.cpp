#include "platform/SdkPump.h"

#include "tests/support/TestAdSdk.h"
#include "tests/support/TestAppServices.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(SdkPump, DeliversBothSdksBeforeTheFrameUpdatesAlsoWithGameTimeStopped) {
    TestAdSdk ads;
    TestAppServices services;
    test::TestWorld world;
    SdkPump pump(world.runtime(), &ads, &services);
    world->addSystem(&pump);
    world->setTimeScale(0);

    bool loaded = false;
    std::optional<DependencyStatus> status;
    ads.loadAd(AdFormat::Rewarded, "unit", [&](const AdLoadResult& r) { loaded = r.loaded(); });
    services.checkDependencies([&](DependencyStatus s) { status = s; });
    ads.completeLoad("unit");
    services.completeDependencyCheck(DependencyStatus::Available);
    world->step();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(status, DependencyStatus::Available);
    world->removeSystem(&pump);
}

TEST(SdkPump, EitherSdkMayBeMissing) {
    test::TestWorld world;
    SdkPump pump(world.runtime(), nullptr, nullptr);
    world->addSystem(&pump);
    world->runFrames(2);
    world->removeSystem(&pump);
}

} // namespace
} // namespace limber
