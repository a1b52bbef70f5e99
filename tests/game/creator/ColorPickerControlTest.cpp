/*
 * Tests the colour picker from the widgets through to the materials it edits. The fixture wires a
 * picker in code and runs one frame, after which a test selects a piece, chooses a swatch and
 * picks a colour, then reads the result back from the material, the swatch image and the output
 * strip. The picker carries its selection, active swatch and current hue, saturation and value
 * from call to call, so the order of calls within a test matters. Further tests run the skin and
 * eye sets on the game's rig, check the names shown for pieces, and drive the saturation and value
 * square with pointer positions.
 */
#include "engine/render/ColorHsv.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/OutfitSystem.h"
#include "game/creator/ColorPickerControl.h"
#include "game/creator/SVImageControl.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// The default tolerance suits colours held as floats. Checks on texture pixels pass 0.5/255 or
// 1/255 instead, which is half a step or a whole step of an 8-bit channel. A mismatch does not
// stop the loop, so each wrong component is reported.
void expectColor(const glm::vec4& got, const glm::vec4& want, const char* what, float tolerance = 1e-4f) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << what << " component " << k;
}

// A picker wired as the creator screen wires it, in code, with five swatches.
class Picker : public ::testing::Test {
protected:
    // The references and property lists must be in place before the step at the end, because that
    // first frame is when the picker builds its textures and reference sets from them.
    void SetUp() override {
        SceneObject* canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>();
        // Both anchors sit on the same corner of the parent, so a box keeps the given size and its
        // position is an offset from that corner.
        auto box = [&](const char* name, glm::vec2 centre, glm::vec2 size, SceneObject* parent) {
            SceneObject* o = world->createObject(name, parent);
            o->addComponent<RectTransform>()->set({0, 0}, {0, 0}, centre, size);
            return o;
        };
        SceneObject* root = box("Picker", {640, 360}, {600, 600}, canvas);
        picker = root->addComponent<ColorPickerControl>();
        SceneObject* hue = box("Hue", {100, 300}, {40, 200}, root);
        picker->hueImage = Ref<RawImage>(hue->addComponent<RawImage>());
        slider = hue->addComponent<Slider>();
        slider->direction = Slider::Direction::BottomToTop;
        // Carries slider moves to the picker. The texture test relies on it: it only sets the
        // slider, then expects a new currentHue and a refilled square.
        slider->onValueChanged.addListener([this] { picker->UpdateSVImage(); });
        picker->hueSlider = Ref<Slider>(slider);
        square = box("SV", {300, 300}, {200, 200}, root);
        picker->satValImage = Ref<RawImage>(square->addComponent<RawImage>());
        picker->outputImage = Ref<RawImage>(box("Output", {450, 300}, {40, 200}, root)->addComponent<RawImage>());
        picker->objectName = Ref<Text>(box("Name", {300, 500}, {300, 40}, root)->addComponent<Text>());
        for (int i = 0; i < 5; ++i) {
            SceneObject* s = box(("Swatch" + std::to_string(i)).c_str(), {100.f + 60 * i, 100}, {50, 50}, root);
            picker->Swatches.emplace_back(s->addComponent<Image>());
        }
        // Position in a list is the swatch index, so swatch 1 edits the second name of whichever
        // set is active. The four lists therefore have as many entries as there are swatches.
        picker->OutfitReferneceIDs = {"_Color_1", "_Color_2", "_Color_3", "_Color_4", "_Color_5"};
        picker->SkinReferneceIDs = {"_SkinTone", "_SkinUnderTone", "_BrowColor", "_LashesColor", ""};
        picker->AccessoryReferneceIDs = {"_Acc_Color_1", "_Acc_Color_2", "_Acc_Color_3", "", ""};
        picker->EyesReferneceIDs = {"_InnerColor", "_OuterColor", "", "_ScleraColor", ""};
        SceneObject* marker = box("Marker", {0, 0}, {20, 20}, square);
        // Replaces the corner anchoring that box() gave it. Anchored to the middle of the 200 by
        // 200 square, the marker has local position (0, 0) at the centre and (-100, -100) at the
        // bottom left.
        marker->getComponent<RectTransform>()->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
        markerImage = marker->addComponent<Image>();
        square->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        world->step(); // the first frame makes the textures and reference sets
    }
    // A piece: one renderer per material list, the materials named for their role.
    SceneObject* piece(const char* name, std::vector<std::vector<const char*>> renderers) {
        // The first renderer sits on the root, where getComponent on the piece finds it. Later
        // ones go on children, so the second is reached through child(0).
        SceneObject* root = world->createObject(name);
        for (size_t r = 0; r < renderers.size(); ++r) {
            SceneObject* o = r == 0 ? root : world->createObject(std::string(name) + "Part" + std::to_string(r), root);
            auto* mr = o->addComponent<MeshRenderer>();
            std::vector<std::shared_ptr<Material>> list;
            for (const char* m : renderers[r]) {
                auto mat = std::make_shared<Material>(m);
                // Red tells the five properties apart: _Color_1 has 0.1 and _Color_5 has 0.5, with
                // green and blue the same throughout. Skin materials get these colours too, which
                // lets a test show that they were left alone.
                for (int k = 1; k <= 5; ++k) mat->setColor("_Color_" + std::to_string(k), {0.1f * k, 0.2f, 0.3f, 1});
                list.push_back(mat);
            }
            mr->setSharedMaterials(list);
        }
        return root;
    }
    // Fetches the material from the renderer on each call, so a test sees whatever the slot holds
    // now, even after the picker has replaced the list. The object needs a MeshRenderer and the
    // slot must exist.
    static Material& own(SceneObject* o, int slot) { return *o->getComponent<MeshRenderer>()->materials()[static_cast<size_t>(slot)]; }
    glm::vec4 swatch(int i) { return picker->Swatches[static_cast<size_t>(i)]->color; }

    // Owns the scene objects that the raw pointers below refer to, so they are valid only as long
    // as it lives. Each test gets a fresh fixture and with it a fresh world.
    test::TestWorld world;
    ColorPickerControl* picker = nullptr;
    Slider* slider = nullptr;
    SceneObject* square = nullptr;
    Image* markerImage = nullptr;
};

TEST_F(Picker, TexturesAreMadeOnTheFirstFrameAndShownOnTheirImages) {
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        int width, height;
        RawImage* image;
    };
    for (const Case& c : {Case{"HueTexture", picker->hueTextureObject(), 1, 16, picker->hueImage.get()},
                          Case{"SVTexture", picker->svTextureObject(), 16, 16, picker->satValImage.get()},
                          Case{"OutputTexture", picker->outputTextureObject(), 1, 16, picker->outputImage.get()}}) {
        ASSERT_TRUE(c.texture) << c.name;
        EXPECT_EQ(c.texture->name, c.name);
        EXPECT_EQ(c.texture->width(), c.width) << c.name;
        EXPECT_EQ(c.texture->height(), c.height) << c.name;
        EXPECT_FALSE(c.texture->repeat) << c.name << " is clamped";
        EXPECT_EQ(c.image->shownTexture(), c.texture) << c.name;
    }
    const Texture& hue = *picker->hueTextureObject();
    expectColor(hue.getPixel(0, 0), {1, 0, 0, 1}, "hue pixel 0 is pure red", 0.5f / 255);
    // Row y holds hue y/16, so the strip ends at 15/16 and not at 1, which would be the red of row
    // 0 again.
    EXPECT_NEAR(rgbToHsv(hue.getPixel(0, 15)).x, 15.f / 16, 1.5f / 255) << "pixel 15 has hue 15/16";
    const Texture& sv = *picker->svTextureObject();
    expectColor(sv.getPixel(0, 0), {0, 0, 0, 1}, "no value: black", 0.5f / 255);
    // Column x holds saturation x/16 and row y value y/16, so even the brightest corner stops at
    // 0.9375 for both.
    expectColor(sv.getPixel(15, 15), hsvToRgb(0, 15.f / 16, 15.f / 16), "the top-right corner", 0.5f / 255);
    expectColor(picker->outputTextureObject()->getPixel(0, 7), {0, 0, 0, 1}, "hue 0, saturation 0, value 0", 0.5f / 255);

    // Read before the slider moves so that the refill shows as a higher revision. The reference
    // still points to the same texture object afterwards, so the pixel check below also proves
    // that it was refilled in place.
    std::uint64_t before = sv.revision();
    slider->setValue(0.5f);
    EXPECT_FLOAT_EQ(picker->currentHue, 0.5f);
    EXPECT_GT(sv.revision(), before) << "refilled and applied";
    expectColor(sv.getPixel(15, 15), hsvToRgb(0.5f, 15.f / 16, 15.f / 16), "cyan after the slider", 0.5f / 255);
}

// The first material is skin, the second the outfit material: the second is
// edited. Both renderers of the piece then share the edited materials.
TEST_F(Picker, ChangeObjectEditsThePiecesOutfitMaterialOnEveryRenderer) {
    SceneObject* shirt = piece("Shirt(Clone)", {{"Arm_Skin", "Shirt_Outfit"}, {"Cuff_Skin", "Cuff_Outfit"}});
    picker->ChangeObject(&shirt->transform());
    EXPECT_EQ(picker->colorObject.get(), shirt->getComponent<MeshRenderer>());
    EXPECT_EQ(picker->MaterialSlot, 1);
    EXPECT_EQ(picker->colorMaterial.get(), &own(shirt, 1));
    EXPECT_EQ(picker->objectName->text, "Shirt");
    for (int i = 1; i < 5; ++i) expectColor(swatch(i), {0.1f * (i + 1), 0.2f, 0.3f, 1}, "swatch from _Color_i+1");
    MeshRenderer* cuff = shirt->transform().child(0)->sceneObject().getComponent<MeshRenderer>();
    // The lists hold shared pointers, so equality here means identical objects and not just equal
    // colours. The cuff's own two materials have been replaced by the shirt's.
    EXPECT_EQ(cuff->materials(), shirt->getComponent<MeshRenderer>()->materials()) << "the same material objects";

    // No swatch has been chosen yet, so the pick lands on the first one and its property,
    // _Color_1.
    picker->SetHSV(0, 1, 1);
    expectColor(cuff->materials()[1]->getColor("_Color_1"), {1, 0, 0, 1}, "a pick shows on the second renderer");
}

TEST_F(Picker, ChangeObjectWithoutTargetsOrOutfitMaterials) {
    SceneObject* shirt = piece("Shirt", {{"Shirt_Outfit"}});
    picker->ChangeObject(&shirt->transform());
    ASSERT_TRUE(picker->colorObject);

    // A null target and an object without a renderer are both ignored, and the shirt stays
    // selected. That differs from the case below, where a renderer exists but has no outfit
    // material and the selection is cleared.
    picker->ChangeObject(nullptr);
    SceneObject* empty = world->createObject("Empty");
    picker->ChangeObject(&empty->transform());
    EXPECT_EQ(picker->colorObject.get(), shirt->getComponent<MeshRenderer>()) << "nothing to edit there: unchanged";

    SceneObject* bare = piece("Bare", {{"Leg_Skin"}});
    picker->ChangeObject(&bare->transform());
    EXPECT_FALSE(picker->colorObject) << "selection cleared";
    for (int i = 0; i < 5; ++i) expectColor(swatch(i), glm::vec4(0), "blank swatch");
    float hue = picker->currentHue;
    picker->SetHSV(0.3f, 1, 1);
    expectColor(picker->outputTextureObject()->getPixel(0, 0), hsvToRgb(0.3f, 1, 1), "the strip still shows the pick", 0.5f / 255);
    // Confirms that the pick really changed the hue, so the strip check above cannot have passed
    // on a colour left from before.
    EXPECT_NE(hue, 0.3f);
    expectColor(own(bare, 0).getColor("_Color_1"), {0.1f, 0.2f, 0.3f, 1}, "nothing selected: nothing written");
}

// A pick writes red, green and blue into the property and keeps its alpha; the
// swatch shows the pick opaque.
TEST_F(Picker, APickKeepsTheMaterialsAlpha) {
    SceneObject* shirt = piece("Shirt", {{"Shirt_Outfit"}});
    // Set before ChangeObject, which reads the material's colours into the swatches.
    own(shirt, 0).setColor("_Color_2", {0.2f, 0.4f, 0.6f, 0.5f});
    picker->ChangeObject(&shirt->transform());
    picker->ChangeSwatch(1);
    EXPECT_EQ(picker->swatch(), 1);
    // This colour has hue 210 degrees, or about 0.583, saturation 0.667 and value 0.6. Raising
    // saturation and value to 1 at the same hue gives (0, 0.5, 1), which the material stores with
    // alpha 0.5 and the swatch shows with alpha 1.
    glm::vec3 hsv = rgbToHsv({0.2f, 0.4f, 0.6f, 1});
    EXPECT_NEAR(picker->currentHue, hsv.x, 1e-5f);
    EXPECT_NEAR(slider->value(), hsv.x, 1e-5f) << "the slider follows the swatch";
    EXPECT_NEAR(picker->currentSat, hsv.y, 1e-5f);
    EXPECT_NEAR(picker->currentVal, hsv.z, 1e-5f);

    picker->SetSV(1, 1);
    glm::vec4 c = hsvToRgb(hsv.x, 1, 1);
    expectColor(own(shirt, 0).getColor("_Color_2"), {c.r, c.g, c.b, 0.5f}, "alpha kept");
    expectColor(swatch(1), c, "the swatch shows it opaque");
    expectColor(own(shirt, 0).getColor("_Color_1"), {0.1f, 0.2f, 0.3f, 1}, "other swatches' properties untouched");
    // The bottom and top rows are both checked because the strip is filled with one colour over
    // its whole height.
    for (int y : {0, 15}) expectColor(picker->outputTextureObject()->getPixel(0, y), c, "output strip", 1.f / 255);
}

TEST_F(Picker, CopyColorOntoOutfitAndSkinPieces) {
    SceneObject* shirt = piece("Shirt", {{"Shirt_Outfit"}});
    // Red 0.9 occurs in none of the colours that piece() hands out, so a copied colour cannot be
    // mistaken for a target's own. Green rises with k and would expose properties copied in the
    // wrong order.
    for (int k = 1; k <= 5; ++k) own(shirt, 0).setColor("_Color_" + std::to_string(k), {0.9f, 0.05f * k, 0.1f, 1});
    picker->ChangeObject(&shirt->transform());
    int slot = picker->MaterialSlot;

    // The target slot here is 1 while the shirt is edited at slot 0, so the slot check further
    // down would notice if copying overwrote the picker's own slot.
    SceneObject* pants = piece("Pants", {{"Pants_Outfit", "Belt_Outfit"}});
    picker->CopyColor(pants->getComponent<MeshRenderer>());
    for (int k = 1; k <= 5; ++k) {
        std::string p = "_Color_" + std::to_string(k);
        expectColor(own(pants, 1).getColor(p), {0.9f, 0.05f * k, 0.1f, 1}, "the last outfit material takes the colours");
        expectColor(own(pants, 0).getColor(p), {0.1f * k, 0.2f, 0.3f, 1}, "the first keeps its own");
    }
    EXPECT_EQ(picker->MaterialSlot, slot) << "later picks still go to the piece being edited";

    // CopyColor is stricter than ChangeObject: a piece with skin first and outfit second can be
    // selected for editing, but it takes no copied colours.
    SceneObject* sandal = piece("Sandal", {{"Foot_Skin", "Strap_Outfit"}});
    picker->CopyColor(sandal->getComponent<MeshRenderer>());
    expectColor(own(sandal, 1).getColor("_Color_1"), {0.1f, 0.2f, 0.3f, 1}, "a skin material first: nothing copied");

    SceneObject* bare = world->createObject("Bare");
    picker->CopyColor(bare->addComponent<MeshRenderer>());
    EXPECT_TRUE(world.log().containsSubstring("Bare has no materials to copy onto"));
}

// The body targets, on the game's rig: each fills the swatches from its own set.
TEST(PickerOnTheRig, EyeSetLeavesUnusedSwatchesBlankAndPicksGoToTheEyeMaterial) {
    // Built without the fixture, since it needs the game's assets. The picker gets only swatches
    // and property lists; its slider, images and name text stay unset, and the picks below must
    // work without them.
    test::TestWorld world{test::gameAssets()};
    auto templ = world->assets().loadTemplate("CharacterRig");
    ASSERT_TRUE(templ && templ->valid);
    SceneObject* rig = world->instantiate(*templ);
    SceneObject* root = world->createObject("Picker");
    auto* picker = root->addComponent<ColorPickerControl>();
    for (int i = 0; i < 5; ++i) picker->Swatches.emplace_back(world->createObject("S", root)->addComponent<Image>());
    picker->OutfitReferneceIDs = {"_Color_1", "_Color_2", "_Color_3", "_Color_4", "_Color_5"};
    picker->SkinReferneceIDs = {"_SkinTone", "_SkinUnderTone", "_BrowColor", "_LashesColor", ""};
    // Entries 1 and 4 name no property in this set, and those are the two swatches expected to be
    // blank after SelectEyes.
    picker->EyesReferneceIDs = {"_InnerColor", "", "_PupilColor", "_ScleraColor", ""};
    picker->AccessoryReferneceIDs = {"_Acc_Color_1", "_Acc_Color_2", "_Acc_Color_3", "", ""};
    world->runFrames(2);
    auto* sys = rig->getComponent<OutfitSystem>();
    ASSERT_TRUE(sys && sys->CharacterBody);

    picker->SelectEyes(&rig->transform());
    EXPECT_EQ(picker->activeSet(), ColorPickerControl::EyesSet);
    EXPECT_EQ(picker->MaterialSlot, 1);
    Material& eyes = *sys->CharacterBody->materials()[1];
    expectColor(picker->Swatches[0]->color, eyes.getColor("_InnerColor"), "swatch 0");
    for (int blank : {1, 4}) expectColor(picker->Swatches[static_cast<size_t>(blank)]->color, glm::vec4(0), "unused entry");
    picker->ChangeSwatch(3);
    picker->SetHSV(0.6f, 0.5f, 0.9f);
    glm::vec4 c = hsvToRgb(0.6f, 0.5f, 0.9f);
    // A pick keeps the material's alpha, and hsvToRgb returns an opaque colour, so this comparison
    // also needs the rig's _ScleraColor to be opaque. The same goes for _SkinTone below.
    expectColor(sys->CharacterBody->materials()[1]->getColor("_ScleraColor"), c, "the eye material's sclera");

    picker->SelectSkin(&rig->transform());
    EXPECT_EQ(picker->activeSet(), ColorPickerControl::SkinSet);
    picker->ChangeSwatch(0);
    picker->SetHSV(0.05f, 0.4f, 0.8f);
    expectColor(sys->CharacterMaterial->getColor("_SkinTone"), hsvToRgb(0.05f, 0.4f, 0.8f), "the skin tone");
    // Compares pointers: the skin set edits slot 0 of the body, and the outfit system must hold
    // that very object for its own skin material to follow the pick.
    EXPECT_EQ(sys->CharacterMaterial, sys->CharacterBody->materials()[0]) << "the character's skin is the edited material";

    // An object with no outfit system is refused with a logged message, and the skin set chosen
    // before stays active.
    SceneObject* nobody = world->createObject("Nobody");
    picker->SelectSkin(&nobody->transform());
    EXPECT_TRUE(world.log().containsSubstring("Nobody is no character with a body"));
    EXPECT_EQ(picker->activeSet(), ColorPickerControl::SkinSet) << "unchanged";
}

// The square maps its rectangle onto saturation (left to right) and value
// (bottom to top); touches outside are clamped to its edge.
TEST(PickerNames, PiecesShowTheirNamesForPeople) {
    // The instance suffix is dropped when present and not required, as the elf ears show. A name
    // without the outfit prefix, such as Shirt, passes through otherwise unchanged.
    for (auto [object, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Outfit_Top_TShirt(Clone)", "T-shirt"},
             {"Outfit_Hat_TopHat(Clone)", "Top hat"},
             {"Outfit_Head_ElfEars", "Elf ears"},
             {"Outfit_Hat_Cap(Clone)", "Cap"},
             {"Shirt(Clone)", "Shirt"}})
        EXPECT_EQ(ColorPickerControl::displayName(object), shown) << object;
}

TEST_F(Picker, SquareCornersAndClamping) {
    auto* control = square->addComponent<SVImageControl>();
    control->PickerImage = Ref<Image>(markerImage);
    control->onCreate(); // the marker reference is set after the component was added
    RectTransform* marker = markerImage->sceneObject().getComponent<RectTransform>();
    EXPECT_EQ(glm::vec2(marker->transform().localPosition()), glm::vec2(-100, -100)) << "starts at saturation 0, value 0";
    Rect r = square->getComponent<RectTransform>()->screenRect();
    // The marker's x is (saturation - 0.5) * 200 and its y follows value in the same way. A touch
    // 50 pixels from the left edge gives 50/200 = 0.25 and x = -50, while 999 pixels below the
    // square clamps to value 0 and y = -100.
    struct Case {
        glm::vec2 at;
        float sat, val;
        glm::vec2 markerAt;
    };
    for (const Case& c : {Case{r.max(), 1, 1, {100, 100}}, Case{r.min(), 0, 0, {-100, -100}},
                          Case{r.center(), 0.5f, 0.5f, {0, 0}}, Case{r.max() + glm::vec2(300, 50), 1, 1, {100, 100}},
                          Case{{r.x - 40, r.center().y}, 0, 0.5f, {-100, 0}}, Case{{r.x + 50, r.y - 999}, 0.25f, 0, {-50, -100}}}) {
        control->UpdateColor({0, c.at, c.at, {0, 0}});
        EXPECT_NEAR(picker->currentSat, c.sat, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(picker->currentVal, c.val, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(marker->transform().localPosition().x, c.markerAt.x, 1e-3f);
        EXPECT_NEAR(marker->transform().localPosition().y, c.markerAt.y, 1e-3f);
        // The marker is a grey of brightness 1 - value, so it stands out against the square: white
        // where the square is black, black along the bright top edge.
        expectColor(markerImage->color, hsvToRgb(0, 0, 1 - c.val), "white marker at the bottom, black at the top");
    }
    // Depends on the last case of the loop, which left saturation at 0.25 and value at 0.
    // Reordering the cases changes the colour expected here.
    expectColor(picker->outputTextureObject()->getPixel(0, 3), hsvToRgb(picker->currentHue, 0.25f, 0), "the strip follows", 0.5f / 255);
}

} // namespace
} // namespace limber
