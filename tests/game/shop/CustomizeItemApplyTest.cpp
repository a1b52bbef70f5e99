// The level character dressed in the shop's stored selection, on the real
// level template: the boy's or the girl's dresses as the level says, owned
// glasses and hats only, and again whenever the shop closes.
#include "engine/settings/StoredSettings.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "game/shop/CustomizeItemApply.h"
#include "game/shop/ShopManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Settings have to be written before startLevel, because the character dresses from them as the
// level starts. Later changes to the store show only after ApplyItems runs again, directly or
// through closing the shop.
class LevelOutfit : public ::testing::Test {
protected:
    StoredSettings& settings() { return world->settings(); }

    // The game's level template, its IsBoy set before it wakes, through its first frame.
    CustomizeItemApply& startLevel(bool boy) {
        SceneObject* holder = world->createObject("Holder");
        // An inactive parent keeps the new level from waking until IsBoy is set. Activating the
        // holder then wakes it with the right character, and the step runs its first frame.
        holder->setActive(false);
        SceneObject* level = world->instantiate(*world->assets().loadTemplate("PoseLevel"), holder);
        level->getComponent<LevelManager>()->IsBoy = boy;
        holder->setActive(true);
        world->step();
        return *instanceOf<CustomizeItemApply>();
    }
    // Returns the index of the one active piece, -1 if none is, and -2 if several are. With pieces
    // 1 and 3 active, shown goes from -1 to 1 and then to -2, so two pieces worn at once can never
    // match an expected index. Empty references are skipped.
    static int shownIndex(const std::vector<Ref<SceneObject>>& objects) {
        int shown = -1;
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i] && objects[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }

    test::LevelWorld world;
};

// One set of stored keys and the outfit it should give. The keys are written as raw strings, so a
// case can hold states the shop itself would refuse, such as a selection that is not owned.
struct OutfitCase {
    const char* name;
    bool boy;
    std::vector<std::pair<std::string, int>> stored;
    bool disableGlasses;
    int dress;   // expected record index
    int glasses; // expected shown glasses, -1 none
    int hat;
};

class LevelOutfitCases : public LevelOutfit, public ::testing::WithParamInterface<OutfitCase> {};

TEST_P(LevelOutfitCases, WearsTheSelectionTheStoreHolds) {
    const OutfitCase& c = GetParam();
    for (auto& [k, v] : c.stored) settings().setInt(k, v);
    CustomizeItemApply& apply = startLevel(c.boy);
    EXPECT_EQ(apply.currentCharacter, c.boy ? CharacterType::Boy : CharacterType::Girl);
    // Set only after the level has started, so it takes effect through the ApplyItems calls below.
    apply.disableGlasses = c.disableGlasses;
    for (int round = 0; round < 2; ++round) { // twice gives the same
        apply.ApplyItems();
        // The cases use dress indices up to 5, so the list needs at least six records before it is
        // indexed.
        ASSERT_GE(apply.DressScriptable.size(), 6u);
        ASSERT_TRUE(apply.OutFit);
        EXPECT_EQ(apply.CurrentOutFit, apply.DressScriptable[static_cast<size_t>(c.dress)]);
        EXPECT_EQ(apply.OutFit->characterData, apply.CurrentOutFit);
        EXPECT_EQ(shownIndex(apply.glases), c.glasses);
        EXPECT_EQ(shownIndex(apply.hats), c.hat);
    }
}

// Glasses and hats need both a selection and its unlock flag, and hats are stored under the Hair
// keys. SelectedAndOwned has both for glasses 2 and hat 3, so those are shown. Dresses follow the
// selection alone: dress 5 is worn without an unlock flag, while 40 lies past the end of the list
// and falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelOutfitCases,
    ::testing::Values(
        OutfitCase{"NothingStoredGirl", false, {}, false, 0, -1, -1},
        OutfitCase{"OwnedItemZeroWithNoSelectionShowsNothingAsTheShopDoes", true, {{"Boy_Glasses_Unlocked_0", 1}, {"Boy_Hair_Unlocked_0", 1}}, false, 0, -1, -1},
        OutfitCase{"SelectedAndOwned", true,
                   {{"Selected_Boy_Dress", 4}, {"Selected_Boy_Glasses", 2}, {"Boy_Glasses_Unlocked_2", 1}, {"Selected_Boy_Hair", 3}, {"Boy_Hair_Unlocked_3", 1}},
                   false, 4, 2, 3},
        OutfitCase{"TheOtherCharactersKeysDoNothing", false, {{"Selected_Boy_Dress", 4}, {"Selected_Boy_Glasses", 2}, {"Boy_Glasses_Unlocked_2", 1}}, false, 0, -1, -1},
        OutfitCase{"SelectedButNotOwnedShowsNothing", false, {{"Selected_Girl_Glasses", 3}, {"Selected_Girl_Hair", 1}}, false, 0, -1, -1},
        OutfitCase{"DisabledGlasses", false, {{"Selected_Girl_Glasses", 1}, {"Girl_Glasses_Unlocked_1", 1}, {"Selected_Girl_Hair", 2}, {"Girl_Hair_Unlocked_2", 1}}, true, 0, -1, 2},
        OutfitCase{"DressBeyondTheListIsDressZero", true, {{"Selected_Boy_Dress", 40}}, false, 0, -1, -1},
        OutfitCase{"ANotOwnedDressIsWornAnyway", false, {{"Selected_Girl_Dress", 5}}, false, 5, -1, -1}),
    [](const ::testing::TestParamInfo<OutfitCase>& p) { return std::string(p.param.name); });

// A dress that comes with its own glasses or hat, with or without a shop item competing for the
// same slot. The slot and shopKind have to agree: Face goes with Glasses, and Hat goes with Hair.
struct OverDressCase {
    const char* name;
    bool boy;
    int dress;         // one that brings its own piece in the slot
    OutfitType slot;   // Face for glasses, Hat for hats
    const char* shopKind; // "Glasses" or "Hair"
    int item;          // the shop's item selected and owned, -1 none
};

class LevelOutfitOverDress : public LevelOutfit, public ::testing::WithParamInterface<OverDressCase> {};

TEST_P(LevelOutfitOverDress, TheShopsPieceReplacesTheDressesOwnInItsSlot) {
    const OverDressCase& c = GetParam();
    const std::string who = c.boy ? "Boy" : "Girl";
    // No unlock flag is needed here, because a selected dress is worn whether or not it is owned.
    settings().setInt("Selected_" + who + "_Dress", c.dress);
    if (c.item >= 0) {
        settings().setInt("Selected_" + who + "_" + c.shopKind, c.item);
        settings().setInt(who + "_" + c.shopKind + "_Unlocked_" + std::to_string(c.item), 1);
    }
    CustomizeItemApply& apply = startLevel(c.boy);
    world->step();
    ASSERT_TRUE(apply.OutFit);
    Transform* own = apply.OutFit->GetOutfit(c.slot);
    ASSERT_TRUE(own) << "the dress brings a piece in that slot";
    // The dress's own piece shows exactly when no shop item is chosen. With item 2 it is hidden
    // and shop piece 2 is shown; with -1 it stays, and shownIndex also gives -1 for the shop's
    // pieces.
    EXPECT_EQ(own->sceneObject().activeSelf(), c.item < 0);
    const auto& shopPieces = c.slot == OutfitType::Face ? apply.glases : apply.hats;
    EXPECT_EQ(shownIndex(shopPieces), c.item);

    // Taken off again in the shop: the dress's own piece is back.
    settings().setInt("Selected_" + who + "_" + c.shopKind, -1);
    // The unlock flag is still stored, so the cleared selection alone has to bring the dress's own
    // piece back.
    apply.ApplyItems();
    world->step();
    // Looked up again, so the check does not rely on the dress keeping the same object after being
    // applied anew.
    own = apply.OutFit->GetOutfit(c.slot);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->sceneObject().activeSelf());
}

// Item 0 is among the cases because it is a valid choice that must not be mistaken for no
// selection.
INSTANTIATE_TEST_SUITE_P(Cases, LevelOutfitOverDress, ::testing::Values(
    OverDressCase{"GirlsSunglassesWithoutShopGlasses", false, 0, OutfitType::Face, "Glasses", -1},
    OverDressCase{"GirlsSunglassesUnderShopGlasses", false, 0, OutfitType::Face, "Glasses", 2},
    OverDressCase{"BoysTopHatUnderAShopHat", true, 2, OutfitType::Hat, "Hair", 0},
    OverDressCase{"BoysCapUnderAShopHat", true, 0, OutfitType::Hat, "Hair", 4}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelOutfit, BoyAndGirlLevelsWearTheirOwnCataloguesDresses) {
    CustomizeItemApply& girl = startLevel(false);
    // Copied as a string, because the level and its component are destroyed before the comparison.
    std::string girlFirst = girl.DressScriptable.front()->name;
    // The first level has to go before the second starts, since startLevel returns whatever
    // instanceOf finds.
    world->destroyImmediate(world->find("Holder"));
    world->step();
    CustomizeItemApply& boy = startLevel(true);
    EXPECT_NE(boy.DressScriptable.front()->name, girlFirst);
    // rfind with a start position of 0 can only match at the front, so a result of 0 means the
    // name begins with the prefix.
    EXPECT_EQ(boy.DressScriptable.front()->name.rfind("Boy_", 0), 0u);
    EXPECT_EQ(girlFirst.rfind("Girl_", 0), 0u);
}

TEST_F(LevelOutfit, ClosingTheShopDressesTheLevelCharacterInWhatWasBought) {
    // Stored ahead of the relaunch, so the shop opens with enough coins for both purchases.
    settings().setInt("TotalCoins", 5000);
    world.relaunch();
    CustomizeItemApply& apply = startLevel(true);
    UiManager& ui = world.ui();
    ui.OnCLickShopBtn();
    ASSERT_TRUE(instanceOf<ShopManager>());
    ShopManager& shop = *instanceOf<ShopManager>();
    // BuyItem takes no argument: it buys the item last previewed, so each purchase needs its own
    // preview first.
    shop.PreviewItem(CharacterItemType::Dress, 3);
    shop.BuyItem();
    shop.PreviewItem(CharacterItemType::Hair, 1);
    shop.BuyItem();
    ui.OnCloseShop();
    // The test never calls ApplyItems, so the new dress and hat can only have reached the level's
    // character through the shop and its closing.
    EXPECT_EQ(apply.CurrentOutFit, apply.DressScriptable[3]);
    EXPECT_EQ(apply.OutFit->characterData, apply.DressScriptable[3]);
    EXPECT_EQ(shownIndex(apply.hats), 1);
    EXPECT_TRUE(apply.hats[1]->activeInHierarchy()) << "on the character, which plays on";
    EXPECT_EQ(instanceOf<CustomizeItemApply>(), &apply) << "the shop's preview character is not the level's";
}

// A character that wakes before its level (an earlier object of the scene) still
// dresses for the level's character: the level is known from the moment it is made.
TEST(LevelOutfitOrder, ACharacterWakingBeforeItsLevelDressesForIt) {
    for (const bool boy : {true, false}) {
        SCOPED_TRACE(boy ? "boy" : "girl");
        test::LevelWorld world;
        SceneObject* character = world->createObject("Character");
        // Inactive objects do not wake their components, which lets the test choose the order: the
        // character first, while the level stays asleep to the end.
        character->setActive(false);
        auto* apply = character->addComponent<CustomizeItemApply>();
        // Starts as the opposite character, so the last check passes only if waking really takes
        // the choice from the level.
        apply->currentCharacter = boy ? CharacterType::Girl : CharacterType::Boy;
        SceneObject* level = world->createObject("Level");
        level->setActive(false);
        level->addComponent<LevelManager>()->IsBoy = boy;
        character->setActive(true); // the level has not woken yet
        // The link is made although the level's object is still inactive, so the lookup cannot
        // depend on the level having woken.
        EXPECT_EQ(apply->levelManager.get(), level->getComponent<LevelManager>());
        EXPECT_EQ(apply->currentCharacter, boy ? CharacterType::Boy : CharacterType::Girl);
    }
}

} // namespace
} // namespace limber
