// A level's end is told once by the level, with its outcome and its cause, at
// the moment it is decided and again when its end screen is due; the screens
// listen rather than being called.
#include "game/level/TargetsManager.h"
#include "game/services/GameEvents.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace limber {
namespace {

// The cause is used as an index, so the names must stand in the order of the enumeration's values.
// A new cause needs its name here at the same position, or the lookup gives a wrong name or reads
// past the array.
std::string describe(const LevelEnd& end) {
    const char* causes[] = {"PoseReached", "SquatsDone", "BallScored", "BallMissed", "TimeUp", "Fell"};
    return std::string(end.won ? "won " : "failed ") + causes[static_cast<int>(end.cause)];
}

// One way for a level to end. The configure function sets fields as the level starts, and play
// then does what leads to the end.
struct EndCase {
    const char* name;
    std::function<void(LevelManager&)> configure;
    std::function<void(test::LevelWorld&)> play;
    const char* told; // what levelDecided and levelEnded both said
};

const EndCase cases[] = {
    {"TimeUp", [](LevelManager& l) { l.levelTime = 0.5f; }, [](test::LevelWorld&) {}, "failed TimeUp"},
    {"EveryDestination",
     [](LevelManager& l) { l.TotalMoveablePoints = 1; },
     [](test::LevelWorld& w) {
         auto* targets = w.level->sceneObject().addComponent<TargetsManager>();
         targets->levelManager.reset(w.level);
         // Gives the newly added component a frame before the ring is reported. With one movable
         // point in total, that ring completes the level.
         w->step();
         w.level->RingReached();
     },
     "won PoseReached"},
    {"Squats",
     [](LevelManager& l) {
         // One squat is enough here, and it counts without a call to CheckSquatBool, so a new
         // level starts with its counter armed.
         l.isSquatLevel = true;
         l.totalSquats = 1;
     },
     [](test::LevelWorld& w) { w.level->AddSquat(); }, "won SquatsDone"},
};

// GoogleTest looks for this function in the namespace of the type and uses it to show the case by
// name in its messages.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class LevelEndEvents : public ::testing::TestWithParam<EndCase> {};

TEST_P(LevelEndEvents, TheLevelTellsItsOutcomeOnceWhenDecidedAndWhenTheScreenIsDue) {
    test::LevelWorld world;
    std::vector<std::string> decided, ended;
    SceneObject* listener = world->createObject("Listener");
    GameEvents& events = GameEvents::of(world.runtime());
    // Both subscriptions are made before the level starts, so that not even an end in its first
    // frames is missed.
    events.levelDecided.subscribe(*listener, [&](const LevelEnd& e) { decided.push_back(describe(e)); });
    events.levelEnded.subscribe(*listener, [&](const LevelEnd& e) {
        ended.push_back(describe(e));
        EXPECT_EQ(decided.size(), 1u) << "decided before the end screen";
    });
    world.startLevel([&](LevelManager& l) {
        // Set before the case's own settings so that they can override it: "TimeUp" shortens it to
        // 0.5 s, and the others have time to spare.
        l.levelTime = 30;
        GetParam().configure(l);
    });
    GetParam().play(world);
    world.runGameTime(6);
    // Comparing the whole list checks the wording and the number together; an end told twice would
    // leave two entries.
    EXPECT_EQ(decided, std::vector<std::string>{GetParam().told});
    EXPECT_EQ(ended, std::vector<std::string>{GetParam().told});
    const bool won = std::string(GetParam().told).starts_with("won");
    EXPECT_EQ(world.active(world.ui().LevelComplete), won) << "the screen listened";
    EXPECT_EQ(world.active(world.ui().FailPanel), !won);
}

INSTANTIATE_TEST_SUITE_P(Ends, LevelEndEvents, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace limber
