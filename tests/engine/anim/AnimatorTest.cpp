/*
 * Checks how an Animator poses the objects below it, keeps time and fires events, on a small body
 * with one arm. Clips are written as JSON in the tests and go through the real loader. Time moves
 * in two ways: animator->update takes one exact step, while world->runFor goes through the game's
 * frames and so also obeys time scale and the enabled flag. Events call operations on the
 * components of the animator's own object, where a probe notes them in the order they arrive.
 * Several tests let an event change the animator in the middle of its own update, the part that is
 * easiest to break.
 */
#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace limber {
namespace {

using nlohmann::json;

// Writes down what the events call, in order, so tests can check the sequence as well as the
// number.
struct AnimEventProbe : Component {
    std::vector<std::string> heard;
    void Hit() { heard.push_back("Hit"); }
    // Lets each event leave a word of its own, so that events sharing this operation can be told
    // apart.
    void Mark(std::string what) { heard.push_back(what); }
    // Takes an int, so "Add7" in the list shows that a JSON number arrived as one.
    void Add(int n) { heard.push_back("Add" + std::to_string(n)); }
    // Runs from inside the animator's update, which has to cope with being switched off halfway
    // through its events.
    void StopAnimator() { sceneObject().getComponent<Animator>()->setEnabled(false); }
    int count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }
};

// The texts are what a clip's "call" is matched against; an operation left out here is unknown to
// events.
LIMBER_COMPONENT(AnimEventProbe) {
    type.operation("Hit", &AnimEventProbe::Hit).operation("Mark", &AnimEventProbe::Mark).operation("Add", &AnimEventProbe::Add)
        .operation("StopAnimator", &AnimEventProbe::StopAnimator);
}

// The path is made up and serves the messages only. The name matters where a test expects it in a
// log line.
std::shared_ptr<const AnimationClip> clipFrom(const json& j, const std::string& name = "Test") {
    return AnimationClipLoader::parse(j, name, "test/" + name + ".json");
}

// Arm turns about y from 0 to 90 degrees over 1 s, then holds to 2 s.
json armClip(bool loop) {
    // The length is given because it would otherwise default to the last key at 1 s. Thus 0.5 s is
    // a quarter of the clip, though the arm is already halfway through its turn.
    return {{"loop", loop},
            {"length", 2},
            {"bones", {{"Arm", {{"keys", {{{"time", 0}, {"rotation", {0, 0, 0}}}, {{"time", 1}, {"rotation", {0, 90, 0}}}}}}}}}};
}

// Degrees about y relative to the parent, the axis the rotation clips in these tests use.
float yaw(const Transform& t) { return t.localEulerAngles().y; }

class AnimatorTest : public ::testing::Test {
protected:
    // The arm is a child of the body because an animator looks for a clip's bones below its own
    // object, by name.
    void SetUp() override {
        body = world->createObject("Body");
        arm = world->createObject("Arm", body);
        probe = body->addComponent<AnimEventProbe>();
        animator = body->addComponent<Animator>();
    }
    // The world owns the objects and components behind the pointers below, which stay valid as
    // long as it does.
    test::TestWorld world;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    AnimEventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PoseFollowsTheClipInGameTime) {
    animator->addState("Raise", clipFrom(armClip(false)));
    animator->play("Raise");
    // Run in frames, so the time reached may be off by part of one; the tolerances allow for that.
    world->runFor(0.5);
    EXPECT_NEAR(yaw(arm->transform()), 45, 0.5f);
    EXPECT_EQ(animator->currentState(), "Raise");
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 0.01f);
}

TEST_F(AnimatorTest, NonLoopingClipHoldsItsLastPose) {
    animator->addState("Raise", clipFrom(armClip(false)));
    animator->play("Raise");
    // One step far past the end of 2 s: the time stops at 2, not 5, and the pose is that of the
    // last key.
    animator->update(5);
    EXPECT_FLOAT_EQ(animator->stateTime(), 2);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
    EXPECT_NEAR(yaw(arm->transform()), 90, 1e-3f);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndCountsPasses) {
    animator->addState("Raise", clipFrom(armClip(true)));
    animator->play("Raise");
    // 4.5 s in a clip of 2 s are two full passes and 0.5 s of the third. stateTime gives the place
    // within the pass, normalizedTime counts the passes as well: 4.5 / 2 = 2.25.
    animator->update(4.5);
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), 2.25f, 1e-4f);
    EXPECT_NEAR(yaw(arm->transform()), 45, 0.01f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesPoseAndEvents) {
    // The first event lies at time 0, so it is due as soon as the state plays. That makes it the
    // one most likely to slip out while time stands still.
    animator->addState("S", clipFrom({{"length", 1}, {"events", {{{"time", 0}, {"call", "Hit"}}, {{"time", 0.1}, {"call", "Hit"}}}}}));
    animator->addState("Raise", clipFrom(armClip(true)));
    animator->play("Raise");
    world->runFor(0.25);
    float held = yaw(arm->transform());
    world->setTimeScale(0);
    world->runFor(1);
    EXPECT_FLOAT_EQ(yaw(arm->transform()), held);
    // Switching state while frozen is allowed, but its events have to wait until time moves.
    animator->play("S");
    world->runFor(1);
    EXPECT_TRUE(probe->heard.empty()) << "not even the event at the start fires while frozen";
    world->setTimeScale(1);
    // A single frame reaches the event at 0 but not the one at 0.1 s, hence one hit.
    world->step();
    EXPECT_EQ(probe->count("Hit"), 1);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndNeverRunsBackwards) {
    // The last argument is the state's own speed, which multiplies with the animator's: 2 × 0.5 ×
    // 0.5 s moves the clip by 0.5 s.
    animator->addState("Raise", clipFrom(armClip(true)), 2);
    animator->play("Raise");
    animator->setSpeed(0.5f);
    animator->update(0.5);
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-5f) << "state speed 2 times animator speed 0.5";
    // A negative speed counts as standing still, so the time stays at 0.5.
    animator->setSpeed(-3);
    animator->update(0.5);
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, PlayCanStartPartWayThrough) {
    animator->addState("Raise", clipFrom(armClip(false)));
    // The start is a fraction of the clip, not seconds: 0.25 of 2 s is 0.5 s.
    animator->play("Raise", 0.25f);
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-5f);
    // A step of zero moves no time but still writes the pose, here 45 degrees.
    animator->update(0);
    EXPECT_NEAR(yaw(arm->transform()), 45, 0.01f);
}

// Events at 0, 0.5 and at the very end (1) of a 1 s loop, played in steps of
// different sizes, some landing exactly on the events: each fires once per crossing.
struct StepCase {
    // The step handed to update, the time to cover in all, and how often each event should have
    // fired by then.
    double step;
    double total;
    int start, middle, end;
};

// Joins the body and arm fixture with the step sizes as parameters.
class AnimatorEventSteps : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimatorEventSteps, FireOncePerCrossingAlsoAcrossTheSeam) {
    const StepCase& c = GetParam();
    // In a loop the end at 1 s and the start at 0 fall on the same moment, yet they are two events
    // and both have to fire. A single step of 8 s crosses eight seams and gives 9 starts, 8
    // middles and 8 ends.
    animator->addState("Loop", clipFrom({{"loop", true},
                                         {"length", 1},
                                         {"events",
                                          {{{"time", 0}, {"call", "Mark"}, {"arg", "start"}},
                                           {{"time", 0.5}, {"call", "Mark"}, {"arg", "middle"}},
                                           {{"time", 1}, {"call", "Mark"}, {"arg", "end"}}}}}));
    animator->play("Loop");
    // Adding a half rounds to the nearest count. The quotient of two such fractions can land just
    // below a whole number, and the cast alone would then drop a step.
    int steps = static_cast<int>(c.total / c.step + 0.5);
    // Ten steps of 0.1 do not add up to exactly 1 in binary, so an event on a step's border must
    // be neither missed nor fired twice.
    for (int i = 0; i < steps; ++i) animator->update(c.step);
    EXPECT_EQ(probe->count("start"), c.start);
    EXPECT_EQ(probe->count("middle"), c.middle);
    EXPECT_EQ(probe->count("end"), c.end);
    // Guards the two lookups below. The first four calls are start, middle, end, start, whatever
    // the step.
    ASSERT_GE(probe->heard.size(), 4u);
    EXPECT_EQ(probe->heard[2], "end") << "the end of a pass comes before the start of the next";
    EXPECT_EQ(probe->heard[3], "start");
}

// Over 2.4 s: start at 0, 1, 2; middle at 0.5, 1.5; end at 1, 2. Over 2.5 s the middle also at 2.5.
INSTANTIATE_TEST_SUITE_P(StepSizes, AnimatorEventSteps,
                         ::testing::Values(StepCase{1.0 / 60, 2.4, 3, 2, 2}, StepCase{0.1, 2.4, 3, 2, 2}, StepCase{0.3, 2.4, 3, 2, 2},
                                           StepCase{0.8, 2.4, 3, 2, 2}, StepCase{1.2, 2.4, 3, 2, 2}, StepCase{2.4, 2.4, 3, 2, 2},
                                           StepCase{0.25, 2.5, 3, 3, 2}, StepCase{0.5, 2.5, 3, 3, 2}, StepCase{1.25, 2.5, 3, 3, 2},
                                           StepCase{8.0, 8.0, 9, 8, 8}));

TEST_F(AnimatorTest, NonLoopingEventsFireOnceAndNotAgainAtTheEnd) {
    // The later event is written first, so the expected order also shows that events fire by time.
    animator->addState("Once", clipFrom({{"length", 1}, {"events", {{{"time", 1}, {"call", "Hit"}}, {{"time", 0.2}, {"call", "Add"}, {"arg", 7}}}}}));
    animator->play("Once");
    // 120 frames are 2 s, a full second beyond the end. Holding the last pose must not fire the
    // event at 1 s again.
    for (int i = 0; i < 120; ++i) animator->update(1.0 / 60);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"Add7", "Hit"}));
    // Playing the state that is already current starts it over from 0, and one step of 2 s then
    // crosses both events.
    animator->play("Once");
    animator->update(2);
    EXPECT_EQ(probe->count("Hit"), 2) << "playing again replays the events";
}

TEST_F(AnimatorTest, EventCallsEveryComponentWithTheOperationOrOnlyTheNamedOne) {
    auto* second = body->addComponent<AnimEventProbe>();
    // The first event names no component and reaches both probes. The second names a type, not one
    // instance, so both probes hear it as well, and each ends with two hits.
    animator->addState("S", clipFrom({{"length", 1},
                                      {"events",
                                       {{{"time", 0.1}, {"call", "Hit"}},
                                        {{"time", 0.2}, {"call", "Hit"}, {"component", "AnimEventProbe"}}}}}));
    animator->play("S");
    animator->update(1);
    EXPECT_EQ(probe->count("Hit"), 2);
    EXPECT_EQ(second->count("Hit"), 2);
}

TEST_F(AnimatorTest, UnknownOperationIsLoggedAndTheRestStillFire) {
    // The faulty event comes first, so the hit shows that the animator went on after logging it.
    // The clip has a name of its own because the message quotes it.
    animator->addState("S", clipFrom({{"length", 1}, {"events", {{{"time", 0.1}, {"call", "NoSuchThing"}}, {{"time", 0.2}, {"call", "Hit"}}}}}, "Broken"));
    animator->play("S");
    animator->update(1);
    EXPECT_TRUE(world.log().contains("Animation event \"NoSuchThing\" of clip \"Broken\": no component of Body has that operation",
                                     LogLevel::Error));
    EXPECT_EQ(probe->count("Hit"), 1);
}

TEST_F(AnimatorTest, EventThatSwitchesStateEndsTheOldStatesEvents) {
    // "Play" is not an operation of the probe; the animator answers it itself. The step of 0.5 s
    // crosses both events of A, but the one at 0.2 s has already moved on to B, so the one at 0.4
    // s is dropped.
    animator->addState("A", clipFrom({{"length", 1},
                                      {"events",
                                       {{{"time", 0.2}, {"call", "Play"}, {"arg", "B"}},
                                        {{"time", 0.4}, {"call", "Mark"}, {"arg", "late A"}}}}}));
    animator->addState("B", clipFrom({{"length", 1}, {"events", {{{"time", 0}, {"call", "Mark"}, {"arg", "B start"}}}}}));
    animator->play("A");
    animator->update(0.5);
    EXPECT_EQ(animator->currentState(), "B");
    EXPECT_EQ(probe->count("late A"), 0);
    animator->update(0.1);
    // B's event at time 0 has fired exactly once by now, and nothing from A is in the list.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"B start"}));
}

TEST_F(AnimatorTest, EventAtTheEndOfALoopCanHandOverToAnotherState) {
    animator->addState("A", clipFrom({{"loop", true}, {"length", 1}, {"events", {{{"time", 1}, {"call", "Play"}, {"arg", "B"}}}}}));
    animator->addState("B", clipFrom({{"loop", true}, {"length", 2}}));
    animator->play("A");
    // Crosses the end of A at 1 s with 0.25 s to spare. That rest is not handed to B, which stands
    // at 0 after this update.
    animator->update(1.25);
    EXPECT_EQ(animator->currentState(), "B");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "B starts fresh; A's pass count is not carried over";
    // B is 2 s long, so 0.5 s is a quarter of it.
    animator->update(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, EventThatSwitchesTheAnimatorOffStopsItWhereItIs) {
    json clip = armClip(false);
    // The step from 0.1 to 0.5 s below crosses both events; the first switches the animator off
    // and the second must not be heard.
    clip["events"] = {{{"time", 0.2}, {"call", "StopAnimator"}}, {{"time", 0.4}, {"call", "Mark"}, {"arg", "after"}}};
    animator->addState("A", clipFrom(clip));
    animator->play("A");
    animator->update(0.1);
    // The pose at 0.1 s, about 9 degrees. The next update would give 45 if it still wrote the pose
    // after the animator was switched off.
    float before = yaw(arm->transform());
    animator->update(0.4);
    EXPECT_FALSE(animator->enabled());
    world->runFor(1);
    EXPECT_FLOAT_EQ(yaw(arm->transform()), before) << "a disabled animator leaves the pose as it was";
    EXPECT_EQ(probe->count("after"), 0);
    animator->setEnabled(true);
    // One short frame is enough to pass 45 degrees, so the clip's time had gone on to 0.5 s in the
    // interrupted update, although the pose was held back at 9.
    world->step();
    EXPECT_GT(yaw(arm->transform()), 45) << "enabled again, it carries on from where it stopped";
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseAtTheCall) {
    // Each clip has a single key and so one fixed pose. Whatever moves between 0 and 80 degrees is
    // then the work of the fade alone.
    animator->addState("Down", clipFrom({{"bones", {{"Arm", {{"keys", {{{"time", 0}, {"rotation", {0, 0, 0}}}}}}}}}}));
    animator->addState("Up", clipFrom({{"bones", {{"Arm", {{"keys", {{{"time", 0}, {"rotation", {0, 80, 0}}}}}}}}}}));
    animator->play("Down");
    animator->update(0.1);
    animator->crossFade("Up", 1);
    EXPECT_TRUE(animator->isFading());
    // Half of the one second fade: halfway from 0 to 80 is 40.
    animator->update(0.5);
    EXPECT_NEAR(yaw(arm->transform()), 40, 0.01f);
    // 0.5 and 0.6 s exceed the fade's second, so it must end at exactly the new pose and not run
    // past it.
    animator->update(0.6);
    EXPECT_FALSE(animator->isFading());
    EXPECT_NEAR(yaw(arm->transform()), 80, 0.01f);
    EXPECT_EQ(animator->currentState(), "Up");
}

TEST_F(AnimatorTest, UnknownStateIsAWarningAndChangesNothing) {
    animator->addState("Raise", clipFrom(armClip(false)));
    animator->play("Raise");
    // The running state must survive a wrong name, so the name is checked before anything is
    // changed.
    animator->play("Chicken Dance");
    EXPECT_TRUE(world.log().contains("Animator of Body has no state \"Chicken Dance\"", LogLevel::Warning));
    EXPECT_EQ(animator->currentState(), "Raise");
    EXPECT_TRUE(animator->isPlaying("Raise"));
}

TEST_F(AnimatorTest, BoneMissingFromTheHierarchyIsAWarningOnce) {
    // The fixture has no object called Tail. The clip is named "Wag" so that the message can be
    // told to quote the clip and not the state.
    animator->addState("Tail", clipFrom({{"bones", {{"Tail", {{"keys", {{{"time", 0}, {"rotation", {0, 10, 0}}}}}}}}}}, "Wag"));
    animator->play("Tail");
    // Many frames pass here, and the warning must not come back with each of them.
    world->runFor(0.5);
    EXPECT_EQ(world.log().count("Animator of Body: clip \"Wag\" animates \"Tail\", which is not below it"), 1);
}

TEST_F(AnimatorTest, PositionKeysMoveTheBoneAndRotationOnlyClipsLeaveItAlone) {
    // A place other than the origin, so a clip that wrote a default position for its missing keys
    // would be noticed.
    arm->transform().setLocalPosition({0, 1, 0});
    animator->addState("Turn", clipFrom(armClip(false)));
    // No length is given, so it is that of the last key, 1 s; at 0.5 s the height is halfway from
    // 1 to 2.
    animator->addState("Lift", clipFrom({{"bones", {{"Arm", {{"keys", {{{"time", 0}, {"position", {0, 1, 0}}}, {{"time", 1}, {"position", {0, 2, 0}}}}}}}}}}));
    animator->play("Turn");
    animator->update(0.5);
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0, 1, 0));
    animator->play("Lift");
    animator->update(0.5);
    EXPECT_NEAR(arm->transform().localPosition().y, 1.5f, 1e-5f);
}


// Of several objects of a bone's name, the clip drives the first met going down each branch
// in turn (a deeper one of an earlier branch before a later child), in every state.
TEST_F(AnimatorTest, ATrackDrivesTheFirstObjectOfItsNameGoingDownEachBranchInTurn) {
    SceneObject* left = world->createObject("Left", body);
    SceneObject* deep = world->createObject("Arm", left);
    // Detached and attached again, the arm moves behind Left among the body's children. It was
    // created first and would otherwise be the first match.
    arm->transform().setParent(nullptr);
    arm->transform().setParent(&body->transform());
    SceneObject* later = world->createObject("Arm", body);
    // The rest of the test means nothing unless Left comes first, so the order is checked before
    // going on.
    ASSERT_EQ(body->transform().children().front(), &left->transform());
    animator->addState("Raise", clipFrom(armClip(false)));
    // A second state with a clip of its own, as the choice of object must come out the same for
    // each state.
    animator->addState("Again", clipFrom(armClip(true), "Again"));
    animator->play("Raise");
    world->runFor(0.5);
    EXPECT_NEAR(yaw(deep->transform()), 45, 0.5f);
    EXPECT_NEAR(yaw(arm->transform()), 0, 1e-4f);
    EXPECT_NEAR(yaw(later->transform()), 0, 1e-4f);
    animator->play("Again");
    // A quarter second into the new state the arm's turn is at a quarter of 90 degrees, 22.5.
    world->runFor(0.25);
    EXPECT_NEAR(yaw(deep->transform()), 22.5f, 0.5f);
    EXPECT_NEAR(yaw(arm->transform()), 0, 1e-4f);
    EXPECT_FALSE(world.log().containsSubstring("which is not below it"));
}


// States whose clips list other bones at the same places each drive their own bones.
TEST_F(AnimatorTest, ClipsListingOtherBonesAtTheSamePlacesEachDriveTheirOwn) {
    SceneObject* leg = world->createObject("Leg", body);
    SceneObject* tail = world->createObject("Tail", body);
    // Builds a track with one key, so a bone jumps straight to its angle and the number shows
    // which track drove it.
    auto turn = [](float degrees) { return json{{"keys", {{{"time", 0}, {"rotation", {0, degrees, 0}}}}}}; };
    // A clip lists its bones by name: Arm, Leg in the first, Leg, Tail in the second.
    animator->addState("First", clipFrom({{"bones", {{"Arm", turn(10)}, {"Leg", turn(20)}}}}, "First"));
    // Leg is the second bone of the first clip but the first bone of this one. If bones were
    // remembered by place alone, Arm would turn to 30 and Leg to 40.
    animator->addState("Second", clipFrom({{"bones", {{"Leg", turn(30)}, {"Tail", turn(40)}}}}, "Second"));
    animator->play("First");
    animator->update(0.1);
    EXPECT_NEAR(yaw(arm->transform()), 10, 1e-3f);
    EXPECT_NEAR(yaw(leg->transform()), 20, 1e-3f);
    animator->play("Second");
    animator->update(0.1);
    // A bone the new clip does not list keeps the angle the old one left it at; it is not reset.
    EXPECT_NEAR(yaw(arm->transform()), 10, 1e-3f) << "not in the second clip";
    EXPECT_NEAR(yaw(leg->transform()), 30, 1e-3f);
    EXPECT_NEAR(yaw(tail->transform()), 40, 1e-3f);
}

} // namespace
} // namespace limber
