#include "engine/core/FieldCodec.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class Timer : public Component {
public:
    std::vector<std::pair<std::string, long long>> marks;
    bool flag = false;
    int calls = 0;

    void mark(const std::string& what) { marks.emplace_back(what, runtime().time().frameCount); }

    Routine GameWait() {
        mark("begin");
        co_await Wait(0.5);
        mark("after 0.5");
    }
    Routine RealWait() {
        co_await WaitRealtime(0.5);
        mark("real");
    }
    Routine Frames() {
        co_await NextFrame();
        mark("next");
        co_await Until([this] { return flag; });
        mark("until");
    }
    Routine Child() {
        co_await Wait(1.0 / 60.0);
        mark("child");
    }
    Routine Parent() {
        co_await Child();
        mark("parent");
        co_await Child();
        mark("parent again");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            mark("tick");
        }
    }
    Routine StopsItself() {
        mark("one");
        co_await NextFrame();
        stopAllRoutines();
        mark("two"); // runs to the next wait; the routine ends there
        co_await NextFrame();
        mark("never");
    }
    void Ping() { ++calls; }
};

LIMBER_COMPONENT(Timer) { type.routine("GameWait", &Timer::GameWait).operation("Ping", &Timer::Ping); }

bool has(const Timer& t, const std::string& what) {
    for (auto& m : t.marks)
        if (m.first == what) return true;
    return false;
}
long long frameOf(const Timer& t, const std::string& what) {
    for (auto& m : t.marks)
        if (m.first == what) return m.second;
    return -1;
}

struct RoutineTest : ::testing::Test {
    test::TestWorld world;
    Timer* timer = world->createObject("T")->addComponent<Timer>();
};

TEST_F(RoutineTest, GameTimeWaitFiresAfterThirtyFixedSteps) {
    timer->startRoutine(timer->GameWait());
    EXPECT_TRUE(has(*timer, "begin")) << "runs at once up to its first wait";
    world->runFrames(29);
    EXPECT_FALSE(has(*timer, "after 0.5"));
    world->step();
    EXPECT_EQ(frameOf(*timer, "after 0.5"), 30) << "30 x 1/60 s counts as 0.5 s";
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeButNotRealTime) {
    timer->startRoutine(timer->GameWait());
    timer->startRoutine(timer->RealWait());
    world->setTimeScale(0);
    world->runFrames(120);
    EXPECT_FALSE(has(*timer, "after 0.5"));
    EXPECT_TRUE(has(*timer, "real"));
    EXPECT_DOUBLE_EQ(world->time().deltaTime, 0.0);
    EXPECT_GT(world->time().unscaledDeltaTime, 0.0);
    world->setTimeScale(1);
    world->runFrames(30);
    EXPECT_TRUE(has(*timer, "after 0.5"));
}

TEST_F(RoutineTest, NextFrameAndUntil) {
    timer->startRoutine(timer->Frames());
    EXPECT_FALSE(has(*timer, "next")) << "never completes in the frame it began";
    world->step();
    EXPECT_EQ(frameOf(*timer, "next"), 1);
    world->runFrames(5);
    EXPECT_FALSE(has(*timer, "until"));
    timer->flag = true;
    world->step();
    EXPECT_TRUE(has(*timer, "until"));
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParent) {
    timer->startRoutine(timer->Parent());
    world->runFrames(3);
    ASSERT_TRUE(has(*timer, "parent again"));
    EXPECT_LT(frameOf(*timer, "child"), frameOf(*timer, "parent again"));
    EXPECT_EQ(world->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StoppedWhenTheObjectGoesOffOrIsDestroyedOrOnRequest) {
    auto h = timer->startRoutine(timer->Forever(), "forever");
    world->runFrames(2);
    EXPECT_TRUE(h.running());
    timer->setEnabled(false); // the component's own switch keeps its routines
    world->step();
    EXPECT_TRUE(h.running());
    timer->setEnabled(true);
    timer->sceneObject().setActive(false);
    EXPECT_FALSE(h.running());
    timer->sceneObject().setActive(true);

    auto h2 = timer->startRoutine(timer->Forever(), "forever");
    timer->stopRoutine("forever");
    EXPECT_FALSE(h2.running());
    auto h3 = timer->startRoutine(timer->Forever());
    world->destroy(&timer->sceneObject());
    world->step();
    EXPECT_FALSE(h3.running());
    EXPECT_EQ(world->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    timer->startRoutine(timer->StopsItself());
    world->runFrames(4);
    EXPECT_TRUE(has(*timer, "two"));
    EXPECT_FALSE(has(*timer, "never"));
}

TEST_F(RoutineTest, StartedByNameAndNotOnAnInactiveObject) {
    EXPECT_TRUE(timer->startRoutine("GameWait").running());
    EXPECT_FALSE(timer->startRoutine("NoSuchRoutine").running());
    EXPECT_TRUE(world.log().containsSubstring("No routine \"NoSuchRoutine\""));
    timer->sceneObject().setActive(false);
    EXPECT_FALSE(timer->startRoutine(timer->Forever()).running());
}

TEST_F(RoutineTest, DelayedCallsByName) {
    timer->invoke("Ping", 1.0);
    EXPECT_TRUE(timer->isInvoking("Ping"));
    world->runFrames(59);
    EXPECT_EQ(timer->calls, 0);
    world->step();
    EXPECT_EQ(timer->calls, 1);
    EXPECT_FALSE(timer->isInvoking("Ping"));

    timer->invoke("Ping", 0.5);
    timer->cancelInvoke("Ping");
    world->runFrames(60);
    EXPECT_EQ(timer->calls, 1);
    timer->invoke("Missing", 0.1);
    EXPECT_FALSE(timer->isInvoking());
    EXPECT_TRUE(world.log().containsSubstring("No operation \"Missing\""));
}

// Game-time waits and delayed calls follow the time scale (held by a freeze, stretched
// by a slow-down); real-time waits do not. The frame each fires on, at 1/60 s a frame.
TEST_F(RoutineTest, TheTimeScaleStretchesGameTimeOnly) {
    struct Case {
        double scale;
        long long gameWait, realWait, delayedCall; // -1: not within 240 frames
    };
    for (const Case& c : {Case{1.0, 30, 30, 60}, Case{0.5, 60, 30, 120}, Case{2.0, 15, 30, 30}, Case{0.0, -1, 30, -1}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        test::TestWorld w;
        Timer* t = w->createObject("T")->addComponent<Timer>();
        w->setTimeScale(c.scale);
        t->startRoutine(t->GameWait());
        t->startRoutine(t->RealWait());
        t->invoke("Ping", 1.0);
        long long called = -1;
        for (int frame = 1; frame <= 240; ++frame) {
            w->step();
            if (called < 0 && t->calls > 0) called = w->time().frameCount;
        }
        EXPECT_EQ(frameOf(*t, "after 0.5"), c.gameWait);
        EXPECT_EQ(frameOf(*t, "real"), c.realWait);
        EXPECT_EQ(called, c.delayedCall);
    }
}

} // namespace
} // namespace limber
