/*
 * Builds the stored key names from character, category and index, and keeps ownership, selection
 * and the creator's look consistent on top of them. Selecting checks ownership first, so unlocking
 * has to store its flag before it selects. The look is a separate flag beside the dress selection,
 * and selecting a dress clears it.
 */
#include "game/services/Closet.h"

#include "engine/settings/StoredSettings.h"

namespace limber {

const char* nameOf(CharacterType character) { return character == CharacterType::Girl ? "Girl" : "Boy"; }

// A value outside the enum also ends up as "Dress", so the key builders always get a name.
const char* nameOf(CharacterItemType type) {
    switch (type) {
    case CharacterItemType::Glasses: return "Glasses";
    case CharacterItemType::Hair: return "Hair";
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

// Girl and Hair give "Selected_Girl_Hair"; the enum name goes into the key, not the label on
// screen.
std::string Closet::selectedKey(CharacterType character, CharacterItemType type) {
    return std::string("Selected_") + nameOf(character) + "_" + nameOf(type);
}

std::string Closet::unlockedKey(CharacterType character, CharacterItemType type, int index) {
    return std::string(nameOf(character)) + "_" + nameOf(type) + "_Unlocked_" + std::to_string(index);
}

std::string Closet::myLookKey(CharacterType character) { return std::string("Selected_") + nameOf(character) + "_MyLook"; }

// A negative index is refused before a key is built, and any stored number other than 1 counts as
// not owned.
bool Closet::isUnlocked(CharacterType character, CharacterItemType type, int index) const {
    return index >= 0 && settings_.getInt(unlockedKey(character, type, index), 0) == 1;
}

// Returns the stored index as it is, without checking that the item is owned.
int Closet::selectedOr(CharacterType character, CharacterItemType type, int absent) const {
    return settings_.getInt(selectedKey(character, type), absent);
}

bool Closet::hasSelection(CharacterType character, CharacterItemType type) const {
    return settings_.hasKey(selectedKey(character, type));
}

bool Closet::select(CharacterType character, CharacterItemType type, int index) {
    if (!isUnlocked(character, type, index)) return false;
    settings_.setInt(selectedKey(character, type), index);
    // Glasses and hair leave the look on. The key goes before the flush, so the new dress and the
    // cleared look are written together.
    if (type == CharacterItemType::Dress) settings_.deleteKey(myLookKey(character));
    settings_.flush();
    return true;
}

bool Closet::wearsMyLook(CharacterType character) const { return settings_.getInt(myLookKey(character), 0) == 1; }

// The dress selection is left untouched, which lets it return once the look's key is deleted.
void Closet::wearMyLook(CharacterType character) {
    settings_.setInt(myLookKey(character), 1);
    settings_.flush();
}

void Closet::unlockAndSelect(CharacterType character, CharacterItemType type, int index) {
    // The unlock is flushed, and the selection joins that write.
    StoredSettings::Group unlock(settings_);
    settings_.setInt(unlockedKey(character, type, index), 1);
    settings_.flush();
    // Reads back the flag set above; selecting first would be refused for an item not owned yet.
    select(character, type, index);
}

// Can be repeated: the flag is set to 1 again, and an existing selection is kept.
void Closet::ownFirstDress(CharacterType character) {
    StoredSettings::Group defaults(settings_);
    settings_.setInt(unlockedKey(character, CharacterItemType::Dress, 0), 1);
    settings_.flush();
    if (!hasSelection(character, CharacterItemType::Dress)) {
        // Written directly because select would also delete the creator's look.
        settings_.setInt(selectedKey(character, CharacterItemType::Dress), 0);
        settings_.flush();
    }
}

} // namespace limber
