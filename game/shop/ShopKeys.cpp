/*
 * Builds the text keys for selection and ownership from the names of character and category, and
 * reads them from the settings. The names are part of the stored keys, so a changed spelling would
 * no longer find values saved under the old one.
 */
#include "game/shop/ShopKeys.h"

#include "engine/settings/StoredSettings.h"

namespace limber {

const char* nameOf(CharacterType character) { return character == CharacterType::Girl ? "Girl" : "Boy"; }

const char* nameOf(CharacterItemType type) {
    switch (type) {
    case CharacterItemType::Glasses: return "Glasses";
    case CharacterItemType::Hair: return "Hair";
    // Dress leaves the switch and shares the return below with any value outside the enum.
    case CharacterItemType::Dress: break;
    }
    return "Dress";
}

const std::vector<std::pair<CharacterType, const char*>>& EnumNames<CharacterType>::values() {
    static const std::vector<std::pair<CharacterType, const char*>> names{{CharacterType::Boy, "Boy"}, {CharacterType::Girl, "Girl"}};
    return names;
}

const std::vector<std::pair<CharacterItemType, const char*>>& EnumNames<CharacterItemType>::values() {
    static const std::vector<std::pair<CharacterItemType, const char*>> names{
        {CharacterItemType::Dress, "Dress"}, {CharacterItemType::Glasses, "Glasses"}, {CharacterItemType::Hair, "Hair"}};
    return names;
}

namespace ShopKeys {

std::string selected(CharacterType character, CharacterItemType type) {
    // Girl and Hair give "Selected_Girl_Hair".
    return std::string("Selected_") + nameOf(character) + "_" + nameOf(type);
}

std::string unlocked(CharacterType character, CharacterItemType type, int index) {
    // Boy, Glasses and 2 give "Boy_Glasses_Unlocked_2".
    return std::string(nameOf(character)) + "_" + nameOf(type) + "_Unlocked_" + std::to_string(index);
}

int selectedOr(StoredSettings& settings, CharacterType character, CharacterItemType type, int absent) {
    return settings.getInt(selected(character, type), absent);
}

bool isUnlocked(StoredSettings& settings, CharacterType character, CharacterItemType type, int index) {
    // A negative index, meaning no item, is refused before a key is built; a missing key reads as
    // 0, not owned.
    return index >= 0 && settings.getInt(unlocked(character, type, index), 0) == 1;
}

} // namespace ShopKeys
} // namespace limber
