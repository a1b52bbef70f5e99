/*
 * Drives trigger and collision events, the coin reward flight and an object that follows a hand
 * through a simulated level, then checks what each has done after a set stretch of game time.
 * zone() and fallingBall() build the two sides of a contact. The listeners that zone() attaches
 * write into fixture members, which the tests read once time has advanced. The coin tests
 * configure their component on an inactive group, because activation is what starts the count.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinsAnimation.h"
#include "game/level/CustomEvents.h"
#include "game/level/GlasesBehviour.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class SceneHelpers : public ::testing::Test {
protected:
    // A trigger zone with CustomEvents that counts its events through listeners.
    CustomEvents* zone(const std::string& tag) {
        SceneObject* o = world->createObject("Zone");
        // The zone is returned inactive so that the test picks the moment of enabling. The
        // listeners are attached before that, so the first enabling is counted too.
        o->setActive(false);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({2, 2, 2});
        box->setTrigger(true);
        auto* events = o->addComponent<CustomEvents>();
        events->tagName = tag;
        events->onTriggerEnterEvent.addListener([this] { ++entered; });
        events->onEnableEvent.addListener([this] { ++enabled; });
        events->onDisableEvent.addListener([this] { ++disabled; });
        // Stores the game time of the event, not just a count, so a test can tell which enabling
        // the event belongs to.
        events->EventPlayAfterTheTime.addListener([this] { delayed.push_back(world->time().time); });
        events->event_play_After_Time = 1;
        return events;
    }
    SceneObject* fallingBall(const std::string& tag, const glm::vec3& at) {
        SceneObject* o = world->createObject("Ball");
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<SphereCollider>()->setRadius(0.2f);
        o->addComponent<Rigidbody>();
        return o;
    }
    test::LevelWorld world;
    // GoogleTest builds a new fixture for each test, so these start at zero per test but keep
    // adding up across loop cases within one.
    int entered = 0, enabled = 0, disabled = 0;
    std::vector<double> delayed;
};

TEST_F(SceneHelpers, TriggerEventsNeedTheTagAndAnEmptyTagOnlyWarns) {
    struct Case {
        const char* zoneTag;
        const char* ballTag;
        int entries;
        int warnings;
    };
    // A matching tag gives one entry, a different tag is ignored without a warning, and an empty
    // zone tag gives no entry but one warning.
    const Case cases[] = {{"Ball", "Ball", 1, 0}, {"Ball", "Untagged", 0, 0}, {"", "Ball", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zoneTag) + " / " + c.ballTag);
        // The count and the log both outlive a loop pass, so they are cleared before the next zone
        // is built.
        entered = 0;
        world.log().clear();
        CustomEvents* events = zone(c.zoneTag);
        events->sceneObject().setActive(true);
        SceneObject* ball = fallingBall(c.ballTag, {0, 3, 0});
        world.runGameTime(1.5);
        EXPECT_EQ(entered, c.entries);
        EXPECT_EQ(world.log().count("tagName is null or empty"), c.warnings);
        // Both objects go, and a step runs, before the next case; otherwise its ball would fall
        // through the old zone as well.
        world->destroy(&events->sceneObject());
        world->destroy(ball);
        world->step();
    }
}

// Unlike a trigger zone, a collider with an empty tag logs nothing. The floor is active from the
// start, so no enabling is needed here.
TEST_F(SceneHelpers, CollisionsNeedTheTagAndStaySilentWithoutOne) {
    for (const char* tag : {"Ball", ""}) {
        SCOPED_TRACE(tag);
        world.log().clear();
        SceneObject* floor = world->createObject("Floor");
        floor->addComponent<BoxCollider>()->setSize({5, 1, 5});
        auto* events = floor->addComponent<CustomEvents>();
        events->tagName = tag;
        // The listener refers to this loop-local counter, so the floor has to be destroyed before
        // the pass ends.
        int hits = 0;
        events->onCollisionENter.addListener([&] { ++hits; });
        SceneObject* ball = fallingBall("Ball", {0, 2, 0});
        world.runGameTime(1.5);
        // An empty string starts with its terminating zero, so *tag is false for it and no hit is
        // expected.
        EXPECT_EQ(hits, *tag ? 1 : 0);
        EXPECT_EQ(world.log().count("tagName is null or empty"), 0);
        world->destroy(floor);
        world->destroy(ball);
        world->step();
    }
}

// With a delay of 1 s, the first enabling would fire at 1.0 s and the second, made at 0.5 s, fires
// at 1.5 s. The run ends at about 1.7 s, past both, so an event that survived the disabling would
// show up as a second entry in delayed.
TEST_F(SceneHelpers, EachEnablingStartsItsOwnDelayedEventAndDisablingCancelsIt) {
    CustomEvents* events = zone("Ball");
    SceneObject& o = events->sceneObject();
    const double start = world->time().time;
    o.setActive(true);
    world.runGameTime(0.5);
    o.setActive(false); // cancels the first
    o.setActive(true);
    world.runGameTime(1.2);
    EXPECT_EQ(enabled, 2);
    EXPECT_EQ(disabled, 1);
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_NEAR(delayed[0] - start, 1.5, 0.02) << "one second after the second enabling";
}

TEST_F(SceneHelpers, CoinsFlyOneAfterAnotherAndTheCounterCountsUpAsTheyLand) {
    world.startLevel();
    // The total already includes the reward: 700 less the displayed 500 gives the +200 shown as
    // gain, or 40 for each of the five coins.
    world.gameManager().totalCoins = 700;
    world.ui().CoinsDisplayOnLevelComplete->text = "500"; // the balance before the reward, as the panel sets it
    SceneObject* group = world->createObject("Coins");
    // Kept inactive until target, gain and coins are set, since enabling the group computes the
    // gain and starts the flight.
    group->setActive(false);
    SceneObject* counter = world->createObject("Counter");
    counter->transform().setPosition({10, 5, 0});
    auto* animation = group->addComponent<CoinsAnimation>();
    animation->target = counter;
    auto* gain = world->createObject("Gain")->addComponent<Text>();
    animation->gain = gain;
    for (int i = 0; i < 5; ++i) {
        SceneObject* coin = world->createObject("Coin" + std::to_string(i), group);
        // Coin i starts at x = i, which is why the last one is still expected at (4, 0, 0) while
        // it waits.
        coin->transform().setPosition({static_cast<float>(i), 0, 0});
        animation->coins.emplace_back(coin);
    }
    group->setActive(true);
    // A reference, so each later check reads the current text of the display.
    const std::string& shown = world.ui().CoinsDisplayOnLevelComplete->text;
    EXPECT_EQ(gain->text, "+200") << "the reward, not the total";
    EXPECT_EQ(shown, "500") << "nothing has landed yet";
    SceneObject* last = animation->coins.back().get();
    // Eased in and out: a quarter of the way into its flight a coin has covered far
    // less than a quarter of the way (an eighth), on the straight line to the counter.
    SceneObject* first = animation->coins.front().get();
    // A flight lasts 0.5 s, so 0.14 s is 28% of it. Linear motion would give 0.28 of the way;
    // easing by 2t² gives about 0.157, inside the bounds below. The path runs from the origin to
    // (10, 5, 0), so y stays half of x.
    world.runGameTime(0.14);
    const glm::vec3 early = first->transform().position();
    EXPECT_GT(early.x / 10.f, 0.09f);
    EXPECT_LT(early.x / 10.f, 0.2f) << "linear would be past a quarter";
    EXPECT_NEAR(early.y, early.x / 2.f, 1e-4f);
    // Now at about 0.52 s. Coins leave 0.2 s apart and land at 0.5, 0.7, 0.9, 1.1 and 1.3 s, so
    // one has landed: 500 + 40 = 540.
    world.runGameTime(0.38);
    EXPECT_FALSE(animation->coins[0]->activeSelf()) << "the first arrived at 0.5 s";
    EXPECT_EQ(first->transform().position(), glm::vec3(10, 5, 0)) << "it ends at the counter";
    EXPECT_EQ(shown, "540");
    // About 0.76 s: two coins are in, the last has not left yet.
    world.runGameTime(0.24);
    EXPECT_EQ(last->transform().position(), glm::vec3(4, 0, 0)) << "the last coin waits 0.8 s";
    EXPECT_EQ(shown, "580");
    // About 1.21 s: four coins are in, 500 + 160 = 660.
    world.runGameTime(0.45);
    EXPECT_TRUE(last->activeSelf()) << "still flying at 1.23 s";
    EXPECT_EQ(shown, "660");
    world.runGameTime(0.1);
    EXPECT_FALSE(last->activeSelf()) << "arrived at 1.3 s";
    for (const auto& coin : animation->coins) EXPECT_EQ(coin->transform().position(), glm::vec3(10, 5, 0));
    EXPECT_EQ(shown, "700") << "the new balance once the last coin is in";
}

TEST_F(SceneHelpers, CoinsWithNothingToFlyToShowTheNewBalanceAtOnce) {
    world.startLevel();
    world.gameManager().totalCoins = 900;
    world.ui().CoinsDisplayOnLevelComplete->text = "700";
    SceneObject* group = world->createObject("Coins");
    group->setActive(false);
    // The coin is there but target stays unset, so the display must jump to the total during
    // activation, with no game time run.
    group->addComponent<CoinsAnimation>()->coins.emplace_back(world->createObject("Coin", group));
    group->setActive(true);
    EXPECT_EQ(world.ui().CoinsDisplayOnLevelComplete->text, "900");
}

TEST_F(SceneHelpers, GlassesTakeTheHandsPlaceAndTheTargetsTurn) {
    SceneObject* hand = world->createObject("Hand");
    SceneObject* face = world->createObject("Face");
    hand->transform().setPosition({1, 2, 3});
    face->transform().setEulerAngles({0, 90, 0});
    SceneObject* glasses = world->createObject("Glasses");
    auto* follow = glasses->addComponent<GlasesBehviour>();
    follow->hand = hand;
    follow->target = face;
    world->step();
    // The hand moves after a first step, so a position copied only once would fail the check.
    hand->transform().setPosition({-1, 1, 0});
    world->step();
    EXPECT_EQ(glasses->transform().position(), glm::vec3(-1, 1, 0));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(glasses->transform().rotation(), face->transform().rotation())), 1.f, 1e-5f);
}

} // namespace
} // namespace limber
