/*
 * Registers ShopItem's four fields under their own names from the initialiser of a file-local
 * constant, so no function has to be called for it.
 */
#include "game/shop/ShopItem.h"

#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"

namespace limber {

namespace {
[[maybe_unused]] const bool shopItemFieldsRegistered = [] {
    using F = StructFields<ShopItem>;
    F::add("DressScriptable", &ShopItem::DressScriptable);
    F::add("price", &ShopItem::price);
    F::add("IsUnlocked", &ShopItem::IsUnlocked);
    F::add("Objects", &ShopItem::Objects);
    return true;
}();
} // namespace

} // namespace limber
