// Outfit pieces on the game's rig: incompatible slots hidden and given back,
// alternative visuals, removers, height changes and blend shapes that follow the body.
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/Outfit.h"
#include "game/character/OutfitFollowBlendShapes.h"
#include "game/character/OutfitHeightChange.h"
#include "tests/game/character/CharacterFixture.h"
#include "tests/game/character/GameCharacter.h"

namespace limber::test {
namespace {

using OutfitPieces = GameCharacter;

// Hiding and giving back by switching a piece on or off shows at once, with no frame in between.
// Only the destroyed overall needs a frame before its effect is checked.
TEST_F(OutfitPieces, AnOverallHidesTopAndBottomAndGivesThemBackWhenItGoes) {
    SceneObject* top = wear("Outfit_Top_Hoodie");
    SceneObject* bottom = wear("Outfit_Bottom_Jeans");
    SceneObject* overall = wear("Outfit_Overall_Dungarees");
    EXPECT_FALSE(top->activeSelf());
    EXPECT_FALSE(bottom->activeSelf());
    EXPECT_FALSE(system().CheckIfOutfitExists(OutfitType::Top));
    // The two queries differ on purpose: GetOutfit returns whatever is registered in the slot,
    // while CheckIfOutfitExists also wants the piece to be active.
    EXPECT_EQ(system().GetOutfit(OutfitType::Top), &top->transform()) << "hidden, still registered";

    overall->setActive(false);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_TRUE(bottom->activeSelf());
    overall->setActive(true);
    EXPECT_FALSE(top->activeSelf());
    world->destroy(overall);
    world->runFrames(1);
    EXPECT_TRUE(top->activeSelf()) << "destroying the overall gives the top back";
    EXPECT_TRUE(bottom->activeSelf());
}

// Guards the order of steps when one overall takes over from another. The outgoing one releases
// the top and bottom, so the incoming one must hide them after that; the other way round both
// would end up visible under the dress.
TEST_F(OutfitPieces, AnOverallThatReplacesAnotherKeepsTopAndBottomHidden) {
    SceneObject* top = wear("Outfit_Top_Hoodie");
    SceneObject* bottom = wear("Outfit_Bottom_Jeans");
    SceneObject* dungarees = wear("Outfit_Overall_Dungarees");
    SceneObject* dress = wear("Outfit_Overall_Dress");
    EXPECT_FALSE(dungarees->activeSelf()) << "the replaced overall is off at once";
    world->runFrames(2);
    EXPECT_EQ(system().GetOutfit(OutfitType::Overall), &dress->transform());
    EXPECT_FALSE(top->activeSelf()) << "the old overall gives the top back before the new one hides it";
    EXPECT_FALSE(bottom->activeSelf());
    // The top and bottom must come back through the dress's own rules now, since the dungarees
    // that hid them first were already replaced.
    world->destroy(dress);
    world->runFrames(1);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_TRUE(bottom->activeSelf());
}

TEST_F(OutfitPieces, ARuleThatDestroysTheIncompatiblePieceNeverGivesItBack) {
    SceneObject* cap = wear("Outfit_Hat_Cap");
    // Ref turns false once its object is destroyed, so it can be tested after the frame below,
    // when the raw pointer may no longer be used.
    Ref<SceneObject> hat(cap);
    SceneObject* hood = makePiece(world.runtime(), character, "Hood", OutfitType::Head, [](SceneObject&, Outfit& o) {
        // The rule is filled in by this callback, so the hood carries it when it is attached. The
        // true in the set asks for the hat to be destroyed instead of hidden.
        o.AttachPoint = "Head";
        o.IncompatibleSets.push_back({OutfitType::Hat, true, {}});
    });
    world->runFrames(1);
    EXPECT_FALSE(hat);
    // With a hiding rule this step would bring the hat back. Here the slot has to stay null, as
    // nothing is left to restore.
    hood->setActive(false);
    EXPECT_EQ(system().GetOutfit(OutfitType::Hat), nullptr);
}

// Runs one hair piece through the ways a hat can come and go: worn, hidden, shown again, removed
// through the system, and destroyed from outside. After each the two visuals must have swapped, so
// exactly one of them is active.
TEST_F(OutfitPieces, FrontHairShowsItsAlternativeWhileAHatIsWornAndShown) {
    SceneObject* bangs = wear("Outfit_HairFront_Bangs");
    auto* outfit = bangs->getComponent<Outfit>();
    SceneObject* primary = outfit->PrimaryVisual.get();
    SceneObject* underHat = outfit->AlternateVisual.at(0).alternateVisual.get();
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(underHat, nullptr);
    EXPECT_EQ(primary, &bangs->transform().children().front()->sceneObject()) << "the primary visual is the first child";
    EXPECT_TRUE(primary->activeSelf());
    EXPECT_FALSE(underHat->activeSelf());

    SceneObject* cap = wear("Outfit_Hat_Cap");
    EXPECT_FALSE(primary->activeSelf());
    EXPECT_TRUE(underHat->activeSelf());
    cap->setActive(false);
    EXPECT_TRUE(primary->activeSelf()) << "a hidden hat does not count";
    EXPECT_FALSE(underHat->activeSelf());
    cap->setActive(true);
    EXPECT_TRUE(underHat->activeSelf());
    system().RemoveOutfit(OutfitType::Hat, true);
    EXPECT_TRUE(primary->activeSelf()) << "the hat removed";
    EXPECT_FALSE(underHat->activeSelf());
    wear("Outfit_Hat_Beanie");
    // Destroys the beanie directly and not through RemoveOutfit, so the hair has to notice the
    // loss from the piece's own end.
    world->destroy(system().GetOutfit(OutfitType::Hat) ? &system().GetOutfit(OutfitType::Hat)->sceneObject() : nullptr);
    world->runFrames(1);
    EXPECT_TRUE(primary->activeSelf()) << "the hat destroyed";
}

// Each rule switches its own alternative by its own slot, but all of them write the primary visual
// in list order, so the last write stays. With hat then glasses as the rules, a worn hat alone
// leaves both the primary and UnderHat showing.
TEST_F(OutfitPieces, WithTwoRulesTheLastDecidesThePrimaryVisual) {
    SceneObject* piece = makePiece(world.runtime(), character, "TwoRules", OutfitType::HairFront, [&](SceneObject& o, Outfit& outfit) {
        outfit.AttachPoint = "Head";
        // Created before the two alternatives because the primary visual is taken from the first
        // child.
        world->createObject("Primary", &o);
        SceneObject* a = world->createObject("UnderHat", &o);
        SceneObject* b = world->createObject("WithGlasses", &o);
        outfit.AlternateVisual = {{OutfitType::Hat, a}, {OutfitType::Face, b}};
    });
    SceneObject* primary = &piece->transform().children()[0]->sceneObject();
    wear("Outfit_Hat_Cap"); // hat worn, no glasses: the last rule (glasses) switches the primary on
    EXPECT_TRUE(primary->activeSelf());
    EXPECT_TRUE(piece->transform().find("UnderHat")->sceneObject().activeSelf());
    EXPECT_FALSE(piece->transform().find("WithGlasses")->sceneObject().activeSelf());
    system().RemoveOutfit(OutfitType::Hat, true);
    // Now the last rule matches, so the primary goes off, and UnderHat is off too because the hat
    // has been removed.
    wear("Outfit_Face_Glasses");
    EXPECT_FALSE(primary->activeSelf());
    EXPECT_FALSE(piece->transform().find("UnderHat")->sceneObject().activeSelf());
}

TEST_F(OutfitPieces, ARemoverEmptiesItsSlotAndLeavesNothingBehind) {
    Ref<SceneObject> cap(wear("Outfit_Hat_Cap"));
    Ref<SceneObject> remover(wear("Outfit_Hat_Remove"));
    world->runFrames(2);
    EXPECT_FALSE(cap);
    EXPECT_FALSE(remover);
    EXPECT_EQ(system().GetOutfit(OutfitType::Hat), nullptr);
    // A cleared slot may keep an entry that holds null, so the entries are checked and not the
    // size of the list.
    for (Transform* t : system().GetOutfits()) EXPECT_EQ(t, nullptr);
}

TEST_F(OutfitPieces, ShoesRaiseTheCharacterOnlyWhileTheyAreOn) {
    const float ground = character->transform().localPosition().y;
    SceneObject* sneakers = wear("Outfit_Feet_Sneakers");
    // Read from the piece itself, so the test holds for whatever height the template gives.
    float offset = sneakers->getComponent<OutfitHeightChange>()->HeightOffset;
    EXPECT_GT(offset, 0.f);
    EXPECT_NEAR(character->transform().localPosition().y, ground + offset, 1e-6f);
    sneakers->setActive(false);
    EXPECT_NEAR(character->transform().localPosition().y, ground, 1e-6f);

    auto raise = [&](const char* name) {
        return makePiece(world.runtime(), character, name, OutfitType::Gloves, [](SceneObject& o, Outfit& outfit) {
            outfit.AttachPoint = "Head";
            o.addComponent<OutfitHeightChange>()->HeightOffset = 0.1f;
        });
    };
    SceneObject* a = raise("StiltA");
    // This piece uses the Face slot because a second one in Gloves would replace StiltA, and the
    // sum of 0.1 and 0.1 could not be seen.
    SceneObject* b = makePiece(world.runtime(), character, "StiltB", OutfitType::Face, [](SceneObject& o, Outfit& outfit) {
        outfit.AttachPoint = "Head";
        o.addComponent<OutfitHeightChange>()->HeightOffset = 0.1f;
    });
    EXPECT_NEAR(character->transform().localPosition().y, ground + 0.2f, 1e-5f) << "two such pieces add up";
    a->setActive(false);
    b->setActive(false);
    EXPECT_NEAR(character->transform().localPosition().y, ground, 1e-5f);
}

TEST_F(OutfitPieces, ABlendShapeFollowingPieceTakesTheBodysWeightsEveryFrameByName) {
    SceneObject* hoodie = wear("Outfit_Top_Hoodie");
    auto* piece = hoodie->getComponent<SkinnedMeshRenderer>();
    world->runFrames(1);
    const Mesh& mesh = *piece->sharedMesh();
    int fat = mesh.blendShapeIndex("Hoodie.Fat"), muscle = mesh.blendShapeIndex("Hoodie.Muscle");
    ASSERT_GE(fat, 0);
    ASSERT_GE(muscle, 0);
    int bodyFat = body().sharedMesh()->blendShapeIndex("Body.Fat"), bodyMuscle = body().sharedMesh()->blendShapeIndex("Body.Muscle");
    body().setBlendShapeWeight(bodyFat, 64.f);
    body().setBlendShapeWeight(bodyMuscle, 12.f);
    // The weights are copied during the frame, so the body's change reaches the piece only after
    // this. Exact equality below is fine because the values are copied, not computed.
    world->runFrames(1);
    EXPECT_EQ(piece->blendShapeWeight(fat), 64.f);
    EXPECT_EQ(piece->blendShapeWeight(muscle), 12.f);
    body().setBlendShapeWeight(bodyFat, 5.f);
    world->runFrames(1);
    EXPECT_EQ(piece->blendShapeWeight(fat), 5.f);
}

// The piece lists Chest first, while the body has Gender at index 0. Pairing by index would hand
// the piece's first shape 90 in place of 40, so the two checks show that the part after the dot
// decides.
TEST_F(OutfitPieces, ThePiecesOwnPrefixPlaysNoPartInThePairing) {
    // A piece whose shapes carry another prefix still pairs "X.Chest" with "Body.Chest".
    SceneObject* piece = makeSkinnedPiece(world.runtime(), character, "Odd", OutfitType::Gloves, {"Root"}, "Odd_Outfit",
                                          {"Whatever.Chest", "Other.Gender"});
    piece->addComponent<OutfitFollowBlendShapes>();
    world->runFrames(1);
    int chest = body().sharedMesh()->blendShapeIndex("Body.Chest");
    body().setBlendShapeWeight(chest, 40.f);
    body().setBlendShapeWeight(0, 90.f);
    world->runFrames(1);
    auto* r = piece->getComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(r->blendShapeWeight(0), 40.f);
    EXPECT_EQ(r->blendShapeWeight(1), 90.f);
}

} // namespace
} // namespace limber::test
