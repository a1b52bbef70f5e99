/*
 * Drives one full-screen ad slot through loads, failures and the loss of its owner against a
 * scripted ad SDK, and checks the back-off between reloads. SlotOwner supplies the operation that
 * the slot schedules by name, and the fixture places one such component in a MonetisationWorld. A
 * scripted result reaches the owner only when the next frame pumps the SDK, so the tests queue a
 * result, step the world, and then look at the owner's ad id, its attempt count and the number of
 * requests made.
 */
#include "game/monetisation/FullScreenAdSlot.h"
#include "game/monetisation/ReloadBackoff.h"

#include "engine/core/FieldCodec.h"
#include "tests/game/monetisation/MonetisationWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace limber {
namespace {

// A component owning one slot, loaded through its registered operation as
// the ad manager's slots are.
class SlotOwner : public Component {
public:
    std::string adUnitId = "unit";
    AdId ad;
    int reloadAttempts = 0;
    // The slot writes its results into ad and reloadAttempts, so both are declared ahead of it.
    // The last argument has to match the name registered below, because the back-off invokes the
    // load by that name.
    FullScreenAdSlot slot{*this, AdFormat::Interstitial, adUnitId, ad, reloadAttempts, "LoadSlot"};
    std::vector<AdId> handlersAttached;

    void LoadSlot() {
        slot.load(runtime().service<AdSdk>(), [this](AdId loaded) { handlersAttached.push_back(loaded); });
    }
};

LIMBER_COMPONENT(SlotOwner) { type.operation("LoadSlot", &SlotOwner::LoadSlot); }

class FullScreenAdSlotTest : public ::testing::Test {
protected:
    test::MonetisationWorld world;
    SlotOwner* owner = world->createObject("Owner")->addComponent<SlotOwner>();

    int loadRequests() const { return static_cast<int>(world.ads.loads().size()); }

    // Fails the pending load and returns the game time from its delivery to the next request.
    double delayAfterFailure() {
        // The count is taken before the failure is delivered, so the retry shows up as a rise
        // above it.
        int before = loadRequests();
        EXPECT_TRUE(world.ads.failLoad("unit"));
        world->step();
        double failedAt = world->time().time;
        EXPECT_TRUE(world->runUntil([&] { return loadRequests() > before; }, 100));
        return world->time().time - failedAt;
    }
};

TEST(ReloadBackoff, DoublesFromTwoSecondsAndStaysAtSixtyFour) {
    // The delay is two to the power of the failure count, capped from the sixth on. The count of
    // 1000 shows that the cap holds where plain doubling would overflow.
    const std::vector<std::pair<int, double>> cases = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {1000, 64}};
    for (auto [failures, delay] : cases) EXPECT_EQ(ReloadBackoff::delayAfter(failures), delay) << failures;
}

TEST_F(FullScreenAdSlotTest, FailedLoadsRetryAfterGrowingDelaysAndASuccessResetsThem) {
    owner->LoadSlot();
    // A reload can only start on a frame, so the measured gap may be off by one frame of 1/60 s;
    // 1e-9 allows for rounding.
    for (double expected : {2.0, 4.0, 8.0, 16.0}) EXPECT_NEAR(delayAfterFailure(), expected, 1.0 / 60 + 1e-9);
    EXPECT_EQ(owner->reloadAttempts, 4);

    AdId ad = world.ads.completeLoad("unit");
    world->step();
    EXPECT_EQ(owner->reloadAttempts, 0);
    EXPECT_EQ(owner->ad, ad);
    EXPECT_EQ(owner->handlersAttached, std::vector<AdId>{ad});
    EXPECT_TRUE(owner->slot.isReady(&world.ads));

    owner->LoadSlot();
    // A fifth failure in a row would have waited 32 s, so 2 s shows that the success restarted the
    // count.
    EXPECT_NEAR(delayAfterFailure(), 2.0, 1.0 / 60 + 1e-9);
}

TEST_F(FullScreenAdSlotTest, DelayStopsAtSixtyFourSeconds) {
    // The first failure makes the count 6, which gives 64 s; the second makes it 7, and the delay
    // stays while the count goes on.
    owner->reloadAttempts = 5;
    owner->LoadSlot();
    EXPECT_NEAR(delayAfterFailure(), 64.0, 1.0 / 60 + 1e-9);
    EXPECT_NEAR(delayAfterFailure(), 64.0, 1.0 / 60 + 1e-9);
    EXPECT_EQ(owner->reloadAttempts, 7);
}

TEST_F(FullScreenAdSlotTest, BackOffRunsInGameTime) {
    owner->LoadSlot();
    world.ads.failLoad("unit");
    world->step();
    world->setTimeScale(0);
    // Ten seconds would be ample for the 2 s delay if it ran in real time.
    world->runFor(10);
    EXPECT_EQ(loadRequests(), 1);
    world->setTimeScale(1);
    world->runFor(2.1);
    EXPECT_EQ(loadRequests(), 2);
}

TEST_F(FullScreenAdSlotTest, AResultCancelsTheReloadAlreadyScheduled) {
    owner->LoadSlot();
    world.ads.failLoad("unit");
    world->step();
    ASSERT_TRUE(owner->isInvoking("LoadSlot"));
    owner->LoadSlot(); // a direct request while the back-off waits
    world.ads.completeLoad("unit");
    world->step();
    EXPECT_FALSE(owner->isInvoking("LoadSlot"));
    world->runFor(5);
    // One request came from each direct call. A surviving back-off would have added a third after
    // 2 s, well within the 5 s run.
    EXPECT_EQ(loadRequests(), 2);
}

TEST_F(FullScreenAdSlotTest, ANewRequestDestroysTheAdHeldBefore) {
    owner->LoadSlot();
    AdId first = world.ads.completeLoad("unit");
    world->step();
    owner->LoadSlot();
    EXPECT_EQ(world.ads.destroyedAds(), std::vector<AdId>{first});
    EXPECT_EQ(owner->ad, first); // kept until the new ad arrives
    EXPECT_FALSE(owner->slot.isReady(&world.ads));
    owner->LoadSlot(); // destroyed once only
    EXPECT_EQ(world.ads.destroyedAds().size(), 1u);
}

TEST_F(FullScreenAdSlotTest, OfTwoRequestsThatBothFillTheEarlierUnusedAdIsReleased) {
    owner->LoadSlot();
    owner->LoadSlot();
    // Both fills are queued before a single step, so the slot receives them in the same frame and
    // in this order.
    AdId first = world.ads.completeLoad("unit");
    AdId second = world.ads.completeLoad("unit");
    world->step();
    EXPECT_EQ(owner->ad, second);
    EXPECT_EQ(world.ads.destroyedAds(), std::vector<AdId>{first});
}

TEST_F(FullScreenAdSlotTest, AnAdOnScreenIsNotReleasedWhenAnotherArrives) {
    owner->LoadSlot();
    owner->LoadSlot();
    AdId first = world.ads.completeLoad("unit");
    world->step();
    world.ads.showAd(first);
    world.ads.completeLoad("unit");
    world->step();
    EXPECT_TRUE(world.ads.destroyedAds().empty());
}

TEST_F(FullScreenAdSlotTest, ResultsForAnOwnerThatIsGoneAreDropped) {
    owner->LoadSlot();
    world->destroyImmediate(&owner->sceneObject());
    world.ads.failLoad("unit");
    // A failure handled for the destroyed owner would have asked again after 2 s, so 3 s is long
    // enough to see it.
    world->runFor(3);
    EXPECT_EQ(loadRequests(), 1);
}

TEST_F(FullScreenAdSlotTest, WithoutAnSdkNothingIsRequested) {
    world->provide<AdSdk>(nullptr);
    owner->LoadSlot();
    EXPECT_FALSE(owner->slot.isReady(nullptr));
    EXPECT_TRUE(world.ads.loads().empty());
}

} // namespace
} // namespace limber
