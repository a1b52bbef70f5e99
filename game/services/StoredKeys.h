#pragma once
// The keys the game keeps in the stored settings, each named once here and
// spelled exactly as stored files hold them (renaming one loses players'
// progress). The shop's per-item keys are built by Closet.
namespace limber::StoredKeys {

// The consent answer, "Yes" or "No".
inline constexpr const char* privacyAccepted = "IsPrivacyAccepted";

// Progress (see Progression): 0 or 1 flags, the last level completed, the last random pick.
inline constexpr const char* firstTutorial = "FirstTutorial";
inline constexpr const char* secondTutorial = "SecondTutorial";
inline constexpr const char* randomLevelsStart = "RandomLevelsStart";
inline constexpr const char* levelAt = "levelAt";
inline constexpr const char* lastRandomLevel = "LastRandomLevel";

inline constexpr const char* totalCoins = "TotalCoins";

// Volumes from the settings screen, and the master sound switch, "True" or "False".
inline constexpr const char* musicVolume = "MusicVolume";
inline constexpr const char* soundVolume = "SoundVolume";
inline constexpr const char* soundsEnabled = "sounds_settings_key";

// The profile: the selected entries, and prefixes followed by an entry's index.
inline constexpr const char* selectedAvatar = "SelectedAvatar";
inline constexpr const char* selectedFlag = "SelectedFlag";
inline constexpr const char* avatarUnlockedPrefix = "AvatarUnlocked_";
inline constexpr const char* flagUnlockedPrefix = "FlagUnlocked_";

} // namespace limber::StoredKeys
