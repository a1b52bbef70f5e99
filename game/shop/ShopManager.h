#pragma once
// The shop's catalogue and ownership: per character (boy, girl) and category
// (dress, glasses, hair) the items, which are owned, which is selected, and
// what the preview character shows. Lives on the shop screen, which the level
// screen creates from a template on the first opening and switches on and off.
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

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    // The item on preview, or null when there is none to act on.
    ShopItem* previewed();
    void showCoins(std::int32_t coins);
};

} // namespace limber
