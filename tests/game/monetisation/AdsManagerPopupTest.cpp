/*
 * Checks the two popups that stop game time, the no-internet popup and the no-ad popup, alone and
 * on top of each other. Both set the time scale to 0 and must later restore the scale found before
 * the first of them. The no-internet popup ends when the network is back, the no-ad popup after
 * two seconds of real time.
 */
#include "tests/game/monetisation/AdsManagerFixture.h"

namespace limber {
namespace {

using test::AdsManagerTest;

TEST_F(AdsManagerTest, NoNetworkFreezesGameTimeBehindThePopupUntilOneIsBack) {
    world->setTimeScale(0.5);
    world.setOnline(false);
    // The routine runs up to its first wait inside this call, so the freeze and the popup can be
    // checked without a step.
    ads->startRoutine("CheckInternetConnectionCo");
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(noInternet->activeSelf());
    double gameTime = world->time().time;
    world->runFor(30);
    EXPECT_TRUE(noInternet->activeSelf());
    EXPECT_EQ(world->time().time, gameTime);

    world.setOnline(true);
    world->step();
    EXPECT_FALSE(noInternet->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0.5) << "the earlier scale, not 1";
}

TEST_F(AdsManagerTest, WithANetworkTheConnectionCheckChangesNothing) {
    world->setTimeScale(0.8);
    ads->startRoutine("CheckInternetConnectionCo");
    EXPECT_FALSE(noInternet->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0.8);
}

TEST_F(AdsManagerTest, TheNoAdPopupFreezesGameTimeForTwoSecondsOfRealTime) {
    world->setTimeScale(0.7);
    ads->ShowNoAdAvailable();
    EXPECT_TRUE(noAd->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0);
    world->runFor(1.95);
    EXPECT_TRUE(noAd->activeSelf());
    world->runFor(0.1);
    EXPECT_FALSE(noAd->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0.7);
}

// The popups start at 0 s and 1 s, so the pair ends at 3 s: still up at 2.5 s, gone at 3.1 s.
// Saving the scale again at the second call would save 0 and leave the game frozen.
TEST_F(AdsManagerTest, ASecondNoAdPopupRestartsTheTwoSecondsAndStillRestoresTheFirstScale) {
    ads->ShowNoAdAvailable();
    world->runFor(1);
    ads->ShowNoAdAvailable();
    world->runFor(1.5);
    EXPECT_TRUE(noAd->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0);
    world->runFor(0.6);
    EXPECT_FALSE(noAd->activeSelf());
    EXPECT_EQ(world->time().timeScale, 1);
    // A hold left over from the replaced popup would show up here.
    EXPECT_EQ(ads->timeFreezeHolds(), 0);
}

// Two holders overlap here: when the no-ad popup ends after two seconds it gives up only its own
// hold, and the scale returns to 0.25 once the network is back.
TEST_F(AdsManagerTest, OverlappingPopupsRestoreTheScaleFoundBeforeTheFirst) {
    world->setTimeScale(0.25);
    world.setOnline(false);
    ads->startRoutine("CheckInternetConnectionCo");
    ads->ShowRewardedAd(); // no network: the no-ad popup on top
    EXPECT_TRUE(noAd->activeSelf());
    world->runFor(2.1);
    EXPECT_FALSE(noAd->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0) << "the no-internet popup is still up";
    world.setOnline(true);
    world->step();
    EXPECT_EQ(world->time().timeScale, 0.25);
}

// The freeze and its release do not depend on the panel, so a scene without one still gets its
// time scale back.
TEST_F(AdsManagerTest, ThePopupsWithoutTheirObjectsStillHoldTime) {
    ads->AdNotAvailable = nullptr;
    ads->ShowNoAdAvailable();
    EXPECT_EQ(world->time().timeScale, 0);
    world->runFor(2.1);
    EXPECT_EQ(world->time().timeScale, 1);
}

} // namespace
} // namespace limber
