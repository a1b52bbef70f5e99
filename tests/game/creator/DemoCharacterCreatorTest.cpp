/*
 * Loads the CharacterCreator scene in a test world, drives the creator and the colour picker by
 * direct calls, and checks the worn pieces, materials, labels, log and record file for the result.
 * Most tests share a fixture that opens the scene and keeps borrowed pointers to the creator, its
 * outfit system and the picker. Those pointers belong to the scene now open, so a test that
 * reopens it goes through open() again. Tests usually step the world between changing an outfit
 * and reading what followed. The preset and framing tests at the end of their blocks build their
 * own worlds, as they need a bare creator or a chosen screen size.
 */
#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorHsv.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitSystem.h"
#include "game/creator/CharacterSpinner.h"
#include "game/creator/ColorPickerControl.h"
#include "game/creator/ColourTargetMarks.h"
#include "game/character/CharacterRecordFile.h"
#include "game/creator/DemoCharacterCreator.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include <sys/stat.h>

namespace limber {
namespace {

// The game's creator screen as a player opens it.
class Creator : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // Also called by tests to reopen the screen after a relaunch or a changed record, as it looks
    // up all three pointers afresh. A failed assertion here returns from open() alone: after SetUp
    // the framework skips the test body, but a test that calls open() itself carries on.
    void open() {
        ASSERT_TRUE(world->loadSceneNow("CharacterCreator"));
        world->runFrames(2);
        creator = world->findObjectOfType<DemoCharacterCreator>();
        ASSERT_NE(creator, nullptr);
        // Taken from the creator rather than searched for, so it is the system of the character
        // the creator is editing.
        sys = creator->characterSystem();
        ASSERT_NE(sys, nullptr);
        picker = world->findObjectOfType<ColorPickerControl>();
        ASSERT_NE(picker, nullptr);
    }
    // The template name of the piece worn in a slot ("" when none).
    std::string worn(OutfitType slot) {
        Transform* t = sys->GetOutfit(slot);
        if (!t) return "";
        std::string name = t->sceneObject().name();
        // Worn pieces are copies of templates, so "Outfit_Top_Remove(Clone)" would give
        // "Outfit_Top_Remove". A name without the suffix is returned whole.
        auto at = name.find("(Clone)");
        return at == std::string::npos ? name : name.substr(0, at);
    }
    Material& skin() { return *sys->CharacterBody->materials()[0]; }
    // Names keep their "(Clone)" suffix and the order of GetOutfits, so two results are equal only
    // when the same pieces stand in the same order. Empty slots leave no entry.
    std::vector<std::string> wornNames() {
        std::vector<std::string> out;
        for (Transform* t : sys->GetOutfits())
            if (t) out.push_back(t->sceneObject().name());
        return out;
    }
    // Keeps the order of the asset library, because tests use a position in this list as the
    // creator's index. The result is empty when the Outfit component type is not registered.
    std::vector<std::string> templates(const std::string& category) {
        std::vector<std::string> names;
        if (const ComponentType* outfit = ComponentRegistry::instance().find(typeid(Outfit)))
            for (auto& t : world->assets().templatesWith(*outfit))
                if (t->name.rfind("Outfit_" + category + "_", 0) == 0) names.push_back(t->name);
        return names;
    }

    // Owns the scene that the three pointers below look into. They hold nothing alive themselves,
    // and a relaunch or a scene load leaves them out of date until open() sets them again.
    test::TestWorld world{test::gameAssets()};
    DemoCharacterCreator* creator = nullptr;
    OutfitSystem* sys = nullptr;
    ColorPickerControl* picker = nullptr;
};

// The index is a step counter that reads 0 on opening whatever the look wears. The worn piece's
// position comes in with the first step, which the next test checks.
TEST_F(Creator, EveryCategoryWithTemplatesHasAListStartingAtZero) {
    std::vector<std::string> categories = creator->categories();
    for (const char* c : {"Top", "Bottom", "Feet", "Hat", "HairFront", "HairBack", "Face", "LowerFace", "Head", "Overall", "Gloves"}) {
        EXPECT_NE(std::find(categories.begin(), categories.end(), c), categories.end()) << c;
        EXPECT_EQ(creator->index(c), 0) << c;
    }
}

// Tops and their empty step: the first step up starts from the top the look wears and
// shows the next one; steps wrap at the ends. Each step wears the template at that position
// (nothing at the empty step) and points the picker at it.
TEST_F(Creator, OutfitStepsStartFromTheWornPieceWrapAndWearTheTemplateAtTheirPosition) {
    std::vector<std::string> tops = templates("Top");
    ASSERT_EQ(tops.size(), 4u) << "three tops and the empty step";
    const std::string start = worn(OutfitType::Top);
    const auto at = std::find(tops.begin(), tops.end(), start);
    ASSERT_NE(at, tops.end()) << "the look wears one of the tops";
    // The worn top's position is the base for the expected indices. If it is 2, the five steps
    // below should give 3, 0, 1, 2 and 3: one whole round of the four and one step more.
    const int first = static_cast<int>(at - tops.begin());
    for (int step = 1; step <= 5; ++step) {
        const int expected = (first + step) % 4;
        creator->IndexUp("Top");
        world->step();
        EXPECT_EQ(creator->index("Top"), expected);
        const std::string& name = tops[static_cast<size_t>(expected)];
        // The empty step is a template like the others and has its own index, but the slot reads
        // as bare when it is reached.
        const bool empty = name == "Outfit_Top_Remove";
        EXPECT_EQ(worn(OutfitType::Top), empty ? "" : name) << expected;
        // The picker's target is checked only for steps that put a piece on.
        if (empty) continue;
        ASSERT_TRUE(picker->colorObject);
        // The picker holds a renderer inside the piece, so the test climbs to the Outfit above it
        // to learn which piece that is.
        EXPECT_EQ(picker->colorObject->sceneObject().getComponentInParent<Outfit>()->sceneObject().name(), name + "(Clone)");
    }
    // Two presses in one frame: the copy made by the first is replaced before its first frame.
    const int before = creator->index("Top");
    // No frame runs between the two calls, so the second has to work on what the first left
    // behind.
    creator->IndexDown("Top");
    creator->IndexDown("Top");
    // Adding 4 keeps the left side from going negative, as % in C++ keeps the sign: from 0, (0 - 2
    // + 4) % 4 is 2, where -2 % 4 would be -2.
    EXPECT_EQ(creator->index("Top"), (before - 2 + 4) % 4) << "two down from the last position, wrapping";
    world->step();
    int tops_worn = 0;
    for (Transform* t : sys->GetOutfits())
        if (t && t->sceneObject().getComponent<Outfit>()->Type == OutfitType::Top) ++tops_worn;
    // Zero is allowed as well as one, since the two steps down may land on the empty step.
    EXPECT_LE(tops_worn, 1) << "each step replaces the piece in the slot";
}

// A colour the player gave a top is there again when they step round the tops and back to it.
TEST_F(Creator, PickedColoursAreKeptWhenSteppingAwayAndBack) {
    const size_t tops = templates("Top").size();
    creator->IndexUp("Top");
    world->step();
    // A step may land on the empty top, which has no colours to pick. One more step gets past it,
    // as the list has a single empty step.
    if (worn(OutfitType::Top).empty()) {
        creator->IndexUp("Top");
        world->step();
    }
    const std::string piece = worn(OutfitType::Top);
    ASSERT_FALSE(piece.empty());
    ASSERT_TRUE(picker->colorMaterial);
    const glm::vec4 picked(0.1f, 0.7f, 0.3f, 1.f);
    // Writes to the material of the copy worn now. Later steps replace that copy, so the colour
    // can come back only if it was kept apart from it.
    picker->colorMaterial->setColor("_Color_1", picked);
    // As many steps as there are templates makes one full round, the empty step included, and ends
    // on the piece it began with.
    for (size_t i = 0; i < tops; ++i) {
        creator->IndexUp("Top");
        world->step();
    }
    ASSERT_EQ(worn(OutfitType::Top), piece) << "round the tops and back";
    ASSERT_TRUE(picker->colorMaterial);
    EXPECT_LT(glm::distance(picker->colorMaterial->getColor("_Color_1"), picked), 1e-3f) << "the picker's marker reads it back";
}

TEST_F(Creator, OnlyTheChosenSwatchsFrameIsMarked) {
    creator->SetColorPickerObject("Top");
    world->step();
    // Frames and swatches are paired by position, so the two lists must be equally long for the
    // index comparison below to hold.
    ASSERT_EQ(picker->swatchFrames.size(), picker->Swatches.size());
    // The order goes back and then forward, so a mark left on an earlier choice would show up on
    // either side of the new one.
    for (int chosen : {2, 0, 4}) {
        picker->ChangeSwatch(chosen);
        for (size_t i = 0; i < picker->swatchFrames.size(); ++i) {
            ASSERT_TRUE(picker->swatchFrames[i]);
            EXPECT_EQ(picker->swatchFrames[i]->color, static_cast<int>(i) == chosen ? picker->swatchMarkColor : picker->swatchFrameColor)
                << "chosen " << chosen << ", frame " << i;
        }
    }
    // Without this the loop above would also pass if both colours were the same and no mark could
    // be seen.
    EXPECT_NE(picker->swatchMarkColor, picker->swatchFrameColor);
}

// The target button of what the picker colours now is marked, however it was chosen; only that one.
TEST_F(Creator, TheChosenColourTargetIsMarked) {
    SceneObject* picking = world->find("CharacterCreator/Picker");
    ASSERT_TRUE(picking);
    const auto* marks = picking->getComponent<ColourTargetMarks>();
    ASSERT_TRUE(marks);
    // A button counts as marked when its image has exactly the mark colour. The children are read
    // anew at each call, and only direct children whose names start with "Edit" are looked at.
    auto markedButtons = [&] {
        std::vector<std::string> out;
        for (Transform* child : picking->transform().children())
            if (child->sceneObject().name().rfind("Edit", 0) == 0)
                if (const Image* image = child->sceneObject().getComponent<Image>(); image && image->color == marks->markColor)
                    out.push_back(child->sceneObject().name());
        return out;
    };
    world->step();
    EXPECT_TRUE(markedButtons().empty()) << "nothing chosen on opening";
    struct Choice {
        const char* name;
        std::function<void()> choose;
        const char* marked;
    };
    // The choices run one after another on the same screen, so each must also clear the mark of
    // the one before. The hat choice steps a second time if the first step left the slot bare,
    // because an empty slot gives the picker nothing to point at.
    const Choice choices[] = {
        {"the skin", [&] { creator->SelectSkin(); }, "EditSkin"},
        {"the top", [&] { creator->SetColorPickerObject("Top"); }, "EditTop"},
        {"a hat stepped to", [&] { creator->IndexUp("Hat"); if (worn(OutfitType::Hat).empty()) creator->IndexUp("Hat"); }, "EditHat"},
        {"the eyes", [&] { creator->SelectEyes(); }, "EditEyes"},
        {"the face art", [&] { creator->SelectAcc(); }, "EditFaceart"},
        {"the fringe", [&] { creator->SetColorPickerObject("HairFront"); }, "EditHairFront"},
    };
    for (const Choice& c : choices) {
        c.choose();
        world->step();
        // Comparing the whole list with a single name fails on a missing mark, a wrong one and an
        // extra one alike.
        EXPECT_EQ(markedButtons(), std::vector<std::string>{c.marked}) << c.name;
    }
}

TEST_F(Creator, ThePickerNamesThePieceForPeople) {
    for (auto [category, slot] : {std::pair{"Hat", OutfitType::Hat}, std::pair{"Top", OutfitType::Top},
                                  std::pair{"Bottom", OutfitType::Bottom}}) {
        creator->IndexUp(category);
        world->step();
        if (worn(slot).empty()) continue; // the empty step names nothing new
        ASSERT_TRUE(picker->objectName);
        const std::string& shown = picker->objectName->text;
        SCOPED_TRACE(category);
        EXPECT_EQ(shown.find("Outfit"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('_'), std::string::npos) << shown;
        // The slot is known to be filled here, since the empty case has already gone on to the
        // next category.
        const Outfit* piece = sys->GetOutfit(slot)->sceneObject().getComponent<Outfit>();
        ASSERT_TRUE(piece);
        EXPECT_EQ(shown, piece->displayName) << "the piece, by its template's name for it, not one of its parts";
    }
}

// Each row names the piece worn in its slot now, as its template names it for people,
// through every step of every category, the empty one ("None") included.
TEST_F(Creator, EachRowShowsThePieceWornNowByItsNameForPeople) {
    // The fallback texts here and in expected() differ from each other, so a missing label and a
    // piece without its component cannot agree by accident.
    auto rowText = [&](const std::string& category) -> std::string {
        SceneObject* label = world->find("CharacterCreator/Outfits/" + category + "/Piece");
        return label && label->getComponent<Text>() ? label->getComponent<Text>()->text : "(no row)";
    };
    auto expected = [&](OutfitType slot) -> std::string {
        Transform* t = sys->GetOutfit(slot);
        if (!t) return "None";
        const Outfit* piece = t->sceneObject().getComponent<Outfit>();
        return piece ? piece->displayName : "(not a piece)";
    };
    int rows = 0;
    for (const auto& [slot, category] : EnumNames<OutfitType>::values()) {
        // Slots without a row on the screen are passed over, so the loop follows the enum without
        // needing its own list of rows.
        if (category == std::string("Body") || !world->find(std::string("CharacterCreator/Outfits/") + category)) continue;
        ++rows;
        SCOPED_TRACE(category);
        EXPECT_EQ(rowText(category), expected(slot)) << "on opening";
        // Five steps make a full round of any category with up to five templates, the empty step
        // included.
        for (int step = 0; step < 5; ++step) {
            creator->IndexUp(category);
            world->step();
            const std::string shown = rowText(category);
            EXPECT_EQ(shown, expected(slot));
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(shown.find('_'), std::string::npos) << shown;
            EXPECT_EQ(shown.find("Outfit"), std::string::npos) << shown;
        }
    }
    // Guards the skip above: if the rows were renamed or moved, find() would return nothing for
    // them and the loop would pass without checking a row.
    EXPECT_EQ(rows, 11);
}

TEST_F(Creator, ThePickersMarkerStartsOnThePartsColour) {
    // A piece, then the body's skin and eyes (chosen after something dark, so that a marker
    // left where it was would be off their colour).
    const std::pair<const char*, std::function<void()>> targets[] = {
        {"the top", [&] { creator->SetColorPickerObject("Top"); }},
        {"the skin", [&] { picker->SetSV(0.f, 0.f); creator->SelectSkin(); }},
        {"the eyes", [&] { picker->SetSV(0.f, 0.f); creator->SelectEyes(); }},
    };
    for (const auto& [name, choose] : targets) {
        SCOPED_TRACE(name);
        choose();
        world->step();
        ASSERT_TRUE(picker->colorMaterial);
        EXPECT_EQ(picker->swatch(), 0) << "its first colour";
        SceneObject* square = world->find("CharacterCreator/Picker/SV");
        SceneObject* marker = world->find("CharacterCreator/Picker/SV/Marker");
        ASSERT_TRUE(square && marker);
        const glm::vec2 size = square->getComponent<RectTransform>()->size();
        const glm::vec3 at = marker->transform().localPosition();
        // The first colour is no black: the marker is off the lower-left corner, on its saturation and value.
        EXPECT_GT(picker->currentVal, 0.1f);
        // Positions count from the middle of the square, while saturation and value run from 0 to
        // 1. With a width of 200, a saturation of 0.75 belongs at (0.75 - 0.5) * 200 = 50 to the
        // right, give or take one unit.
        EXPECT_NEAR(at.x, (picker->currentSat - 0.5f) * size.x, 1.f);
        EXPECT_NEAR(at.y, (picker->currentVal - 0.5f) * size.y, 1.f);
    }
}

TEST_F(Creator, EveryOptionalSlotCanBeEmptiedAndTheBasicsCannot) {
    for (const char* c : {"Face", "LowerFace", "Head", "Gloves", "Overall", "Hat", "Top", "Bottom"}) {
        std::vector<std::string> names = templates(c);
        // The "_Remove" template is what gives a category its empty step, so finding it in the
        // list shows that the slot can be emptied.
        EXPECT_NE(std::find(names.begin(), names.end(), std::string("Outfit_") + c + "_Remove"), names.end()) << c;
    }
    for (const char* c : {"HairFront", "HairBack", "Feet"}) {
        std::vector<std::string> names = templates(c);
        EXPECT_EQ(std::find(names.begin(), names.end(), std::string("Outfit_") + c + "_Remove"), names.end()) << c;
    }
    // Stepping to the empty top takes it off.
    std::vector<std::string> tops = templates("Top");
    // Stops as soon as the slot is bare. The limit of one round keeps the test from looping for
    // ever if the empty step is not reached.
    for (size_t i = 0; i < tops.size() && !worn(OutfitType::Top).empty(); ++i) {
        creator->IndexUp("Top");
        world->step();
    }
    EXPECT_EQ(worn(OutfitType::Top), "");
}

// Skin wraps only below 0; eyes and accessories already at 0 on the way down.
TEST_F(Creator, PresetStepsWrapAsymmetrically) {
    // Runs one step at a time and notes the index after each. The index carries over between
    // calls, so every expectation below starts where the previous one for that preset ended and
    // the lines cannot be reordered.
    auto stepSeq = [](std::function<void()> f, std::function<int()> at, int times) {
        std::vector<int> seen;
        for (int i = 0; i < times; ++i) {
            f();
            seen.push_back(at());
        }
        return seen;
    };
    auto skinAt = [&] { return creator->skin(); };
    auto eyesAt = [&] { return creator->eyes(); };
    auto accAt = [&] { return creator->accessory(); };
    // The screen's presets: 7 skins, 7 eyes, 4 accessories.
    EXPECT_EQ(stepSeq([&] { creator->IndexDownSkin(); }, skinAt, 2), (std::vector<int>{6, 5}));
    // The two steps down left the skin at 5, so the steps up pass 6, wrap to 0 and end at 1. The
    // skin checks further down start from that 1.
    EXPECT_EQ(stepSeq([&] { creator->IndexUpSkin(); }, skinAt, 3), (std::vector<int>{6, 0, 1}));
    EXPECT_EQ(stepSeq([&] { creator->IndexUpEyes(); }, eyesAt, 1), (std::vector<int>{1}));
    // Starts at 1, where a step down would reach 0 and so goes to 6. It then counts down to 1 and
    // wraps to 6 again on the seventh step.
    EXPECT_EQ(stepSeq([&] { creator->IndexDownEyes(); }, eyesAt, 7), (std::vector<int>{6, 5, 4, 3, 2, 1, 6}))
        << "from 1 down lands on the last, never on 0";
    EXPECT_EQ(stepSeq([&] { creator->IndexDownAcc(); }, accAt, 1), (std::vector<int>{3})) << "from 0 down: the last";
    EXPECT_EQ(stepSeq([&] { creator->IndexUpAcc(); }, accAt, 2), (std::vector<int>{0, 1}));
    // The accessory is at 1 here. Going up to 2 first keeps the step down clear of 0, so it
    // returns to 1 instead of wrapping.
    creator->IndexUpAcc();
    creator->IndexDownAcc();
    EXPECT_EQ(creator->accessory(), 1) << "up then down returns";
    EXPECT_EQ(stepSeq([&] { creator->IndexUpAcc(); }, accAt, 3), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(stepSeq([&] { creator->IndexUpAcc(); }, accAt, 1), (std::vector<int>{1}));
    EXPECT_EQ(stepSeq([&] { creator->IndexDownAcc(); }, accAt, 1), (std::vector<int>{3}))
        << "from 0 up then down: the step down lands on 0 and wraps to the last";

    // What a step applies reaches the body, and a pick on the skin does not
    // repaint the preset: stepping back shows it as designed.
    ASSERT_EQ(creator->skin(), 1);
    creator->IndexUpSkin();
    // The tone of the skin preset at index 2, which the step up from 1 has just applied.
    const glm::vec4 olive{0.84f, 0.66f, 0.48f, 1};
    EXPECT_EQ(sys->CharacterMaterial->getColor("_SkinTone"), olive);
    // Both must be the same material object, otherwise a change made through the outfit system
    // would not be the one drawn on the body.
    EXPECT_EQ(sys->CharacterBody->materials()[0], sys->CharacterMaterial);
    creator->SelectSkin();
    picker->ChangeSwatch(0);
    // Changes the skin tone of the material now on the body. The next line confirms that the pick
    // arrived, without which the check after it would prove nothing.
    picker->SetHSV(0.9f, 1, 1);
    EXPECT_NE(sys->CharacterMaterial->getColor("_SkinTone"), olive);
    // Up to 3 and down to 2 applies the same preset again. Olive returns only if the pick went to
    // the body's material and not into the stored preset.
    creator->IndexUpSkin();
    creator->IndexDownSkin();
    EXPECT_EQ(sys->CharacterMaterial->getColor("_SkinTone"), olive);
}

TEST_F(Creator, UnderwearTogglesFlipTheAlphaBetweenZeroAndOne) {
    // Pairs an opacity property of the body material with the toggle that should change it, so one
    // loop covers both garments.
    struct Case {
        const char* property;
        void (DemoCharacterCreator::*toggle)();
    };
    for (const Case& c : {Case{"_UnderwearTopColor_Opacity", &DemoCharacterCreator::ToggleTop},
                          Case{"_UnderwearBottomColor_Opacity", &DemoCharacterCreator::ToggleBot}}) {
        SCOPED_TRACE(c.property);
        glm::vec4 start = sys->CharacterMaterial->getColor(c.property);
        // Sets the alpha to 1 whatever the look started with, so the first toggle has a known
        // direction.
        sys->CharacterMaterial->setColor(c.property, {start.r, start.g, start.b, 1});
        // std::invoke, as GCC 12 checks the wrong address in (creator->*c.toggle)() under -fsanitize=vptr.
        auto toggle = [&] { std::invoke(c.toggle, creator); };
        toggle();
        EXPECT_EQ(sys->CharacterMaterial->getColor(c.property).a, 0.f);
        EXPECT_EQ(glm::vec3(sys->CharacterMaterial->getColor(c.property)), glm::vec3(start)) << "the colour stays";
        toggle();
        EXPECT_EQ(sys->CharacterMaterial->getColor(c.property).a, 1.f) << "twice: back to 1";
        // A half-transparent value shows which way the rule leans: exactly 1 goes to 0, and this
        // other value goes to 1.
        sys->CharacterMaterial->setColor(c.property, {start.r, start.g, start.b, 0.5f});
        toggle();
        EXPECT_EQ(sys->CharacterMaterial->getColor(c.property).a, 1.f) << "0.5 is not 1: shown";
        // The toggles must change the material in place or replace it on both sides, so that the
        // system and the body still share one.
        EXPECT_EQ(sys->CharacterMaterial, sys->CharacterBody->materials()[0]);
    }
}

TEST_F(Creator, PickerTargetsBySlotNameAndCopyColour) {
    creator->IndexUp("Top");
    creator->IndexUp("Bottom");
    world->step();
    creator->SetColorPickerObject("Top");
    ASSERT_TRUE(picker->colorObject);
    EXPECT_EQ(picker->colorObject->sceneObject().getComponentInParent<Outfit>()->Type, OutfitType::Top);
    // The first swatch stands for "_Color_1", the property read back from the bottom below.
    picker->ChangeSwatch(0);
    picker->SetHSV(0.33f, 1, 1);
    // A hue of 0.33 at full saturation and value is about (0.02, 1, 0): green, with a trace of
    // red.
    glm::vec4 green = hsvToRgb(0.33f, 1, 1);
    creator->CopyColor("Bottom");
    MeshRenderer* bottom = sys->GetOutfit(OutfitType::Bottom)->sceneObject().getComponentInChildren<MeshRenderer>(true);
    // Starts at zero so that a bottom without an "_Outfit" material fails the check, as 0 is far
    // from the green of 1.
    glm::vec4 copied{0};
    for (auto& m : bottom->materials())
        if (m->name().find("_Outfit") != std::string::npos) copied = m->getColor("_Color_1");
    EXPECT_NEAR(copied.g, green.g, 1e-4f);
    EXPECT_NEAR(copied.r, green.r, 1e-4f);

    creator->SelectEyes();
    EXPECT_EQ(picker->activeSet(), ColorPickerControl::EyesSet);
    creator->SelectAcc();
    EXPECT_EQ(picker->activeSet(), ColorPickerControl::AccessorySet);
    creator->SelectSkin();
    EXPECT_EQ(picker->activeSet(), ColorPickerControl::SkinSet);
}

// Broken input names the category or slot in a warning and changes nothing.
TEST_F(Creator, BrokenInputWarnsAndChangesNothing) {
    // Empties the hat slot for the two cases below that need a slot which exists but holds
    // nothing. The step lets the removal finish before the worn names are noted.
    sys->RemoveOutfit(OutfitType::Hat, true);
    world->step();
    creator->SetColorPickerObject("Top");
    // Kept only for comparing addresses: after each case the picker must still point at this very
    // renderer.
    MeshRenderer* target = picker->colorObject.get();
    std::vector<std::string> before = wornNames();
    struct Case {
        std::function<void()> act;
        const char* warning;
    };
    // Covers an unknown category, an empty one, an unknown slot and a slot without a piece. The
    // lower-case "top" shows that slot names are matched by case.
    const Case cases[] = {
        {[&] { creator->IndexUp("Cape"); }, "DemoCharacterCreator: there are no outfit templates in the category \"Cape\""},
        {[&] { creator->IndexDown(""); }, "DemoCharacterCreator: there are no outfit templates in the category \"\""},
        {[&] { creator->SetColorPickerObject("Cape"); }, "DemoCharacterCreator: there is no outfit slot named \"Cape\""},
        {[&] { creator->SetColorPickerObject("Hat"); }, "DemoCharacterCreator: the slot Hat holds no piece to colour"},
        {[&] { creator->CopyColor("top"); }, "DemoCharacterCreator: there is no outfit slot named \"top\""},
        {[&] { creator->CopyColor("Hat"); }, "DemoCharacterCreator: the slot Hat holds no piece to copy colours onto"},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so a warning counts only if this call wrote it.
        world.log().clear();
        c.act();
        // A frame runs before the checks, so a change that shows up only on the next frame is
        // caught too.
        world->step();
        EXPECT_TRUE(world.log().contains(c.warning, LogLevel::Warning)) << c.warning;
        EXPECT_EQ(wornNames(), before) << c.warning;
        EXPECT_EQ(picker->colorObject.get(), target) << c.warning;
    }
}

TEST(CreatorPresets, EmptyPresetArraysWarnAndChangeNothing) {
    test::TestWorld world{test::gameAssets()};
    auto templ = world->assets().loadTemplate("CharacterRig");
    ASSERT_TRUE(templ && templ->valid);
    SceneObject* rig = world->instantiate(*templ);
    SceneObject* screen = world->createObject("Creator");
    // The object stays inactive while the component is added, then gets its character before the
    // first frame runs. The creator is made by hand because the scene's own one comes with presets
    // filled in.
    screen->setActive(false);
    auto* creator = screen->addComponent<DemoCharacterCreator>();
    screen->setActive(true);
    creator->ReplaceCharacter(rig->getComponent<OutfitSystem>());
    world->runFrames(2);
    auto skinBefore = rig->getComponent<OutfitSystem>()->CharacterMaterial;
    struct Case {
        void (DemoCharacterCreator::*step)();
        const char* warning;
    };
    // Both directions are tried for each kind of preset, since an empty list has no last position
    // for a step down to wrap to and no first one for a step up.
    for (const Case& c : {Case{&DemoCharacterCreator::IndexUpSkin, "DemoCharacterCreator: there are no skin presets"},
                          Case{&DemoCharacterCreator::IndexDownSkin, "DemoCharacterCreator: there are no skin presets"},
                          Case{&DemoCharacterCreator::IndexUpEyes, "DemoCharacterCreator: there are no eye presets"},
                          Case{&DemoCharacterCreator::IndexDownEyes, "DemoCharacterCreator: there are no eye presets"},
                          Case{&DemoCharacterCreator::IndexUpAcc, "DemoCharacterCreator: there are no accessory presets"},
                          Case{&DemoCharacterCreator::IndexDownAcc, "DemoCharacterCreator: there are no accessory presets"}}) {
        world.log().clear();
        (creator->*c.step)();
        EXPECT_TRUE(world.log().contains(c.warning, LogLevel::Warning)) << c.warning;
    }
    // The indices must stay at 0, as any other value would point into a list that has no entries.
    EXPECT_EQ(creator->skin(), 0);
    EXPECT_EQ(creator->eyes(), 0);
    EXPECT_EQ(creator->accessory(), 0);
    EXPECT_EQ(rig->getComponent<OutfitSystem>()->CharacterMaterial, skinBefore);
}

TEST_F(Creator, ReplaceCharacterDestroysTheOldOneAndTheSpinnerTurnsTheNew) {
    SceneObject* old = &sys->sceneObject();
    // Turns false once the object is destroyed, which a plain pointer could not show.
    Ref<SceneObject> oldRef(old);
    auto templ = world->assets().loadTemplate("CharacterRig");
    SceneObject* fresh = world->instantiate(*templ);
    creator->ReplaceCharacter(fresh->getComponent<OutfitSystem>());
    world->step();
    EXPECT_FALSE(oldRef) << "destroyed";
    // Asks the creator anew, because the fixture's own pointer still refers to the system of the
    // old character.
    EXPECT_EQ(creator->characterSystem(), fresh->getComponent<OutfitSystem>());
    auto* spinner = world->findObjectOfType<CharacterSpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->character.get(), fresh);
    // The spinner must take over the new character's animator along with its object, or it would
    // hold on to one that went with the old character.
    EXPECT_EQ(spinner->animator(), fresh->getComponentInChildren<Animator>());
}

// The look built here is kept in the data folder when the screen is left and
// shown again when it opens, after a relaunch too.
TEST_F(Creator, TheLookIsSavedOnLeavingAndShownOnOpening) {
    creator->IndexUp("Top");
    creator->IndexUp("Hat");
    world->step();
    // Noted before leaving, since the outfit system goes away with the scene.
    std::string top = worn(OutfitType::Top), hat = worn(OutfitType::Hat);
    creator->SetColorPickerObject("Top");
    picker->ChangeSwatch(0);
    picker->SetHSV(0.8f, 0.7f, 0.9f);
    // Leaves as a player would, which is what should write the record. The frames that follow let
    // the main menu load.
    creator->OnBackButton();
    world->runFrames(2);
    EXPECT_TRUE(world.log().contains("Loaded scene MainMenu", LogLevel::Info));
    std::filesystem::path file = world.dataDir() / DemoCharacterCreator::recordFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in);
    bool foundTop = false;
    // Entries are found by template name, without the "(Clone)" suffix of the worn copy.
    for (auto& e : j["outfits"])
        if (e["outfit"] == top) {
            foundTop = true;
            // This pick is about (0.774, 0.27, 0.9) in RGB. In the record a colour is a list of
            // channels, so [0][0] is the red of the first colour and [0][2] its blue.
            glm::vec4 want = hsvToRgb(0.8f, 0.7f, 0.9f);
            EXPECT_NEAR(e["colors"][0][0].get<float>(), want.r, 1e-4f);
            EXPECT_NEAR(e["colors"][0][2].get<float>(), want.b, 1e-4f);
        }
    // Without this flag the test would pass when no entry matched, as the comparisons above would
    // not run at all.
    EXPECT_TRUE(foundTop) << j.dump();

    // Starts the game afresh over the same data folder, so the look seen next can come only from
    // the file. The old pointers are out of date until open() runs.
    world.relaunch();
    open();
    EXPECT_EQ(worn(OutfitType::Top), top);
    EXPECT_EQ(worn(OutfitType::Hat), hat);
    MeshRenderer* r = sys->GetOutfit(OutfitType::Top)->sceneObject().getComponentInChildren<MeshRenderer>(true);
    glm::vec4 shown{0};
    for (auto& m : r->materials())
        if (m->name().find("_Outfit") != std::string::npos) shown = m->getColor("_Color_1");
    EXPECT_NEAR(shown.r, hsvToRgb(0.8f, 0.7f, 0.9f).r, 1e-4f);
    EXPECT_FALSE(world.log().containsSubstring("Character Data Field is empty"));
}

TEST_F(Creator, ADamagedRecordIsKeptAsideAndTheDefaultLookShown) {
    // Taken while there is no record, so this is the look that a refused record must fall back to.
    std::vector<std::string> defaults = wornNames();
    std::filesystem::path file = world.dataDir() / DemoCharacterCreator::recordFileName;
    // Three kinds of damage: text that breaks off, valid JSON that is not an object, and a
    // well-formed record that names a piece the game does not have.
    for (const char* damage : {"{\"outfits\": [", "[1, 2]", "{\"outfits\": [{\"type\": \"Top\", \"outfit\": \"Outfit_Top_Cape\"}]}"}) {
        SCOPED_TRACE(damage);
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before the screen opens.
        std::ofstream(file) << damage;
        world.log().clear();
        // Opens the scene over the running one without the back button. The damaged text must
        // outlast that change for the new screen to find it.
        open();
        EXPECT_TRUE(world.log().containsSubstring("The character look " + file.string()));
        EXPECT_FALSE(std::filesystem::exists(file));
        std::ifstream kept(file.string() + ".damaged-1");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damage) << "kept aside as it was";
        EXPECT_EQ(wornNames(), defaults) << "the default look";
        // Clears the kept copies so that the next kind of damage is again given the number 1,
        // which the name above relies on.
        for (auto& e : std::filesystem::directory_iterator(world.dataDir()))
            if (e.path().filename().string().rfind(std::string(DemoCharacterCreator::recordFileName) + ".damaged-", 0) == 0)
                std::filesystem::remove(e.path());
    }
}

// A field the game does not know (one a later version writes) is left out with a
// warning; the rest of the look is shown and, when the screen is left, kept.
TEST_F(Creator, AnUnknownFieldIsIgnoredAndTheRestOfTheLookKept) {
    creator->IndexUp("Top");
    world->step();
    const std::string top = worn(OutfitType::Top);
    // Writes the record while the screen stays open, giving the test a genuine file to add fields
    // to.
    creator->SaveCharacter();
    std::filesystem::path file = world.dataDir() / DemoCharacterCreator::recordFileName;
    nlohmann::json j;
    {
        std::ifstream in(file);
        j = nlohmann::json::parse(in);
    }
    // One unknown field goes at the top level and one inside an outfit entry, as both levels have
    // to tolerate them.
    j["FutureField"] = 1;
    j["outfits"][0]["FutureOutfitField"] = true;
    std::ofstream(file) << j.dump();
    world.log().clear();
    open();
    EXPECT_EQ(worn(OutfitType::Top), top);
    EXPECT_TRUE(world.log().containsSubstring("FutureField: unknown field; ignored"));
    EXPECT_TRUE(std::filesystem::exists(file)) << "not kept aside";
    // Leaving writes the record again, so the last check reads what the game saved and not the
    // text the test put there.
    creator->OnBackButton();
    world->runFrames(2);
    std::ifstream in(file);
    EXPECT_NE(nlohmann::json::parse(in).dump().find(top), std::string::npos) << "the look, not the default, is kept";
}

// Whatever stands at the record's name, the screen opens at once with the default
// look and keeps what is there aside.
TEST_F(Creator, ARecordThatIsNoFileOrTooLargeIsRefusedAtOnce) {
    std::vector<std::string> defaults = wornNames();
    std::filesystem::path file = world.dataDir() / DemoCharacterCreator::recordFileName;
    // Reading the device would never end, and opening a FIFO that has no writer normally waits, so
    // a loader that simply read the path would hang on either. The functions run one at a time
    // inside the loop, since all of them use the same path.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a whole record padded past the cap",
         [&] {
             creator->SaveCharacter();
             std::ifstream in(file);
             std::string record(std::istreambuf_iterator<char>(in), {});
             in.close();
             // Trailing spaces are allowed in JSON, so the record stays valid and only its size
             // can get it refused. It passes the cap by the length of the record itself.
             std::ofstream(file) << record << std::string(CharacterRecordFile::kMaxRecordBytes, ' ');
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make();
        world.log().clear();
        open();
        EXPECT_TRUE(world.log().containsSubstring("The character look " + file.string()));
        EXPECT_EQ(wornNames(), defaults);
        // Removes the record and the copies set aside, since creating a link or a FIFO fails when
        // the name is taken. Removing a link leaves its target alone.
        for (auto& e : std::filesystem::directory_iterator(world.dataDir()))
            if (e.path().filename().string().rfind(DemoCharacterCreator::recordFileName, 0) == 0)
                std::filesystem::remove(e.path());
    }
}

// Quitting from the screen (the window closed, a stop signal) keeps the look as
// leaving it does; a screen closed before its first frame writes nothing over the record.
TEST_F(Creator, QuittingKeepsTheLook) {
    creator->IndexUp("Top");
    creator->IndexUp("Hat");
    world->step();
    const std::string top = worn(OutfitType::Top), hat = worn(OutfitType::Hat);
    // Relaunching with the screen still open stands for quitting: neither the back button nor a
    // save is called first.
    world.relaunch();
    open();
    EXPECT_EQ(worn(OutfitType::Top), top);
    EXPECT_EQ(worn(OutfitType::Hat), hat);

    // Quitting again may write the record once more, so the time is read only after this relaunch.
    world.relaunch();
    std::filesystem::path file = world.dataDir() / DemoCharacterCreator::recordFileName;
    const auto before = std::filesystem::last_write_time(file);
    // Loads the scene directly instead of through open(), which would run two frames and so give
    // the screen a look to save.
    ASSERT_TRUE(world->loadSceneNow("CharacterCreator"));
    world.relaunch();
    EXPECT_EQ(std::filesystem::last_write_time(file), before) << "nothing was shown, so nothing is written";
}

} // namespace
} // namespace limber

namespace limber {
namespace {

// One screen shape to test. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct FramingCase {
    const char* name;
    int width, height;
    float tallest; // the character's least height, as a share of the screen's
};

class CreatorFramingOnScreen : public ::testing::TestWithParam<FramingCase> {};

// The character is the largest thing on the creator's screen and stands clear of its panels:
// head below the panels above it, feet above the panels below it.
TEST_P(CreatorFramingOnScreen, TheCharacterFillsTheGapBetweenThePanels) {
    const FramingCase& c = GetParam();
    test::TestWorld world{test::gameAssets()};
    // Set before the scene loads, so the camera and the panels meet this size from their first
    // frame.
    Screen::of(world.runtime()).setSize(c.width, c.height);
    ASSERT_TRUE(world->loadSceneNow("CharacterCreator"));
    world->runFrames(3);
    Camera* camera = Camera::main(world.runtime());
    ASSERT_TRUE(camera);
    // The bone paths must match the character rig exactly; a renamed bone gives null and stops the
    // test at the assertion below.
    Transform* head = world->find("Player")->transform().find("Root/Hips/Spine/Chest/Neck/Head/HeadTop");
    Transform* foot = world->find("Player")->transform().find("Root/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot");
    ASSERT_TRUE(head && foot);
    // Screen y grows downwards here (pointer convention): the head has the smaller y.
    const float top = camera->worldToScreenPoint(head->position()).y;
    const float bottom = camera->worldToScreenPoint(foot->position()).y;
    // The distance from the top of the head to the foot as a share of the height. In landscape it
    // must pass 0.4 of 720, or 288 pixels, and in portrait 0.25 of 1280, or 320.
    const float tall = std::abs(bottom - top) / static_cast<float>(c.height);
    EXPECT_GT(tall, c.tallest);
    // The panel rectangles are read straight from the layout, so it has to be up to date for this
    // screen size first.
    UiSystem::of(world.runtime()).layoutIfStale();
    for (const char* panel : {"CharacterCreator/Outfits", "CharacterCreator/Looks", "CharacterCreator/Picker"}) {
        SceneObject* p = world->find(panel);
        ASSERT_TRUE(p) << panel;
        const Rect r = p->getComponent<RectTransform>()->laidOutScreenRect();
        SCOPED_TRACE(panel);
        const float x = camera->worldToScreenPoint(foot->position()).x;
        // A panel that spans the character's column must not cover its head or feet.
        if (x < r.min().x || x > r.max().x) continue;
        const float headY = std::min(top, bottom), feetY = std::max(top, bottom);
        const float panelTop = std::min(r.min().y, r.max().y), panelBottom = std::max(r.min().y, r.max().y);
        // The shared length of two vertical spans, negative when there is a gap. With the head at
        // 200, the feet at 600 and a panel from 580 to 720 it is 600 - 580 = 20, which the limit
        // of 30 pixels lets pass; a panel starting at 650 gives -50.
        const float overlap = std::min(feetY, panelBottom) - std::max(headY, panelTop);
        EXPECT_LT(overlap, 30.f) << "the panel hides part of the character: "
                                 << "head " << headY << " feet " << feetY << " panel " << panelTop << ".." << panelBottom;
    }
}

// The last argument names each run after its case, so a failure reads as Landscape or Portrait
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Screens, CreatorFramingOnScreen, ::testing::Values(
    FramingCase{"Landscape", 1280, 720, 0.4f},
    FramingCase{"Portrait", 720, 1280, 0.25f}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace limber
