/*
 * Plays the entry scene, where a player gives consent, waits and gets the first playable scene,
 * inside a simulated game world. The timeline cases go through runEntry, which sets stored consent
 * and network state before the scene loads, then steps frame by frame and notes when things first
 * appear; expectAt compares those times with the table. The other scene tests drive the same steps
 * by hand to look at one matter each, such as repeated presses, reading ahead, a second launch or
 * the policy address. The link cases load no scene and call AdsManager directly. Waits are picked
 * around the scene's own timing: the panel after 1 s, the load 6 s after consent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/ScriptedPointer.h"
#include "engine/render/RenderPreparation.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/GameEnteryPoint.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/FirebaseManager.h"
#include "tests/support/GameWorld.h"

namespace limber {
namespace {

constexpr double frame = 1.0 / 60.0;
// Lies below any time the clock can show, so it serves both as "not scripted" in a case and as
// "not seen yet" in Observed. It is assigned and never computed, so comparing it with == is exact.
constexpr double never = -1;

// One launch of the entry scene, scripted by time in seconds since start.
struct EntryCase {
    const char* name;
    std::optional<std::string> storedConsent; // none: a fresh install
    bool remoteIsOnline;
    // Zero starts online. Any other value starts offline, and that includes never, which is -1.
    double offlineUntil; // the device reports no network until then; never: offline throughout
    double acceptAt;     // the player presses accept once the panel is up, not before this
    // What a player sees:
    double panelAt;                 // the consent panel shows
    double popupFrom, popupUntil;   // the no-internet popup is up
    double loadAt;                  // the first playable scene is loaded
};

// A time stays at never until its event is first seen and is not overwritten after that; scene
// stays empty if nothing loads.
struct Observed {
    double panelAt = never, popupFrom = never, popupUntil = never, loadAt = never;
    std::string scene;
    std::string consent;
};

// Runs one case for at most `seconds` of unscaled time and stops early once another scene is
// active. Everything the case prescribes as a starting state is in place before the scene loads,
// so its first frame already meets it.
Observed runEntry(test::GameWorld& world, const EntryCase& c, double seconds) {
    Runtime& rt = world.runtime();
    if (c.storedConsent) rt.settings().setString(GameEnteryPoint::privacyKey, *c.storedConsent);
    instanceOf<FirebaseManager>()->isOnline = c.remoteIsOnline;
    const bool startsOffline = c.offlineUntil != 0;
    if (startsOffline) world.device().setReachability(NetworkReachability::NotReachable);

    // The checks in here are EXPECT, because ASSERT returns without a value and does not compile
    // in a function that returns one.
    EXPECT_TRUE(rt.loadSceneNow("GameEntry"));
    auto* entry = rt.findObjectOfType<GameEnteryPoint>();
    EXPECT_NE(entry, nullptr);
    // A Ref turns false once its object is destroyed. The panel goes with the entry scene, so the
    // checks after a step need this to be able to run in the very frame that changed the scene.
    Ref<SceneObject> panel = entry->PrivacyPanel;
    Ref<SceneObject> popup = instanceOf<AdsManager>()->NoInternetPopup;

    Observed seen;
    bool pressed = false;
    while (rt.time().unscaledTime < seconds) {
        const double t = rt.time().unscaledTime;
        // Frame times added up can end a hair below a round number, so 3.9999999999 has to count
        // as 4; without the margin the change would come a frame late. The network returns before
        // the step, so that this frame already sees it.
        if (startsOffline && c.offlineUntil != never && t + 1e-9 >= c.offlineUntil)
            world.device().setReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        // Decided from what the previous frame left on screen, as a player would. In
        // OfflineThenConsent the panel is up from 4 s but the press waits for 6 s; had acceptAt
        // been 2, the press would come just after the panel appeared.
        bool pressNow = !pressed && c.acceptAt != never && t + 1e-9 >= c.acceptAt && panel && panel->activeInHierarchy();
        if (pressNow) {
            pressed = true;
            EXPECT_TRUE(ScriptedPointer::of(rt).click("PrivacyPanel/AcceptButton"));
        }
        rt.step();
        if (pressNow) {
            EXPECT_FALSE(panel->activeInHierarchy()) << "the accept button goes away in the frame of the press";
        }
        // Read again after the step, so an event gets the time of the frame that showed it and not
        // the time before it.
        const double now = rt.time().unscaledTime;
        if (seen.panelAt == never && panel && panel->activeInHierarchy()) seen.panelAt = now;
        // Keeps the first showing and the first hiding only. A popup that has been destroyed also
        // takes the else branch and so counts as hidden.
        if (popup && popup->activeInHierarchy()) {
            if (seen.popupFrom == never) seen.popupFrom = now;
        } else if (seen.popupFrom != never && seen.popupUntil == never) {
            seen.popupUntil = now;
        }
        // Comes after the panel and popup checks, so the frame that changes the scene is still
        // recorded for them.
        if (rt.activeScene()->name != "GameEntry") {
            seen.loadAt = now;
            seen.scene = rt.activeScene()->name;
            break;
        }
    }
    // The default tells a key that was never written from one that holds "No".
    seen.consent = rt.settings().getString(GameEnteryPoint::privacyKey, "<absent>");
    return seen;
}

// Allows two frames, about 0.033 s, because a wait ends on the first frame past its time and the
// recorded time is that of a whole step.
void expectAt(double observed, double expected, const char* what) {
    if (expected == never) {
        EXPECT_EQ(observed, never) << what << " should not happen";
    } else {
        EXPECT_NEAR(observed, expected, 2 * frame) << what;
    }
}

class EntryTimeline : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTimeline, PlayerSeesTheSequence) {
    const EntryCase& c = GetParam();
    test::GameWorld world;
    // Well past the latest load in the table, 12 s, so that a row expecting never has had ample
    // time to go wrong.
    const double seconds = 30;
    Observed seen = runEntry(world, c, seconds);

    expectAt(seen.panelAt, c.panelAt, "consent panel");
    expectAt(seen.popupFrom, c.popupFrom, "no-internet popup shown");
    expectAt(seen.popupUntil, c.popupUntil, "no-internet popup hidden");
    expectAt(seen.loadAt, c.loadAt, "scene load");
    if (c.loadAt != never) {
        EXPECT_EQ(seen.scene, "Tutorial1");
        EXPECT_TRUE(world.log().contains("Loaded scene Tutorial1", LogLevel::Info));
    }
    // Consent is stored only by pressing accept; anything else keeps what was there, or "No".
    const bool accepted = c.acceptAt != never && c.panelAt != never;
    // A press counts only if the panel showed. "yes" with a press at 2 s ends as "Yes"; "No"
    // without a press stays "No"; a fresh install without one gets "No" from the scene itself.
    EXPECT_EQ(seen.consent, accepted ? "Yes" : c.storedConsent.value_or("No"));
}

// The times follow from two waits. The panel or the popup comes at 1 s, and the load comes 6 s
// after the hold ends: stored consent gives 1 + 6 = 7, accepting at 3 gives 9, network back at 4
// gives 10, and network at 4 with consent at 6 gives 12. Only the exact text "Yes" skips the
// panel. Being offline holds the launch only while the remote flag is on, so the row with it off
// loads at 7 without a popup.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryTimeline,
    ::testing::Values(
        //        name                       consent      remote  offline  accept  panel  popup       load
        EntryCase{"FirstLaunchAccepted", std::nullopt, true, 0, 3, 1, never, never, 9},
        EntryCase{"FirstLaunchWaitsForAccept", std::nullopt, true, 0, never, 1, never, never, never},
        EntryCase{"LaterLaunch", "Yes", true, 0, never, never, never, never, 7},
        EntryCase{"OfflineHoldsUntilNetworkReturns", "Yes", true, 4, never, never, 1, 4, 10},
        EntryCase{"OfflineForeverHoldsOnPopup", "Yes", true, never, never, never, 1, never, never},
        EntryCase{"OfflineThenConsent", std::nullopt, true, 4, 6, 4, 1, 4, 12},
        EntryCase{"OfflineWithoutRemoteCheckStarts", "Yes", false, never, never, never, never, never, 7},
        EntryCase{"ConsentInOtherCaseAsksAgain", "yes", true, 0, 2, 1, never, never, 8},
        EntryCase{"ConsentNoAsksAgain", "No", true, 0, never, 1, never, never, never}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EntryScene, FreshInstallStoresNoBeforeTheFirstWait) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    // One frame is far short of the second that passes before the panel shows, so the value cannot
    // come from the panel.
    world->step();
    EXPECT_EQ(world->settings().getString(GameEnteryPoint::privacyKey, "<absent>"), "No");
}

TEST(EntryScene, AcceptShowsTheLoadingPanelAndLoadsOnce) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->runFor(1.5);
    auto* entry = world->findObjectOfType<GameEnteryPoint>();
    ASSERT_TRUE(entry->PrivacyPanel->activeInHierarchy());
    EXPECT_FALSE(entry->LoadingPanel->activeInHierarchy());
    entry->AcceptPrivacyAndProceed();
    // The second call falls in the same frame as the first, before any wait has advanced. Were it
    // to start a wait of its own, the 8 s run below would reach that load too and the count would
    // be 2.
    entry->AcceptPrivacyAndProceed();
    EXPECT_TRUE(entry->LoadingPanel->activeInHierarchy());
    world->runFor(8);
    EXPECT_EQ(world.log().count("Loaded scene Tutorial1"), 1);
}

// The loading wait is when the renderer builds what the scenes after it draw: asked once,
// as the wait begins (not while the consent panel waits for the player).
TEST(EntryScene, TheLoadingWaitAsksTheRendererToPrepareAhead) {
    // Declared before the world, so it is destroyed after it and the pointer handed over stays
    // valid for as long as the world lives.
    struct Recorder : RenderPreparation {
        int asked = 0;
        void prepareAhead() override { ++asked; }
    } renderer;
    test::GameWorld world;
    world->provide<RenderPreparation>(&renderer);
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->runFor(1.5);
    auto* entry = world->findObjectOfType<GameEnteryPoint>();
    EXPECT_EQ(renderer.asked, 0) << "the consent panel is up";
    entry->AcceptPrivacyAndProceed();
    world->step();
    EXPECT_EQ(renderer.asked, 1);
    world->runFor(8);
    EXPECT_EQ(world->activeScene()->name, "Tutorial1");
    // Still 1 after the wait has ended and the next scene is active, so neither of these asks
    // again.
    EXPECT_EQ(renderer.asked, 1);
    world->provide<RenderPreparation>(nullptr);
}

// The loading wait reads the scene and template files ahead, so that the scene it loads,
// the first with a character, and each scene after it parse no file at their first load.
TEST(EntryScene, TheLoadingWaitReadsTheContentAhead) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->runFor(1.5);
    world->findObjectOfType<GameEnteryPoint>()->AcceptPrivacyAndProceed();
    // Half a second short of the load, which comes 6 s after the press. By now the reading must be
    // finished, since the count taken here is the one all later checks compare with.
    world->runFor(5.5);
    ASSERT_EQ(world->activeScene()->name, "GameEntry") << "still waiting";
    const int read = world->assets().filesRead();
    world->runFor(2);
    ASSERT_EQ(world->activeScene()->name, "Tutorial1");
    EXPECT_EQ(world->assets().filesRead(), read);
    for (const std::string& scene : world->buildList()) {
        ASSERT_TRUE(world->loadSceneNow(scene));
        // Gives the scene some frames to run, so that a file first needed after the load itself
        // would also raise the count.
        world->runFor(0.5);
        EXPECT_EQ(world->assets().filesRead(), read) << scene;
    }
}

TEST(EntryScene, SecondLaunchSkipsThePanel) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->runFor(1.5);
    world->findObjectOfType<GameEnteryPoint>()->AcceptPrivacyAndProceed();
    world->runFor(7);
    ASSERT_EQ(world->activeScene()->name, "Tutorial1");

    world.relaunch();
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    auto* entry = world->findObjectOfType<GameEnteryPoint>();
    Ref<SceneObject> panel = entry->PrivacyPanel;
    bool panelSeen = false;
    world->runUntil(
        [&] {
            // Latches, so a panel that showed for a single frame is still noticed at the end. The
            // Ref test matters because this runs once more after the scene and its panel are gone.
            panelSeen = panelSeen || (panel && panel->activeInHierarchy());
            return world->activeScene()->name != "GameEntry";
        },
        10);
    EXPECT_FALSE(panelSeen);
    EXPECT_EQ(world->activeScene()->name, "Tutorial1");
    // The first launch already ran 1.5 + 7 = 8.5 s, so a time of 7 also shows that the clock
    // starts again from zero at a relaunch.
    EXPECT_NEAR(world->time().unscaledTime, 7, 2 * frame);
}

TEST(EntryScene, RealTimeWaitsIgnoreTheTimeScale) {
    test::GameWorld world;
    world->settings().setString(GameEnteryPoint::privacyKey, "Yes");
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    // Scaled time now stands still, so a wait counted in it would never end. The 7.1 s that follow
    // are just past the 7 s a launch with stored consent takes.
    world->setTimeScale(0);
    world->runFor(7.1);
    EXPECT_EQ(world->activeScene()->name, "Tutorial1");
}

TEST(EntryScene, UnwrittenFlagValuesLeaveTheLoadingPanelUp) {
    test::GameWorld world;
    world->settings().setString(GameEnteryPoint::privacyKey, "Yes");
    world->settings().setInt("FirstTutorial", 2);
    world->settings().setInt("SecondTutorial", 1);
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    Ref<SceneObject> loading = world->findObjectOfType<GameEnteryPoint>()->LoadingPanel;
    // Longer than the 7 s after which a launch with consent loads, so the scene is not merely
    // still waiting.
    world->runFor(10);
    EXPECT_EQ(world->activeScene()->name, "GameEntry");
    EXPECT_TRUE(loading && loading->activeInHierarchy());
}

TEST(EntryScene, PolicyButtonOpensTheEditorSetAddressOnEachPress) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->runFor(1.1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("PrivacyPanel/PolicyButton"));
        world->step();
        // The address stays on screen over the consent panel until it is closed.
        ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("PrivacyAddress/Card/CloseButton"));
        world->step();
    }
    EXPECT_EQ(world.device().openedUrls(),
              (std::vector<std::string>{"https://limber.example/privacy", "https://limber.example/privacy"}));
    EXPECT_TRUE(world->findObjectOfType<GameEnteryPoint>()->PrivacyPanel->activeInHierarchy())
        << "reading the policy does not accept it";
}

TEST(EntryScenePrivacy, ThePolicyAddressIsShownOnScreenUntilClosedWithOrWithoutABrowser) {
    test::GameWorld world;
    // The device now reports that it could not open the address; the panel with the text has to
    // appear all the same.
    world.device().setOpenUrlResult(false);
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    world->runFor(1.1);
    ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("PrivacyPanel/PolicyButton"));
    world->step();
    AdsManager* ads = instanceOf<AdsManager>();
    ASSERT_TRUE(ads->PrivacyAddressPanel && ads->PrivacyAddressText);
    EXPECT_TRUE(ads->PrivacyAddressPanel->activeInHierarchy()) << "the player sees where to read it";
    EXPECT_EQ(ads->PrivacyAddressText->text, "https://limber.example/privacy");
    ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("PrivacyAddress/Card/CloseButton"));
    world->step();
    EXPECT_FALSE(ads->PrivacyAddressPanel->activeInHierarchy());
    EXPECT_TRUE(world->findObjectOfType<GameEnteryPoint>()->PrivacyPanel->activeInHierarchy()) << "back to the consent";

    world.device().setOpenUrlResult(true);
    ASSERT_TRUE(ScriptedPointer::of(world.runtime()).click("PrivacyPanel/PolicyButton"));
    world->step();
    // Refused attempts are recorded too: one refused and one accepted make 2.
    EXPECT_EQ(world.device().openedUrls().size(), 2u);
    EXPECT_TRUE(ads->PrivacyAddressPanel->activeInHierarchy()) << "a started browser may show no window";
}

struct PolicyCase {
    const char* link;
    bool opened;
};

class PrivacyPolicyLink : public ::testing::TestWithParam<PolicyCase> {};

// The two outcomes exclude each other: an accepted link reaches the device once and logs no
// complaint, a refused one logs the complaint and reaches the device not at all.
TEST_P(PrivacyPolicyLink, OnlyWebAddressesReachTheDevice) {
    test::GameWorld world;
    AdsManager* ads = instanceOf<AdsManager>();
    ads->PrivacyPolicyLink = GetParam().link;
    ads->ShowPrivacyPolicy();
    EXPECT_EQ(world.device().openedUrls().size(), GetParam().opened ? 1u : 0u);
    EXPECT_EQ(world.log().containsSubstring("not an http or https address"), !GetParam().opened);
}

// The scheme matches in either letter case and a query is allowed. Refused are an empty link,
// other schemes, an address without a scheme, and an https address that contains a space and a
// semicolon.
INSTANTIATE_TEST_SUITE_P(Links, PrivacyPolicyLink,
                         ::testing::Values(PolicyCase{"https://limber.example/privacy", true},
                                           PolicyCase{"HTTP://limber.example/p?x=1", true},
                                           PolicyCase{"", false}, PolicyCase{"file:///etc/passwd", false},
                                           PolicyCase{"limber.example/privacy", false},
                                           PolicyCase{"https://limber.example/a b;reboot", false},
                                           PolicyCase{"javascript:alert(1)", false}));

} // namespace
} // namespace limber
