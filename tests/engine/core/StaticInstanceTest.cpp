#include "engine/core/PerRun.h"
#include "engine/core/StaticInstance.h"
#include "engine/core/WhileAlive.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace limber {
namespace {

struct Keeper : Component {
    static inline StaticInstance<Keeper> instance;
    static inline LaterCopy later = LaterCopy::Stays;
    bool claimed = false;
    void onCreate() override { claimed = instance.claimFirst(*this, later); }
};

struct Newest : Component {
    static inline StaticInstance<Newest> instance;
    void onCreate() override { instance.claimNewest(*this); }
    void onDestroy() override { instance.release(*this); }
};

PerRun<int> counter{7};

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
    Ref<Keeper> copy = later->addComponent<Keeper>();
    EXPECT_EQ(Keeper::instance, first.get());
    EXPECT_EQ(bool(later), GetParam().aliveAtOnce);
    world->step();
    EXPECT_EQ(bool(later), GetParam().aliveAfterFrame);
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
    EXPECT_EQ(Newest::instance, b);
    world->destroy(a);
    world->step();
    EXPECT_EQ(Newest::instance, b) << "an older copy's end leaves the newest";
    world->destroy(&b->sceneObject());
    world->step();
    EXPECT_FALSE(Newest::instance);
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
        counter = 12;
    }
    test::TestWorld next;
    EXPECT_FALSE(Keeper::instance) << "a new run starts without the last run's instance";
    EXPECT_EQ(counter.value(), 7) << "and with every per-run value back at its start";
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
    notify(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(locate(), nullptr);
}

} // namespace
} // namespace limber
