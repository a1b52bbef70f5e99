/*
 * Checks rewarded ads from request to reward: the choice of tier, the reward sent to a receiver
 * component, the analytics event and the reloads. RewardedTest replaces the game's receiver table
 * with one that points at RewardProbe, which records the calls it gets. It also makes the
 * analytics service available first, because events sent before that are dropped. Rewards, closes
 * and failures are triggered on the SDK double and take effect with the next step of the world.
 */
#include "tests/game/monetisation/AdsManagerFixture.h"

#include "engine/core/FieldCodec.h"

#include <array>

namespace limber {
namespace {

using test::rewardedUnits;

// Stands in for the screens that receive rewards.
class RewardProbe : public Component {
public:
    std::vector<std::string> received;
    void Skip() { received.push_back("Skip"); }
    void Unlock() { received.push_back("Unlock"); }
};

// Registers the operations by name, since the receiver table refers to the component and its
// methods only as strings.
LIMBER_COMPONENT(RewardProbe) { type.operation("Skip", &RewardProbe::Skip).operation("Unlock", &RewardProbe::Unlock); }

// Each row holds a label, a component and an operation. The label is what a test writes to
// RewardedAdFor, so "ShopAd" ends in Unlock().
constexpr std::array<RewardReceiver, 2> probeReceivers = {{
    {"LevelSkip", "RewardProbe", "Skip"},
    {"ShopAd", "RewardProbe", "Unlock"},
}};

class RewardedTest : public test::AdsManagerTest {
protected:
    // Built with the fixture's world, after the base class and before the constructor body below.
    RewardProbe* probe = world->createObject("Screens")->addComponent<RewardProbe>();

    RewardedTest() {
        ads->rewardReceivers = probeReceivers;
        remote(); // created now, so that its first frame runs the dependency check
        world->step();
        // The answer must come after the frame that asked for it, and the following step delivers
        // it.
        world.appServices.completeDependencyCheck(DependencyStatus::Available);
        world->step();
        start();
    }

    // Keeps only the reward events, so that others the game may send do not affect the
    // comparisons.
    std::vector<std::string> rewardEvents() const {
        std::vector<std::string> events;
        for (const std::string& e : world.appServices.events())
            if (e.rfind("rewarded_for_", 0) == 0) events.push_back(e);
        return events;
    }
    bool popupUp() const { return noAd->activeSelf(); }
};

struct TierCase {
    const char* name;
    std::array<bool, 3> ready;
    const char* shown;
    // Loads made when the reward is granted, apart from the shown tier's own reload, which waits
    // for the close.
    std::vector<std::string> reloadsOnReward;
};

class RewardedTierChoice : public RewardedTest, public ::testing::WithParamInterface<TierCase> {};

// Reloads are split over two moments. With tier 02 shown, the reward asks for rewarded-01, the
// tier that was passed over, and the close asks for rewarded-02.
TEST_P(RewardedTierChoice, ShowsTheFirstReadyTierAndReloadsTheTierAboveOnReward) {
    const TierCase& c = GetParam();
    for (size_t t = 0; t < 3; ++t)
        if (c.ready[t]) fill(rewardedUnits[t]);
    ads->RewardedAdFor = "LevelSkip";
    ads->ShowRewardedAd();
    // No time passes before this check: unlike an interstitial, a rewarded ad is shown inside the
    // call.
    ASSERT_EQ(shownUnits(), std::vector<std::string>{c.shown});
    EXPECT_TRUE(world.ads.shows()[0].withRewardCallback);
    EXPECT_FALSE(ads->canCallShowAppOpenAd);

    size_t loads = world.ads.loads().size();
    world.ads.grantReward(lastShown());
    world->step();
    EXPECT_EQ(probe->received, std::vector<std::string>{"Skip"});
    EXPECT_EQ(rewardEvents(), std::vector<std::string>{"rewarded_for_LevelSkip"});
    EXPECT_EQ(loadsSince(loads), c.reloadsOnReward);

    // Noted again so that the reloads made on reward are not counted with those made on close.
    loads = world.ads.loads().size();
    world.ads.closeAd(lastShown());
    world->step();
    EXPECT_EQ(loadsSince(loads), std::vector<std::string>{c.shown}) << "the shown tier reloads on close";
    EXPECT_FALSE(popupUp());
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedTierChoice, ::testing::Values(
    TierCase{"Tier01", {true, true, true}, "rewarded-01", {}},
    TierCase{"Tier02", {false, true, true}, "rewarded-02", {"rewarded-01"}},
    TierCase{"Tier03", {false, false, true}, "rewarded-03", {"rewarded-02"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The player asked for this ad, so an empty request is answered with a popup, and the units are
// asked for again in tier order.
TEST_F(RewardedTest, NoTierReadyShowsTheNoAdPopupAndAsksForAllThree) {
    size_t loads = world.ads.loads().size();
    ads->ShowRewardedAd();
    EXPECT_TRUE(popupUp());
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_EQ(loadsSince(loads), rewardedUnits);
    EXPECT_TRUE(rewardEvents().empty());
}

TEST_F(RewardedTest, OfflineShowsTheNoAdPopupAndAsksForNothing) {
    // A ready ad is in place, so only the missing network can be what stops the show.
    fill(rewardedUnits[0]);
    world.setOnline(false);
    size_t loads = world.ads.loads().size();
    ads->ShowRewardedAd();
    EXPECT_TRUE(popupUp());
    EXPECT_EQ(world.ads.loads().size(), loads);
    EXPECT_TRUE(world.ads.shows().empty());
}

// Closing without a reward is the player's own choice: no receiver call, no event and no popup,
// only the reload of the tier.
TEST_F(RewardedTest, ClosingEarlyGrantsNothingAndShowsNoPopup) {
    fill(rewardedUnits[0]);
    ads->RewardedAdFor = "ShopAd";
    ads->ShowRewardedAd();
    world.ads.closeAd(lastShown());
    world->step();
    EXPECT_TRUE(probe->received.empty());
    EXPECT_TRUE(rewardEvents().empty());
    EXPECT_FALSE(popupUp());
    // The load from start() was answered by fill(), so the one pending load is the reload made on
    // close.
    EXPECT_EQ(world.ads.pendingLoadCount(rewardedUnits[0]), 1);
}

// Unlike an early close, a failed show brings up the no-ad popup, since the player got nothing to
// watch.
TEST_F(RewardedTest, AFailedShowShowsThePopupAndReloadsTheTier) {
    fill(rewardedUnits[1]);
    ads->ShowRewardedAd();
    world.ads.failShow(lastShown());
    world->step();
    EXPECT_TRUE(popupUp());
    EXPECT_EQ(world.ads.pendingLoadCount(rewardedUnits[1]), 1);
    EXPECT_TRUE(probe->received.empty());
}

struct LabelCase {
    const char* name;
    std::string label; // empty: never written
    std::vector<std::string> received;
    // Expected even where no receiver is called, because the event does not depend on finding one.
    const char* event;
};

class RewardLabels : public RewardedTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(RewardLabels, TheLabelPicksTheReceiverAndNamesTheEvent) {
    const LabelCase& c = GetParam();
    // Skipping the write leaves the field at its initial value, which the event then reports as
    // "None".
    if (!c.label.empty()) ads->RewardedAdFor = c.label;
    fill(rewardedUnits[0]);
    ads->ShowRewardedAd();
    world.ads.grantReward(lastShown());
    world->step();
    EXPECT_EQ(probe->received, c.received);
    EXPECT_EQ(rewardEvents(), std::vector<std::string>{c.event});
}

// Labels are matched exactly: "levelskip" reaches no receiver but still names its event,
// rewarded_for_levelskip. The last row does the same for a label that the probe table does not
// list.
INSTANTIATE_TEST_SUITE_P(Cases, RewardLabels, ::testing::Values(
    LabelCase{"LevelSkip", "LevelSkip", {"Skip"}, "rewarded_for_LevelSkip"},
    LabelCase{"ShopAd", "ShopAd", {"Unlock"}, "rewarded_for_ShopAd"},
    LabelCase{"NeverWritten", "", {}, "rewarded_for_None"},
    LabelCase{"CaseMatters", "levelskip", {}, "rewarded_for_levelskip"},
    LabelCase{"NoReceiverForTheLabel", "FlagAd", {}, "rewarded_for_FlagAd"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RewardedTest, AMissingReceiverStillSendsTheEventAndLeavesTheScreensPause) {
    // Takes the receiving component out of the scene while its row stays in the table, so the
    // lookup by component finds nothing.
    world->destroyImmediate(&probe->sceneObject());
    fill(rewardedUnits[0]);
    ads->RewardedAdFor = "ShopAd";
    // Stands for a screen that paused the game before it offered the ad.
    world->setTimeScale(0);
    ads->ShowRewardedAd();
    world.ads.grantReward(lastShown());
    world->step();
    EXPECT_EQ(world->time().timeScale, 0) << "the screen that paused the game closes it, not the reward";
    EXPECT_EQ(rewardEvents(), std::vector<std::string>{"rewarded_for_ShopAd"});
}

// With two components of the same type in the scene, exactly one gets the reward, the one created
// last. Calling both would grant it twice.
TEST_F(RewardedTest, TheNewestReceiverGetsTheReward) {
    auto* newer = world->createObject("NewScreens")->addComponent<RewardProbe>();
    fill(rewardedUnits[0]);
    ads->RewardedAdFor = "LevelSkip";
    ads->ShowRewardedAd();
    world.ads.grantReward(lastShown());
    world->step();
    EXPECT_TRUE(probe->received.empty());
    EXPECT_EQ(newer->received, std::vector<std::string>{"Skip"});
}

} // namespace
} // namespace limber
