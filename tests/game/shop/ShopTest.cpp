// The shop on its real template, opened from the level screen: catalogue,
// ownership, coins, the rewarded-ad unlock, the screen's tabs and panels.
#include "engine/scene/SceneDescription.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "game/shop/ShopBtns.h"
#include "game/services/Closet.h"
#include "game/shop/ShopManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Opens the shop template over a running level and drives it through the handlers its buttons
// call, then compares the screen, the stored keys, the coins and the sounds. A click on an item
// sets the preview; buying, selecting or a granted ad reward turns that preview into stored
// ownership and selection. Settings, the game manager and the shop's own coin copy all hold state
// that the tests share with the game, so a test may change them between two clicks. Time stands
// still while the shop is open, and whatever has to run there must not depend on the time scale.
class Shop : public ::testing::Test {
protected:
    StoredSettings& settings() { return world->settings(); }
    // Reads the data directory afresh, so a value shows up here only once it has been flushed.
    StoredSettings onDisk() { return StoredSettings(settings().dataDir()); }

    // A level with the game's shop template; the shop is opened once.
    void openShop(bool boy, int coins = 0) {
        // The balance is stored before the relaunch so that the game starts with it; 0 skips both
        // and keeps what is stored.
        if (coins) {
            settings().setInt("TotalCoins", coins);
            world.relaunch();
        }
        // Fetched after the relaunch, so the clips are set on the source of the game now running.
        // The purchase tests count plays by these two names.
        AudioClipsSource& clips = *instanceOf<AudioClipsSource>();
        clips.Purchased = world->assets().get<AudioClip>("Purchased");
        clips.CantPurchase = world->assets().get<AudioClip>("CantPurchase");
        world.startLevel([boy](LevelManager& l) { l.IsBoy = boy; });
        world.ui().Shop = world->assets().loadTemplate("Shop");
        ASSERT_TRUE(world.ui().Shop && world.ui().Shop->valid);
        // No frame is run after opening, so a test that reads tile labels steps the world itself
        // first.
        world.ui().OnCLickShopBtn();
        ASSERT_TRUE(instanceOf<ShopManager>() && instanceOf<ShopBtns>());
    }
    ShopManager& shop() { return *instanceOf<ShopManager>(); }
    ShopBtns& screen() { return *instanceOf<ShopBtns>(); }
    CharacterType character() { return shop().currentCharacter; }
    // The default of -1 tells a key that was never stored from one that holds 0, which is a valid
    // index and also means not unlocked.
    int key(const std::string& k, int absent = -1) { return settings().getInt(k, absent); }
    int selected(CharacterItemType type) { return key(Closet::selectedKey(character(), type)); }
    int owned(CharacterItemType type, int index) { return key(Closet::unlockedKey(character(), type, index), 0); }
    bool shown(const Ref<SceneObject>& o) { return world.active(o); }
    std::vector<ShopItem>& items(CharacterItemType type) { return *shop().GetItems(character(), type); }
    // Worn means that every object of the item exists and is active along with its parents. An
    // item without objects would pass too, so this suits glasses and hats, whose object lists the
    // catalogue test requires to be filled, and not dresses, which are checked by their
    // characterData.
    bool wearing(CharacterItemType type, int index) {
        for (auto& o : items(type)[static_cast<size_t>(index)].Objects)
            if (!o || !o->activeInHierarchy()) return false;
        return true;
    }
    bool wearingAny(CharacterItemType type) {
        for (size_t i = 0; i < items(type).size(); ++i)
            if (wearing(type, static_cast<int>(i))) return true;
        return false;
    }
    // Searches from the newest show backwards and passes over other ad formats, so an ad shown
    // earlier by the level is not mistaken for the shop's. Null means no rewarded ad was shown.
    const AdShowRecord* lastRewardedShow() {
        const auto& shows = world.ads.shows();
        for (auto it = shows.rbegin(); it != shows.rend(); ++it)
            if (it->format == AdFormat::Rewarded) return &*it;
        return nullptr;
    }

    test::LevelWorld world;
};

// Both characters' catalogues are checked from a boy's level, as the shop gives out either one
// whatever character it was opened for.
TEST_F(Shop, CataloguesHaveRisingPricesAndAFreeFirstDress) {
    openShop(true);
    for (CharacterType c : {CharacterType::Boy, CharacterType::Girl}) {
        for (CharacterItemType t : {CharacterItemType::Dress, CharacterItemType::Glasses, CharacterItemType::Hair}) {
            const auto& list = *shop().GetItems(c, t);
            SCOPED_TRACE(std::string(nameOf(c)) + " " + nameOf(t));
            ASSERT_GE(list.size(), t == CharacterItemType::Dress ? 6u : 5u);
            // Each price is compared with the one before it, and two equal prices fail as well.
            for (size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i].price, list[i - 1].price);
            for (const ShopItem& item : list) {
                if (t == CharacterItemType::Dress) EXPECT_TRUE(item.DressScriptable);
                else EXPECT_FALSE(item.Objects.empty());
            }
        }
        // Together with the strict rise this leaves dress 0 as the only free dress.
        EXPECT_EQ(shop().GetItems(c, CharacterItemType::Dress)->front().price, 0);
    }
}

TEST_F(Shop, FirstOpeningOwnsAndSelectsDressZeroAndReopeningKeepsTheSelection) {
    openShop(false);
    EXPECT_EQ(character(), CharacterType::Girl);
    EXPECT_EQ(key("Girl_Dress_Unlocked_0"), 1);
    EXPECT_EQ(key("Selected_Girl_Dress"), 0);
    EXPECT_EQ(onDisk().getInt("Selected_Girl_Dress", -1), 0) << "flushed";
    EXPECT_EQ(key("Boy_Dress_Unlocked_0"), -1) << "only the level's character";
    EXPECT_TRUE(shown(screen().girlUI));
    EXPECT_FALSE(shown(screen().boyUI));
    EXPECT_TRUE(shown(screen().girlDressList));
    EXPECT_EQ(world.ui().Shop ? screen().girlDressBtn->getComponent<Image>()->sprite : "", screen().Select);
    EXPECT_EQ(screen().girlGlassesBtn->getComponent<Image>()->sprite, screen().UnSelect);
    EXPECT_EQ(screen().ItemPrice->text, "0");
    EXPECT_EQ(shop().MotherOutFit->characterData, items(CharacterItemType::Dress)[0].DressScriptable);
    // Opening the shop pauses the game.
    EXPECT_EQ(world->time().timeScale, 0);

    // Both keys change while the shop is open, so the second opening has to read them again rather
    // than show what it had loaded before.
    settings().setInt("Girl_Dress_Unlocked_2", 1);
    settings().setInt("Selected_Girl_Dress", 2);
    world.ui().OnCloseShop();
    world.ui().OnCLickShopBtn();
    EXPECT_EQ(key("Selected_Girl_Dress"), 2) << "an existing selection stays";
    EXPECT_EQ(shop().MotherOutFit->characterData, items(CharacterItemType::Dress)[2].DressScriptable);
    EXPECT_EQ(screen().ItemPrice->text, std::to_string(items(CharacterItemType::Dress)[2].price));
}

// The three values cover an index past the end and a negative one. A dress is always needed, so it
// falls back to the first, while glasses and hats may simply be absent.
TEST_F(Shop, StoredSelectionsOutsideTheCatalogueShowTheFirstDressAndNoGlassesOrHat) {
    settings().setInt("Selected_Boy_Dress", 99);
    settings().setInt("Selected_Boy_Glasses", -1);
    settings().setInt("Selected_Boy_Hair", 42);
    openShop(true);
    EXPECT_EQ(shop().MotherOutFit->characterData, items(CharacterItemType::Dress)[0].DressScriptable);
    // Loaded once more by a direct call, so that the accessories are judged right after the stored
    // values were applied.
    shop().LoadSelectedItems();
    EXPECT_FALSE(wearingAny(CharacterItemType::Glasses));
    EXPECT_FALSE(wearingAny(CharacterItemType::Hair));
}

// Two balances are set apart on purpose: the shop's copy is coins, the stored one coins minus
// storedLess. If the item costs 400, then 399 is one short, and 400 with storedLess 100 looks like
// enough in the shop while only 300 are stored, so the purchase must be refused.
struct BuyCase {
    const char* name;
    int coins;      // held, stored and in the shop's copy
    int storedLess; // the stored balance lower than the shop's copy by this much
    bool owned;
    bool bought;
};

class ShopBuy : public Shop, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuy, BuyingSpendsExactlyThePriceOrChangesNothing) {
    const BuyCase& c = GetParam();
    // The single coin is only a starting value; the real balances are set below, once the price
    // can be read from the open shop.
    openShop(true, 1);
    const int price = items(CharacterItemType::Glasses)[2].price;
    // A negative coins value stands for exactly the price, so the case holds if the catalogue's
    // price changes.
    const int coins = c.coins < 0 ? price : c.coins;
    settings().setInt("TotalCoins", coins - c.storedLess);
    // The game manager's total follows the stored balance, which leaves the shop's copy as the
    // only one that can be ahead.
    world.gameManager().totalCoins = coins - c.storedLess;
    shop().playerCoins = coins;
    // Ownership is stored after opening but before the click, and the click must take it into
    // account when it chooses the buttons.
    if (c.owned) settings().setInt("Boy_Glasses_Unlocked_2", 1);
    screen().OnGlassesTabClick();
    screen().OnGlassesClick(2);
    EXPECT_EQ(screen().ItemPrice->text, std::to_string(price));
    // The buttons depend on ownership alone: an item too dear for the player still shows the buy
    // button, and the refusal comes on pressing it.
    EXPECT_EQ(shown(screen().buyButton), !c.owned);
    EXPECT_EQ(shown(screen().adButton), !c.owned);
    EXPECT_EQ(shown(screen().selectButton), c.owned);
    // Counted just before the purchase, so that sounds played while opening and clicking do not
    // matter.
    const int purchasedBefore = world.game.audio().playCount("Purchased");
    const int refusedBefore = world.game.audio().playCount("CantPurchase");
    screen().OnBuyClick();
    if (c.bought) {
        EXPECT_EQ(key("TotalCoins"), coins - price);
        EXPECT_EQ(onDisk().getInt("TotalCoins", -1), coins - price);
        EXPECT_EQ(screen().CoinsText->text, std::to_string(coins - price));
        EXPECT_EQ(key("Boy_Glasses_Unlocked_2"), 1);
        EXPECT_EQ(key("Selected_Boy_Glasses"), 2) << "a new item is the selection";
        EXPECT_EQ(onDisk().getInt("Selected_Boy_Glasses", -1), 2);
        EXPECT_TRUE(items(CharacterItemType::Glasses)[2].IsUnlocked);
        EXPECT_TRUE(wearing(CharacterItemType::Glasses, 2));
        EXPECT_EQ(world.game.audio().playCount("Purchased"), purchasedBefore + 1);
        EXPECT_TRUE(shown(screen().successPanel));
        EXPECT_TRUE(shown(screen().selectButton));
        EXPECT_FALSE(shown(screen().buyButton));
    } else {
        // The stored balance must stay what it was, for example 300 for coins of 400 and
        // storedLess of 100, and must not be overwritten with the shop's higher copy.
        EXPECT_EQ(key("TotalCoins"), coins - c.storedLess) << "no coins change";
        EXPECT_GE(key("TotalCoins"), 0);
        EXPECT_EQ(key("Selected_Boy_Glasses"), -1);
        EXPECT_EQ(world.game.audio().playCount("Purchased"), purchasedBefore);
        EXPECT_FALSE(shown(screen().successPanel));
        EXPECT_EQ(shown(screen().failPanel), !c.owned) << "an owned item is simply not sold again";
        EXPECT_EQ(world.game.audio().playCount("CantPurchase"), refusedBefore + (c.owned ? 0 : 1));
    }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BuyCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.name; }

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ShopBuy,
                         ::testing::Values(BuyCase{"ExactlyThePrice", -1, 0, false, true}, BuyCase{"Plenty", 5000, 0, false, true},
                                           BuyCase{"OneShort", 399, 0, false, false}, BuyCase{"AlreadyOwned", 5000, 0, true, false},
                                           BuyCase{"StoredBalanceBehindTheShopsCopy", 400, 100, false, false}),
                         [](const ::testing::TestParamInfo<BuyCase>& p) { return std::string(p.param.name); });

TEST_F(Shop, TilesSayPriceOwnedOrWornAndTheWearButtonSaysWhatItDoesThenWhatIsDone) {
    openShop(true, 5000);
    auto find = [this](const std::string& path) -> SceneObject* {
        Transform* t = screen().sceneObject().transform().find("ShopCanvas/Panel/BoyUI/DressList/" + path);
        return t ? &t->sceneObject() : nullptr;
    };
    auto chip = [&](int i) { return find("Dress" + std::to_string(i) + "/Price/Amount")->getComponent<Text>()->text; };
    // One Highlight object serves the whole list and is moved to the chosen tile, so a tile counts
    // as framed when the visible highlight has exactly its anchored position.
    auto framed = [&](int i) {
        SceneObject* frame = find("Highlight");
        return frame && frame->activeInHierarchy() &&
               frame->getComponent<RectTransform>()->anchoredPosition ==
                   find("Dress" + std::to_string(i))->getComponent<RectTransform>()->anchoredPosition;
    };
    auto wearLabel = [&] { return screen().selectButton->transform().find("Label")->sceneObject().getComponent<Text>()->text; };
    auto priceTagShown = [&] { return screen().ItemPrice->sceneObject().activeInHierarchy(); };
    ASSERT_TRUE(find("Dress1") && find("Highlight"));
    const std::string price1 = std::to_string(items(CharacterItemType::Dress)[1].price);

    // The labels are read after a frame has run, here and after the clicks below.
    world->step();
    EXPECT_EQ(chip(0), "Worn");
    EXPECT_EQ(chip(1), price1);
    EXPECT_TRUE(framed(0));
    EXPECT_EQ(wearLabel(), "Worn");
    EXPECT_FALSE(priceTagShown()) << "nothing to pay for what is owned";

    // Dress 1 is not owned yet, so the frame follows the preview and the price tag comes back,
    // while what is worn stays as it was until the purchase.
    screen().OnDressClick(1);
    world->step();
    EXPECT_TRUE(framed(1));
    EXPECT_FALSE(framed(0));
    EXPECT_TRUE(priceTagShown());
    screen().OnBuyClick();
    world->step();
    EXPECT_EQ(chip(1), "Worn") << "bought is worn";
    EXPECT_EQ(chip(0), "Owned");
    EXPECT_EQ(wearLabel(), "Worn");

    // Previewing an owned dress changes only the button's label; the chips of dresses 0 and 1 swap
    // once the choice is confirmed.
    screen().OnDressClick(0);
    world->step();
    EXPECT_EQ(wearLabel(), "Wear") << "what the button will do";
    screen().OnSelectClick();
    world->step();
    EXPECT_EQ(wearLabel(), "Worn") << "and then what is done";
    EXPECT_EQ(chip(0), "Worn");
    EXPECT_EQ(chip(1), "Owned");
}

TEST_F(Shop, ADressIndexOutsideTheCatalogueOffersDressZeroAsWorn) {
    settings().setInt("Selected_Boy_Dress", 99);
    openShop(true);
    world->step();
    // The preview index itself has to be corrected, not just the picture: the buttons and a
    // possible ad reward work on that index, and 99 names no dress.
    EXPECT_EQ(shop().previewIndex, 0);
    EXPECT_TRUE(shown(screen().selectButton));
    EXPECT_FALSE(shown(screen().adButton)) << "no ad that would grant nothing";
    Transform* chip = screen().sceneObject().transform().find("ShopCanvas/Panel/BoyUI/DressList/Dress0/Price/Amount");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->sceneObject().getComponent<Text>()->text, "Worn");
}

TEST_F(Shop, ANegativePriceIsNotSold) {
    openShop(true, 1000);
    // Changed in the live catalogue. Subtracting -500 from 1000 would leave the player with 1500
    // coins, so the price has to be refused before the sum is done.
    items(CharacterItemType::Hair)[1].price = -500;
    screen().OnHatTabClick();
    screen().OnHairClick(1);
    screen().OnBuyClick();
    EXPECT_EQ(key("TotalCoins"), 1000);
    EXPECT_EQ(key("Boy_Hair_Unlocked_1", 0), 0);
    EXPECT_TRUE(world.log().contains("ShopManager: Boy Hair 1 has a negative price; it is not sold", LogLevel::Warning));
}

// The hiding is timed in real seconds, because with a time scale of 0 a wait in game time would
// never end.
TEST_F(Shop, PanelsGoAfterTwoAndAHalfSecondsOfRealTimeWhileTheGameIsPaused) {
    // Ten coins are too few for dress 5, which brings up the fail panel.
    openShop(true, 10);
    screen().OnDressTabClick();
    screen().OnDressClick(5);
    screen().OnBuyClick();
    ASSERT_TRUE(shown(screen().failPanel));
    EXPECT_EQ(world->time().timeScale, 0);
    world->runFor(1.0);
    // The first run began at 0 s and ends at 2.5 s, while this one begins at 1.0 s and would end
    // at 3.5 s. At 2.45 s the panel is still up, and at 2.55 s the first run has hidden it.
    screen().ShowFail(); // a second run on the same panel
    world->runFor(1.45);
    EXPECT_TRUE(shown(screen().failPanel));
    world->runFor(0.1);
    EXPECT_FALSE(shown(screen().failPanel)) << "the first run hides it when its own wait ends";
    screen().ShowFail();
    world.ui().OnCloseShop();
    world.ui().OnCLickShopBtn();
    EXPECT_FALSE(shown(screen().failPanel)) << "a panel cut short by closing does not greet the next opening";
}

TEST_F(Shop, ARewardedAdUnlocksAndSelectsThePreviewWithoutCoinsOrSound) {
    openShop(false, 50);
    // Ads have to be loaded before the click, or there would be no rewarded show to find.
    world.fillAds();
    screen().OnHatTabClick();
    screen().OnHairClick(3);
    screen().OnAdClick();
    const AdShowRecord* show = lastRewardedShow();
    ASSERT_TRUE(show);
    EXPECT_EQ(instanceOf<AdsManager>()->RewardedAdFor, "ShopAd");
    EXPECT_EQ(key("Girl_Hair_Unlocked_3", 0), 0) << "nothing before the reward";
    // Counted after the ad is shown and before the reward, so that only a sound caused by the
    // unlock would make a difference.
    const int sounds = static_cast<int>(world.game.audio().plays().size());
    // The test plays the ad service's part here; the frame that follows gives the game the chance
    // to act on the reward.
    world.ads.grantReward(show->ad);
    world->step();
    EXPECT_EQ(key("Girl_Hair_Unlocked_3"), 1);
    EXPECT_EQ(key("Selected_Girl_Hair"), 3);
    EXPECT_EQ(onDisk().getInt("Girl_Hair_Unlocked_3", 0), 1);
    EXPECT_EQ(key("TotalCoins"), 50);
    EXPECT_EQ(world->time().timeScale, 0) << "the open shop keeps the level's countdown still";
    EXPECT_TRUE(wearing(CharacterItemType::Hair, 3));
    EXPECT_TRUE(shown(screen().successPanel));
    EXPECT_TRUE(shown(screen().selectButton));
    EXPECT_EQ(static_cast<int>(world.game.audio().plays().size()), sounds) << "no purchase sound";
}

// Closing the ad without a reward must leave both keys unwritten and the item still for sale.
TEST_F(Shop, AnAdClosedEarlyUnlocksNothing) {
    openShop(true);
    world.fillAds();
    screen().OnGlassesTabClick();
    screen().OnGlassesClick(1);
    screen().OnAdClick();
    const AdShowRecord* show = lastRewardedShow();
    ASSERT_TRUE(show);
    world.ads.closeAd(show->ad);
    world->step();
    EXPECT_EQ(key("Boy_Glasses_Unlocked_1", 0), 0);
    EXPECT_EQ(key("Selected_Boy_Glasses"), -1);
    EXPECT_TRUE(shown(screen().buyButton));
}

// A preview is worn without being stored. Leaving the tab puts back the stored selection, which
// for glasses never selected means none at all.
TEST_F(Shop, SelectingStoresOnlyOwnedPreviewsAndSwitchingTabsUndoesPreviews) {
    openShop(true);
    screen().OnGlassesTabClick();
    screen().OnGlassesClick(4);
    EXPECT_TRUE(wearing(CharacterItemType::Glasses, 4)) << "previewed at once";
    screen().OnSelectClick();
    EXPECT_EQ(key("Selected_Boy_Glasses"), -1) << "a locked preview is not selected";
    screen().OnHatTabClick();
    EXPECT_FALSE(wearingAny(CharacterItemType::Glasses)) << "the unselected glasses come off";

    // Unlocked through the settings, with no purchase, because buying would already select the
    // glasses and leave OnSelectClick nothing to prove.
    settings().setInt("Boy_Glasses_Unlocked_1", 1);
    screen().OnGlassesTabClick();
    screen().OnGlassesClick(1);
    screen().OnSelectClick();
    EXPECT_EQ(onDisk().getInt("Selected_Boy_Glasses", -1), 1);
    screen().OnDressTabClick();
    EXPECT_TRUE(wearing(CharacterItemType::Glasses, 1)) << "a selected item stays on";
}

// Closing sets the time scale from 0 back to 1 and hides the shop's instance, and the dress bought
// just before remains the stored selection.
TEST_F(Shop, ClosingTheShopDressesTheLevelCharacterAtOnce) {
    openShop(true, 5000);
    screen().OnDressClick(3);
    screen().OnBuyClick();
    world.ui().OnCloseShop();
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(shown(world.ui().shopInstance));
    EXPECT_EQ(key("Selected_Boy_Dress"), 3);
}

} // namespace
} // namespace limber
