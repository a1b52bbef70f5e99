/*
 * Tests the ways to reach a single manager component and to guard a callback by its owner's life.
 * A component claims a static instance from its create moment, as first or as newest copy, and
 * instanceOf then finds it. The instance and per-run values are static, so tests with two worlds
 * check that nothing carries over. The rest covers the error for a needed but absent manager and
 * callbacks that outlive their owner.
 */
#include "engine/core/FieldCodec.h"
#include "engine/core/PerRun.h"
#include "engine/core/StaticInstance.h"
#include "engine/core/WhileAlive.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace limber {
namespace {

struct Keeper : Component {
    static inline StaticInstance<Keeper> instance;
    // Read inside addComponent, when the create moment runs, so a test must set it before adding a
    // copy. It is static and keeps its value between tests.
    static inline LaterCopy later = LaterCopy::Stays;
    bool claimed = false;
    void onCreate() override { claimed = instance.claimFirst(*this, later); }
};

struct Newest : Component {
    static inline StaticInstance<Newest> instance;
    void onCreate() override { instance.claimNewest(*this); }
    // Every copy calls this on its way out, including an older one that is no longer the instance;
    // the newer claim must survive that.
    void onDestroy() override { instance.release(*this); }
};

// Cannot do its part without a Keeper, and asks for it each time it acts.
struct Asker : Component {
    Keeper* act() { return instanceOf<Keeper>(NeededBy{*this}); }
};
LIMBER_COMPONENT(Keeper) {}
LIMBER_COMPONENT(Asker) {}

PerRun<int> counter{7};

// What becomes of a later copy's object under each reaction, right after adding it and after one
// frame.
struct FirstCopyCase {
    LaterCopy later;
    bool aliveAtOnce, aliveAfterFrame;
};

class FirstCopyWins : public ::testing::TestWithParam<FirstCopyCase> {};

TEST_P(FirstCopyWins, TheInstanceSurvivesLoadsAndALaterCopyGetsItsReaction) {
    test::TestWorld world;
    Keeper::later = GetParam().later;
    Ref<Keeper> first = world->createObject("First")->addComponent<Keeper>();
    EXPECT_TRUE(first->claimed);
    Ref<SceneObject> later = world->createObject("Later");
    // Held by Ref because the copy may already be destroyed when addComponent returns, as with
    // RemovedAtOnce.
    Ref<Keeper> copy = later->addComponent<Keeper>();
    EXPECT_EQ(instanceOf<Keeper>(), first.get());
    EXPECT_EQ(bool(later), GetParam().aliveAtOnce);
    world->step();
    EXPECT_EQ(bool(later), GetParam().aliveAfterFrame);
    // Under the two removing reactions the copy is gone by now and must not be read.
    if (copy) {
        EXPECT_FALSE(copy->claimed);
    }
    EXPECT_TRUE(first->sceneObject().scene()->persistent) << "kept across scene loads";
}

INSTANTIATE_TEST_SUITE_P(Reactions, FirstCopyWins,
                         ::testing::Values(FirstCopyCase{LaterCopy::Stays, true, true},
                                           FirstCopyCase{LaterCopy::RemovedAtFrameEnd, true, false},
                                           FirstCopyCase{LaterCopy::RemovedAtOnce, false, false}));

TEST(StaticInstance, NewestCopyWinsAndItsDestructionLeavesNone) {
    test::TestWorld world;
    SceneObject* a = world->createObject("A");
    a->addComponent<Newest>();
    Newest* b = world->createObject("B")->addComponent<Newest>();
    EXPECT_EQ(instanceOf<Newest>(), b);
    // The older copy goes first, to show that its release does not clear the newer claim.
    world->destroy(a);
    world->step();
    EXPECT_EQ(instanceOf<Newest>(), b) << "an older copy's end leaves the newest";
    world->destroy(&b->sceneObject());
    world->step();
    EXPECT_FALSE(instanceOf<Newest>());
}

TEST(StaticInstance, GetOrCreateMakesANamedObjectOnceAndEachRunStartsWithout) {
    {
        test::TestWorld world;
        Keeper::later = LaterCopy::Stays;
        Keeper* made = Keeper::instance.getOrCreate("Keeper");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->sceneObject().name(), "Keeper");
        EXPECT_EQ(Keeper::instance.getOrCreate("Keeper"), made);
        EXPECT_EQ(world->findObjectsOfType<Keeper>().size(), 1u);
        // Moved away from its starting 7, so that the reset is visible below.
        counter = 12;
    }
    // The first world has ended with its block, so this is a separate run in the same process.
    test::TestWorld next;
    EXPECT_FALSE(instanceOf<Keeper>()) << "a new run starts without the last run's instance";
    EXPECT_EQ(counter.value(), 7) << "and with every per-run value back at its start";
}

TEST(InstanceOf, AMissingManagerThatIsNeededIsAnErrorNamingTheAskerOncePerScene) {
    test::TestWorld world;
    ASSERT_TRUE(world->loadSceneNow("First"));
    SceneObject* panel = world->createObject("Panel");
    Asker* asker = world->createObject("Asker", panel)->addComponent<Asker>();
    // Scene name, then object path, then the asking component and the type it needs.
    const std::string first = "First: Panel/Asker: Asker needs a Keeper, and there is none; it goes on without it";
    for (int frame = 0; frame < 3; ++frame) {
        // Asked three times over three frames, against a single line in the log.
        EXPECT_EQ(asker->act(), nullptr);
        world->step();
    }
    EXPECT_TRUE(world.log().contains(first, LogLevel::Error));
    EXPECT_EQ(world.log().count(first), 1) << "once, not each time it acts";

    const size_t lines = world.log().lines().size();
    // Asked without NeededBy, so absence is an ordinary answer and is not logged.
    EXPECT_EQ(instanceOf<Keeper>(), nullptr);
    Keeper* keeper = world->createObject("Keeper")->addComponent<Keeper>();
    EXPECT_EQ(asker->act(), keeper);
    EXPECT_EQ(world.log().lines().size(), lines) << "asking where a manager may be missing, or finding it, says nothing";

    ASSERT_TRUE(world->loadSceneNow("Second"));
    // The claim made this keeper persistent, so it came through the load; left alive, it would
    // answer the next request. The first asker belonged to the old scene and is not used again.
    world->destroyImmediate(&keeper->sceneObject());
    Asker* next = world->createObject("Asker")->addComponent<Asker>();
    EXPECT_EQ(next->act(), nullptr);
    EXPECT_EQ(world.log().count("Second: Asker: Asker needs a Keeper, and there is none; it goes on without it"), 1)
        << "the next scene's content is reported in its turn";
}

TEST(WhileAlive, CallsOnlyWhileTheOwnerLivesAndElseReturnsADefault) {
    test::TestWorld world;
    SceneObject* owner = world->createObject("Owner");
    int calls = 0;
    std::function<void(int)> notify = whileAlive(*owner, [&](int n) { calls += n; });
    std::function<int*()> locate = whileAlive(*owner, [&]() -> int* { return &calls; });
    notify(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(locate(), &calls);
    world->destroyImmediate(owner);
    // Would bring the total to 7 if the call still went through.
    notify(5);
    EXPECT_EQ(calls, 2);
    // The default for a pointer result is null.
    EXPECT_EQ(locate(), nullptr);
}

} // namespace
} // namespace limber
