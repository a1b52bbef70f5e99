/*
 * Keeps the shop's item tiles, price tag and wear button in step with the catalogue. At start the
 * tile objects under the lists of the ShopBtns on the same object are found by name and remembered
 * together with their parts. From then on each late update compares the visible lists of the
 * current character with ShopManager, and rewrites a tile's text and colour only when its state
 * has changed. One small function decides that state, both for the tiles and for the static query
 * that also drives the price tag and the wear button.
 */
#include "game/shop/ShopTiles.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopBtns.h"
#include "game/services/Closet.h"
#include "game/shop/ShopManager.h"

#include <cctype>

namespace limber {

LIMBER_COMPONENT(ShopTiles) { type.field("ownedColor", &ShopTiles::ownedColor).field("wornColor", &ShopTiles::wornColor); }

namespace {

// The catalogue index at the end of a tile's name ("Dress3" is 3), or -1.
int trailingIndex(const std::string& name) {
    // For "Dress12" the scan moves back from 7 to 5, and the rest, "12", gives 12. The cast
    // matters because std::isdigit is undefined for negative char values.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    // The limit of four digits keeps the result at 9999 or below, so std::stoi cannot overflow.
    if (digits == name.size() || name.size() - digits > 4) return -1;
    return std::stoi(name.substr(digits));
}

// The selection the level character wears: a dress outside the catalogue is dress 0, as
// the level dresses it; glasses and hats outside it are none.
int wornIndex(const ShopManager& shop, CharacterItemType type, size_t count) {
    const int absent = type == CharacterItemType::Dress ? 0 : -1;
    const int stored = shop.selection(type, absent);
    // With 5 items and a stored 7 the range test fails: a dress gives 0, glasses or hair give -1,
    // which equals no tile's index, so no tile there shows as worn.
    if (stored >= 0 && static_cast<size_t>(stored) < count) return stored;
    return absent;
}

} // namespace

namespace {
// A null list or an index outside it also reads as Locked, so callers need not check first.
// Ownership is tested before wearing: an item that is selected but not unlocked is still Locked.
TileState stateIn(const std::vector<ShopItem>* items, int index, int worn) {
    if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return TileState::Locked;
    if (!(*items)[static_cast<size_t>(index)].IsUnlocked) return TileState::Locked;
    return index == worn ? TileState::Worn : TileState::Owned;
}
} // namespace

TileState ShopTiles::stateOf(CharacterItemType type, int index) {
    ShopManager* shop = instanceOf<ShopManager>();
    if (!shop) return TileState::Locked;
    std::vector<ShopItem>* items = shop->GetItems(shop->currentCharacter, type);
    if (!items) return TileState::Locked;
    return stateIn(items, index, wornIndex(*shop, type, items->size()));
}

void ShopTiles::collect(CharacterType character, CharacterItemType type, const Ref<SceneObject>& list) {
    if (!list) return;
    List l;
    l.character = character;
    l.type = type;
    l.list = list;
    for (Transform* child : list->transform().children()) {
        SceneObject& object = child->sceneObject();
        if (object.name() == "Highlight") {
            l.highlight.reset(&object);
            continue;
        }
        const int index = trailingIndex(object.name());
        if (index < 0) continue;
        Tile tile;
        tile.button.reset(&object);
        tile.index = index;
        if (Transform* chip = child->find("Price")) {
            // The chip's own colour has to be saved before the first refresh, which may paint
            // ownedColor or wornColor over it; a locked tile is painted with this saved value.
            tile.chip.reset(chip->sceneObject().getComponent<Image>());
            if (tile.chip) tile.lockedColor = tile.chip->color;
        }
        if (Transform* amount = child->find("Price/Amount")) tile.amount.reset(amount->sceneObject().getComponent<Text>());
        if (Transform* coin = child->find("Price/Coin")) tile.coin.reset(&coin->sceneObject());
        l.tiles.push_back(tile);
    }
    lists_.push_back(std::move(l));
}

void ShopTiles::onStart() {
    ShopBtns* screen = sceneObject().getComponent<ShopBtns>();
    if (!screen) return;
    collect(CharacterType::Boy, CharacterItemType::Dress, screen->boyDressList);
    collect(CharacterType::Boy, CharacterItemType::Glasses, screen->boyGlassesList);
    collect(CharacterType::Boy, CharacterItemType::Hair, screen->boyHatList);
    collect(CharacterType::Girl, CharacterItemType::Dress, screen->girlDressList);
    collect(CharacterType::Girl, CharacterItemType::Glasses, screen->girlGlassesList);
    collect(CharacterType::Girl, CharacterItemType::Hair, screen->girlHatList);
    if (screen->ItemPrice) {
        // The parent of ItemPrice is what gets switched, so everything under it disappears
        // together with the price.
        Transform* tag = screen->ItemPrice->sceneObject().transform().parent();
        if (tag) priceTag_.reset(&tag->sceneObject());
    }
    if (screen->selectButton)
        if (Transform* label = screen->selectButton->transform().find("Label"))
            wearText_.reset(label->sceneObject().getComponent<Text>());
}

// Brings one list up to date. A ShopManager must exist, which onLateUpdate checks first, and the
// list must belong to the current character, because previewIndex and the worn index both refer to
// that character.
void ShopTiles::refresh(List& list) {
    ShopManager* shop = instanceOf<ShopManager>();
    std::vector<ShopItem>* items = shop->GetItems(list.character, list.type);
    const bool previewHere = shop->previewType == list.type;
    const int worn = items ? wornIndex(*shop, list.type, items->size()) : -1;
    // Points into list.tiles, which is fine because the loop neither adds nor removes tiles.
    const Tile* previewed = nullptr;
    for (Tile& tile : list.tiles) {
        // A tile with no item (My look before a look is made) is not offered.
        const bool offered = items && static_cast<size_t>(tile.index) < items->size();
        if (tile.button && tile.button->activeSelf() != offered) setActive(tile.button, offered);
        if (!offered) continue;
        if (previewHere && tile.index == shop->previewIndex) previewed = &tile;
        const TileState state = stateIn(items, tile.index, worn);
        // A tile whose state is unchanged stops here. shown starts at -1, which is no TileState,
        // so the first pass fills in each offered tile. The preview test comes before this line
        // because the preview can move without any state changing.
        if (tile.shown == static_cast<int>(state)) continue;
        tile.shown = static_cast<int>(state);
        const bool locked = state == TileState::Locked;
        if (tile.amount) {
            // My look is always the player's: its chip names it instead.
            const bool mine = list.type == CharacterItemType::Dress && tile.index == shop->MyLookIndex();
            // Worn is tested first, so My look reads "Worn" while it is worn and "My look"
            // otherwise.
            if (!locked) tile.amount->text = state == TileState::Worn ? "Worn" : mine ? "My look" : "Owned";
            else if (items && static_cast<size_t>(tile.index) < items->size()) {
                const int price = (*items)[static_cast<size_t>(tile.index)].price;
                tile.amount->text = price == 0 ? "Free" : std::to_string(price);
            }
        }
        setActive(tile.coin, locked);
        if (tile.chip) tile.chip->color = locked ? tile.lockedColor : state == TileState::Worn ? wornColor : ownedColor;
    }
    if (list.highlight) {
        setActive(list.highlight, previewed != nullptr);
        if (previewed) {
            auto* frame = list.highlight->getComponent<RectTransform>();
            auto* button = previewed->button ? previewed->button->getComponent<RectTransform>() : nullptr;
            // The frame and the tile are children of the same list, so the position can be copied
            // as it is, provided both use the same anchors.
            if (frame && button) frame->anchoredPosition = button->anchoredPosition;
        }
    }
}

void ShopTiles::onLateUpdate() {
    ShopManager* shop = instanceOf<ShopManager>(NeededBy{*this});
    if (!shop) return;
    // Hidden lists and those of the other character are skipped; they catch up in the first late
    // update that finds them showing.
    for (List& list : lists_)
        if (list.character == shop->currentCharacter && list.list && list.list->activeInHierarchy()) refresh(list);
    // A preview index outside the catalogue also comes back as Locked, which leaves the tag on and
    // the button at "Wear".
    const TileState previewed = stateOf(shop->previewType, shop->previewIndex);
    // The price matters only while there is something to pay.
    if (priceTag_ && priceTag_->activeSelf() != (previewed == TileState::Locked))
        setActive(priceTag_, previewed == TileState::Locked);
    if (wearText_) {
        const char* label = wearLabel(previewed);
        if (wearText_->text != label) wearText_->text = label;
    }
}

} // namespace limber
