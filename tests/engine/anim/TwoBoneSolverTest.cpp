/*
 * Exercises the solver's functions directly on a chain of three transforms, without running a
 * frame: a call changes the rotations at once and positions are read right after. Solving is tried
 * with targets in reach, out of reach and degenerate, then with bend hints, partial weight and a
 * turned, scaled parent. A shared check confirms that rotations stay finite and bones keep their
 * length, so a limb cannot reach a target by stretching. Aiming and the turn from one direction to
 * another are tested at the end.
 */
#include "engine/anim/TwoBoneSolver.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace limber {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) { return std::isfinite(q.w) && finite(glm::vec3(q.x, q.y, q.z)); }

// A limb of two unit bones hanging down from the origin (or from a moved parent).
class TwoBoneSolverTest : public ::testing::Test {
protected:
    // Leaves the root at the origin, the middle at (0, -1, 0) and the end at (0, -2, 0). Some
    // tests call it again for an unbent limb: the pointers move to new objects, while the earlier
    // ones stay in the world unused.
    void SetUp() override {
        holder = world->createObject("Holder");
        upper = world->createObject("Upper", holder);
        lower = world->createObject("Lower", upper);
        end = world->createObject("End", lower);
        lower->transform().setLocalPosition({0, -1, 0});
        end->transform().setLocalPosition({0, -1, 0});
    }
    Transform& u() { return upper->transform(); }
    Transform& l() { return lower->transform(); }
    Transform& e() { return end->transform(); }
    // Both target and bend are points in world space; the bend is not a direction.
    void solve(const glm::vec3& target, const glm::vec3& bend, float weight = 1) {
        TwoBoneSolver::solve(u(), l(), e(), target, bend, weight);
    }
    void expectIntact() {
        // A bone of local length 1 measures the parent's scale in world space. Reading x alone
        // works as long as the scale is uniform.
        float unit = holder->transform().lossyScale().x;
        EXPECT_TRUE(finite(u().localRotation()) && finite(l().localRotation()));
        EXPECT_NEAR(glm::length(l().position() - u().position()), unit, 1e-4f);
        EXPECT_NEAR(glm::length(e().position() - l().position()), unit, 1e-4f);
    }
    test::TestWorld world;
    SceneObject *holder = nullptr, *upper = nullptr, *lower = nullptr, *end = nullptr;
};

class ReachableTarget : public TwoBoneSolverTest, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(ReachableTarget, IsReached) {
    glm::vec3 target = GetParam();
    solve(target, {0, -1, 1});
    expectIntact();
    EXPECT_LT(glm::length(e().position() - target), 1e-3f);
}

// Two equal bones of length 1 reach any distance from 0 to 2. The list includes both ends of that
// range: 1.999 is almost straight and (0.05, 0, 0.05), about 0.07 from the root, almost folded
// shut.
INSTANTIATE_TEST_SUITE_P(Targets, ReachableTarget,
                         ::testing::Values(glm::vec3(1, -1, 0), glm::vec3(0.5f, -1.2f, 0.3f), glm::vec3(0, -0.3f, 0.2f),
                                           glm::vec3(-1.2f, 0.5f, 0.7f), glm::vec3(0, 1.5f, 0), glm::vec3(0, -1.999f, 0),
                                           glm::vec3(0.05f, 0, 0.05f)));

class UnreachableTarget : public TwoBoneSolverTest, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(UnreachableTarget, StraightensTowardItWithoutNaNs) {
    glm::vec3 target = GetParam();
    solve(target, {0, 0, 1});
    expectIntact();
    glm::vec3 along = glm::normalize(target);
    // The target's own distance drops out; only its direction counts, and the end should lie 2
    // units along it. The cases run from just past the reach, at 2.01, to a million units away.
    EXPECT_LT(glm::length(e().position() - along * 2.f), 2e-3f) << "the limb points at the target at full stretch";
}

INSTANTIATE_TEST_SUITE_P(Targets, UnreachableTarget,
                         ::testing::Values(glm::vec3(0, -5, 0), glm::vec3(3, 3, 3), glm::vec3(0, 0, 1e6f), glm::vec3(0, 2.01f, 0)));

// Nine combinations in which the target, the hint or both give no usable direction: zero, on the
// limb's own line, NaN or infinite. Where the limb ends up is left open.
TEST_F(TwoBoneSolverTest, DegenerateInputLeavesAFiniteLimb) {
    for (glm::vec3 target : {glm::vec3(0), glm::vec3(NAN, 0, 0), glm::vec3(INFINITY, 0, 0)}) {
        for (glm::vec3 bend : {glm::vec3(0), glm::vec3(0, -1, 0), glm::vec3(NAN)}) {
            // A fresh limb for each pair, so a NaN left by one combination cannot spoil the next.
            SetUp();
            solve(target, bend);
            expectIntact();
        }
    }
}

struct BendCase {
    const char* label;
    glm::vec3 target;
    glm::vec3 hint;
    glm::vec3 side; // the elbow ends on this side of the line from root to target
};

class BendHint : public TwoBoneSolverTest, public ::testing::WithParamInterface<BendCase> {};

TEST_P(BendHint, MiddleJointBendsTowardIt) {
    const BendCase& c = GetParam();
    solve(c.target, c.hint);
    EXPECT_LT(glm::length(e().position() - c.target), 1e-3f) << c.label;
    glm::vec3 dir = glm::normalize(c.target);
    // Takes away the part of the elbow's position that runs along the line to the target, leaving
    // its sideways offset. This relies on the root being at the origin.
    glm::vec3 offset = l().position() - dir * glm::dot(l().position(), dir);
    // With unit bones and a target 1.5 away the offset is sqrt(1 - 0.75²), about 0.66; at 1.2 it
    // is 0.8. Asking for 0.3 leaves room for a bend that is not exactly on the given side.
    EXPECT_GT(glm::dot(offset, c.side), 0.3f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, BendHint,
                         ::testing::Values(BendCase{"forward", {0, -1.5f, 0}, {0, -1, 1}, {0, 0, 1}},
                                           BendCase{"backward", {0, -1.5f, 0}, {0, -1, -1}, {0, 0, -1}},
                                           BendCase{"sideways", {0, -1.2f, 0}, {3, 0, 0}, {1, 0, 0}},
                                           BendCase{"reaching up, bending forward", {0, 1.2f, 0}, {0, 0.6f, 0.5f}, {0, 0, 1}},
                                           // The hint's distance along the limb does not matter, only its side.
                                           BendCase{"hint beyond the target", {0, -1.2f, 0}, {0, -9, -0.1f}, {0, 0, -1}}));

TEST_F(TwoBoneSolverTest, HintOnTheLimbsLineKeepsTheCurrentBend) {
    l().setLocalRotation(Transform::quatFromEuler({20, 0, 0})); // knee already a little forward
    // Half of the knee's angle, turned back: the elbow stands off the line by sin 10°, about 0.17,
    // while the end returns to the line straight below the root.
    u().setLocalRotation(Transform::quatFromEuler({-10, 0, 0}));
    glm::vec3 target(0, -1.4f, 0);
    glm::vec3 before = l().position();
    solve(target, {0, -7, 0});
    EXPECT_LT(glm::length(e().position() - target), 1e-3f);
    // The product is positive only when both offsets have the same sign, so a leg that flips over
    // fails, and so does one left with no offset.
    EXPECT_GT(l().position().z * before.z, 0) << "bends the way it already bent";
}

TEST_F(TwoBoneSolverTest, WeightBlendsFromTheCurrentPose) {
    glm::vec3 target(1, -1, 0);
    solve(target, {0, 0, 1}, 0);
    EXPECT_EQ(e().position(), glm::vec3(0, -2, 0));
    // Starts from the untouched pose, since weight 0 changed nothing. The end was sqrt(2), about
    // 1.41, from the target and must now be nearer without arriving; no exact midpoint is
    // required.
    solve(target, {0, 0, 1}, 0.5f);
    float halfway = glm::length(e().position() - target);
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, glm::length(glm::vec3(0, -2, 0) - target));
    expectIntact();
}

TEST_F(TwoBoneSolverTest, WorksUnderATurnedAndScaledParent) {
    holder->transform().setLocalPosition({2, 3, -1});
    holder->transform().setLocalEulerAngles({30, 45, 10});
    holder->transform().setLocalScale(glm::vec3(1.5f));
    // At scale 1.5 the limb reaches 3, and this target is about 1.87 from the root. Target and
    // hint are offset by the holder's position because the solver takes world coordinates.
    glm::vec3 target = glm::vec3(2, 3, -1) + glm::vec3(1, -1.5f, 0.5f);
    solve(target, glm::vec3(2, 3, -1) + glm::vec3(0, 0, 2));
    expectIntact();
    EXPECT_LT(glm::length(e().position() - target), 1e-3f);
}

TEST_F(TwoBoneSolverTest, AimSwingsTheTipTowardTheTargetWithinTheLimit) {
    // Reused as a spine: the upper bone is the root, the lower the middle, the end the tip.
    glm::vec3 target(1.5f, -1.5f, 0);
    TwoBoneSolver::aim(u(), l(), e(), target, 1, 90);
    glm::vec3 tip = glm::normalize(e().position() - u().position());
    // A dot product of 0.995 allows about 5.7 degrees of error. The limb hangs 45 degrees away
    // from the target, so a limit of 90 does not get in the way.
    EXPECT_GT(glm::dot(tip, glm::normalize(target)), 0.995f);

    // Needed because the angles below are measured from the unturned pose; the first aim would
    // otherwise count toward them.
    SetUp();
    TwoBoneSolver::aim(u(), l(), e(), target, 1, 10);
    EXPECT_LE(glm::degrees(glm::angle(u().localRotation())), 10.01f);
    EXPECT_LE(glm::degrees(glm::angle(l().localRotation())), 10.01f);
    // The limit holds for each joint separately. The lower bound shows that the middle joint takes
    // a share of the turn instead of leaving it all to the root.
    EXPECT_GT(glm::degrees(glm::angle(l().localRotation())), 5.f);
}

// The pairs cover a plain quarter turn, opposite directions of unequal length, where the cross
// product is zero and gives no axis, and two equal directions that need no turn.
TEST(FromTo, TurnsOneDirectionOntoAnother) {
    for (auto [a, b] : {std::pair{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)}, std::pair{glm::vec3(0, 0, 2), glm::vec3(0, 0, -3)},
                        std::pair{glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)}, std::pair{glm::vec3(1, 1, 0), glm::vec3(1, 1, 0)}}) {
        glm::quat q = TwoBoneSolver::fromTo(a, b);
        EXPECT_GT(glm::dot(q * glm::normalize(a), glm::normalize(b)), 0.9999f);
    }
    // A zero vector has no direction, so the answer is the identity. The quaternion's constructor
    // takes w first.
    EXPECT_EQ(TwoBoneSolver::fromTo(glm::vec3(0), glm::vec3(1, 0, 0)), glm::quat(1, 0, 0, 0));
}

} // namespace
} // namespace limber
