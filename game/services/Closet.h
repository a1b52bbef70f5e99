#pragma once
// What each character owns in the shop and what it wears, per category. The
// only reader and writer of the keys, spelled as stored files hold them:
//   "Selected_{character}_{category}"          the selected item's index
//   "{character}_{category}_Unlocked_{index}"  1 when the item is owned
//   "Selected_{character}_MyLook"             1 while the character wears the look made in
//                                             the creator instead of the selected dress
// A change is flushed; inside a player action's settings group the flush
// joins the action's one write.
#include "game/services/CharacterItemType.h"
#include "game/services/CharacterType.h"

#include <string>

namespace limber {

class StoredSettings;

class Closet {
public:
    explicit Closet(StoredSettings& settings) : settings_(settings) {}

    static std::string selectedKey(CharacterType character, CharacterItemType type);
    static std::string unlockedKey(CharacterType character, CharacterItemType type, int index);
    static std::string myLookKey(CharacterType character);

    bool isUnlocked(CharacterType character, CharacterItemType type, int index) const;
    // The stored selection, or `absent` when there is none.
    int selectedOr(CharacterType character, CharacterItemType type, int absent) const;
    bool hasSelection(CharacterType character, CharacterItemType type) const;

    // Stores the selection when the item is owned; false (nothing stored) otherwise. A dress
    // selected takes the place of the creator's look.
    bool select(CharacterType character, CharacterItemType type, int index);
    // Owns the item and selects it, in one write.
    void unlockAndSelect(CharacterType character, CharacterItemType type, int index);
    // The first dress is always owned, and worn until another is selected.
    void ownFirstDress(CharacterType character);

    // The look made in the creator, worn in place of the selected dress (which stays
    // stored, for when that look is gone) until a dress is selected again.
    bool wearsMyLook(CharacterType character) const;
    void wearMyLook(CharacterType character);

private:
    StoredSettings& settings_;
};

} // namespace limber
