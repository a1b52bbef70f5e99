/*
 * Builds a humanoid from bare scene objects and checks FullBodyIK on it, first alone and then over
 * an Animator. A test gives effectors a target, weight or hint, runs one or more frames and
 * measures the bones in world space. The animator has nothing to play until a test adds a state,
 * so the early tests see the solver's work on a resting pose. The later ones parse a small clip
 * built in code, whose angles are known exactly, to tell animated bones from solved ones.
 */
#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace limber {
namespace {

using nlohmann::json;

// A bare humanoid standing at the origin, facing +Z, its left side at -X.
class FullBodyIKTest : public ::testing::Test {
protected:
    // Bones are added parent first, because a parent is looked up among those already made and
    // map::at throws on an unknown name. The names matter: the solver finds its chains by them.
    void SetUp() override {
        character = world->createObject("Character");
        auto add = [&](const std::string& name, const std::string& parent, glm::vec3 offset) {
            SceneObject* o = world->createObject(name, parent.empty() ? character : bones.at(parent));
            o->transform().setLocalPosition(offset);
            bones[name] = o;
        };
        // Offsets are local and add up along the chain. The chest stands at 0.95 + 0.1 + 0.17 =
        // 1.22, the neck at 1.45, the shoulders at 1.40 and the hip joints at 0.92.
        add("Hips", "", {0, 0.95f, 0});
        add("Spine", "Hips", {0, 0.1f, 0});
        add("Chest", "Spine", {0, 0.17f, 0});
        add("Neck", "Chest", {0, 0.23f, 0});
        for (float side : {-1.f, 1.f}) {
            std::string s = side < 0 ? "Left" : "Right";
            // An arm reaches 0.27 + 0.25 = 0.52 from the shoulder and a leg 0.42 + 0.42 = 0.84
            // from the hip. Targets in the tests are chosen against these two lengths.
            add(s + "UpperArm", "Chest", {0.18f * side, 0.18f, 0});
            add(s + "LowerArm", s + "UpperArm", {0, -0.27f, 0});
            add(s + "Hand", s + "LowerArm", {0, -0.25f, 0});
            add(s + "UpperLeg", "Hips", {0.09f * side, -0.03f, 0});
            add(s + "LowerLeg", s + "UpperLeg", {0, -0.42f, 0});
            add(s + "Foot", s + "LowerLeg", {0, -0.42f, 0});
        }
        animator = character->addComponent<Animator>();
        ik = character->addComponent<FullBodyIK>();
    }
    SceneObject* goal(const char* name, glm::vec3 at) {
        SceneObject* o = world->createObject(name);
        o->transform().setPosition(at);
        return o;
    }
    glm::vec3 pos(const char* bone) { return bones.at(bone)->transform().position(); }
    // Local rotation, so a parent that turns does not show up in it.
    glm::quat rot(const char* bone) { return bones.at(bone)->transform().localRotation(); }

    test::TestWorld world;
    std::map<std::string, SceneObject*> bones;
    SceneObject* character = nullptr;
    Animator* animator = nullptr;
    FullBodyIK* ik = nullptr;
};

struct LimbCase {
    const char* label;
    // A pointer to member, so one test body can drive whichever effector the case names.
    IKEffector FullBodyIK::*effector;
    const char* end;
    glm::vec3 target;
};

class LimbReach : public FullBodyIKTest, public ::testing::WithParamInterface<LimbCase> {};

TEST_P(LimbReach, EndReachesTheTargetAfterAFrame) {
    const LimbCase& c = GetParam();
    (ik->*c.effector).target = goal("Goal", c.target);
    world->step();
    EXPECT_LT(glm::length(pos(c.end) - c.target), 2e-3f) << c.label;
}

// Each target lies within reach of its limb. The right foot is the tightest: from the hip at
// (0.09, 0.92, 0) it is about 0.829 away, against a leg of 0.84, so the leg ends almost straight.
INSTANTIATE_TEST_SUITE_P(Limbs, LimbReach,
                         ::testing::Values(LimbCase{"left hand up", &FullBodyIK::leftHand, "LeftHand", {-0.4f, 1.8f, 0.1f}},
                                           LimbCase{"right hand ahead", &FullBodyIK::rightHand, "RightHand", {0.2f, 1.3f, 0.4f}},
                                           LimbCase{"left foot lifted", &FullBodyIK::leftFoot, "LeftFoot", {-0.1f, 0.4f, 0.3f}},
                                           LimbCase{"right foot aside", &FullBodyIK::rightFoot, "RightFoot", {0.5f, 0.2f, 0}}));

// No hint is given, so the solver's own bend directions decide. Both targets are well inside the
// reach, which forces a clear bend to measure.
TEST_F(FullBodyIKTest, KneesBendForwardAndElbowsBack) {
    ik->leftFoot.target = goal("Foot", {-0.09f, 0.45f, 0.35f});
    ik->rightHand.target = goal("Hand", {0.18f, 1.25f, 0.15f});
    world->step();
    glm::vec3 hip = pos("LeftUpperLeg"), foot = pos("LeftFoot");
    // The hip is at z 0 and the foot at 0.35, so the knee has to pass 0.175 + 0.1 = 0.275.
    // Comparing with the midpoint separates a real bend from a leg that merely slants forward.
    EXPECT_GT(pos("LeftLowerLeg").z, (hip.z + foot.z) / 2 + 0.1f) << "the knee points ahead of the leg";
    EXPECT_GT(pos("LeftLowerLeg").y, foot.y);
    glm::vec3 shoulder = pos("RightUpperArm"), hand = pos("RightHand");
    EXPECT_LT(pos("RightLowerArm").z, (shoulder.z + hand.z) / 2 - 0.05f) << "the elbow points behind the arm";
}

TEST_F(FullBodyIKTest, NaturalBendsTurnWithTheCharacter) {
    character->transform().setLocalEulerAngles({0, 180, 0}); // now facing -Z, its left at +X
    // The previous foot goal turned half way round the y axis: x and z change sign. A bend
    // direction fixed in world space would push the knee the wrong way here.
    ik->leftFoot.target = goal("Foot", {0.09f, 0.45f, -0.35f});
    world->step();
    glm::vec3 hip = pos("LeftUpperLeg"), foot = pos("LeftFoot");
    EXPECT_LT(glm::length(foot - glm::vec3(0.09f, 0.45f, -0.35f)), 2e-3f);
    EXPECT_LT(pos("LeftLowerLeg").z, (hip.z + foot.z) / 2 - 0.1f);
}

TEST_F(FullBodyIKTest, HintObjectDecidesTheBend) {
    ik->leftFoot.target = goal("Foot", {-0.09f, 0.3f, 0});
    // The foot goal is straight below the hip at a distance of 0.62, so the knee stands off that
    // line by sqrt(0.42² - 0.31²), about 0.28. Bent fully toward the hint it sits near x -0.37,
    // beyond the -0.2 asked for.
    ik->leftFoot.hint = goal("KneeOut", {-1.f, 0.5f, 0});
    world->step();
    EXPECT_LT(pos("LeftLowerLeg").x, -0.2f);
}

TEST_F(FullBodyIKTest, UnreachableTargetStretchesTheLimbWithoutNaNs) {
    ik->rightHand.target = goal("Far", {5, 1.4f, 5});
    world->step();
    glm::vec3 hand = pos("RightHand");
    EXPECT_TRUE(std::isfinite(hand.x) && std::isfinite(hand.y) && std::isfinite(hand.z));
    // 0.52 is the arm's full length: the arm straightens and the bones do not stretch.
    EXPECT_NEAR(glm::length(hand - pos("RightUpperArm")), 0.52f, 1e-3f);
}

TEST_F(FullBodyIKTest, BodyTargetLeansTheChest) {
    glm::vec3 neck = pos("Neck");
    ik->body.target = goal("Lean", {-0.5f, 1.3f, 0});
    world->step();
    EXPECT_LT(pos("Neck").x, neck.x - 0.1f);
    // The lean has to come from the bones above the hips; moving the hips would drag the legs
    // along.
    EXPECT_NEAR(pos("Hips").x, 0, 1e-6f) << "the hips stay where they are";
}

// The arm has to be solved after the body. In the other order the leaning chest would carry the
// hand away from a target it had already reached.
TEST_F(FullBodyIKTest, ArmsFollowTheLeaningChestToTheirTargets) {
    glm::vec3 target(-0.5f, 1.2f, 0.3f);
    ik->body.target = goal("Lean", {-0.5f, 1.3f, 0});
    ik->leftHand.target = goal("Hand", target);
    world->step();
    EXPECT_LT(glm::length(pos("LeftHand") - target), 2e-3f);
}

// No clip resets the arm between frames here. If a frame blended from the last solved pose, half
// of the remaining gap would close each time and the hand would drift to the target, so the blend
// must start from the unsolved pose.
TEST_F(FullBodyIKTest, PartialWeightDoesNotCreepOverFrames) {
    ik->leftHand.target = goal("Hand", {-0.5f, 1.6f, 0.2f});
    ik->leftHand.weight = 0.5f;
    world->step();
    glm::vec3 first = pos("LeftHand");
    world->runFrames(30);
    EXPECT_LT(glm::length(pos("LeftHand") - first), 1e-5f);
}

// Covers both ways to be inactive: the hand has a target but no weight, the foot keeps its weight
// but has no target. The comparisons are exact, so even rounding from a needless solve would fail.
TEST_F(FullBodyIKTest, NoTargetOrZeroWeightLeavesThePose) {
    ik->leftHand.weight = 0;
    ik->leftHand.target = goal("Hand", {-0.5f, 1.6f, 0.2f});
    glm::vec3 hand = pos("LeftHand"), foot = pos("RightFoot");
    world->step();
    EXPECT_EQ(pos("LeftHand"), hand);
    EXPECT_EQ(pos("RightFoot"), foot) << "no target at all";
}

TEST_F(FullBodyIKTest, DestroyedTargetIsLeftOut) {
    SceneObject* handle = goal("Hand", {-0.5f, 1.6f, 0.2f});
    ik->leftHand.target = handle;
    world->step();
    world->destroy(handle);
    // These frames make the solver run while its effector still refers to the destroyed object.
    world->runFrames(2);
    EXPECT_FALSE(ik->leftHand.target);
}

// The animator keeps the left arm raised sideways; the solver takes the right hand.
json armsClip() {
    // Rotations are Euler angles in degrees. The left arm swings from -80 to -100 within the
    // second, while the right arm has a single key per bone and so holds 30 and 10 at any time.
    // The json library makes an object of a braced list of pairs that start with a string and an
    // array of anything else, so the brace depth decides the shape.
    return {{"bones",
             {{"LeftUpperArm", {{"keys", {{{"time", 0}, {"rotation", {0, 0, -80}}}, {{"time", 1}, {"rotation", {0, 0, -100}}}}}}},
              {"RightUpperArm", {{"keys", {{{"time", 0}, {"rotation", {0, 0, 30}}}}}}},
              {"RightLowerArm", {{"keys", {{{"time", 0}, {"rotation", {0, 0, 10}}}}}}}}},
            {"length", 1},
            {"loop", true}};
}

TEST_F(FullBodyIKTest, PosesOnTopOfTheAnimationWhileEnabled) {
    animator->addState("Arms", AnimationClipLoader::parse(armsClip(), "Arms", "test/Arms.json"));
    animator->play("Arms");
    glm::vec3 target(0.3f, 1.5f, 0.3f);
    ik->rightHand.target = goal("Hand", target);
    world->runFor(0.5);
    EXPECT_LT(glm::length(pos("RightHand") - target), 2e-3f);
    // Half way through the clip the left arm is midway between -80 and -100. The one degree of
    // slack allows for the time not landing exactly on 0.5.
    EXPECT_NEAR(glm::eulerAngles(rot("LeftUpperArm")).z, glm::radians(-90.f), glm::radians(1.f)) << "the animated arm is untouched";
}

TEST_F(FullBodyIKTest, DisabledItLeavesTheAnimatorsPose) {
    animator->addState("Arms", AnimationClipLoader::parse(armsClip(), "Arms", "test/Arms.json"));
    animator->play("Arms");
    ik->rightHand.target = goal("Hand", {0.3f, 1.5f, 0.3f});
    world->runFor(0.25);
    ik->setEnabled(false);
    // One frame is enough: the animator writes its pose again and nothing replaces it. The right
    // arm's keys are constant, so the expected angles do not depend on the time reached.
    world->step();
    EXPECT_LT(glm::length(glm::vec3(glm::eulerAngles(rot("RightUpperArm"))) - glm::radians(glm::vec3(0, 0, 30))), 1e-4f);
    EXPECT_LT(glm::length(glm::vec3(glm::eulerAngles(rot("RightLowerArm"))) - glm::radians(glm::vec3(0, 0, 10))), 1e-4f);
}

TEST_F(FullBodyIKTest, TakesOverFromTheLastAnimatedPoseWhenTheAnimatorStops) {
    animator->addState("Arms", AnimationClipLoader::parse(armsClip(), "Arms", "test/Arms.json"));
    animator->play("Arms");
    // Off during the clip, so the pose handed over is purely the animator's.
    ik->setEnabled(false);
    world->runFor(0.5);
    glm::quat leftArm = rot("LeftUpperArm");
    animator->setEnabled(false);
    ik->setEnabled(true);
    glm::vec3 target(0.3f, 1.5f, 0.3f);
    ik->rightHand.target = goal("Hand", target);
    world->runFrames(3);
    EXPECT_LT(glm::length(pos("RightHand") - target), 2e-3f);
    // Exact equality: with no clip writing the left arm any more, the solver must leave a limb
    // without a target as it found it.
    EXPECT_EQ(rot("LeftUpperArm"), leftArm);
}

TEST_F(FullBodyIKTest, RigWithoutBonesIsAWarningNotACrash) {
    SceneObject* blob = world->createObject("Blob");
    auto* lone = blob->addComponent<FullBodyIK>();
    // A target makes the effector active, so the frames below really ask for a chain that does not
    // exist.
    lone->leftHand.target = goal("Hand", {1, 1, 1});
    world->runFrames(3);
    EXPECT_FALSE(lone->complete());
    EXPECT_TRUE(ik->complete());
    // Three frames ran but the warning may appear once. It lists the missing bones in one line,
    // and the complete humanoid in the same world must not add another.
    EXPECT_EQ(world.log().count("FullBodyIK of Blob: no bone named Spine, Chest, Neck, LeftUpperArm, LeftLowerArm, LeftHand, RightUpperArm, "
                                "RightLowerArm, RightHand, LeftUpperLeg, LeftLowerLeg, LeftFoot, RightUpperLeg, RightLowerLeg, RightFoot "
                                "below it; those chains are left alone"),
              1);
}

} // namespace
} // namespace limber
