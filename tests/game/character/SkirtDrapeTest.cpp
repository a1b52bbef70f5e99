// Skirts and dresses on the game's rig: in every leg pose the levels strike (a knee
// raised, a tuck in a jump, a kick, legs spread), no triangle of a leg crosses the
// cloth of the bell; the leg leaves it through the hem.
#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/character/ClothCrossings.h"
#include "tests/game/character/GameCharacter.h"

#include <glm/gtc/quaternion.hpp>

namespace limber::test {
namespace {

// A leg pose: degrees about the character's side axis (negative brings the thigh
// forward) and about its depth axis (positive swings the left leg out), and the knee's bend.
struct LegPose {
    const char* name;
    glm::vec3 left;  // thigh forward, thigh out, knee bend
    glm::vec3 right;
};

std::ostream& operator<<(std::ostream& out, const LegPose& p) { return out << p.name; }

class SkirtDrapeTest : public GameCharacter, public ::testing::WithParamInterface<std::tuple<const char*, LegPose>> {
protected:
    void pose(const LegPose& p) {
        character->getComponent<Animator>()->setEnabled(false);
        if (auto* ik = character->getComponent<FullBodyIK>()) ik->setEnabled(false);
        auto leg = [&](const char* thigh, const char* shin, glm::vec3 a, float out) {
            bone(thigh)->transform().setLocalRotation(glm::angleAxis(glm::radians(a.x), glm::vec3(1, 0, 0)) *
                                                      glm::angleAxis(glm::radians(a.y * out), glm::vec3(0, 0, 1)));
            bone(shin)->transform().setLocalRotation(glm::angleAxis(glm::radians(a.z), glm::vec3(1, 0, 0)));
        };
        leg("LeftUpperLeg", "LeftLowerLeg", p.left, -1.f);
        leg("RightUpperLeg", "RightLowerLeg", p.right, 1.f);
    }
};

TEST_P(SkirtDrapeTest, NoLegCrossesTheCloth) {
    const auto& [look, legs] = GetParam();
    system().LoadFromObject(record(look));
    world->runFrames(2);
    pose(legs);
    world->runFrames(1);
    int pieces = 0;
    EXPECT_EQ(legsThroughCloth(system(), &pieces), 0) << look << ", " << legs.name;
    EXPECT_EQ(pieces, 1) << "one skirt or dress worn";
    EXPECT_TRUE(problems().empty()) << problems().front();
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SkirtDrapeTest,
    testing::Combine(testing::Values("Girl_Casual", "Girl_Ballet", "Girl_Party", "Girl_Sunny"),
                     testing::Values(LegPose{"Standing", {0, 0, 0}, {0, 0, 0}},
                                     LegPose{"LeftKneeUp", {-90, 0, 90}, {0, 0, 0}},
                                     LegPose{"RightKneeHigh", {0, 0, 0}, {-100, 0, 110}},
                                     LegPose{"TuckedJump", {-80, 5, 100}, {-80, 5, 100}},
                                     LegPose{"KickForward", {-60, 0, 5}, {10, 0, 0}},
                                     LegPose{"KickBack", {0, 0, 0}, {40, 0, 60}},
                                     LegPose{"TreePose", {-50, 60, 120}, {0, 0, 0}},
                                     LegPose{"StarJump", {0, 35, 0}, {0, 35, 0}},
                                     LegPose{"Stride", {-35, 0, 20}, {25, 0, 10}})),
    [](const auto& p) { return std::string(std::get<0>(p.param)) + "_" + std::get<1>(p.param).name; });

} // namespace
} // namespace limber::test
