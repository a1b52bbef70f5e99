// The face pieces of the character looks drawn close up: sunglasses are two
// dark lenses with the face showing between them, not one band across it, and
// clear glasses are rims around the eyes that leave the eyes to be seen, with
// arms that run back to the ears; a beanie's fold sits above the brows.
// Skips without GL.
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetLibrary.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Looks at a head from close by and judges a face piece either by the colour of single pixels or
// by what changes once the piece is taken off. dress() has to run first: it puts on the look,
// fills in `system` and `head` and aims the camera, and the tests and at() rely on all of these.
// Where a bare frame is drawn, it shows the same character from the same camera, so the difference
// is the removed piece.
constexpr int width = 400, height = 400;

class FacePieceRender : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        SceneObject* camObject = world->createObject("Main Camera");
        camObject->setTag("MainCamera");
        cam = camObject->addComponent<Camera>();
        cam->backgroundColor = {0.2f, 0.3f, 0.5f, 1.f};
        // At the 0.8 units dress() keeps, 20 degrees span about 0.28 units (2 * 0.8 * tan 10), so
        // 400 pixels give some 14 for each 0.01 unit. Small offsets on the face are thus many
        // pixels apart.
        cam->fieldOfView = 20.f;
        SceneObject* sun = world->createObject("Sun");
        sun->transform().setLocalEulerAngles({30, 160, 0});
        sun->addComponent<Light>();
    }
    // The look on a rig in its bind pose, the camera in front of its face, or at its side (+x).
    void dress(const char* look, bool side = false) {
        SceneObject* c = world->instantiate(*world->assets().loadTemplate("CharacterRig"));
        c->getComponent<Animator>()->setEnabled(false);
        system = c->getComponent<OutfitSystem>();
        system->characterData = CharacterRecordFile::load(world->assets(), look);
        world->runFrames(2);
        head = c->transform().find("Root/Hips/Spine/Chest/Neck/Head");
        ASSERT_TRUE(head);
        glm::vec3 eyes = head->transformPoint({0, 0.07f, 0});
        // Subtracting the transformed origin leaves only the head's own axis as a world direction,
        // and normalizing makes the 0.8 below a distance in world units whatever the rig's scale.
        glm::vec3 away = glm::normalize(head->transformPoint(side ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1)) - head->transformPoint({0, 0, 0}));
        cam->transform().setPosition(eyes + glm::vec3(0, 0.02f, 0) + away * 0.8f);
        cam->transform().lookAt(eyes);
    }
    Texture frame(const std::string& label) { return test::renderFrame(offscreen(), world.runtime(), width, height, label); }
    // A point of the head's own space (where the face pieces hang) on the screen.
    glm::ivec2 at(glm::vec3 local) {
        glm::vec3 s = cam->worldToScreenPoint(head->transformPoint(local));
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    static float brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.f; }
    // Counts over a square of 2 * radius + 1 pixels a side: radius 2 gives 25 pixels, radius 6
    // gives 169.
    static int changed(const Texture& a, const Texture& b, glm::ivec2 p, int radius) {
        int n = 0;
        for (int y = p.y - radius; y <= p.y + radius; ++y)
            for (int x = p.x - radius; x <= p.x + radius; ++x) {
                glm::vec4 d = glm::abs(a.getPixel(x, y) - b.getPixel(x, y));
                if (d.r + d.g + d.b > 0.06f) ++n;
            }
        return n;
    }

    test::TestWorld world{test::gameAssets()};
    // These three stay null until set: the camera by setUpScene(), the other two by dress().
    Camera* cam = nullptr;
    OutfitSystem* system = nullptr;
    Transform* head = nullptr;
};

TEST_F(FacePieceRender, SunglassesAreTwoDarkLensesWithTheFaceBetweenThem) {
    dress("Girl_Casual");
    Texture t = frame("face_sunglasses");
    // No pixel has negative channels, so if the look has no Face entry this start value is left
    // and the distance check below fails instead of passing by chance.
    glm::vec4 lensColor{-1.f};
    for (const OufitParam& p : system->characterData->outfitParams())
        if (p.type == OutfitType::Face) lensColor = p.colors[1];
    for (float x : {-0.042f, 0.042f}) {
        glm::vec4 lens = t.getPixel(at({x, 0.07f, 0.15f}).x, at({x, 0.07f, 0.15f}).y);
        EXPECT_LT(brightness(lens), 0.25f) << "a lens in the look's lens colour over each eye";
        // The tolerance leaves room for light and shading on the lens, which keep the drawn colour
        // from being exactly the record's.
        EXPECT_LT(glm::length(glm::vec3(lens - lensColor)), 0.2f);
    }
    glm::ivec2 between = at({0, 0.062f, 0.15f});
    glm::vec4 face = t.getPixel(between.x, between.y);
    EXPECT_GT(brightness(face), 0.35f) << "between the lenses the face shows, not a band";
    // The background has more blue than green, so a gap showing the backdrop instead of skin would
    // fail here.
    EXPECT_GT(face.g, face.b) << "in its skin tone";
}

TEST_F(FacePieceRender, ClearGlassesLeaveTheEyesToBeSeen) {
    dress("Boy_Nerd");
    Texture worn = frame("face_glasses");
    system->RemoveOutfit(OutfitType::Face, true);
    world->runFrames(1);
    Texture bare = frame("face_bare");
    for (float x : {-0.042f, 0.042f}) {
        EXPECT_EQ(changed(worn, bare, at({x, 0.07f, 0.15f}), 6), 0) << "the eye is not covered";
        // The same +0.03 is used for both eyes, so it meets the inner side of one rim (-0.042 +
        // 0.03 = -0.012) and the outer side of the other (0.072).
        EXPECT_GT(changed(worn, bare, at({x + 0.03f, 0.07f, 0.15f}), 2), 10) << "a rim runs round it";
    }
}

TEST_F(FacePieceRender, GlassesArmsRunAlongTheHeadToTheEar) {
    dress("Boy_Nerd", true);
    Texture worn = frame("face_glasses_side");
    system->RemoveOutfit(OutfitType::Face, true);
    world->runFrames(1);
    Texture bare = frame("face_bare_side");
    // Seen from +x, the head's z runs across the picture. The points keep to its side at x = 0.125
    // and go from the ear (0.035) forward to the temple (0.05), then behind the ear (-0.06), where
    // no pixel may change.
    EXPECT_GT(changed(worn, bare, at({0.125f, 0.067f, 0.035f}), 2), 3) << "the arm runs down to the ear";
    EXPECT_GT(changed(worn, bare, at({0.125f, 0.07f, 0.05f}), 2), 3) << "and lies along the temple";
    EXPECT_EQ(changed(worn, bare, at({0.125f, 0.07f, -0.06f}), 4), 0) << "nothing sticks out behind the ear";
}

TEST_F(FacePieceRender, ABeaniesFoldLeavesTheBrowsToBeSeen) {
    dress("Boy_Winter");
    Texture worn = frame("face_beanie");
    system->RemoveOutfit(OutfitType::Hat, true);
    world->runFrames(1);
    Texture bare = frame("face_bare_hat");
    for (float x : {-0.045f, 0.045f}) {
        // Brow and fold are checked 0.058 apart in height (0.112 and 0.17), so a hat sitting too
        // low fails the first check, and one sitting too high, or missing, fails the second.
        EXPECT_EQ(changed(worn, bare, at({x, 0.112f, 0.13f}), 3), 0) << "the brow is not covered";
        EXPECT_GT(changed(worn, bare, at({x, 0.17f, 0.13f}), 2), 10) << "the fold runs across the forehead above it";
    }
}

} // namespace
} // namespace limber
