/*
 * Runs a table of programmer errors through one parameterised test and checks how the engine
 * answers each. With NDEBUG defined, a fault is committed in a live world, its message must reach
 * the log, and an optional follow-up shows that the game still runs. Without NDEBUG the same fault
 * must end the process with that message, so the follow-up is not used.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Check.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace limber {
namespace {

// Each of its destruction moments destroys a fresh object of the same kind: a chain with no end.
class Breeder : public Component {
public:
    void onDestroy() override {
        // Ends the chain: once quitting is requested, a destroyed Breeder makes no successor.
        if (runtime().quitRequested()) return;
        runtime().destroy(runtime().createObject("Breeder")->addComponent<Breeder>());
    }
};

struct Fault {
    const char* name;
    const char* logged;                                  // what a release build logs
    std::function<void(test::TestWorld&)> commit;        // the programmer error
    std::function<void(test::TestWorld&)> afterFallback; // what a release build still does
};

class Checks : public ::testing::TestWithParam<Fault> {};

TEST_P(Checks, StopADebugBuildAndLogWithAFallbackInARelease) {
    const Fault& fault = GetParam();
#ifdef NDEBUG
    test::TestWorld world;
    fault.commit(world);
    EXPECT_TRUE(world.log().containsSubstring(std::string("Check failed: ") + fault.logged)) << fault.name;
    if (fault.afterFallback) fault.afterFallback(world);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The world is built inside the statement, so it exists only in the child process that dies.
    // The expected text is matched as a regular expression, so special characters in a new message
    // would need escaping.
    EXPECT_DEATH(
        {
            test::TestWorld world;
            fault.commit(world);
        },
        fault.logged)
        << fault.name;
#endif
}

INSTANTIATE_TEST_SUITE_P(
    ProgrammerErrors, Checks,
    ::testing::Values(
        Fault{"DeadRef", "a Ref that refers to nothing alive was dereferenced",
              [](test::TestWorld& world) {
                  Ref<SceneObject> ref = world->createObject("Gone");
                  world->destroyImmediate(ref.get());
                  // The release fallback of a dead dereference is a null pointer.
                  EXPECT_EQ(ref.operator->(), nullptr);
              },
              {}},
        Fault{"MissingService", "no limber::AudioBackend was provided",
              [](test::TestWorld& world) {
                  AudioSystem audio(world.runtime());
                  world->addSystem(&audio);
                  world->step();
                  // The system lives on this stack frame, so the runtime must let go of it first.
                  world->removeSystem(&audio);
              },
              {}},
        Fault{"EndlessDestruction", "destruction moments still ask for more destruction after 8 rounds",
              [](test::TestWorld& world) {
                  world->destroy(world->createObject("Breeder")->addComponent<Breeder>());
                  world->step();
              },
              [](test::TestWorld& world) {
                  // The rest waits for the next frame: the frame ended and the game goes on.
                  const long long frame = world->time().frameCount;
                  world->step();
                  EXPECT_EQ(world->time().frameCount, frame + 1);
                  world->requestQuit();
                  world->step();
              }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace limber
