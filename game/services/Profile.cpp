/*
 * Keeps avatars and flags under parallel keys, with the part choosing the prefix and the selection
 * key. Choosing an entry depends on its ownership, and entry 0 counts as owned whatever is stored.
 */
#include "game/services/Profile.h"

#include "engine/settings/StoredSettings.h"
#include "game/services/StoredKeys.h"

#include <string>

namespace limber {

namespace {
std::string unlockedKey(ProfilePart part, int index) {
    return (part == ProfilePart::Avatar ? StoredKeys::avatarUnlockedPrefix : StoredKeys::flagUnlockedPrefix) +
           std::to_string(index);
}
const char* selectedKey(ProfilePart part) {
    return part == ProfilePart::Avatar ? StoredKeys::selectedAvatar : StoredKeys::selectedFlag;
}
} // namespace

// Index 0 passes without reading the settings, so it can be chosen even before ownFirstEntries has
// run.
bool Profile::isUnlocked(ProfilePart part, int index) const {
    return index == 0 || settings_.getInt(unlockedKey(part, index), 0) == 1;
}

int32_t Profile::selected(ProfilePart part) const { return settings_.getInt(selectedKey(part), 0); }

// Does not flush, so a caller that needs the choice on disk at once must flush itself.
bool Profile::select(ProfilePart part, int index) {
    if (!isUnlocked(part, index)) return false;
    settings_.setInt(selectedKey(part), index);
    return true;
}

void Profile::unlockAndSelect(ProfilePart part, int index) {
    // The unlock is flushed, and the choice joins that write.
    StoredSettings::Group unlock(settings_);
    settings_.setInt(unlockedKey(part, index), 1);
    settings_.flush();
    // Has to follow the unlock, as select checks the flag just stored.
    select(part, index);
}

// Sets both flags on each call without flushing or touching the current choices.
void Profile::ownFirstEntries() {
    settings_.setInt(unlockedKey(ProfilePart::Avatar, 0), 1);
    settings_.setInt(unlockedKey(ProfilePart::Flag, 0), 1);
}

} // namespace limber
