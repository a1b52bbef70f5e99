// The profile avatar and flag of UiManager. Both lists work alike; each has its
// own fields, keys and ad label, gathered in a ProfileList for the shared code.
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/services/Profile.h"
#include "engine/ui/Image.h"
#include "game/monetisation/AdsManager.h"
#include "game/ui/UiManager.h"

namespace limber {

// The two selected indexes are not bound here: LoadProfileData fills them from the stored
// settings.
LIMBER_COMPONENT(UiManager) {
    type.field("FlagImage", &UiManager::FlagImage)
        .field("AvatarImage", &UiManager::AvatarImage)
        .field("Flags", &UiManager::Flags)
        .field("Avatars", &UiManager::Avatars)
        .field("AvatarAds", &UiManager::AvatarAds)
        .field("FlagAds", &UiManager::FlagAds)
        .operation("OnCLickAvatar", &UiManager::OnCLickAvatar)
        .operation("OnCloseAvatar", &UiManager::OnCloseAvatar)
        .operation("OnCLickFlagBtn", &UiManager::OnCLickFlagBtn)
        .operation("OnCLoseFlag", &UiManager::OnCLoseFlag)
        .operation("SelectAvatar", &UiManager::SelectAvatar)
        .operation("SelectFlag", &UiManager::SelectFlag)
        .operation("RewardAvatar", &UiManager::RewardAvatar)
        .operation("RewardFlag", &UiManager::RewardFlag)
        .operation("WatchAdToUnlockAvatar", &UiManager::WatchAdToUnlockAvatar)
        .operation("WatchAdToUnlockFlag", &UiManager::WatchAdToUnlockFlag)
        .operation("ApplyAvatarSelection", &UiManager::ApplyAvatarSelection)
        .operation("ApplyFlagSelection", &UiManager::ApplyFlagSelection)
        .operation("LoadProfileData", &UiManager::LoadProfileData)
        .operation("SaveProfileData", &UiManager::SaveProfileData);
}

namespace {

// The lists, picture and index are references to the UiManager's own members, so copying a
// ProfileList copies no entries, and writing to selected changes the component itself. It must not
// outlive the UiManager it was made from.
struct ProfileList {
    const char* what; // for the log
    ProfilePart part;
    const char* adLabel;
    std::vector<Ref<SceneObject>>& entries;
    std::vector<Ref<SceneObject>>& badges;
    Ref<Image>& profileImage;
    int& selected;
};

ProfileList avatars(UiManager& ui) {
    return {"avatar", ProfilePart::Avatar, "AvatarAd", ui.Avatars, ui.AvatarAds, ui.AvatarImage, ui.selectedAvatarIndex};
}
ProfileList flags(UiManager& ui) {
    return {"flag", ProfilePart::Flag, "FlagAd", ui.Flags, ui.FlagAds, ui.FlagImage, ui.selectedFlagIndex};
}

bool isUnlocked(StoredSettings& settings, const ProfileList& list, int index) {
    return Profile(settings).isUnlocked(list.part, index);
}

// An empty list puts every index out of range, including 0.
bool inRange(const ProfileList& list, int index) { return index >= 0 && static_cast<size_t>(index) < list.entries.size(); }

// Redraws the markers, ad badges and profile picture, and writes nothing to the settings. The
// marker follows index while the picture follows list.selected; select and LoadProfileData give
// both the same value before they get here.
void apply(StoredSettings& settings, ProfileList list, int index) {
    // A damaged or hand-edited stored choice would point past the entries: entry 0 is
    // shown instead, and the stored value stays as it is.
    if (!inRange(list, index) && !list.entries.empty())
        Log::warning(std::string("UiManager: there is no ") + list.what + " " + std::to_string(index) + "; showing " +
                     list.what + " 0");
    // With five entries, index 3 marks entry 3, while 7 or -1 marks entry 0.
    const int marked = inRange(list, index) ? index : 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const int entry = static_cast<int>(i);
        const bool unlocked = isUnlocked(settings, list, entry);
        // An entry whose object is gone, or whose button has no child to act as marker, is passed
        // over.
        if (SceneObject* button = list.entries[i].get(); button && button->transform().childCount() > 0)
            button->transform().child(0)->sceneObject().setActive(entry == marked);
        // With five entries and three badges, entries 3 and 4 have no badge to switch.
        if (i < list.badges.size()) setActive(list.badges[i], !unlocked);
    }
    // The empty check has to come before the lookup below, which falls back to entry 0 and would
    // read past the end of an empty list.
    if (!list.profileImage || list.entries.empty()) return;
    const int shown = inRange(list, list.selected) ? list.selected : 0;
    if (SceneObject* button = list.entries[static_cast<size_t>(shown)].get())
        if (Image* picture = button->getComponent<Image>()) list.profileImage->sprite = picture->sprite;
}

// Tries to store the choice through Profile and redraws if that succeeds. If it is refused, the
// marker and picture stay as they were and a rewarded ad is requested instead; without an
// AdsManager nothing more happens.
void select(UiManager& ui, ProfileList list, int index) {
    // Remembered even when the entry turns out to be locked, because RewardAvatar and RewardFlag
    // take no index and unlock whatever is stored here.
    list.selected = index;
    StoredSettings& settings = ui.runtime().settings();
    if (Profile(settings).select(list.part, index)) {
        apply(settings, list, index);
        return;
    }
    if (AdsManager* ads = instanceOf<AdsManager>()) {
        // ShowRewardedAd takes no argument, so this label, set first, is what tells an avatar ad
        // from a flag ad.
        ads->RewardedAdFor = list.adLabel;
        ads->ShowRewardedAd();
    }
}

void unlock(UiManager& ui, ProfileList list, int index) {
    // Owned and chosen in one write, then shown as a choice is.
    StoredSettings& settings = ui.runtime().settings();
    // Has to come before select, which would otherwise find the entry still locked and ask for an
    // ad.
    Profile(settings).unlockAndSelect(list.part, index);
    select(ui, list, index);
}

} // namespace

// Time scale 0 holds game time while the panel is open. Ad results still arrive, since SdkPump
// works on real time.
void UiManager::OnCLickAvatar() {
    runtime().setTimeScale(0);
    setActive(AvatarSelection, true);
    setActive(SettingScreen, false);
}

// Sets the time scale to 1 outright, whatever it was before the panel opened, and does not bring
// the settings screen back.
void UiManager::OnCloseAvatar() {
    runtime().setTimeScale(1);
    setActive(AvatarSelection, false);
}

void UiManager::OnCLickFlagBtn() {
    runtime().setTimeScale(0);
    setActive(FlagSelection, true);
    setActive(SettingScreen, false);
}

void UiManager::OnCLoseFlag() {
    runtime().setTimeScale(1);
    setActive(FlagSelection, false);
}

bool UiManager::IsAvatarUnlocked(int index) { return isUnlocked(runtime().settings(), avatars(*this), index); }
bool UiManager::IsFlagUnlocked(int index) { return isUnlocked(runtime().settings(), flags(*this), index); }

void UiManager::SelectAvatar(int index) { select(*this, avatars(*this), index); }
void UiManager::SelectFlag(int index) { select(*this, flags(*this), index); }

// Tapping locked avatar 4 leaves selectedAvatarIndex at 4, so this then unlocks and selects avatar
// 4.
void UiManager::RewardAvatar() { WatchAdToUnlockAvatar(selectedAvatarIndex); }
void UiManager::RewardFlag() { WatchAdToUnlockFlag(selectedFlagIndex); }

// Shows no ad itself: the entry is unlocked and selected at once. SelectAvatar is the call that
// requests an ad.
void UiManager::WatchAdToUnlockAvatar(int index) { unlock(*this, avatars(*this), index); }
void UiManager::WatchAdToUnlockFlag(int index) { unlock(*this, flags(*this), index); }

void UiManager::ApplyAvatarSelection(int index) { apply(runtime().settings(), avatars(*this), index); }
void UiManager::ApplyFlagSelection(int index) { apply(runtime().settings(), flags(*this), index); }

void UiManager::LoadProfileData() {
    Profile profile(runtime().settings());
    // Runs before the Apply calls below, because they ask Profile which entries are unlocked to
    // decide which badges to show.
    profile.ownFirstEntries();
    selectedAvatarIndex = profile.selected(ProfilePart::Avatar);
    selectedFlagIndex = profile.selected(ProfilePart::Flag);
    ApplyAvatarSelection(selectedAvatarIndex);
    ApplyFlagSelection(selectedFlagIndex);
}

void UiManager::SaveProfileData() {
    // The remembered index may be a locked entry whose ad was not watched: storing it
    // would make that entry the profile choice for free. Such a choice is not stored.
    Profile profile(runtime().settings());
    // A refused choice needs no handling: the result is dropped, and unlike in select no ad is
    // requested.
    for (ProfileList list : {avatars(*this), flags(*this)}) profile.select(list.part, list.selected);
}

} // namespace limber
