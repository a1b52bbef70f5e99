#pragma once
// The shop's catalogue and ownership: per character (boy, girl) and category
// (dress, glasses, hair) the items, which are owned, which is selected, and
// what the preview character shows. Lives on the shop screen, which the level
// screen creates from a template on the first opening and switches on and off.
// The dresses of the character the player made a look for in the creator end
// with that look, "My look": free, always owned, and worn in place of the
// selected dress once chosen (Closet keeps that apart from the selection).
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "game/services/CharacterItemType.h"
#include "game/services/CharacterType.h"
#include "game/shop/ShopItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace limber {

class LevelManager;
class LUMO_CharacterObject;
class OutfitSystem;

class ShopManager : public Component {
public:
    static inline StaticInstance<ShopManager> Instance;

    Ref<OutfitSystem> MotherOutFit;
    std::shared_ptr<LUMO_CharacterObject> CurrentOutFit;
    std::vector<ShopItem> boyDresses, boyGlasses, boyHair;
    std::vector<ShopItem> girlDresses, girlGlasses, girlHair;
    CharacterType currentCharacter = CharacterType::Boy;
    CharacterItemType previewType = CharacterItemType::Dress;
    std::int32_t previewIndex = 0;
    std::int32_t playerCoins = 0;
    Ref<LevelManager> levelManager;

    void ApplyItem(CharacterType character, CharacterItemType type, int index);
    void PreviewItem(CharacterItemType type, int index);
    void SelectItemByType(CharacterItemType type, int index) { PreviewItem(type, index); }
    void BuyItem();
    void WatchAd();
    void AdResult();
    void SelectItem();
    void RevertToSelected(CharacterItemType type);
    bool IsUnlocked(CharacterType character, CharacterItemType type, int index);
    void UnlockItem(CharacterType character, CharacterItemType type, int index);
    // Null for a category value outside the three.
    std::vector<ShopItem>* GetItems(CharacterType character, CharacterItemType type);
    void LoadSelectedItems();
    void ApplyDefaultItems();

    // The index of "My look" among the current character's dresses; -1 when it has none.
    int MyLookIndex() const { return myLookIndex_; }
    // The selection of a category of the current character as the shop shows it: the
    // stored index (`absent` when there is none), or My look's while it is worn.
    int selection(CharacterItemType type, int absent) const;

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    // The item on preview, or null when there is none to act on.
    ShopItem* previewed();
    void showCoins(std::int32_t coins);
    bool isMyLook(CharacterType character, CharacterItemType type, int index) const;
    // Ends the current character's dresses with the creator's look when it is made for it.
    void offerMyLook();

    std::shared_ptr<LUMO_CharacterObject> myLook_; // read once, on the first opening
    bool myLookRead_ = false;
    int myLookIndex_ = -1;
    CharacterType myLookCharacter_ = CharacterType::Boy;
};

} // namespace limber
