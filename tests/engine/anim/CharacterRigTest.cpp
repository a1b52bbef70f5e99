/*
 * Loads the CharacterRig template from the game's assets into a test world and checks the rig as a
 * whole: bone layout, animator states and the solver's reach over them. The fixture instantiates
 * the template and keeps its Animator and FullBodyIK; a test then steers those two, runs frames
 * and reads bones back by name in world space. Complaints about the assets surface through the
 * world's log, which several tests search for lines above plain information. The last test builds
 * its own asset folder and world, so that scene data instead of code assigns the solver's target.
 */
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/core/FieldCodec.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace limber {
namespace {

struct KickProbe : Component {
    int kicks = 0;
    void OnKickMoment() { ++kicks; }
};

// Registers the method under a text name, which is how the kick's event reaches it. Without the
// registration the counter would stay at 0.
LIMBER_COMPONENT(KickProbe) { type.operation("OnKickMoment", &KickProbe::OnKickMoment); }

class CharacterRigTest : public ::testing::Test {
protected:
    // A failed ASSERT here also keeps the test body from running, so tests use rig, animator and
    // ik without null checks.
    void SetUp() override {
        auto templ = world->assets().loadTemplate("CharacterRig");
        ASSERT_TRUE(templ && templ->valid);
        rig = world->instantiate(*templ);
        ASSERT_NE(rig, nullptr);
        animator = rig->getComponent<Animator>();
        ik = rig->getComponent<FullBodyIK>();
        ASSERT_TRUE(animator && ik);
    }
    // World position of a bone. A missing bone is reported here and yields NaN, so a later
    // comparison against it fails too, instead of passing on a made-up zero.
    glm::vec3 pos(std::string_view bone) {
        Transform* t = find(rig->transform(), bone);
        EXPECT_NE(t, nullptr) << bone;
        return t ? t->position() : glm::vec3(NAN);
    }
    // Depth-first search that tests a transform before its children. With duplicate names the
    // first one in that order wins; null means the name is nowhere below.
    static Transform* find(Transform& at, std::string_view name) {
        if (at.sceneObject().name() == name) return &at;
        for (Transform* c : at.children())
            if (Transform* f = find(*c, name)) return f;
        return nullptr;
    }
    // Scans the whole log, so a complaint raised while SetUp loaded and instantiated the template
    // counts as well.
    bool anyProblem() {
        for (const LogLine& l : world.log().lines())
            if (l.level != LogLevel::Info) return true;
        return false;
    }

    test::TestWorld world{test::gameAssets()};
    // Plain pointers into the world above. Each test gets a new fixture and so a new world, and
    // nothing here is shared between tests.
    SceneObject* rig = nullptr;
    Animator* animator = nullptr;
    FullBodyIK* ik = nullptr;
};

TEST_F(CharacterRigTest, LoadsWithoutComplaintAndHasEveryNamedBone) {
    // Frames run before the log is read, to catch complaints from the first updates and not just
    // from loading.
    world->runFrames(2);
    EXPECT_FALSE(anyProblem());
    for (const char* bone : {"Root", "Hips", "Spine", "Chest", "Neck", "Head", "SocketLeft", "SocketRight", "LeftShoulder", "RightShoulder",
                             "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
                             "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"})
        EXPECT_NE(find(rig->transform(), bone), nullptr) << bone;
    EXPECT_TRUE(ik->complete());
}

TEST_F(CharacterRigTest, StandsAboutOnePointSevenTallOnTheGroundFacingPlusZ) {
    // Switched off before the first frame, so the numbers below measure the template's own pose
    // and not a frame of the idle clip.
    animator->setEnabled(false);
    EXPECT_NEAR(pos("HeadTop").y, 1.7f, 0.02f);
    for (const char* side : {"Left", "Right"}) {
        std::string s = side;
        EXPECT_NEAR(pos(s + "Foot").y, 0.08f, 0.01f) << "ankle just above the ground";
        EXPECT_GE(pos(s + "Toes").y, 0);
        EXPECT_GT(pos(s + "Toes").z, pos(s + "Foot").z) << "toes point forward";
    }
    EXPECT_LT(pos("LeftHand").x, 0) << "the character's left is -X";
    EXPECT_GT(pos("RightHand").x, 0);
    EXPECT_GT(pos("SocketLeft").z, pos("Head").z) << "eyes in front";
}

TEST_F(CharacterRigTest, RightEyeSocketMirrorsTheLeftInLocalZ) {
    glm::vec3 left = find(rig->transform(), "SocketLeft")->localPosition();
    glm::vec3 right = find(rig->transform(), "SocketRight")->localPosition();
    // The comparison has no tolerance: the template must hold the same numbers with just the sign
    // of z flipped. A z of 0 on both sides would pass here, which is why the world x positions are
    // compared next.
    EXPECT_EQ(right, glm::vec3(left.x, left.y, -left.z));
    EXPECT_LT(pos("SocketLeft").x, pos("SocketRight").x);
}

TEST_F(CharacterRigTest, IdlePlaysByDefault) {
    EXPECT_EQ(animator->currentState(), "Idle");
    world->runFor(1);
    // More than 0.3 of the clip after one second means the idle lasts less than about 3.3 seconds,
    // so a much longer clip would fail here.
    EXPECT_GT(animator->normalizedTime(), 0.3f);
}

// Every state the levels ask for plays its whole clip over the rig without a
// warning, keeps the bones finite and keeps the feet out of the floor.
class RigStates : public CharacterRigTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RigStates, PlayCleanlyAboveTheGround) {
    const char* state = GetParam();
    // Stops at a missing state, so the frames below never judge some other clip under this name.
    ASSERT_TRUE(animator->hasState(state));
    rig->addComponent<KickProbe>(); // the kick's contact event needs a receiver
    animator->play(state);
    // Starts above any height the feet should have, so the first frame replaces it. The minimum
    // spans all 300 steps, which catches a dip in the middle of a clip.
    float lowest = 10;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        world->step();
        // std::min keeps the old value when the new one is NaN, so a missing bone shows up through
        // the check inside pos and not through lowest.
        for (const char* toe : {"LeftToes", "RightToes", "LeftFoot", "RightFoot"}) lowest = std::min(lowest, pos(toe).y);
        glm::vec3 head = pos("HeadTop");
        // ASSERT ends the test at the first bad frame instead of repeating the failure for the
        // rest of the loop.
        ASSERT_TRUE(std::isfinite(head.x) && std::isfinite(head.y) && std::isfinite(head.z)) << state;
    }
    EXPECT_FALSE(anyProblem()) << state;
    EXPECT_GT(lowest, -0.015f) << state;
}

INSTANTIATE_TEST_SUITE_P(States, RigStates,
                         ::testing::Values("Idle", "Chicken Dance", "Victory", "Squat", "Jump Over", "Floating", "Kick", "Dizzy"));

// The creator's spinner turns the rig dizzy through the "Dizzy" parameter: the
// state plays while it is true and the rig goes back to idling once it is false.
TEST_F(CharacterRigTest, DizzyParameterHoldsTheDizzyStateWhileTrue) {
    world->runFrames(2);
    animator->setBool("Dizzy", true);
    EXPECT_TRUE(animator->getBool("Dizzy"));
    // No frame runs between setting the parameter and this check: the state has to change within
    // setBool itself.
    EXPECT_EQ(animator->currentState(), "Dizzy");
    world->runFor(2);
    animator->setBool("Dizzy", true); // again: the loop goes on, not restarted
    // The normalized time keeps counting past 1 when a clip loops. A restart by the second setBool
    // would have put it back near 0.
    EXPECT_GT(animator->normalizedTime(), 1.f);
    animator->setBool("Dizzy", false);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(anyProblem());

    // Comes after the log check above because an unknown parameter adds a line of its own. It is
    // set twice to show that the line is written once and the state stays put.
    animator->setBool("Dazed", true);
    animator->setBool("Dazed", true);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(world.log().count("Animator of " + rig->path() + " has no parameter \"Dazed\""), 1) << "named once";
}

TEST_F(CharacterRigTest, SquatKeepsTheFeetPlanted) {
    // Read before any frame, so the squat is compared with the template's standing pose.
    glm::vec3 foot = pos("LeftFoot");
    animator->play("Squat");
    world->runFor(0.7);
    EXPECT_LT(pos("Hips").y, 0.6f);
    // The full distance is measured, so a foot sliding sideways fails just like one that lifts.
    EXPECT_LT(glm::length(pos("LeftFoot") - foot), 0.02f);
}

TEST_F(CharacterRigTest, JumpOverLandsOneUnitAheadAndKicksMarkTheContact) {
    animator->play("Jump Over");
    world->runFor(1.1);
    // The clip carries the Root bone forward, so the landing is read from that bone and not from
    // the rig object.
    EXPECT_NEAR(pos("Root").z, 1, 1e-3f);
    EXPECT_NEAR(pos("LeftFoot").y, 0.08f, 0.01f);

    // Added after the jump, so the count covers the kick alone. Exactly 1 rules out both a missed
    // event and a repeated one.
    auto* probe = rig->addComponent<KickProbe>();
    animator->play("Kick");
    world->runFor(1.5);
    EXPECT_EQ(probe->kicks, 1);
}

TEST_F(CharacterRigTest, SolverPosesHandsAndFeetOverTheIdle) {
    auto goal = [&](glm::vec3 at) {
        SceneObject* o = world->createObject("Goal");
        o->transform().setPosition(at);
        return Ref<SceneObject>(o);
    };
    glm::vec3 hand(-0.45f, 1.75f, 0.15f), foot(0.2f, 0.35f, 0.35f);
    ik->leftHand.target = goal(hand);
    ik->rightFoot.target = goal(foot);
    world->runFor(0.5);
    EXPECT_LT(glm::length(pos("LeftHand") - hand), 3e-3f);
    EXPECT_LT(glm::length(pos("RightFoot") - foot), 3e-3f);
    EXPECT_GT(pos("RightLowerLeg").z, 0.2f) << "the knee comes forward";
}

// The solver and the animator must run without touching the heap, also while one clip fades into
// another.
TEST_F(CharacterRigTest, AnimatedAndSolvedFramesAllocateNothing) {
    SceneObject* hand = world->createObject("Hand");
    hand->transform().setPosition({-0.45f, 1.6f, 0.2f});
    SceneObject* lean = world->createObject("Lean");
    lean->transform().setPosition({0.2f, 1.4f, 0.1f});
    ik->leftHand.target = hand;
    ik->body.target = lean;
    animator->play("Chicken Dance");
    // Warm-up frames: whatever is set up on first use happens before the counter exists.
    world->runFrames(3);
    test::AllocationCounter counter;
    world->runFrames(120);
    // Deliberately inside the counted stretch, so starting a fade may not allocate either.
    animator->crossFade("Victory", 0.3f);
    world->runFrames(60);
    EXPECT_EQ(counter.count(), 0u);
}

// A level scene hands its drag handles to the rig's solver through a template override.
TEST(CharacterRigInALevel, SceneOverridesSetTheSolverTargets) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    fs::path assets = dir.path() / "assets";
    fs::create_directories(assets / "scenes");
    // The template and its clips are copied beside the new scene, since this world reads its
    // assets from the temporary folder alone.
    fs::copy(test::gameAssets() / "prefabs", assets / "prefabs", fs::copy_options::recursive);
    fs::copy(test::gameAssets() / "anim", assets / "anim", fs::copy_options::recursive);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the world loads it. The override reaches FullBodyIK on the template's root through
    // the empty path and refers to the handle by its path in the scene.
    std::ofstream(assets / "scenes" / "RigLevel.json") << R"({"objects": [
        {"name": "Handles", "children": [{"name": "Hand", "position": [0.4, 1.5, 0.3]}]},
        {"name": "Player", "template": "CharacterRig",
         "overrides": [{"path": "", "component": "FullBodyIK",
                        "fields": {"rightHand": {"target": {"ref": "Handles/Hand"}, "weight": 1}}}]}]})";
    test::TestWorld world(assets);
    ASSERT_TRUE(world->loadSceneNow("RigLevel"));
    world->runFrames(2);
    for (const LogLine& l : world.log().lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.message;
    auto* solver = world->findObjectOfType<FullBodyIK>();
    ASSERT_NE(solver, nullptr);
    SceneObject* handle = world->find("Handles/Hand");
    // Compares identity, so the reference must have resolved to the scene's own handle and not to
    // a copy.
    EXPECT_EQ(solver->rightHand.target.get(), handle);
    EXPECT_LT(glm::length(world->find("Player/Root/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand")
                              ->transform()
                              .position() -
                          handle->transform().position()),
              3e-3f);
}

} // namespace
} // namespace limber
