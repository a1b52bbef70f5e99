#pragma once
// The stored keys of the shop's ownership and selection:
//   "Selected_{character}_{category}"          the selected item's index
//   "{character}_{category}_Unlocked_{index}"  1 when the item is owned
#include "game/shop/CharacterItemType.h"
#include "game/shop/CharacterType.h"

#include <string>

namespace limber {

class StoredSettings;

namespace ShopKeys {
std::string selected(CharacterType character, CharacterItemType type);
std::string unlocked(CharacterType character, CharacterItemType type, int index);
// The stored selection, or `absent` when there is none.
int selectedOr(StoredSettings& settings, CharacterType character, CharacterItemType type, int absent);
bool isUnlocked(StoredSettings& settings, CharacterType character, CharacterItemType type, int index);
} // namespace ShopKeys

} // namespace limber
