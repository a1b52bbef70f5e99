// Broken character content never crashes and never leaves a dangling bone:
// each case is skipped or left as it was, with a warning that names the object or file.
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitFollowBlendShapes.h"
#include "tests/game/character/CharacterFixture.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

namespace limber::test {
namespace {

// One row of the table below: act spoils the tiny character or hands it a bad record, and the
// warning must then turn up in the log. The name also becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    std::function<void(TestWorld&, TinyCharacter&)> act;
    std::string warning; // part of the warning line
};

// GoogleTest uses this to print the parameter; without it a failing case would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

class BrokenCharacterContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCharacterContent, IsSkippedWithAWarningNamingIt) {
    TestWorld world;
    TinyCharacter tiny = makeTinyCharacter(world.runtime());
    GetParam().act(world, tiny);
    // The frames come before the search so that a warning raised during an update counts as well
    // as one raised inside act. The text must be logged as a warning; the same words at another
    // level do not satisfy the test.
    world->runFrames(2);
    bool found = false;
    for (const LogLine& l : world.log().lines())
        if (l.level == LogLevel::Warning && l.message.find(GetParam().warning) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "no warning containing: " << GetParam().warning;
    // A bone reference tests false once its object is gone, so this catches a bad piece that takes
    // part of the body's skeleton with it.
    for (auto& b : tiny.body->bones) EXPECT_TRUE(b) << "the body keeps every bone";
}

// Builds a record with the given list lengths. The warnings below state that 10 skin and 4 eye
// colours are needed, so (3, 4) is short in skin only and (10, 2) in eyes only, which ties each
// warning to one list.
std::shared_ptr<LUMO_CharacterObject> recordWith(size_t skin, size_t eyes) {
    auto r = std::make_shared<LUMO_CharacterObject>();
    r->name = "Short";
    r->SkinColor.assign(skin, glm::vec4(0.2f, 0.3f, 0.4f, 1));
    r->EyeColor.assign(eyes, glm::vec4(0.5f));
    return r;
}

// The expected texts carry the object's path, such as "Tiny/Tail", which comes from the fixture's
// default character name and the piece's own name. Renaming either one means changing the text as
// well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCharacterContent,
    ::testing::Values(
        BrokenCase{"PieceBoneWithNoNamesake",
                   [](TestWorld& w, TinyCharacter& c) { makeSkinnedPiece(w.runtime(), c.root, "Tail", OutfitType::Top, {"Root", "Head", "Ponytail"}); },
                   "Outfit piece \"Tiny/Tail\": bone \"Ponytail\" has no namesake on the body"},
        BrokenCase{"AttachPointNamesNoBone",
                   [](TestWorld& w, TinyCharacter& c) {
                       // AttachPoint is set in the setup callback because the piece attaches when
                       // it is switched on, which makePiece does right after the callback.
                       makePiece(w.runtime(), c.root, "Crown", OutfitType::Hat, [](SceneObject&, Outfit& o) { o.AttachPoint = "Antenna"; });
                   },
                   "Outfit piece \"Tiny/Crown\": AttachPoint \"Antenna\" names no bone of the body"},
        BrokenCase{"NoAttachPointAndNoSkinnedRenderer",
                   [](TestWorld& w, TinyCharacter& c) { makePiece(w.runtime(), c.root, "Ghost", OutfitType::Face); },
                   "Outfit piece \"Tiny/Ghost\" has no skinned renderer and no AttachPoint"},
        BrokenCase{"MaterialNameWithoutUnderscore",
                   [](TestWorld& w, TinyCharacter& c) { makeSkinnedPiece(w.runtime(), c.root, "Sock", OutfitType::Feet, {"Root"}, "Wool"); },
                   "Material \"Wool\" on \"Tiny/Sock\" has no \"_\" in its name"},
        BrokenCase{"RecordWithTooFewSkinColours", [](TestWorld&, TinyCharacter& c) { c.system->LoadFromObject(recordWith(3, 4)); },
                   "Character record \"Short\" has 3 skin colours, 10 are needed; the skin is left as it was"},
        BrokenCase{"RecordWithTooFewEyeColours", [](TestWorld&, TinyCharacter& c) { c.system->LoadFromObject(recordWith(10, 2)); },
                   "Character record \"Short\" has 2 eye colours, 4 are needed; the eyes are left as they were"},
        BrokenCase{"WornPieceMatchingNoTemplate",
                   [](TestWorld& w, TinyCharacter& c) {
                       // This hat attaches properly, as the path Tiny/Root/Head/Handmade in the
                       // warning shows; its one defect is that no template matches it. The save
                       // must therefore succeed with an empty outfit list.
                       makePiece(w.runtime(), c.root, "Handmade", OutfitType::Hat, [](SceneObject&, Outfit& o) { o.AttachPoint = "Head"; });
                       c.system->characterData = std::make_shared<LUMO_CharacterObject>();
                       c.system->characterData->name = "Capture";
                       c.system->SaveToObject();
                       EXPECT_TRUE(c.system->characterData->outfitParams().empty());
                   },
                   "Worn piece \"Tiny/Root/Head/Handmade\" matches no outfit template; it is left out of the record \"Capture\""},
        BrokenCase{"BlendShapeNameWithoutDot",
                   [](TestWorld& w, TinyCharacter& c) {
                       // One shape name lacks the dot and the other has it, so the warning has to
                       // pick out "Flutter" from a mixed list.
                       SceneObject* p = makeSkinnedPiece(w.runtime(), c.root, "Cape", OutfitType::Top, {"Root"}, "Cape_Outfit", {"Flutter", "Cape.Chest"});
                       p->addComponent<OutfitFollowBlendShapes>();
                   },
                   "Outfit piece \"Tiny/Cape\": blend shape \"Flutter\" has no \".\" in its name"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BrokenCharacterContentDetail, AnUnmatchedPieceBoneFollowsTheBodyAndGoesWithThePiece) {
    TestWorld world;
    TinyCharacter tiny = makeTinyCharacter(world.runtime());
    SceneObject* piece = makeSkinnedPiece(world.runtime(), tiny.root, "Tail", OutfitType::Top, {"Root", "Head", "Ponytail"});
    auto* r = piece->getComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(r->bones.size(), 3u);
    // Held as a Ref because it turns false when its object is destroyed. The checks use that
    // twice: the bone must outlive the piece's own skeleton, but not the piece.
    Ref<SceneObject> ponytail = r->bones[2];
    world->runFrames(1);
    ASSERT_TRUE(ponytail) << "kept, not destroyed with the piece's own skeleton";
    // In the piece's chain Ponytail hangs from Head, and bones[1] is the body's Head. The fixture
    // places each bone 0.1 above its parent, so that same offset must survive the move.
    EXPECT_EQ(ponytail->transform().parent(), &tiny.bones[1]->transform()) << "under the body's namesake of its parent";
    EXPECT_LT(glm::length(ponytail->transform().localPosition() - glm::vec3(0, 0.1f, 0)), 1e-5f) << "where it was relative to it";
    // The two bones that do have namesakes are replaced in the renderer's list by the body's own,
    // at the same indices, so the mesh's bone numbers stay valid.
    EXPECT_EQ(r->bones[0].get(), tiny.bones[0]);
    EXPECT_EQ(r->bones[1].get(), tiny.bones[1]);
    world->destroy(piece);
    // A frame is run before the check, so a destruction that takes effect during the frame is
    // counted too.
    world->runFrames(1);
    EXPECT_FALSE(ponytail) << "it goes with its piece";
}

TEST(BrokenCharacterContentDetail, TwoTemplatesOfOneNameWarnWithBothFilesAndSavingUsesOne) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "resources");
    const char* piece = R"({"root": {"name": "Outfit_Hat_Same", "components": [{"type": "Outfit", "fields": {"Type": "Hat", "AttachPoint": "Head"}}]}})";
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before the world is opened on the folder. They have the same contents and differ only in
    // file name.
    for (const char* file : {"A.json", "B.json"}) std::ofstream(assets.path() / "resources" / file) << piece;
    TestWorld world(assets.path());
    TinyCharacter tiny = makeTinyCharacter(world.runtime());
    auto templ = world->assets().loadTemplate("A");
    ASSERT_TRUE(templ && templ->valid);
    // The worn hat comes from A.json but carries the name both templates share, so saving finds
    // two candidates. It must report both files and still write exactly one entry.
    world->instantiate(*templ, tiny.root);
    tiny.system->characterData = std::make_shared<LUMO_CharacterObject>();
    tiny.system->SaveToObject();
    EXPECT_TRUE(world.log().containsSubstring("A.json\" and \"")) << "names the files";
    EXPECT_TRUE(world.log().containsSubstring("are both named \"Outfit_Hat_Same\"; saving uses the first"));
    ASSERT_EQ(tiny.system->characterData->outfitParams().size(), 1u);
    EXPECT_EQ(tiny.system->characterData->outfitParams()[0].type, OutfitType::Hat);
}

} // namespace
} // namespace limber::test
