// The character's look as drawn: a skin colour, an outfit colour and a blend-shape
// weight each change the pixels where they should and nowhere else, and a look
// saved and loaded into a second character draws the same frame. Skips without GL.
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <ostream>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Judges a look by comparing whole frames drawn from one fixed camera. The fixture keeps a single
// world; dressed() puts a character in it, screen() turns a bone into a pixel, and changed()
// counts how many pixels near it differ. The tests draw a frame, alter the look through
// OutfitSystem or a material, draw again and compare. That works only while pose, camera and light
// stay as they were, so the Animator is switched off and one character is destroyed before the
// next is dressed in its place.
constexpr int width = 360, height = 640;

class CharacterLookRender : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        cam = test::addMainCamera(world.runtime(), {0, 1.3f, 1.6f}, {0, 1.3f, 0}, {0.2f, 0.3f, 0.5f, 1.f});
        cam->fieldOfView = 40.f;
        SceneObject* sun = world->createObject("Sun");
        sun->transform().setLocalEulerAngles({30, 160, 0});
        sun->addComponent<Light>();
    }
    // Nothing here calls a load: the record is assigned before any frame has run, and the two
    // frames that follow are what put it on. A caller can therefore draw or measure as soon as
    // this returns.
    SceneObject* dressed(const std::shared_ptr<LUMO_CharacterObject>& record) {
        auto rig = world->assets().loadTemplate("CharacterRig");
        SceneObject* c = world->instantiate(*rig);
        c->getComponent<Animator>()->setEnabled(false); // the bind pose, the same in every frame
        c->getComponent<OutfitSystem>()->characterData = record;
        world->runFrames(2);
        return c;
    }
    Texture frame(const char* label) { return test::renderFrame(offscreen(), world.runtime(), width, height, label); }
    // The bone is named by its path below the character's root, and `nudge` is added along the
    // world's axes, not the bone's. A missing bone fails the expectation but falls back to the
    // origin, so the rest of the test still runs.
    glm::ivec2 screen(SceneObject* character, const char* boneName, glm::vec3 nudge = glm::vec3(0.f)) {
        Transform* b = character->transform().find(boneName);
        EXPECT_NE(b, nullptr) << boneName;
        glm::vec3 s = cam->worldToScreenPoint((b ? b->position() : glm::vec3(0.f)) + nudge);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    // Pixels within `radius` of `at` that differ between the frames.
    static int changed(const Texture& a, const Texture& b, glm::ivec2 at, int radius) {
        // Both ends of each range count, so the square has 2 * radius + 1 pixels a side: radius 3
        // compares 49 pixels, and a test asking for more than 30 wants well over half of them
        // changed.
        int n = 0;
        for (int y = at.y - radius; y <= at.y + radius; ++y)
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                glm::vec4 d = glm::abs(a.getPixel(x, y) - b.getPixel(x, y));
                // The three colour differences are summed and alpha is left out. 0.06 is about 15
                // steps of 255 over all three channels, so slight rounding does not count as a
                // change.
                if (d.r + d.g + d.b > 0.06f) ++n;
            }
        return n;
    }
    test::TestWorld world{test::gameAssets()};
    Camera* cam = nullptr;
};

TEST_F(CharacterLookRender, SkinOutfitColourAndShapeWeightEachChangeTheirOwnPixels) {
    SceneObject* c = dressed(CharacterRecordFile::load(world->assets(), "Boy_Sporty"));
    OutfitSystem& system = *c->getComponent<OutfitSystem>();
    // These pixels are worked out once and reused for every later frame, which holds because
    // neither the camera nor the bones move during the test.
    const glm::ivec2 cheek = screen(c, "Root/Hips/Spine/Chest/Neck/Head", {0.06f, 0.04f, 0.1f});
    const glm::ivec2 chest = screen(c, "Root/Hips/Spine/Chest", {0, 0.05f, 0.15f});
    const glm::ivec2 ear = screen(c, "Root/Hips/Spine/Chest/Neck/Head", {0.125f, 0.04f, 0});
    Texture before = frame("look_before");

    system.GetCharacterBody()->material()->setColor("_SkinTone", {0.1f, 0.9f, 0.1f, 1});
    Texture skin = frame("look_skin");
    EXPECT_GT(changed(before, skin, cheek, 3), 30) << "the cheek takes the new skin tone";
    EXPECT_EQ(changed(before, skin, chest, 3), 0) << "the T-shirt does not";
    // The count above shows only that the cheek changed; this shows that it changed towards the
    // green that was set.
    glm::vec4 green = skin.getPixel(cheek.x, cheek.y);
    EXPECT_GT(green.g, green.r + 0.2f);

    auto* top = system.GetOutfit(OutfitType::Top)->sceneObject().getComponent<SkinnedMeshRenderer>();
    top->materials()[0]->setColor("_Color_1", {0.95f, 0.1f, 0.1f, 1});
    Texture outfit = frame("look_outfit");
    // Compared with the frame just before, not with the first: against `before` the cheek would
    // still differ by its skin tone, and the zero below could not hold.
    EXPECT_GT(changed(skin, outfit, chest, 3), 30) << "the T-shirt's main zone turns red";
    EXPECT_EQ(changed(skin, outfit, cheek, 3), 0) << "the face does not";
    glm::vec4 red = outfit.getPixel(chest.x, chest.y);
    EXPECT_GT(red.r, red.g + 0.3f);

    system.SetEarElf(100);
    system.SetEyeUp(0);
    Texture shaped = frame("look_shape");
    // The tip is small, so a wide square of 25 by 25 pixels is searched and just over 10 of its
    // 625 need to differ.
    EXPECT_GT(changed(outfit, shaped, ear, 12), 10) << "the ear grows a tip";
    EXPECT_EQ(changed(outfit, shaped, chest, 6), 0) << "nothing else moves";
}

TEST_F(CharacterLookRender, ALookSavedAndLoadedIntoASecondCharacterDrawsTheSameFrame) {
    SceneObject* first = dressed(CharacterRecordFile::load(world->assets(), "Girl_Fairy"));
    OutfitSystem& system = *first->getComponent<OutfitSystem>();
    // These edits are made on the live character and not in the record it was dressed from, so
    // they reach the copy only through SaveToObject().
    system.SetNoseUp(60);
    system.GetCharacterBody()->material()->setColor("_SkinTone", {0.7f, 0.5f, 0.4f, 1});
    Texture original = frame("saved_original");

    auto saved = std::make_shared<LUMO_CharacterObject>();
    // SaveToObject() takes no argument and writes to characterData, so the new record has to be in
    // place first. Otherwise `saved` would stay as it was made and the file would hold none of
    // this look.
    system.characterData = saved;
    system.SaveToObject();
    test::TempDir dir;
    ASSERT_TRUE(CharacterRecordFile::writeFile(dir.path() / "look.json", *saved));
    auto loaded = CharacterRecordFile::readFile(dir.path() / "look.json", world->assets());
    ASSERT_TRUE(loaded);
    // Both characters stand in the same place, so the first has to be gone before the second is
    // drawn.
    world->destroy(first);
    world->runFrames(1);
    dressed(loaded);
    Texture copy = frame("saved_copy");
    // Radius 180 round the centre (180, 320) takes in rows 140 to 500; what lies above or below
    // them is not compared.
    EXPECT_LE(changed(original, copy, {width / 2, height / 2}, width / 2), 0);
}

// What a look is made of, as values: the pieces worn, the character's height (shoes raise
// it), every body shape weight and the skin colours.
struct LookValues {
    std::vector<std::string> pieces;
    float height = 0.f;
    std::vector<float> shapes;
    std::vector<glm::vec4> skin;
    bool operator==(const LookValues&) const = default;
};

// GoogleTest prints a failed comparison through this. Shapes and skin are left out, so two looks
// that print alike yet compare unequal most likely differ in one of those.
std::ostream& operator<<(std::ostream& out, const LookValues& v) {
    for (const std::string& p : v.pieces) out << p << " ";
    return out << "at height " << v.height;
}

LookValues valuesOf(SceneObject* character) {
    LookValues v;
    OutfitSystem& system = *character->getComponent<OutfitSystem>();
    // Empty slots are null and are passed over, and a piece that is switched off does not count as
    // worn.
    for (Transform* t : system.GetOutfits())
        if (t && t->sceneObject().activeInHierarchy()) v.pieces.push_back(t->sceneObject().name());
    // Vectors compare in order, so sorting makes two looks equal whatever order their pieces are
    // listed in.
    std::sort(v.pieces.begin(), v.pieces.end());
    v.height = character->transform().localPosition().y;
    SkinnedMeshRenderer* body = system.GetCharacterBody();
    for (int i = 0; i < body->sharedMesh()->blendShapeCount(); ++i) v.shapes.push_back(body->blendShapeWeight(i));
    for (const char* p : LUMO_CharacterObject::skinColorProperties()) v.skin.push_back(body->materials()[0]->getColor(p));
    return v;
}

TEST_F(CharacterLookRender, ARecordLoadedOverAnotherLookGivesExactlyItsOwnLookInTheSameFrame) {
    // The farmer wears dungarees, a top hat, a beard and boots; the ballet look none of them.
    SceneObject* reused = dressed(CharacterRecordFile::load(world->assets(), "Boy_Farmer"));
    auto ballet = CharacterRecordFile::load(world->assets(), "Girl_Ballet");
    // Loaded by a direct call, with no world frame run before the drawing below, so anything put
    // off to a later frame would show as a difference.
    reused->getComponent<OutfitSystem>()->LoadFromObject(ballet);
    // Drawn before the frame ends, as the shop's item pictures and the avatar portraits are.
    Texture sameFrame = frame("reloaded_same_frame");
    LookValues reloaded = valuesOf(reused);
    world->runFrames(2);
    Texture later = frame("reloaded_later");
    // Two more frames must change nothing: the values read right after the load were already
    // final.
    EXPECT_EQ(valuesOf(reused), reloaded);

    world->destroy(reused);
    world->runFrames(1);
    SceneObject* fresh = dressed(ballet);
    Texture expected = frame("reloaded_fresh");
    LookValues freshValues = valuesOf(fresh);
    // Compared field by field, so a failure names the part that differs and the height gets a
    // float's rounding tolerance, which operator== does not give.
    EXPECT_EQ(reloaded.pieces, freshValues.pieces);
    EXPECT_FLOAT_EQ(reloaded.height, freshValues.height) << "the farmer's boots no longer raise her";
    EXPECT_EQ(reloaded.shapes, freshValues.shapes);
    EXPECT_EQ(reloaded.skin, freshValues.skin);
    EXPECT_EQ(changed(sameFrame, expected, {width / 2, height / 2}, width / 2), 0);
    EXPECT_EQ(changed(later, expected, {width / 2, height / 2}, width / 2), 0);
}

} // namespace
} // namespace limber
