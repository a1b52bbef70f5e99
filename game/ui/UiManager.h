#pragma once
// The user interface of a level scene: the in-play overlay, the level-complete,
// fail and skip panels, the settings screen, and the buttons that move between
// levels. Created by the level's LevelManager from the Ui_Canvas template.
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

class Image;
struct LevelEnd;
class LevelManager;
class TargetsManager;
struct Template;
class Text;
enum class PlayedLevel;

class UiManager : public Component {
public:
    // The current level's interface; the newest copy wins.
    static inline StaticInstance<UiManager> instance;

    Ref<Text> levelNo;
    Ref<Text> NextLevel;
    // The words before the two numbers ("Level", "Next level"): a tutorial names itself there.
    Ref<Text> levelLabel;
    Ref<Text> nextLevelLabel;
    Ref<SceneObject> SettingScreen;
    Ref<SceneObject> LevelComplete;
    Ref<SceneObject> FailPanel;
    Ref<SceneObject> FlagSelection;
    Ref<SceneObject> AvatarSelection;
    Ref<SceneObject> soundOn;
    Ref<SceneObject> SoundOff;
    Ref<SceneObject> MusicOn;
    Ref<SceneObject> MusicOff;
    bool Is_levelComp = false;
    Ref<Text> leveltimeText;
    Ref<Text> levelObjective;
    Ref<Text> CoinsDisplayOnLevelComplete;
    Ref<Text> SquatDisplay;
    Ref<Image> levelProgressBar;
    Ref<SceneObject> PlayUI;
    Ref<SceneObject> ShopPanel;
    Ref<LevelManager> levelManager;
    std::shared_ptr<const Template> Shop;
    Ref<SceneObject> moveableCoins;
    Ref<TargetsManager> targetsManager;
    Ref<SceneObject> _skipPanel;
    Ref<SceneObject> shopInstance;

    // Profile: the chosen avatar and flag, shown in two images of the level screen.
    Ref<Image> FlagImage;
    Ref<Image> AvatarImage;
    int selectedAvatarIndex = 0;
    int selectedFlagIndex = 0;
    // One button per entry; each carries the entry's picture, its first child is the selection marker.
    std::vector<Ref<SceneObject>> Flags;
    std::vector<Ref<SceneObject>> Avatars;
    // Per entry, the badge saying an ad unlocks it; may be shorter than the entries.
    std::vector<Ref<SceneObject>> AvatarAds;
    std::vector<Ref<SceneObject>> FlagAds;

    // Called by the level's play.
    void OnLevelComplete();
    void OnLevelFail();
    void HideMovePoints();
    void LevelSkipReward();

    // Buttons.
    void OnLevelSkipBtn();
    void OnClickLevelNextBtn();
    void OnResatrt();
    void onClickHomeButton();
    void OnCLickShopBtn();
    void OnCloseShop();

    // Settings screen.
    void LoadSetting();
    void OnClickSettingBtn();
    void OnCloseSettingBtn();
    void OnMusicVolumeOff();
    void OnMusicVolumeOn();
    void OnSoundVolumeOn();
    void OnSoundVolumeoff();

    void LoadLevel(int levelIndex);

    // Profile panels, opened from the settings screen.
    void OnCLickAvatar();
    void OnCloseAvatar();
    void OnCLickFlagBtn();
    void OnCLoseFlag();
    void SelectAvatar(int index);
    void SelectFlag(int index);
    void RewardAvatar();
    void RewardFlag();
    void WatchAdToUnlockAvatar(int index);
    void WatchAdToUnlockFlag(int index);
    void ApplyAvatarSelection(int index);
    void ApplyFlagSelection(int index);
    bool IsAvatarUnlocked(int index);
    bool IsFlagUnlocked(int index);
    void LoadProfileData();
    void SaveProfileData();

    Routine SkipLevelRoutine();
    Routine ShowIntersttial();
    Routine PanelSwitchAdCounter();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;

private:
    PlayedLevel playedLevel() const;
    void loadScene(const std::string& name);
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    void setToggle(const Ref<SceneObject>& on, const Ref<SceneObject>& off, bool isOn);
    void storeVolume(const char* key, float value);
    // What the level tells the screen.
    void listenToTheLevel();
    void showCountdown(double seconds);
    void onLevelDecided(const LevelEnd& end);
    void closeShopScreen();

    double shownSeconds_ = -1; // the whole seconds the countdown label shows
    const Text* shownOn_ = nullptr;
};

} // namespace limber
