// The profile avatar and flag on the real level screen: selection, the ad
// unlock through the rewarded-ad flow, badges, markers and the stored keys.
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Image.h"
#include "tests/support/LevelWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace limber {
namespace {

// The two lists are alike; each case runs on both.
struct Side {
    // Holds pointers to members of UiManager, not to an object, so one table serves every new
    // interface a test creates. They are applied with .* to the current one, and the calls need
    // the outer parentheses because a call binds tighter than .* does.
    const char* name;
    std::vector<Ref<SceneObject>> UiManager::*entries;
    std::vector<Ref<SceneObject>> UiManager::*badges;
    Ref<Image> UiManager::*image;
    int UiManager::*selected;
    void (UiManager::*open)();
    void (UiManager::*close)();
    void (UiManager::*select)(int);
    Ref<SceneObject> UiManager::*panel;
    const char* selectedKey;
    const char* unlockedPrefix;
    const char* picturePrefix;
    const char* label;
};
// The order has to follow the fields of Side exactly. Entries and badges have the same type, as do
// open and close, so a swapped pair would still compile and fail only when run.
const Side sides[] = {
    {"Avatar", &UiManager::Avatars, &UiManager::AvatarAds, &UiManager::AvatarImage, &UiManager::selectedAvatarIndex,
     &UiManager::OnCLickAvatar, &UiManager::OnCloseAvatar, &UiManager::SelectAvatar, &UiManager::AvatarSelection,
     "SelectedAvatar", "AvatarUnlocked_", "Avatar_", "AvatarAd"},
    {"Flag", &UiManager::Flags, &UiManager::FlagAds, &UiManager::FlagImage, &UiManager::selectedFlagIndex,
     &UiManager::OnCLickFlagBtn, &UiManager::OnCLoseFlag, &UiManager::SelectFlag, &UiManager::FlagSelection,
     "SelectedFlag", "FlagUnlocked_", "Flag_", "FlagAd"},
};

void PrintTo(const Side& side, std::ostream* out) { *out << side.name; }

class Profile : public ::testing::TestWithParam<Side> {
protected:
    const Side& side() const { return GetParam(); }
    UiManager& ui() { return world.ui(); }
    StoredSettings& settings() { return world->settings(); }
    // This and badges() return references to the interface's own lists, so a test that resizes one
    // changes what UiManager works with.
    std::vector<Ref<SceneObject>>& entries() { return ui().*side().entries; }
    std::vector<Ref<SceneObject>>& badges() { return ui().*side().badges; }
    // The selection mark is the first child of each entry, so an entry without children or with
    // another order would break this check.
    bool marked(size_t i) { return entries()[i]->transform().child(0)->sceneObject().activeSelf(); }
    bool badged(size_t i) { return badges()[i]->activeSelf(); }
    std::string shown() { return (ui().*side().image)->sprite; }
    void select(int index) { (ui().*side().select)(index); }
    std::string picture(int i) { return side().picturePrefix + std::to_string(i); }
    // Walks from the newest show back to the first rewarded one, passing over interstitials. It
    // gives null when no rewarded ad was shown, so callers check it before use.
    const AdShowRecord* lastRewardedShow() {
        const auto& shows = world.ads.shows();
        for (auto it = shows.rbegin(); it != shows.rend(); ++it)
            if (it->format == AdFormat::Rewarded) return &*it;
        return nullptr;
    }

    test::LevelWorld world;
};

// Entry 0 is unlocked by starting the level, not by the test; the default of 0 makes an absent key
// fail. Badges and entries must match in number here, as both are read with the same index.
TEST_P(Profile, AFreshInstallShowsEntryZeroWithBadgesOnEveryOtherEntry) {
    world.startLevel();
    ASSERT_GE(entries().size(), side().name == std::string("Avatar") ? 8u : 12u);
    ASSERT_EQ(badges().size(), entries().size());
    EXPECT_EQ(settings().getInt(std::string(side().unlockedPrefix) + "0", 0), 1);
    EXPECT_EQ(ui().*side().selected, 0);
    EXPECT_EQ(shown(), picture(0)) << "the level screen's profile image";
    for (size_t i = 0; i < entries().size(); ++i) {
        EXPECT_EQ(marked(i), i == 0) << i;
        EXPECT_EQ(badged(i), i != 0) << i;
    }
}

TEST_P(Profile, PanelsFreezeTheGameAndLeaveTheSettingsScreen) {
    world.startLevel();
    // The settings screen is opened first because the panel is reached from there; opening the
    // panel must hide it, and closing the panel must not bring it back.
    ui().OnClickSettingBtn();
    (ui().*side().open)();
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(world.active(ui().*side().panel));
    EXPECT_FALSE(world.active(ui().SettingScreen));
    (ui().*side().close)();
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(world.active(ui().*side().panel));
    EXPECT_FALSE(world.active(ui().SettingScreen)) << "closing opens nothing by itself";
}

TEST_P(Profile, AWatchedAdUnlocksSelectsAndStoresTheLockedEntry) {
    world.startLevel();
    world.fillAds();
    // Entry 3 is still locked, so this starts a rewarded ad instead of selecting. The label kept
    // in the AdsManager tells which list the reward is for.
    select(3);
    const AdShowRecord* show = lastRewardedShow();
    ASSERT_TRUE(show) << "a locked entry asks for an ad";
    EXPECT_EQ(instanceOf<AdsManager>()->RewardedAdFor, side().label);
    // The default of -1 tells "never stored" apart from a stored choice of entry 0.
    EXPECT_EQ(settings().getInt(side().selectedKey, -1), -1) << "nothing is stored before the reward";
    EXPECT_FALSE(marked(3));
    // The reward alone is enough: one step later, with the ad not yet closed, the entry is
    // unlocked, selected and stored.
    world.ads.grantReward(show->ad);
    world->step();
    EXPECT_EQ(settings().getInt(std::string(side().unlockedPrefix) + "3", 0), 1);
    EXPECT_EQ(settings().getInt(side().selectedKey, -1), 3);
    EXPECT_EQ(StoredSettings(settings().dataDir()).getInt(std::string(side().unlockedPrefix) + "3", 0), 1)
        << "the unlock is flushed to disk";
    EXPECT_FALSE(badged(3));
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(0));
    EXPECT_EQ(shown(), picture(3));
    const auto& events = world.appServices.events();
    EXPECT_NE(std::find(events.begin(), events.end(), std::string("rewarded_for_") + side().label), events.end());
}

TEST_P(Profile, AnAdClosedEarlyOrNotFilledChangesNothing) {
    world.startLevel();
    world.fillAds();
    // The popup is made by the test and handed to the AdsManager. It starts inactive so that its
    // later activation can be seen.
    SceneObject* popup = world->createObject("AdNotAvailable");
    popup->setActive(false);
    instanceOf<AdsManager>()->AdNotAvailable.reset(popup);
    select(3);
    const AdShowRecord* show = lastRewardedShow();
    ASSERT_TRUE(show);
    // Closed without a grant, as when the player leaves early. Entry 3 stays locked although it is
    // still the remembered index.
    world.ads.closeAd(show->ad);
    world->step();
    EXPECT_EQ(settings().getInt(std::string(side().unlockedPrefix) + "3", 0), 0);
    EXPECT_TRUE(badged(3));
    EXPECT_EQ(shown(), picture(0));
    EXPECT_EQ(ui().*side().selected, 3) << "the asked-for entry is remembered until the next choice";

    // The remembered index is 3 at this point, so saving has to check the unlock and not just
    // write the index.
    ui().SaveProfileData();
    EXPECT_EQ(settings().getInt(side().selectedKey, -1), -1) << "a locked entry never becomes the stored choice";

    // Entry 0 is already unlocked, so it is selected and stored at once without an ad.
    select(0);
    EXPECT_EQ(settings().getInt(side().selectedKey, -1), 0);
    EXPECT_TRUE(marked(0));
    EXPECT_TRUE(badged(3));

    // Every tier used up and not refilled: no fill, the no-ad popup instead.
    for (int i = 0; i < 3; ++i) {
        select(5);
        if (const AdShowRecord* s = lastRewardedShow()) world.ads.closeAd(s->ad);
        world->step();
    }
    // With no ad left to show, this request leaves entry 5 locked, and the stored choice is still
    // the 0 from the earlier selection.
    select(5);
    world->step();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(settings().getInt(std::string(side().unlockedPrefix) + "5", 0), 0);
    EXPECT_EQ(settings().getInt(side().selectedKey, -1), 0);
}

TEST_P(Profile, AStoredChoiceOutsideTheListShowsEntryZeroAndIsKept) {
    // 99 lies past the end of both lists' minimum use and -1 before their start; either one must
    // lead to entry 0 and a warning that names the stored number.
    for (int stored : {99, -1}) {
        SCOPED_TRACE(stored);
        settings().setInt(side().selectedKey, stored);
        world.log().clear();
        world.startLevel();
        EXPECT_EQ(shown(), picture(0));
        EXPECT_TRUE(marked(0));
        EXPECT_TRUE(world.log().contains(std::string("UiManager: there is no ") + (side().name == std::string("Avatar") ? "avatar" : "flag") +
                                             " " + std::to_string(stored) + "; showing " +
                                             (side().name == std::string("Avatar") ? "avatar" : "flag") + " 0",
                                         LogLevel::Warning));
        // Saving after the fallback must not write 0 over the stored number, although entry 0 is
        // the one on display.
        ui().SaveProfileData();
        EXPECT_EQ(settings().getInt(side().selectedKey, 0), stored) << "the stored value is left as it was";
        // The level and its interface are removed so that the next stored value is read by a newly
        // started pair.
        world->destroyImmediate(&world.level->sceneObject());
        world->destroyImmediate(&ui().sceneObject());
        world->step();
    }
}

TEST_P(Profile, ABadgeListShorterThanTheEntriesLeavesTheRestWithoutBadges) {
    world.startLevel();
    // Only indices 0 and 1 still have a badge. Applying a selection walks entries that now have
    // none and must not read past the end of the shorter list.
    badges().resize(2);
    // The unlock is written straight to the settings, without an ad and without changing the
    // selected index. That is why entry 1 gets the mark while the image still shows entry 0.
    settings().setInt(std::string(side().unlockedPrefix) + "1", 1);
    (ui().*(side().name == std::string("Avatar") ? &UiManager::ApplyAvatarSelection : &UiManager::ApplyFlagSelection))(1);
    EXPECT_FALSE(badged(1)) << "an unlocked entry's badge goes";
    EXPECT_TRUE(marked(1));
    EXPECT_EQ(shown(), picture(0)) << "the profile image follows the remembered choice, not the argument";
}

INSTANTIATE_TEST_SUITE_P(BothLists, Profile, ::testing::ValuesIn(sides),
                         [](const ::testing::TestParamInfo<Side>& p) { return std::string(p.param.name); });

} // namespace
} // namespace limber
