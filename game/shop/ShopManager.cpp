/*
 * Runs the shop's catalogue: what is on preview, what is owned, and what buying, an ad or a
 * selection does to it. Opening the shop fixes the character, adds the creator's look to that
 * character's dresses, refreshes the ownership flags and puts the stored selection on the preview
 * character. PreviewItem then records a type and index, and BuyItem, AdResult and SelectItem all
 * work on that pair. Closet holds ownership and selection and Wallet holds the coins; the fields
 * here are copies for display.
 */
#include "game/shop/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/CreatorLook.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/SoundManager.h"
#include "game/services/Closet.h"
#include "game/services/Wallet.h"
#include "game/level/LevelManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/shop/ShopBtns.h"

#include <array>
#include <string>

namespace limber {

LIMBER_COMPONENT(ShopManager) {
    type.field("MotherOutFit", &ShopManager::MotherOutFit)
        .field("boyDresses", &ShopManager::boyDresses)
        .field("boyGlasses", &ShopManager::boyGlasses)
        .field("boyHair", &ShopManager::boyHair)
        .field("girlDresses", &ShopManager::girlDresses)
        .field("girlGlasses", &ShopManager::girlGlasses)
        .field("girlHair", &ShopManager::girlHair)
        .operation("BuyItem", &ShopManager::BuyItem)
        .operation("WatchAd", &ShopManager::WatchAd)
        .operation("AdResult", &ShopManager::AdResult)
        .operation("SelectItem", &ShopManager::SelectItem)
        .operation("LoadSelectedItems", &ShopManager::LoadSelectedItems)
        .operation("ApplyDefaultItems", &ShopManager::ApplyDefaultItems);
}

namespace {

constexpr std::array<CharacterItemType, 3> categories{CharacterItemType::Dress, CharacterItemType::Glasses,
                                                      CharacterItemType::Hair};

// The clip is named by a pointer to member, so it is looked up in whichever AudioClipsSource is
// current. No sound manager, source or clip means silence, not a failure.
void playEffect(const Component& shop, std::shared_ptr<const AudioClip> AudioClipsSource::*clip) {
    SoundManager* sound = instanceOf<SoundManager>();
    AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{shop});
    if (sound && clips && clips->*clip) sound->PlayEffect(clips->*clip);
}

void showPanel(const Component& shop, Ref<SceneObject> ShopBtns::*panel) {
    if (ShopBtns* screen = instanceOf<ShopBtns>(NeededBy{shop})) screen->startPanel(screen->*panel);
}

void updateScreen(const Component& shop, bool unlocked) {
    if (ShopBtns* screen = instanceOf<ShopBtns>(NeededBy{shop})) screen->UpdateUI(unlocked);
}

// Callers use -1 for no item, so a negative index is an ordinary input here.
bool inside(const std::vector<ShopItem>& items, int index) {
    return index >= 0 && static_cast<size_t>(index) < items.size();
}

} // namespace

void ShopManager::onCreate() {
    Instance.claimNewest(*this);
    levelManager.reset(instanceOf<LevelManager>(NeededBy{*this}));
    // Keeps the counter right however the balance changes, so BuyItem never writes the text
    // itself. onEnable fetches the balance as well, since the event only reports changes.
    Wallet::of(runtime()).coinsChanged.subscribe(*this, [this](int32_t coins) {
        playerCoins = coins;
        showCoins(coins);
    });
}

void ShopManager::onDestroy() {
    Instance.release(*this);
}

void ShopManager::showCoins(std::int32_t coins) {
    if (ShopBtns* screen = instanceOf<ShopBtns>(NeededBy{*this}); screen && screen->CoinsText)
        screen->CoinsText->text = std::to_string(coins);
}

void ShopManager::onEnable() {
    playerCoins = Wallet::of(runtime()).balance();
    showCoins(playerCoins);
    LevelManager* level = levelManager.get();
    // The order from here on matters: the character decides whose dress list gets the creator's
    // look, and that entry must be in place before flags are refreshed and the selection is
    // loaded.
    currentCharacter = level && level->IsBoy ? CharacterType::Boy : CharacterType::Girl;
    offerMyLook();
    ApplyDefaultItems();
    LoadSelectedItems();
}

// Keeps at most one entry for the creator's look, always last in its dress list. With 3 catalogue
// dresses the look becomes index 3; at the next opening index 3 is erased before the look is added
// again, so the list does not grow with each visit. The character it was added for is remembered,
// because the current one may have changed since.
void ShopManager::offerMyLook() {
    // Taken off first: the shop may open for the other character, or the look be gone.
    if (myLookIndex_ >= 0)
        if (std::vector<ShopItem>* dresses = GetItems(myLookCharacter_, CharacterItemType::Dress);
            dresses && inside(*dresses, myLookIndex_))
            dresses->erase(dresses->begin() + myLookIndex_);
    myLookIndex_ = -1;
    if (!myLookRead_) {
        // Set before the read, so a missing or broken look is read and reported once, not at every
        // opening.
        myLookRead_ = true;
        std::string problem;
        myLook_ = CreatorLook::read(runtime(), &problem);
        if (!problem.empty())
            Log::warning("ShopManager: the look made in the character creator (" + CreatorLook::file(runtime()).string() +
                         ") " + problem + "; the shop does not offer it");
    }
    // A look made for the other character is no problem to report; it is just not offered here.
    if (!myLook_ || CreatorLook::characterOf(*myLook_) != currentCharacter) return;
    std::vector<ShopItem>* dresses = GetItems(currentCharacter, CharacterItemType::Dress);
    if (!dresses) return;
    ShopItem mine;
    mine.DressScriptable = myLook_;
    mine.price = 0;
    // Already owned, so BuyItem returns early for it and the screen offers the select button.
    mine.IsUnlocked = true;
    dresses->push_back(std::move(mine));
    // Taken after the push, when the last index is the new entry's.
    myLookIndex_ = static_cast<int>(dresses->size()) - 1;
    myLookCharacter_ = currentCharacter;
}

bool ShopManager::isMyLook(CharacterType character, CharacterItemType type, int index) const {
    // The character is compared too, because the same index in the other character's list is a
    // different dress.
    return type == CharacterItemType::Dress && myLookIndex_ >= 0 && index == myLookIndex_ && character == myLookCharacter_;
}

// Closet keeps wearing the creator's look apart from the selected index, and this turns it into
// the index the look has in the list now. When the look is not on offer for this character, the
// stored catalogue index is returned instead.
int ShopManager::selection(CharacterItemType type, int absent) const {
    const Closet closet(runtime().settings());
    if (type == CharacterItemType::Dress && myLookIndex_ >= 0 && myLookCharacter_ == currentCharacter &&
        closet.wearsMyLook(currentCharacter))
        return myLookIndex_;
    return closet.selectedOr(currentCharacter, type, absent);
}

// Returns the live list, not a copy, so callers can edit items in place. Null comes back only for
// a type outside the enum, which is why callers test for it.
std::vector<ShopItem>* ShopManager::GetItems(CharacterType character, CharacterItemType type) {
    const bool boy = character == CharacterType::Boy;
    switch (type) {
    case CharacterItemType::Dress: return boy ? &boyDresses : &girlDresses;
    case CharacterItemType::Glasses: return boy ? &boyGlasses : &girlGlasses;
    case CharacterItemType::Hair: return boy ? &boyHair : &girlHair;
    }
    return nullptr;
}

bool ShopManager::IsUnlocked(CharacterType character, CharacterItemType type, int index) {
    if (isMyLook(character, type, index)) return true;
    return Closet(runtime().settings()).isUnlocked(character, type, index);
}

void ShopManager::UnlockItem(CharacterType character, CharacterItemType type, int index) {
    // My look has no unlock key of its own: its index is the next catalogue dress's.
    if (isMyLook(character, type, index)) return Closet(runtime().settings()).wearMyLook(character);
    Closet(runtime().settings()).unlockAndSelect(character, type, index);
}

void ShopManager::ApplyDefaultItems() {
    Closet closet(runtime().settings());
    // Done before the loop, so that ownership stored here is already in the flags copied below.
    closet.ownFirstDress(currentCharacter);
    for (CharacterItemType type : categories) {
        std::vector<ShopItem>* items = GetItems(currentCharacter, type);
        if (!items) continue;
        // Overwrites the flag whatever the template says: the stored ownership decides.
        for (size_t i = 0; i < items->size(); ++i) (*items)[i].IsUnlocked = IsUnlocked(currentCharacter, type, static_cast<int>(i));
    }
}

void ShopManager::LoadSelectedItems() {
    const Closet closet(runtime().settings());
    for (CharacterItemType type : categories) {
        int index = selection(type, -1);
        // Nothing stored for the dress means the first one; glasses and hair stay at -1, which
        // shows none.
        if (type == CharacterItemType::Dress && index == -1 && !closet.hasSelection(currentCharacter, type))
            index = 0;
        ApplyItem(currentCharacter, type, index);
    }
}

// Changes only what the preview character shows; nothing is stored. Dresses are loaded into the
// outfit system, while glasses and hair are scene objects switched on and off.
void ShopManager::ApplyItem(CharacterType character, CharacterItemType type, int index) {
    std::vector<ShopItem>* items = GetItems(character, type);
    if (!items || items->empty()) return;
    if (type != CharacterItemType::Dress) {
        // All items are hidden before one is shown, so two are not worn at once. An index of -1
        // stops after this step, which is how a category is taken off.
        for (ShopItem& item : *items)
            for (Ref<SceneObject>& object : item.Objects)
                setActive(object, false);
        if (!inside(*items, index)) return;
        for (Ref<SceneObject>& object : (*items)[static_cast<size_t>(index)].Objects)
            setActive(object, true);
        return;
    }
    // A dress cannot be taken off, so an index outside the list gives the first one, as
    // CustomizeItemApply does in the level.
    ShopItem& dress = inside(*items, index) ? (*items)[static_cast<size_t>(index)] : items->front();
    if (!dress.DressScriptable) return;
    // Kept even when there is no outfit system to load it; ShopBtns reads it when the Dress tab
    // opens.
    CurrentOutFit = dress.DressScriptable;
    if (OutfitSystem* outfit = MotherOutFit.get()) {
        outfit->characterData = dress.DressScriptable;
        outfit->LoadFromObject();
    }
}

void ShopManager::PreviewItem(CharacterItemType type, int index) {
    std::vector<ShopItem>* items = GetItems(currentCharacter, type);
    if (!items || items->empty()) return;
    // The index is recorded as given, even -1. previewed() does the range check before anything is
    // bought or unlocked.
    previewType = type;
    previewIndex = index;
    ApplyItem(currentCharacter, type, index);
    updateScreen(*this, IsUnlocked(currentCharacter, type, index));
}

// The pointer leads into the catalogue list, so it must not be kept past a change to that list,
// such as offerMyLook adding or erasing an entry.
ShopItem* ShopManager::previewed() {
    std::vector<ShopItem>* items = GetItems(currentCharacter, previewType);
    if (!items || !inside(*items, previewIndex)) return nullptr;
    return &(*items)[static_cast<size_t>(previewIndex)];
}

// Buys the item on preview. With 500 coins and a price of 300, the wallet stores 200 and announces
// it, which updates the counter; then the item is unlocked, selected, put on and marked in the
// list, and the screen swaps to the select button.
void ShopManager::BuyItem() {
    ShopItem* item = previewed();
    // An owned item is not charged for a second time.
    if (!item || IsUnlocked(currentCharacter, previewType, previewIndex)) return;
    // The wallet would refuse a negative price too, but the player would then see the fail panel
    // as if coins were short.
    if (item->price < 0) {
        Log::warning(std::string("ShopManager: ") + nameOf(currentCharacter) + " " + nameOf(previewType) + " " +
                     std::to_string(previewIndex) + " has a negative price; it is not sold");
        return;
    }
    // The coins, the ownership and the selection are one write: a kill leaves all or none.
    StoredSettings::Group purchase(runtime().settings());
    // The wallet's balance, which the shop shows, decides; the shown coins follow it.
    if (!Wallet::of(runtime()).spend(item->price)) {
        playEffect(*this, &AudioClipsSource::CantPurchase);
        showPanel(*this, &ShopBtns::failPanel);
        return;
    }
    // Reached only once the coins are taken; a refused payment has returned above with ownership
    // and selection untouched.
    UnlockItem(currentCharacter, previewType, previewIndex);
    item->IsUnlocked = true;
    ApplyItem(currentCharacter, previewType, previewIndex);
    playEffect(*this, &AudioClipsSource::Purchased);
    updateScreen(*this, true);
    showPanel(*this, &ShopBtns::successPanel);
}

void ShopManager::WatchAd() {
    if (AdsManager* ads = instanceOf<AdsManager>()) {
        // The tag is set before the ad is shown, to say what the reward is for. Nothing is
        // unlocked here; that is left to AdResult.
        ads->RewardedAdFor = "ShopAd";
        ads->ShowRewardedAd();
    }
}

// Gives the item on preview without touching the wallet. Like a purchase, it both unlocks and
// selects the item, so no further tap on select is needed.
void ShopManager::AdResult() {
    ShopItem* item = previewed();
    if (!item) return;
    ApplyItem(currentCharacter, previewType, previewIndex);
    UnlockItem(currentCharacter, previewType, previewIndex);
    item->IsUnlocked = true;
    updateScreen(*this, true);
    showPanel(*this, &ShopBtns::successPanel);
}

void ShopManager::SelectItem() {
    // The creator's look is stored as worn, not by index, since its place in the list exists only
    // while the shop offers it.
    if (isMyLook(currentCharacter, previewType, previewIndex)) return Closet(runtime().settings()).wearMyLook(currentCharacter);
    Closet(runtime().settings()).select(currentCharacter, previewType, previewIndex);
}

// Puts the stored choice back on the character but leaves the recorded preview alone, so a caller
// that wants the buttons to match must call PreviewItem afterwards, as SelectCategory does.
void ShopManager::RevertToSelected(CharacterItemType type) { ApplyItem(currentCharacter, type, selection(type, -1)); }

} // namespace limber
