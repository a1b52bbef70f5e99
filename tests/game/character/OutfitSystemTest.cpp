// The outfit system on the game's rig: attaching skinned and rigid pieces, the
// registry by slot, the body-shape parameters and the common render box.
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/Outfit.h"
#include "tests/game/character/CharacterFixture.h"
#include "tests/game/character/GameCharacter.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>

namespace limber::test {
namespace {

using OutfitSystemOnRig = GameCharacter;

// Binding happens while the piece is being put on, so the bones are checked before any further
// frame. Only the removal of the piece's own skeleton has to wait for one.
TEST_F(OutfitSystemOnRig, ASkinnedPieceDeformsWithTheBodysBonesAndItsOwnSkeletonIsGone) {
    SceneObject* hoodie = wear("Outfit_Top_Hoodie");
    ASSERT_NE(hoodie, nullptr);
    auto* skinned = hoodie->getComponent<SkinnedMeshRenderer>();
    auto* outfit = hoodie->getComponent<Outfit>();
    EXPECT_TRUE(outfit->Initalized);
    ASSERT_FALSE(skinned->bones.empty());
    for (auto& b : skinned->bones) {
        ASSERT_TRUE(b);
        // Compares object identity, not just names: bone() searches the body's list, so a bone of
        // the piece's own with the same name would fail here.
        EXPECT_EQ(bone(b->name()), b.get()) << b->name() << " is the body's own bone";
    }
    EXPECT_EQ(skinned->rootBone.get(), body().rootBone.get());
    world->runFrames(1);
    EXPECT_EQ(hoodie->transform().find("Root"), nullptr) << "the piece's own skeleton is destroyed";
    EXPECT_EQ(system().GetOutfit(OutfitType::Top), &hoodie->transform());
}

// Attaching must be repeatable, since a piece attaches when it is enabled and again in its first
// frame. A repeat may raise the event but must not rebind bones or add a second registry entry.
TEST_F(OutfitSystemOnRig, AttachingTheSamePieceTwiceBindsOnceAndRaisesTheEventTwice) {
    int events = 0;
    // Removed before `events` goes: the world's teardown raises the event again.
    const int listener = system().OnOutfitChanged.add([&](Outfit*) { ++events; });
    SceneObject* jeans = wear("Outfit_Bottom_Jeans");
    auto* outfit = jeans->getComponent<Outfit>();
    // A copy of the list, not a reference, so the comparison further down is against the state
    // after the first attach.
    auto bonesAfterFirst = jeans->getComponent<SkinnedMeshRenderer>()->bones;
    // How often putting the piece on raises the event is left open, at least once. The later
    // checks count from this value, one more for each further attach.
    int afterEnable = events;
    EXPECT_GE(afterEnable, 1);
    world->runFrames(1); // the piece's first frame attaches again
    EXPECT_EQ(events, afterEnable + 1);
    system().AttachSkinnedOutfit(outfit);
    EXPECT_EQ(events, afterEnable + 2);
    EXPECT_EQ(jeans->getComponent<SkinnedMeshRenderer>()->bones, bonesAfterFirst);
    EXPECT_EQ(system().Outfits.size(), 1u);
    system().OnOutfitChanged.remove(listener);
}

// The slot holds one piece. The later one takes the entry, and after a frame the earlier object is
// gone and not merely hidden.
TEST_F(OutfitSystemOnRig, ASecondPieceOfOneSlotDestroysTheFirst) {
    SceneObject* cap = wear("Outfit_Hat_Cap");
    Ref<SceneObject> first(cap);
    SceneObject* beanie = wear("Outfit_Hat_Beanie");
    world->runFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(system().GetOutfit(OutfitType::Hat), &beanie->transform());
}

TEST_F(OutfitSystemOnRig, ARigidPieceSitsOnItsBoneWithNoOffsetAndFollowsIt) {
    SceneObject* head = bone("Head");
    ASSERT_NE(head, nullptr);
    // The scale is set before the cap is put on, so attaching has to cope with a parent that is
    // not at 1. If the cap kept its world size instead, its local scale would come out near 0.77.
    head->transform().setLocalScale(glm::vec3(1.3f)); // the piece's own scale stays 1 under a scaled bone
    SceneObject* cap = wear("Outfit_Hat_Cap");
    EXPECT_EQ(cap->transform().parent(), &head->transform());
    EXPECT_LT(glm::length(cap->transform().localPosition()), 1e-5f);
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // identity is written with w first, and a result near 1 means almost no turn.
    EXPECT_GT(std::abs(glm::dot(cap->transform().localRotation(), glm::quat(1, 0, 0, 0))), 0.99999f);
    EXPECT_LT(glm::length(cap->transform().localScale() - glm::vec3(1.f)), 1e-5f);
}

// The four null entries expected below come from three calls: one for the call that does not
// destroy, two for the cap's removal, and one for the slot that had no entry.
TEST_F(OutfitSystemOnRig, RemovalKeepsTheSlotEmptyAndTheEventHasNoPiece) {
    SceneObject* cap = wear("Outfit_Hat_Cap");
    std::vector<Outfit*> seen;
    system().OnOutfitChanged.add([&](Outfit* o) { seen.push_back(o); });

    system().RemoveOutfit(OutfitType::Hat, false);
    EXPECT_EQ(system().GetOutfit(OutfitType::Hat), &cap->transform()) << "without destroying nothing changes";
    system().RemoveOutfit(OutfitType::Hat, true);
    system().RemoveOutfit(OutfitType::Gloves, true); // no entry: only the event
    // The removed cap is switched off at once, and its own disabled moment raises the event too.
    EXPECT_EQ(seen, (std::vector<Outfit*>{nullptr, nullptr, nullptr, nullptr}));
    EXPECT_FALSE(cap->activeSelf()) << "gone from this frame's pictures already";
    EXPECT_EQ(system().GetOutfit(OutfitType::Hat), nullptr);
    // The size is still 1, which also shows that removing from the unused Gloves slot did not
    // create an entry for it.
    ASSERT_EQ(system().GetOutfits().size(), 1u) << "the emptied slot keeps its entry";
    EXPECT_EQ(system().GetOutfits()[0], nullptr);
    world->runFrames(1);
    // A rigid piece hangs under its bone, so the search goes down the skeleton to the head and not
    // to a direct child of the character.
    EXPECT_EQ(character->transform().find("Root/Hips/Spine/Chest/Neck/Head/Outfit_Hat_Cap(Clone)"), nullptr);
}

// Registered and worn are separate states. A slot that was never filled answers the worn question
// with false as well, so only GetOutfit tells a hidden piece from a missing one.
TEST_F(OutfitSystemOnRig, AHiddenPieceIsRegisteredButDoesNotCountAsWorn) {
    SceneObject* cap = wear("Outfit_Hat_Cap");
    EXPECT_TRUE(system().CheckIfOutfitExists(OutfitType::Hat));
    cap->setActive(false);
    EXPECT_FALSE(system().CheckIfOutfitExists(OutfitType::Hat));
    EXPECT_EQ(system().GetOutfit(OutfitType::Hat), &cap->transform());
    EXPECT_FALSE(system().CheckIfOutfitExists(OutfitType::Feet));
}

// The size parameters are offsets from 1, so a height of 0.2 scales the root to 1.2. The socket
// values land directly in each eye bone's local position, tilt and scale.
TEST_F(OutfitSystemOnRig, BodyParametersScaleTheBonesAndPlaceTheEyeSockets) {
    system().SetHeight(0.2f);
    system().SetHeadSize(0.2f);
    system().SetShoulderWidth(0.1f);
    EXPECT_LT(glm::length(bone("Root")->transform().localScale() - glm::vec3(1.2f)), 1e-5f);
    // Height and head size cancel out here: both are 0.2, and the head's local scale comes to 1
    // and not 1.2.
    EXPECT_LT(glm::length(bone("Head")->transform().localScale() - glm::vec3(1.f)), 1e-5f);
    // Shoulder width widens only x and y; z has to stay at 1.
    EXPECT_LT(glm::length(bone("LeftShoulder")->transform().localScale() - glm::vec3(1.1f, 1.1f, 1.f)), 1e-5f);

    system().SetEyePositionWidth(0.01f);
    system().SetEyePositionHeight(0.02f);
    system().SetEyePositionDepth(-0.03f);
    system().SetEyeTilt(15.f);
    system().SetEyeScaleHeight(1.2f);
    Transform& left = bone("SocketLeft")->transform();
    Transform& right = bone("SocketRight")->transform();
    EXPECT_LT(glm::length(left.localPosition() - glm::vec3(0.01f, 0.02f, -0.03f)), 1e-6f);
    // One depth of -0.03 gives the left socket -0.03 and the right one 0.03, while width and
    // height are the same on both sides.
    EXPECT_LT(glm::length(right.localPosition() - glm::vec3(0.01f, 0.02f, 0.03f)), 1e-6f) << "the right socket mirrors z";
    EXPECT_NEAR(left.localEulerAngles().z, 15.f, 1e-3f);
    EXPECT_NEAR(right.localEulerAngles().z, 15.f, 1e-3f) << "the tilt is not mirrored";
    EXPECT_NEAR(right.localScale().y, 1.2f, 1e-6f);
}

// Goes through a table of setters and shape names, so a new shape setter can be covered by adding
// a row. Gender and chest come last and are then followed into a worn piece.
TEST_F(OutfitSystemOnRig, ShapeSettersDriveTheirBodyShapeAndGenderAndChestReachThePieces) {
    struct Case {
        void (OutfitSystem::*set)(float);
        const char* shape;
    };
    const Case cases[] = {{&OutfitSystem::SetFace, "Body.FaceShape"},         {&OutfitSystem::SetLashLength, "Body.LashLength"},
                          {&OutfitSystem::SetBrowThickness, "Body.BrowSize"}, {&OutfitSystem::SetNoseBridge, "Body.NoseBridgeAngle"},
                          {&OutfitSystem::SetNoseWidth, "Body.NoseWidth"},    {&OutfitSystem::SetNoseDown, "Body.NoseDown"},
                          {&OutfitSystem::SetNoseUp, "Body.NoseUp"},          {&OutfitSystem::SetMouthWide, "Body.MouthWide"},
                          {&OutfitSystem::SetMouthThin, "Body.MouthThin"},    {&OutfitSystem::SetEyeDown, "Body.EyeDown"},
                          {&OutfitSystem::SetEyeUp, "Body.EyeUp"},            {&OutfitSystem::SetEyeSquare, "Body.EyeSquare"},
                          {&OutfitSystem::SetEarElf, "Body.EarTipLength"},    {&OutfitSystem::SetGender, "Body.Gender"},
                          {&OutfitSystem::SetChest, "Body.Chest"}};
    const Mesh& mesh = *body().sharedMesh();
    // Each row gets its own weight, from 10 for the face in steps of 3 up to 49 for gender and 52
    // for chest, so a value left by another row cannot pass.
    float weight = 10.f;
    for (const Case& c : cases) {
        (system().*c.set)(weight);
        int index = mesh.blendShapeIndex(c.shape);
        ASSERT_GE(index, 0) << c.shape;
        EXPECT_EQ(body().blendShapeWeight(index), weight) << c.shape;
        weight += 3.f;
    }
    // Put on only after the loop, so the piece must pick up values set before it existed. Its
    // shape 0 is compared with gender and its shape 1 with chest.
    SceneObject* hoodie = wear("Outfit_Top_Hoodie");
    auto* piece = hoodie->getComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(piece->blendShapeWeight(0), system().Gender) << "a new piece takes the current gender";
    EXPECT_EQ(piece->blendShapeWeight(1), system().ChestSize) << "and the current chest";
    system().SetGender(77.f);
    system().SetChest(33.f);
    // No frame runs between the setters and these checks, so the setters themselves must push the
    // values to the worn pieces.
    EXPECT_EQ(piece->blendShapeWeight(0), 77.f);
    EXPECT_EQ(piece->blendShapeWeight(1), 33.f);
}

TEST_F(OutfitSystemOnRig, TheRenderBoxGrowsWithSkinnedPiecesAndNeverShrinks) {
    // A copy taken before the dress is worn, so it still holds the old box when the grown one is
    // compared.
    Bounds before = system().CharacterRenderBounds;
    SceneObject* dress = wear("Outfit_Overall_Dress");
    Bounds grown = system().CharacterRenderBounds;
    Bounds piece = dress->getComponent<SkinnedMeshRenderer>()->localBounds();
    for (int k = 0; k < 3; ++k) {
        // The new box must reach at least as far as the old box and the dress together on each
        // axis. It may be larger, and the small tolerance absorbs rounding.
        EXPECT_LE(grown.min()[k], std::min(before.min()[k], piece.min()[k]) + 1e-5f);
        EXPECT_GE(grown.max()[k], std::max(before.max()[k], piece.max()[k]) - 1e-5f);
    }
    EXPECT_EQ(body().localBounds().center, grown.center) << "body and pieces share one box";
    system().RemoveAllOutfits();
    world->runFrames(1);
    // Taking off every piece must leave the box at its grown size, so it cannot be used to tell
    // what is worn now.
    EXPECT_EQ(system().CharacterRenderBounds.extents, grown.extents);
}

// Loading compares the record with the current one and skips the pieces when they match. The three
// loads that follow cover the same record, a different one, and a return to the first.
TEST_F(OutfitSystemOnRig, LoadingTheSameRecordAgainLeavesThePiecesAloneAndAnotherReplacesThem) {
    system().LoadFromObject(record("Boy_Sporty"));
    // Needs a record that fills the Top slot, because the result is used without a null check. The
    // Ref then tells whether this very object survives, which a look-up by slot could not.
    Ref<SceneObject> top(&system().GetOutfit(OutfitType::Top)->sceneObject());
    system().SetNoseUp(99.f); // held by the system, and re-applied from it
    system().LoadFromObject(record("Boy_Sporty"));
    world->runFrames(1);
    EXPECT_TRUE(top) << "the same record does not reload the pieces";
    EXPECT_EQ(body().blendShapeWeight(OutfitSystem::NoseUpShape), 99.f);

    system().LoadFromObject(record("Girl_Party"));
    world->runFrames(1);
    // The party record brings an overall and no top, so the old top has to be gone and not just
    // hidden by the overall.
    EXPECT_FALSE(top);
    EXPECT_EQ(system().GetOutfit(OutfitType::Top), nullptr);
    EXPECT_NE(system().GetOutfit(OutfitType::Overall), nullptr);
    system().LoadFromObject(record("Boy_Sporty"));
    EXPECT_NE(system().GetOutfit(OutfitType::Top), nullptr) << "a record set again after another is loaded again";
}

TEST_F(OutfitSystemOnRig, SavingWithNoRecordWarnsAndWritesNothing) {
    system().characterData = nullptr;
    system().SaveToObject();
    EXPECT_TRUE(world.log().contains("Character Data Field is empty. Please provide a LUMO_CharacterObject to Character", LogLevel::Warning));
}

TEST_F(OutfitSystemOnRig, APieceShowingSkinWearsTheCharactersSkinMaterial) {
    SceneObject* ears = wear("Outfit_Head_ElfEars");
    auto* r = ears->getComponent<SkinnedMeshRenderer>();
    // Compares the shared pointers, so the piece must use the very same material object as the
    // character and not an equal copy.
    EXPECT_EQ(r->sharedMaterial(), system().CharacterMaterial);
    auto skin = std::make_shared<Material>("Other_Skin");
    skin->setColor("_SkinTone", {0.3f, 0.2f, 0.1f, 1});
    system().SetSkin(skin, false);
    // Holds without a frame in between: setting the skin reaches the pieces already worn as well
    // as the body.
    EXPECT_EQ(r->sharedMaterial(), skin);
    EXPECT_EQ(body().sharedMaterial(), skin);
}


// Which body bone each bone of a skinned piece binds to, on a small body whose bones are
// Root, Head, LeftShoulder, RightShoulder, SocketLeft, SocketRight (renamed by `bodyNames`).
struct BindingCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits and underscores only.
    const char* name;
    std::vector<std::string> bodyNames;   // the body's bone names, in its order
    std::vector<std::string> firstPiece;  // worn first, so that the body's look-up exists
    // Runs between the first piece and the tested one, to change the body after its look-up
    // exists. Left empty when nothing changes.
    std::function<void(TinyCharacter&)> between;
    std::vector<std::string> piece;       // its bones, in its own order
    // Must be as long as the piece's bone list. The numbers index the body's bones in their
    // original order, whatever they have been renamed to.
    std::vector<int> expected;            // per piece bone: the body bone it binds to, -1 for its own
};

// Lets GoogleTest print a failing case by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const BindingCase& c) { return os << c.name; }

class PieceBoneBinding : public ::testing::TestWithParam<BindingCase> {};

// Names decide the binding, not positions in either list. The checks follow directly on the
// wearing, with no frame run, so the bones must be bound by the time the piece is made.
TEST_P(PieceBoneBinding, EachBoneBindsToTheLastBodyBoneOfItsName) {
    const BindingCase& c = GetParam();
    TestWorld world;
    TinyCharacter tiny = makeTinyCharacter(world.runtime());
    // The bones are renamed before any piece is worn, so the first look-up already sees these
    // names.
    for (size_t k = 0; k < c.bodyNames.size(); ++k) tiny.bones[k]->setName(c.bodyNames[k]);
    if (!c.firstPiece.empty()) makeSkinnedPiece(world.runtime(), tiny.root, "First", OutfitType::Bottom, c.firstPiece);
    if (c.between) c.between(tiny);
    SceneObject* piece = makeSkinnedPiece(world.runtime(), tiny.root, "Piece", OutfitType::Top, c.piece);
    const auto& bound = piece->getComponent<SkinnedMeshRenderer>()->bones;
    ASSERT_EQ(bound.size(), c.expected.size());
    for (size_t i = 0; i < bound.size(); ++i) {
        if (c.expected[i] < 0) {
            ASSERT_TRUE(bound[i]) << "bone " << i;
            EXPECT_EQ(bound[i]->name(), c.piece[i]);
            // An unmatched bone keeps its name, so the name alone proves little. Checking against
            // each body bone also covers one that was dropped from the body's list but still
            // exists as an object.
            for (SceneObject* b : tiny.bones) EXPECT_NE(bound[i].get(), b) << "bone " << i << " stays the piece's own";
        } else {
            EXPECT_EQ(bound[i].get(), tiny.bones[static_cast<size_t>(c.expected[i])]) << "bone " << i;
        }
    }
}

// The order matters: the expected numbers in the cases below are positions in this list, for
// example 5 for SocketRight.
const std::vector<std::string> tinyNames = {"Root", "Head", "LeftShoulder", "RightShoulder", "SocketLeft", "SocketRight"};

// In the case with two Arm bones, Arm must give 2 and not 1. Head gives -1 there because the
// second Arm has taken the place of the body's Head, so the piece has nothing to bind it to.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieceBoneBinding,
    ::testing::Values(
        BindingCase{"InTheBodysOrder", tinyNames, {}, {}, {"Root", "Head", "LeftShoulder"}, {0, 1, 2}},
        BindingCase{"InAnotherOrder", tinyNames, {"Root"}, {}, {"SocketRight", "Root", "Head"}, {5, 0, 1}},
        BindingCase{"WithABoneOfItsOwn", tinyNames, {"Root"}, {}, {"Root", "Tail", "Head"}, {0, -1, 1}},
        // Where the piece lists a name at the place of the body's first bone of it, it still takes the last.
        BindingCase{"ANameTheBodyHasTwice", {"Root", "Arm", "Arm", "RightShoulder", "SocketLeft", "SocketRight"}, {"Root"}, {},
                    {"Root", "Arm", "Head"}, {0, 2, -1}},
        // The body's names changed after the first piece: the second binds by the new ones.
        BindingCase{"BodyBonesRenamedBetweenPieces", tinyNames, {"Root", "Head"},
                    [](TinyCharacter& character) {
                        // Head moves from bone 1 to bone 2, and bone 1 becomes Skull. The piece's
                        // Root, Head and Skull must therefore bind to 0, 2 and 1; a look-up kept
                        // from the first piece would still send Head to 1.
                        character.bones[1]->setName("Skull");
                        character.bones[2]->setName("Head");
                    },
                    {"Root", "Head", "Skull"}, {0, 2, 1}},
        // A body bone gone after the first piece: the piece keeps its own of that name.
        BindingCase{"BodyBoneGoneBetweenPieces", tinyNames, {"Root", "SocketRight"},
                    [](TinyCharacter& character) { character.body->bones[5] = nullptr; }, {"Root", "SocketRight"}, {0, -1}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace limber::test
