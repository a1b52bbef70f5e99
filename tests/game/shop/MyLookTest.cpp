// The look the player made in the character creator, offered as "My look" at
// the end of the shop's dresses of its character, and worn by the level
// character once chosen; a missing or broken look is not offered.
#include "engine/scene/SceneDescription.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/CreatorLook.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "game/services/Closet.h"
#include "game/shop/CustomizeItemApply.h"
#include "game/shop/ShopBtns.h"
#include "game/shop/ShopManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace limber {
namespace {

// Puts a creator's record file on disk, or leaves it out, then opens the real shop template in a
// level and reads back the dress list, the tiles, the stored keys and what the level character
// wears. The file and the settings are written first, and the level and the shop start after them.
// The fixture's helpers reach the running game through instanceOf, so they work on whichever shop
// and level are alive at the moment. One group of cases goes through the shop, another starts only
// the level with the look already stored as chosen.
class MyLook : public ::testing::Test {
protected:
    StoredSettings& settings() { return world->settings(); }
    std::filesystem::path file() { return CreatorLook::file(world.runtime()); }

    // The creator's record file holds the game's record `name`, with its body's Gender set.
    void makeLook(const char* name, float gender) {
        auto record = CharacterRecordFile::load(world->assets(), name);
        ASSERT_TRUE(record);
        // The record is copied before Gender is changed, so the loaded one keeps its own value.
        LUMO_CharacterObject look = *record;
        look.Gender = gender;
        ASSERT_TRUE(CharacterRecordFile::writeFile(file(), look));
    }
    // The game's level template, its IsBoy set before it wakes, through its first frame.
    void startLevel(bool boy) {
        SceneObject* holder = world->createObject("Holder");
        // The holder is off before the level goes under it. Under an active parent the
        // LevelManager would wake with the template's own IsBoy, before the next lines could set
        // it.
        holder->setActive(false);
        SceneObject* level = world->instantiate(*world->assets().loadTemplate("PoseLevel"), holder);
        level->getComponent<LevelManager>()->IsBoy = boy;
        holder->setActive(true);
        world->step();
    }
    // With coins at 0 the stored balance is left as it is. Otherwise the balance is stored first
    // and the game relaunched, so that it starts up with those coins; a look file written earlier
    // has to outlast that relaunch.
    void openShop(bool boy, int coins = 0) {
        if (coins) {
            settings().setInt("TotalCoins", coins);
            world.relaunch();
        }
        startLevel(boy);
        ASSERT_TRUE(instanceOf<UiManager>());
        world.ui().Shop = world->assets().loadTemplate("Shop");
        ASSERT_TRUE(world.ui().Shop && world.ui().Shop->valid);
        world.ui().OnCLickShopBtn();
        ASSERT_TRUE(instanceOf<ShopManager>() && instanceOf<ShopBtns>() && instanceOf<CustomizeItemApply>());
        world->step();
    }
    // shop() and screen() may be used only after openShop, while level() needs no more than
    // startLevel; none of the three checks for a missing instance.
    ShopManager& shop() { return *instanceOf<ShopManager>(); }
    ShopBtns& screen() { return *instanceOf<ShopBtns>(); }
    CustomizeItemApply& level() { return *instanceOf<CustomizeItemApply>(); }
    std::vector<ShopItem>& dresses() { return *shop().GetItems(shop().currentCharacter, CharacterItemType::Dress); }
    // Tiles count from 0 within the list of the shop's current character: for a boy, tile 6 is
    // ShopCanvas/Panel/BoyUI/DressList/Dress6. A path that is not there gives null.
    SceneObject* tile(int index) {
        const char* ui = shop().currentCharacter == CharacterType::Boy ? "BoyUI" : "GirlUI";
        Transform* t = screen().sceneObject().transform().find(std::string("ShopCanvas/Panel/") + ui + "/DressList/Dress" +
                                                               std::to_string(index));
        return t ? &t->sceneObject() : nullptr;
    }
    // The tile itself must exist; only a missing Price/Amount below it is answered with an empty
    // string.
    std::string chip(int index) {
        Transform* t = tile(index)->transform().find("Price/Amount");
        return t ? t->sceneObject().getComponent<Text>()->text : "";
    }
    // What the level character wears has the look's glasses (Boy_Nerd's Face piece), the catalogue's dresses none.
    bool levelWearsGlasses() { return level().OutFit && level().OutFit->GetOutfit(OutfitType::Face) != nullptr; }

    test::LevelWorld world;
};

struct OfferCase {
    const char* name;
    const char* record; // the creator's record file: a game record's name, "" broken, null none
    // The cases use 0 for a boy's body and 100 for a girl's.
    float gender;
    bool boyLevel;
    bool offered;
    // Only the broken file is worth a warning; no file, or a look of the other character, passes
    // silently.
    bool warns;
};

class MyLookOffer : public MyLook, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MyLookOffer, TheShopOffersTheLookForItsCharacterOnly) {
    const OfferCase& c = GetParam();
    // A name writes a whole record, an empty string writes JSON cut off inside its array, and null
    // leaves no file at all.
    if (c.record && *c.record) makeLook(c.record, c.gender);
    else if (c.record) std::ofstream(file()) << "{\"outfits\": [";
    openShop(c.boyLevel);
    // The catalogue fills indices 0 to 5, so an appended look is entry 6 of 7. Without it the list
    // stays at 6 and MyLookIndex gives -1.
    const size_t catalogue = 6;
    EXPECT_EQ(dresses().size(), catalogue + (c.offered ? 1 : 0));
    EXPECT_EQ(shop().MyLookIndex(), c.offered ? static_cast<int>(catalogue) : -1);
    // The tile is part of the screen in every case; only whether it is active depends on the
    // offer.
    ASSERT_TRUE(tile(6));
    EXPECT_EQ(tile(6)->activeInHierarchy(), c.offered) << "the My look tile";
    EXPECT_TRUE(tile(5)->activeInHierarchy());
    EXPECT_EQ(world.log().containsSubstring("the look made in the character creator"), c.warns);
    if (!c.offered) return;
    const ShopItem& mine = dresses().back();
    EXPECT_EQ(mine.price, 0);
    EXPECT_TRUE(mine.IsUnlocked);
    EXPECT_EQ(chip(6), "My look") << "owned, never priced";
    // The look is free and unlocked from the start, so a click leads straight to the select
    // button, with nothing to buy or to earn by an ad.
    screen().OnDressClick(6);
    EXPECT_EQ(shop().MotherOutFit->characterData, mine.DressScriptable) << "previewed";
    EXPECT_TRUE(world.active(screen().selectButton));
    EXPECT_FALSE(world.active(screen().buyButton));
    EXPECT_FALSE(world.active(screen().adButton));
}

// Both characters' looks come from the same Boy_Nerd record, so Gender alone decides whose look it
// is, not the outfit in it.
INSTANTIATE_TEST_SUITE_P(Cases, MyLookOffer, ::testing::Values(
    OfferCase{"NoLookMadeYet", nullptr, 0.f, true, false, false},
    OfferCase{"ABoysLookInABoyLevel", "Boy_Nerd", 0.f, true, true, false},
    OfferCase{"AGirlsLookInAGirlLevel", "Boy_Nerd", 100.f, false, true, false},
    OfferCase{"AGirlsLookIsNotTheBoys", "Boy_Nerd", 100.f, true, false, false},
    OfferCase{"ABoysLookIsNotTheGirls", "Boy_Nerd", 0.f, false, false, false},
    OfferCase{"ABrokenLookIsNotOffered", "", 0.f, true, false, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MyLook, WearingItDressesThePreviewAndTheLevelCharacterUntilADressIsChosenAgain) {
    makeLook("Boy_Nerd", 0.f);
    openShop(true, 5000);
    ASSERT_EQ(shop().MyLookIndex(), 6);
    EXPECT_FALSE(levelWearsGlasses()) << "the first dress at first";

    screen().OnDressClick(6);
    screen().OnSelectClick();
    world->step();
    // Dress 0 drops to "Owned" although Selected_Boy_Dress still says 0: the look's own key
    // outranks the dress selection without overwriting it.
    EXPECT_EQ(chip(6), "Worn");
    EXPECT_EQ(chip(0), "Owned");
    EXPECT_EQ(settings().getInt(Closet::myLookKey(CharacterType::Boy), 0), 1);
    // A second StoredSettings on the same directory sees only what has reached the disk, not what
    // the running game holds in memory.
    EXPECT_EQ(StoredSettings(settings().dataDir()).getInt(Closet::myLookKey(CharacterType::Boy), 0), 1) << "flushed";
    EXPECT_EQ(settings().getInt("Boy_Dress_Unlocked_6", 0), 0) << "no key of a dress the catalogue may add";
    EXPECT_EQ(settings().getInt("Selected_Boy_Dress", -1), 0) << "the dress selection stays";
    // The level character is looked at only after closing, the point by which the choice made in
    // the shop must have reached it.
    world.ui().OnCloseShop();
    ASSERT_TRUE(level().CurrentOutFit);
    EXPECT_EQ(level().CurrentOutFit->name, "Creator") << "the creator's look";
    EXPECT_TRUE(levelWearsGlasses());

    // Reopened, the shop shows it worn; a dress bought takes its place.
    world.ui().OnCLickShopBtn();
    world->step();
    EXPECT_EQ(shop().previewIndex, 6);
    EXPECT_EQ(shop().MotherOutFit->characterData, dresses().back().DressScriptable);
    // Buying also selects, so this must set the look's key back to 0; left at 1, it would go on
    // outranking dress 2.
    screen().OnDressClick(2);
    screen().OnBuyClick();
    world->step();
    EXPECT_EQ(chip(2), "Worn");
    EXPECT_EQ(chip(6), "My look");
    EXPECT_EQ(settings().getInt(Closet::myLookKey(CharacterType::Boy), 0), 0);
    world.ui().OnCloseShop();
    EXPECT_EQ(level().CurrentOutFit, level().DressScriptable[2]);
    EXPECT_FALSE(levelWearsGlasses());
}

struct LevelCase {
    const char* name;
    const char* record; // as above
    float gender;
    bool wearsLook;
};

class MyLookInTheLevel : public MyLook, public ::testing::WithParamInterface<LevelCase> {};

// Chosen once, the look may be gone or broken later: the level wears the selected dress then.
TEST_P(MyLookInTheLevel, TheLevelWearsTheLookWhileItIsThere) {
    const LevelCase& c = GetParam();
    // Dress 2 is selected rather than 0, so that falling back to the selection can be told from
    // falling back to the first dress.
    settings().setInt("Boy_Dress_Unlocked_2", 1);
    settings().setInt("Selected_Boy_Dress", 2);
    settings().setInt(Closet::myLookKey(CharacterType::Boy), 1);
    if (c.record && *c.record) makeLook(c.record, c.gender);
    else if (c.record) std::ofstream(file()) << "not a look";
    startLevel(true);
    ASSERT_TRUE(instanceOf<CustomizeItemApply>());
    EXPECT_EQ(levelWearsGlasses(), c.wearsLook);
    if (!c.wearsLook) {
        EXPECT_EQ(level().CurrentOutFit, level().DressScriptable[2]);
        EXPECT_TRUE(world.log().containsSubstring("the Boy wears the selected dress"));
    }
}

// A look remade for the girl counts for the boy's level just like a missing or unreadable one,
// even with the boy's key still at 1.
INSTANTIATE_TEST_SUITE_P(Cases, MyLookInTheLevel, ::testing::Values(
    LevelCase{"TheLook", "Boy_Nerd", 0.f, true},
    LevelCase{"TheLookIsGone", nullptr, 0.f, false},
    LevelCase{"TheLookIsBroken", "", 0.f, false},
    LevelCase{"TheLookIsTheGirls", "Boy_Nerd", 100.f, false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace limber
