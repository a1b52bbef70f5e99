// Character records: saving a look and loading it into another character,
// the record's file form, and the game's own records.
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "game/character/AccessoryTextures.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/Outfit.h"
#include "tests/game/character/GameCharacter.h"

#include <fstream>
#include <functional>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include <sys/stat.h>

namespace limber::test {
namespace {

using CharacterRecord = GameCharacter;

// Looks at the first renderer at or under the piece, hidden ones included, and returns its
// material with "_Outfit" in the name. If several match, the last one wins; if none does, the
// result is null. The piece must have a renderer.
const Material* outfitMaterial(Transform* piece) {
    auto* r = piece->sceneObject().getComponentInChildren<MeshRenderer>(true);
    const Material* found = nullptr;
    for (auto& m : r->materials())
        if (m->name().find("_Outfit") != std::string::npos) found = m.get();
    return found;
}

// The look is built on the first character partly through the system's setters and partly by
// colouring materials directly, then saved, loaded into a twin and compared. Colours set behind
// the system's back must be saved too, which means saving has to read them from the materials.
TEST_F(CharacterRecord, ASavedLookLoadedIntoASecondCharacterIsTheSameLook) {
    OutfitSystem& first = system();
    wear("Outfit_Top_Hoodie");
    wear("Outfit_Hat_Cap");
    wear("Outfit_Feet_Boots");
    int k = 0;
    for (OutfitType slot : {OutfitType::Top, OutfitType::Hat, OutfitType::Feet})
        for (auto* r : first.GetOutfit(slot)->sceneObject().getComponentsInChildren<MeshRenderer>(true))
            for (auto& m : r->materials())
                for (int c = 1; c <= 5; ++c) m->setColor("_Color_" + std::to_string(c), {0.1f * c, 0.05f * k, 0.5f, 1});
    ++k;
    auto skin = body().material();
    skin->setColor("_SkinTone", {0.4f, 0.3f, 0.2f, 1});
    skin->setColor("_Acc_Color_2", {0.9f, 0.1f, 0.2f, 1});
    first.SetAccessories(AccessoryTextures::get(world->assets(), "Accessory_Heart"));
    first.SetPupilSize(0.25f);
    first.SetIrisSize(0.7f);
    first.SetIrisOffsetWidth(0.1f);
    first.SetIrisOffsetHeight(-0.05f);
    body().materials()[1]->setColor("_InnerColor", {0.2f, 0.8f, 0.3f, 1});
    first.SetGender(80);
    first.SetChest(30);
    first.SetHeight(0.05f);
    first.SetEyePositionHeight(0.01f);
    first.SetEyeScaleWidth(1.2f);
    first.SetEyeTilt(8);
    first.SetNoseDown(40);
    first.SetEarElf(70);

    auto saved = std::make_shared<LUMO_CharacterObject>();
    saved->name = "Saved";
    // SaveToObject writes into whatever characterData points to, so the empty record is put there
    // first.
    first.characterData = saved;
    first.SaveToObject();
    ASSERT_EQ(saved->outfitParams().size(), 3u);
    EXPECT_EQ(saved->SkinColor.size(), 10u);
    EXPECT_EQ(saved->EyeColor.size(), 4u);

    SceneObject* twin = makeCharacter("Twin");
    system(twin).LoadFromObject(saved);
    for (OutfitType slot : {OutfitType::Top, OutfitType::Hat, OutfitType::Feet}) {
        Transform* a = first.GetOutfit(slot);
        Transform* b = system(twin).GetOutfit(slot);
        ASSERT_NE(b, nullptr) << outfitTypeName(slot);
        EXPECT_EQ(b->sceneObject().name(), a->sceneObject().name());
        for (int c = 1; c <= 5; ++c) {
            std::string p = "_Color_" + std::to_string(c);
            EXPECT_EQ(outfitMaterial(b)->getColor(p), outfitMaterial(a)->getColor(p)) << outfitTypeName(slot) << p;
        }
    }
    auto& skinA = *body().materials()[0];
    auto& skinB = *body(twin).materials()[0];
    // The property names come from the record class itself, so the comparison covers the colours a
    // record stores, not just the two skin colours changed above.
    for (const char* p : LUMO_CharacterObject::skinColorProperties()) EXPECT_EQ(skinB.getColor(p), skinA.getColor(p)) << p;
    EXPECT_EQ(skinB.getTexture("_Accessory"), skinA.getTexture("_Accessory"));
    auto& eyeA = *body().materials()[1];
    auto& eyeB = *body(twin).materials()[1];
    for (const char* p : LUMO_CharacterObject::eyeColorProperties()) EXPECT_EQ(eyeB.getColor(p), eyeA.getColor(p)) << p;
    for (const char* p : {"_PupilSize", "_IrisSize", "_OuterIrisColorSharpness", "_InnerIrisColorShapness"})
        EXPECT_EQ(eyeB.getFloat(p), eyeA.getFloat(p)) << p;
    EXPECT_EQ(eyeB.getVector("_InnerIrisColorOffset"), eyeA.getVector("_InnerIrisColorOffset"));
    OutfitSystem& second = system(twin);
    EXPECT_EQ(second.Gender, 80);
    EXPECT_EQ(second.ChestSize, 30);
    EXPECT_EQ(second.height, 0.05f);
    // The setters used above change single parts of these vectors, so the twin is compared with
    // the first character rather than with a number.
    EXPECT_EQ(second.EyeSocketPosition, first.EyeSocketPosition);
    EXPECT_EQ(second.EyeSocketScale, first.EyeSocketScale);
    EXPECT_EQ(second.EyeSocketRotation, 8);
    EXPECT_EQ(second.NoseDown, 40);
    EXPECT_EQ(second.EarTipLength, 70);
    // The weights on the mesh are compared as well as the fields, because a load could fill in the
    // numbers without applying them to the body.
    for (int i = 0; i < body().sharedMesh()->blendShapeCount(); ++i)
        EXPECT_EQ(body(twin).blendShapeWeight(i), body().blendShapeWeight(i)) << body().sharedMesh()->blendShapeName(i);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(CharacterRecord, TheFileFormKeepsEveryValue) {
    auto original = record("Girl_Fairy");
    TempDir dir;
    auto file = dir.path() / "look.json";
    ASSERT_TRUE(CharacterRecordFile::writeFile(file, *original));
    auto back = CharacterRecordFile::readFile(file, world->assets());
    ASSERT_TRUE(back);
    // Writing both records again and comparing the JSON covers each value the file form holds,
    // without listing them here.
    EXPECT_EQ(CharacterRecordFile::write(*back), CharacterRecordFile::write(*original));
    ASSERT_EQ(back->outfitParams().size(), original->outfitParams().size());
    EXPECT_EQ(back->outfitParams()[0].outfit, original->outfitParams()[0].outfit) << "templates are shared, not copied";
    EXPECT_EQ(back->skinAccessory, original->skinAccessory);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(CharacterRecord, EntriesApplyInOrderAndAnEmptyEntryEmptiesOnlyItsSlot) {
    // The record is copied before it is edited, so the object that record() returned keeps its own
    // outfit list.
    auto r = std::make_shared<LUMO_CharacterObject>(*record("Boy_Sporty"));
    auto params = r->outfitParams();
    // An entry with no template means an empty slot. It stands last, so it is applied after any
    // hat entry the record already has and takes that hat off.
    params.push_back({OutfitType::Hat, nullptr, {}});
    r->setOutfitParams(params);
    system().LoadFromObject(r);
    EXPECT_EQ(system().GetOutfit(OutfitType::Hat), nullptr);
    EXPECT_NE(system().GetOutfit(OutfitType::Top), nullptr);
    EXPECT_NE(system().GetOutfit(OutfitType::Feet), nullptr);

    auto bare = std::make_shared<LUMO_CharacterObject>(*r);
    bare->setOutfitParams({});
    system().LoadFromObject(bare);
    // The frame lets removed pieces disappear before they are counted. The count includes inactive
    // objects, so a piece that was merely hidden would be found.
    world->runFrames(1);
    EXPECT_TRUE(system().Outfits.empty());
    EXPECT_EQ(character->getComponentsInChildren<Outfit>(true).size(), 0u) << "no pieces at all";
}

// Wearing the overall hides the T-shirt but does not remove it, and the save must list both. When
// loading, the order of the entries decides: the overall after the top hides it, while the
// reversed list leaves the top showing.
TEST_F(CharacterRecord, AHiddenPieceIsSavedAsWornAndHiddenAgainOnlyByALaterEntry) {
    wear("Outfit_Top_TShirt");
    wear("Outfit_Overall_Dungarees"); // hides the T-shirt
    auto saved = std::make_shared<LUMO_CharacterObject>();
    system().characterData = saved;
    system().SaveToObject();
    std::set<std::string> names;
    for (auto& p : saved->outfitParams()) names.insert(p.outfit->name);
    EXPECT_EQ(names, (std::set<std::string>{"Outfit_Top_TShirt", "Outfit_Overall_Dungarees"}));

    SceneObject* twin = makeCharacter("Twin");
    system(twin).LoadFromObject(saved);
    EXPECT_FALSE(system(twin).CheckIfOutfitExists(OutfitType::Top)) << "the overall comes later and hides it";
    auto reversed = std::make_shared<LUMO_CharacterObject>(*saved);
    auto params = saved->outfitParams();
    std::reverse(params.begin(), params.end());
    reversed->setOutfitParams(params);
    system(twin).LoadFromObject(reversed);
    EXPECT_TRUE(system(twin).CheckIfOutfitExists(OutfitType::Top)) << "the top comes after the overall";
}

TEST_F(CharacterRecord, APieceWithNoOutfitMaterialSavesFiveEmptyColours) {
    wear("Outfit_Head_ElfEars"); // its only material shows skin
    auto saved = std::make_shared<LUMO_CharacterObject>();
    system().characterData = saved;
    system().SaveToObject();
    ASSERT_EQ(saved->outfitParams().size(), 1u);
    // The ears offer no outfit colours to read, so the saved entry must hold zeros, alpha
    // included, rather than skin colours.
    for (const glm::vec4& c : saved->outfitParams()[0].colors) EXPECT_EQ(c, glm::vec4(0.f));
}

TEST_F(CharacterRecord, LoadingColoursEveryOutfitMaterialOfThePieceAndSavingReadsTheFirstRenderer) {
    auto r = std::make_shared<LUMO_CharacterObject>(*record("Boy_Sporty"));
    auto params = r->outfitParams();
    for (auto& p : params)
        if (p.type == OutfitType::Hat) p.colors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 1, 1), glm::vec4(1), glm::vec4(0.5f)};
    // The entry's colours count from 0 and the material properties from 1, so colors[1], the green
    // one, is what _Color_2 must show on each renderer of the cap.
    r->setOutfitParams(params);
    system().LoadFromObject(r);
    SceneObject& cap = system().GetOutfit(OutfitType::Hat)->sceneObject();
    auto renderers = cap.getComponentsInChildren<MeshRenderer>(true);
    // With a single renderer the rest of the test could not tell the first one from the others.
    ASSERT_GE(renderers.size(), 2u);
    for (auto* renderer : renderers) EXPECT_EQ(renderer->materials()[0]->getColor("_Color_2"), glm::vec4(0, 1, 0, 1));
    // After this the cap's renderers disagree on _Color_2: green on the first, grey on the second.
    // The saved entry must be green.
    renderers[1]->materials()[0]->setColor("_Color_2", glm::vec4(0.3f)); // not the first renderer: not saved
    auto saved = std::make_shared<LUMO_CharacterObject>();
    system().characterData = saved;
    system().SaveToObject();
    for (auto& p : saved->outfitParams()) {
        if (p.type != OutfitType::Hat) continue;
        EXPECT_EQ(p.colors[1], glm::vec4(0, 1, 0, 1));
    }
}

TEST_F(CharacterRecord, TheGameHasFourBoyAndFourGirlLooksThatLoadCleanlyAndDiffer) {
    auto names = CharacterRecordFile::names(world->assets());
    int boys = 0, girls = 0;
    std::set<std::string> looks;
    for (const std::string& name : names) {
        auto r = record(name);
        // Below, a Gender of 50 or more counts as a girl's look and anything less as a boy's.
        ASSERT_TRUE(r);
        (r->Gender >= 50 ? girls : boys)++;
        EXPECT_EQ(r->SkinColor.size(), 10u) << name;
        EXPECT_EQ(r->EyeColor.size(), 4u) << name;
        std::string pieces;
        for (auto& p : r->outfitParams()) {
            ASSERT_TRUE(p.outfit) << name;
            // The piece names are joined in record order into one string, such as "A;B;", and the
            // strings go into a set. Two equal looks would collapse into one and leave the set
            // smaller than the list of names.
            pieces += p.outfit->name + ";";
        }
        looks.insert(pieces);
        // The records are loaded one after another into the same character, so the matching count
        // below also shows that nothing of the previous look stays on.
        system().LoadFromObject(r);
        world->runFrames(1);
        EXPECT_EQ(system().Outfits.size(), r->outfitParams().size()) << name;
    }
    EXPECT_GE(boys, 4);
    EXPECT_GE(girls, 4);
    EXPECT_EQ(looks.size(), names.size()) << "no two records wear the same pieces";
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(CharacterRecord, EverySlotHasAtLeastTwoTemplatesNamedAfterTheirSlot) {
    std::map<OutfitType, int> perSlot;
    const ComponentType* outfit = ComponentRegistry::instance().find(typeid(Outfit));
    for (auto& t : world->assets().templatesWith(*outfit)) {
        // The slot is a field of the Outfit component, so each template is instantiated to read it
        // and the copy is destroyed again.
        SceneObject* copy = world->instantiate(*t);
        auto* o = copy->getComponent<Outfit>();
        ASSERT_NE(o, nullptr) << t->name;
        // Searching backwards from position 0 can only match at the start, so this tests a prefix:
        // a Hat template must begin with "Outfit_Hat_".
        EXPECT_EQ(t->name.rfind("Outfit_" + std::string(outfitTypeName(o->Type)) + "_", 0), 0u) << t->name;
        // Templates that remove an outfit must follow the naming rule as well, but they are no
        // choice of clothing and do not count towards the two.
        if (!o->removeOutfit) perSlot[o->Type]++;
        world->destroy(copy);
    }
    // The loop runs over the enum's names rather than the map's keys. A slot without templates is
    // then created with a count of 0 and fails, instead of going unnoticed.
    for (auto& [value, name] : EnumNames<OutfitType>::values()) EXPECT_GE(perSlot[value], 2) << name;
}

} // namespace
} // namespace limber::test

namespace limber::test {
namespace {

// Skinned pieces carry a copy of the skeleton to be bound in the rig's pose: a bone
// moved in one and not the other would bend every piece away from the body.
TEST_F(CharacterRecord, TheSkeletonThatPiecesCarryMatchesTheRigBoneForBone) {
    SceneObject* copy = world->instantiate(*world->assets().loadTemplate("CharacterSkeleton"));
    // The paths start with the top object's own name, so the copy has to carry the name of the
    // rig's bone for the two lists to match.
    copy->setName("Root");
    std::vector<std::pair<std::string, glm::mat4>> rigBones, copyBones;
    // Lists a bone and its descendants, parents first, as path and local matrix. A lambda cannot
    // name itself, so it is passed in as self. The path is taken by value, so what one child
    // appends does not reach its siblings.
    auto walk = [](Transform& t, std::string path, std::vector<std::pair<std::string, glm::mat4>>& out, auto& self) -> void {
        path += "/" + t.sceneObject().name();
        out.emplace_back(path, t.localMatrix());
        for (Transform* c : t.children()) self(*c, path, out, self);
    };
    SceneObject* rig = world->instantiate(*world->assets().loadTemplate("CharacterRig")); // before any frame animates it
    walk(*rig->transform().find("Root"), "", rigBones, walk);
    walk(copy->transform(), "", copyBones, walk);
    // The loop indexes both lists together, so the sizes must agree first. Since entries are
    // compared by position, the children must also come in the same order.
    ASSERT_EQ(copyBones.size(), rigBones.size());
    for (size_t i = 0; i < rigBones.size(); ++i) {
        EXPECT_EQ(copyBones[i].first, rigBones[i].first);
        // A glm matrix is indexed by column, so this compares the three axes and the position one
        // at a time, with a small tolerance for rounding.
        for (int c = 0; c < 4; ++c)
            EXPECT_LT(glm::length(copyBones[i].second[c] - rigBones[i].second[c]), 1e-5f) << rigBones[i].first;
    }
}

// A record file (a game record, --wear-record) that is no regular file or is far
// too large for a record is refused at once, naming the file and why.
TEST_F(CharacterRecord, ARecordFileThatIsNoRecordIsRefusedAtOnce) {
    TempDir dir;
    const auto file = dir.path() / "look.json";
    auto whole = CharacterRecordFile::write(LUMO_CharacterObject{}).dump();
    // Each case is a way to create the file, with the reason the refusal must give. Reading
    // /dev/zero would never reach an end, and opening a FIFO that has no writer would block, so
    // both must be turned down before any reading. The padded file is valid JSON with trailing
    // spaces, which leaves its size as the sole reason to refuse it.
    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> cases = {
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "is not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "is not a regular file"},
        {"a record padded past the cap",
         [&] { std::ofstream(file) << whole << std::string(CharacterRecordFile::kMaxRecordBytes, ' '); }, "is too large"},
    };
    for (const auto& [name, make, says] : cases) {
        SCOPED_TRACE(name);
        // Removing a symbolic link deletes the link and not its target, and a missing file is no
        // error, so this works ahead of the first case too.
        std::filesystem::remove(file);
        make();
        // The log is cleared so that a message left by the previous case cannot satisfy this one;
        // the first two expect the same text.
        world.log().clear();
        EXPECT_EQ(CharacterRecordFile::readFile(file, world->assets()), nullptr);
        EXPECT_TRUE(world.log().containsSubstring(file.string() + ": " + says));
    }
    std::filesystem::remove(file);
    std::ofstream(file) << whole;
    // Shows that the record text itself is good, so the padded case was refused for its padding
    // and not for its contents.
    EXPECT_NE(CharacterRecordFile::readFile(file, world->assets()), nullptr) << "the same record unpadded reads";
}

// A record with an absurd number in every field loads as a new record would (a
// colour as an unset one), with warnings naming the file and the field.
TEST_F(CharacterRecord, AbsurdNumbersInARecordKeepTheDefaults) {
    // A dressed record is needed because a new one has no outfit entries, and the piece colours
    // inside them are to be spoiled as well.
    auto dressed = CharacterRecordFile::load(world->assets(), "Boy_Hiker");
    ASSERT_NE(dressed, nullptr);
    const nlohmann::json base = CharacterRecordFile::write(*dressed);
    const nlohmann::json fresh = CharacterRecordFile::write(LUMO_CharacterObject{});
    // The outfits key is counted as colour because the numbers to spoil there are the pieces'
    // colours.
    auto isColour = [](const std::string& key) { return key == "SkinColor" || key == "EyeColor" || key == "outfits"; };
    for (const nlohmann::json& absurd : {nlohmann::json(1e20), nlohmann::json(-1e300), nlohmann::json(2.0)}) {
        SCOPED_TRACE(absurd.dump());
        // 2 is a sane weight or size: only as a colour's part is it out of range.
        const bool coloursOnly = absurd == 2.0;
        // Replaces each number at any depth and leaves strings and the structure alone, so the
        // record keeps its shape and only its values are wrong. It is a std::function captured by
        // reference so that it can call itself.
        std::function<void(nlohmann::json&, const nlohmann::json&)> spoil = [&](nlohmann::json& j, const nlohmann::json& to) {
            if (j.is_number()) {
                j = to;
            } else if (j.is_array() || j.is_object()) {
                for (auto& v : j) spoil(v, to);
            }
        };
        nlohmann::json damaged = base, expected = base;
        for (auto& [key, value] : damaged.items()) {
            // With 2.0 the keys that hold no colours stay as they were in both copies, so the
            // record must return them unchanged.
            if ((coloursOnly && !isColour(key)) || value.is_string() || value.is_null()) continue;
            spoil(value, absurd);
            // The expected result differs by kind. A bad colour reads as unset, so the same helper
            // writes zeros over its numbers, while any other key falls back to what a new record
            // has. A skin colour of {2, 2, 2, 2} must therefore come back as {0, 0, 0, 0}.
            if (isColour(key)) spoil(expected[key], 0.0);
            else expected[key] = fresh[key];
        }
        world.log().clear();
        LoadContext ctx("look.json", &world->assets());
        LUMO_CharacterObject read;
        CharacterRecordFile::read(damaged, ctx, read);
        EXPECT_EQ(CharacterRecordFile::write(read), expected);
        // Bad numbers are reported as warnings and must not count as load errors.
        EXPECT_EQ(ctx.errorCount(), 0);
        EXPECT_TRUE(world.log().containsSubstring("look.json: SkinColor[0]: "));
        EXPECT_TRUE(world.log().containsSubstring("look.json: outfits[0].colors[0]: "));
        // Height and eye socket position were spoiled only in the two runs with huge numbers, so a
        // warning about them can be expected only there.
        if (!coloursOnly) {
            EXPECT_TRUE(world.log().containsSubstring("look.json: height: "));
            EXPECT_TRUE(world.log().containsSubstring("look.json: EyeSocketPosition: "));
        }
    }
}

} // namespace
} // namespace limber::test
