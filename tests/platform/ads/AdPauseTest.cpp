// A full-screen ad of the simulated network covers the game as a phone's does:
// the game gets its pause moment when the ad comes up and its resume moment
// when it closes, and in between game time, the level countdown and the music
// stand still while the ad counts down and its close button works.
#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SdkPump.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Keeps the calls in order, true for a pause and false for a resume, so that a missing or repeated
// one shows in the list.
struct PauseMoments : Component {
    std::vector<bool> seen;
    void onApplicationPause(bool paused) override { seen.push_back(paused); }
};

// Puts the simulated network and its overlay on top of a level. The last three members refer to
// the world or the network, so w is declared first and outlives them, and the destructor removes
// the pump from the world before any member is destroyed.
class AdPause : public ::testing::Test {
protected:
    AdPause()
        : network(AdNetworkConfig::parse(R"({"load_latency": 0.1, "close_after": 10})", "test"), networkOptions()),
          overlay(w.runtime(), network), pump(w.runtime(), &network, nullptr) {
        w->addSystem(&pump);
        network.initialize([](const auto&) {});
    }
    ~AdPause() override { w->removeSystem(&pump); }
    // Static because the constructor needs it before the members are ready; the fixed seed keeps
    // runs repeatable.
    static SimulatedAdNetworkOptions networkOptions() {
        SimulatedAdNetworkOptions o;
        o.seed = 3;
        return o;
    }
    // Asks for an ad and runs the world past the load latency of 0.1 seconds. Game time moves on
    // as well, so the level loses a little of its time here. If no ad arrives, the id returned is
    // a default one.
    AdId loadInterstitial() {
        AdId id;
        network.loadAd(AdFormat::Interstitial, "unit-inter", [&](const AdLoadResult& r) { id = r.ad; });
        w->runFor(0.3);
        return id;
    }
    // Gives empty text while there is no timer, so callers can compare without a null check.
    std::string timerText() { return w.ui().leveltimeText ? w.ui().leveltimeText->text : ""; }

    test::LevelWorld w;
    SimulatedAdNetwork network;
    AdOverlay overlay;
    SdkPump pump;
};

TEST_F(AdPause, ALevelCountdownShorterThanTheAdDoesNotRunOutBehindIt) {
    auto* moments = w->createObject("Moments")->addComponent<PauseMoments>();
    // The level has 3 seconds and the ad cannot be closed for 10, so without the pause the level
    // would fail behind it.
    w.startLevel([](LevelManager& level) { level.levelTime = 3; });
    w->runFor(0.5);
    AdId ad = loadInterstitial();
    ASSERT_TRUE(network.canShowAd(ad));
    network.showAd(ad);
    w->runFrames(3);
    ASSERT_TRUE(w->paused()) << "the ad pauses the game";
    EXPECT_EQ(moments->seen, std::vector<bool>{true});
    // Taken once the pause has set in, so the checks after the wait can ask for exactly equal
    // values.
    const double gameTime = w->time().time, unscaled = w->time().unscaledTime;
    const std::string timer = timerText();
    const float levelTime = w.level->levelTime;

    w->runFor(10.5); // far longer than the level has left
    EXPECT_FALSE(w.active(w.ui().FailPanel)) << "the level does not fail behind the ad";
    EXPECT_EQ(w->time().time, gameTime) << "game time stands still";
    EXPECT_EQ(w->time().unscaledTime, unscaled);
    EXPECT_EQ(w.level->levelTime, levelTime) << "so does the countdown";
    EXPECT_EQ(timerText(), timer);
    EXPECT_TRUE(w.game.audio().paused()) << "and the music";
    ASSERT_TRUE(overlay.closeButton()->interactable) << "the ad's own countdown ran in real time";

    ASSERT_TRUE(ScriptedPointer::of(w.runtime()).click("AdOverlay/FullScreenAd/CloseButton"));
    w->runFrames(3);
    EXPECT_FALSE(w->paused()) << "closing the ad resumes the game";
    EXPECT_EQ(moments->seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w.game.audio().paused());
    EXPECT_FALSE(w.active(w.ui().FailPanel)) << "with the time it had left";
    // levelTime is what was left when the ad came up, so running half a second beyond it must
    // bring the fail panel.
    w.runGameTime(levelTime + 0.5);
    EXPECT_TRUE(w.active(w.ui().FailPanel)) << "which then runs out as usual";
}

TEST_F(AdPause, PressesDuringTheAdReachItsCloseButtonOnly) {
    w.startLevel();
    w->runFor(0.5);
    int levelClicks = 0;
    Button* restart = nullptr;
    for (Button* b : w->findObjectsOfType<Button>())
        if (b->sceneObject().name() == "RestartButton") restart = b;
    ASSERT_TRUE(restart);
    // A listener of the test's own counts the clicks that get through to this button.
    restart->onClick.addListener([&] { ++levelClicks; });
    int fingerDowns = 0;
    // A press can reach the game in two ways, as a click on a button and as a finger event, so
    // both are counted.
    InputSystem::of(w.runtime()).onFingerDown([&](const Finger&) { ++fingerDowns; });

    AdId ad = loadInterstitial();
    network.showAd(ad);
    w->runFrames(3);
    ASSERT_TRUE(w->paused());
    Rect r = restart->sceneObject().getComponent<RectTransform>()->screenRect();
    // Presses by position at the centre of the covered button, not by name, so that what lies on
    // top decides who receives it.
    InputSystem::of(w.runtime()).pointerDown(1, r.center());
    InputSystem::of(w.runtime()).pointerUp(1, r.center());
    w->runFrames(2);
    EXPECT_EQ(levelClicks, 0) << "the ad covers the level's buttons";
    EXPECT_EQ(fingerDowns, 0) << "and the game hears no finger";
}

TEST_F(AdPause, TheAdCoversTheBannersAndShowsAClearCloseMark) {
    BannerId banner = network.createBanner("unit-banner", AdSize::standard(), AdPosition::Bottom);
    network.loadBanner(banner);
    network.showBanner(banner);
    // The banner is loaded and up before the ad, so that both are there when their order is
    // compared.
    w->runFor(0.3);
    AdId ad = loadInterstitial();
    network.showAd(ad);
    w->runFrames(3);
    SceneObject* panel = overlay.fullScreenPanel();
    ASSERT_TRUE(panel);
    // Later siblings draw on top: the panel must come after the banners' layer.
    Transform* root = panel->transform().parent();
    ASSERT_TRUE(root);
    int panelAt = 0, bannersAt = 0;
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i) == &panel->transform()) panelAt = i;
        Transform* c = root->child(i);
        // The banner may be a direct child of the root or sit inside a layer, so both are tried;
        // the last match counts.
        if (c->sceneObject().name() == "Banner" || c->find("Banner")) bannersAt = i;
    }
    EXPECT_GT(panelAt, bannersAt) << "the full-screen ad draws over the banner";

    Transform* close = panel->transform().find("CloseButton");
    ASSERT_TRUE(close);
    auto* seconds = close->find("Seconds")->sceneObject().getComponent<Text>();
    auto* mark = close->find("Mark")->sceneObject().getComponent<Image>();
    // A few frames have passed, so slightly less than 10 seconds are left, and that must still
    // read as 10.
    EXPECT_EQ(seconds->text, "10") << "the seconds left while it cannot be closed";
    EXPECT_FALSE(mark->sceneObject().activeInHierarchy());
    // A little more than the whole close_after of 10 seconds, so the countdown is over however
    // many frames went before.
    w->runFor(10.2);
    EXPECT_TRUE(mark->sceneObject().activeInHierarchy()) << "then a cross";
    EXPECT_EQ(mark->sprite, "IconClose");
    // The number is emptied while the mark is switched on as an object, hence a check of text here
    // and of activity above.
    EXPECT_EQ(seconds->text, "");
}

} // namespace
} // namespace limber
