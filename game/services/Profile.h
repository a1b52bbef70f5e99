#pragma once
// The player's profile: which avatars and flags are owned, and which of each is
// chosen. The first entry of each is always owned. An unlock is one write of
// the stored settings with the choice it makes; a plain choice is kept in
// memory and written with the next flush.
//   Stored keys: "AvatarUnlocked_N", "FlagUnlocked_N" (1 when owned),
//   "SelectedAvatar", "SelectedFlag".
#include <cstdint>

namespace limber {

class StoredSettings;

enum class ProfilePart { Avatar, Flag };

class Profile {
public:
    explicit Profile(StoredSettings& settings) : settings_(settings) {}

    bool isUnlocked(ProfilePart part, int index) const;
    // The stored choice, 0 when there is none.
    int32_t selected(ProfilePart part) const;
    // Stores the choice when the entry is owned; false (nothing stored) otherwise.
    bool select(ProfilePart part, int index);
    // Owns the entry and chooses it, in one write.
    void unlockAndSelect(ProfilePart part, int index);
    // Marks the first entries owned.
    void ownFirstEntries();

private:
    StoredSettings& settings_;
};

} // namespace limber
