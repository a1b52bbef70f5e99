// Draws the game's character offscreen and looks at its pixels: the body built
// from the rig's description shows its materials where its bones are, and the
// GPU skinning carries a hand the solver raised. Skips when no GL 3.3 context opens;
// LIMBER_RENDER_TEST_OUTPUT names a folder to keep the frame in.
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace limber {
namespace {

Transform* findBone(Transform& at, std::string_view name) {
    if (at.sceneObject().name() == name) return &at;
    for (Transform* child : at.children())
        if (Transform* found = findBone(*child, name)) return found;
    return nullptr;
}

class CharacterBodyRender : public test::OffscreenSuite<> {};

TEST_F(CharacterBodyRender, MaterialsShowWhereTheBonesAreAndARaisedHandIsDrawnUp) {
    test::TestWorld world(test::gameAssets());
    constexpr int width = 360, height = 640;
    Screen::of(world.runtime()).setSize(width, height);

    auto* cam = test::addMainCamera(world.runtime(), {0, 1.1f, 3.2f}, {0, 1.1f, 0}, {0.2f, 0.3f, 0.5f, 1.f});
    cam->fieldOfView = 45.f;
    SceneObject* sun = world->createObject("Sun");
    sun->transform().setLocalEulerAngles({30, 160, 0}); // onto the character's front
    sun->addComponent<Light>();

    auto templ = world->assets().loadTemplate("CharacterRig");
    ASSERT_TRUE(templ && templ->valid);
    SceneObject* rig = world->instantiate(*templ);
    // In a T-shirt, so that the chest shows a garment and the hand bare skin.
    rig->getComponent<OutfitSystem>()->characterData = CharacterRecordFile::load(world->assets(), "Boy_Sporty");
    SceneObject* goal = world->createObject("Goal");
    goal->transform().setPosition({-0.3f, 1.95f, 0.1f});
    rig->getComponent<FullBodyIK>()->leftHand.target = goal;
    world->runFrames(3);
    Texture t = test::renderFrame(offscreen(), world.runtime(), width, height, "character_body");

    auto colourAt = [&](const char* bone, glm::vec3 nudge = glm::vec3(0.f)) {
        Transform* b = findBone(rig->transform(), bone);
        EXPECT_NE(b, nullptr) << bone;
        glm::vec3 s = cam->worldToScreenPoint((b ? b->position() : glm::vec3(0.f)) + nudge);
        return t.getPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    glm::vec4 cheek = colourAt("Head", {0.06f, 0.05f, 0.1f});
    glm::vec4 chest = colourAt("Chest", {0, 0.05f, 0.15f});
    glm::vec4 eye = colourAt("SocketRight");
    glm::vec4 hand = colourAt("LeftHand", {0, 0.03f, 0});
    EXPECT_GT(cheek.r, cheek.b + 0.15f) << "skin on the face";
    EXPECT_GT(chest.b, chest.r + 0.15f) << "the T-shirt on the chest";
    EXPECT_LT(eye.r + eye.g + eye.b, 0.6f) << "a dark eye";
    EXPECT_GT(hand.r, hand.b + 0.15f) << "the raised hand is drawn where the solver put it";
    EXPECT_GT(findBone(rig->transform(), "LeftHand")->position().y, 1.7f);
    for (const LogLine& l : world.log().lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.message;
}

} // namespace
} // namespace limber
