/*
 * Runs the interface of a level: it turns level events into labels and panels, and button presses
 * into scene loads, pauses and stored settings. onCreate subscribes to the events and finds the
 * managers, and onEnable then fills the labels from the level and the stored progress. A level's
 * end arrives in two steps, first the decision, which tidies the screen, then the end itself,
 * which opens the complete or fail panel. Which scene comes next is left to Progression. Managers
 * are looked up when needed and may be absent, in which case the step that needs them is skipped.
 */
#include "game/ui/UiManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/TemplateCodec.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "game/level/CountdownText.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/GameManager.h"
#include "game/frame/Progression.h"
#include "game/frame/SoundManager.h"
#include "game/services/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/level/TargetsManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyticsEventNames.h"
#include "game/monetisation/FirebaseManager.h"
#include "game/services/GameEvents.h"
#include "game/shop/ShopBtns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace limber {

// The strings are the registered names of these members, separate from the C++ names, so renaming
// a member does not rename what is registered.
LIMBER_COMPONENT(UiManager) {
    type.field("levelNo", &UiManager::levelNo)
        .field("NextLevel", &UiManager::NextLevel)
        .field("levelLabel", &UiManager::levelLabel)
        .field("nextLevelLabel", &UiManager::nextLevelLabel)
        .field("SettingScreen", &UiManager::SettingScreen)
        .field("LevelComplete", &UiManager::LevelComplete)
        .field("FailPanel", &UiManager::FailPanel)
        .field("FlagSelection", &UiManager::FlagSelection)
        .field("AvatarSelection", &UiManager::AvatarSelection)
        .field("soundOn", &UiManager::soundOn)
        .field("SoundOff", &UiManager::SoundOff)
        .field("MusicOn", &UiManager::MusicOn)
        .field("MusicOff", &UiManager::MusicOff)
        .field("leveltimeText", &UiManager::leveltimeText)
        .field("levelObjective", &UiManager::levelObjective)
        .field("CoinsDisplayOnLevelComplete", &UiManager::CoinsDisplayOnLevelComplete)
        .field("SquatDisplay", &UiManager::SquatDisplay)
        .field("levelProgressBar", &UiManager::levelProgressBar)
        .field("PlayUI", &UiManager::PlayUI)
        .field("ShopPanel", &UiManager::ShopPanel)
        .field("Shop", &UiManager::Shop)
        .field("moveableCoins", &UiManager::moveableCoins)
        .field("_skipPanel", &UiManager::_skipPanel)
        .operation("OnLevelComplete", &UiManager::OnLevelComplete)
        .operation("OnLevelFail", &UiManager::OnLevelFail)
        .operation("HideMovePoints", &UiManager::HideMovePoints)
        .operation("LevelSkipReward", &UiManager::LevelSkipReward)
        .operation("OnLevelSkipBtn", &UiManager::OnLevelSkipBtn)
        .operation("OnClickLevelNextBtn", &UiManager::OnClickLevelNextBtn)
        .operation("OnResatrt", &UiManager::OnResatrt)
        .operation("onClickHomeButton", &UiManager::onClickHomeButton)
        .operation("OnCLickShopBtn", &UiManager::OnCLickShopBtn)
        .operation("OnCloseShop", &UiManager::OnCloseShop)
        .operation("LoadSetting", &UiManager::LoadSetting)
        .operation("OnClickSettingBtn", &UiManager::OnClickSettingBtn)
        .operation("OnCloseSettingBtn", &UiManager::OnCloseSettingBtn)
        .operation("OnMusicVolumeOff", &UiManager::OnMusicVolumeOff)
        .operation("OnMusicVolumeOn", &UiManager::OnMusicVolumeOn)
        .operation("OnSoundVolumeOn", &UiManager::OnSoundVolumeOn)
        .operation("OnSoundVolumeoff", &UiManager::OnSoundVolumeoff)
        .operation("LoadLevel", &UiManager::LoadLevel)
        .routine("SkipLevelRoutine", &UiManager::SkipLevelRoutine)
        .routine("ShowIntersttial", &UiManager::ShowIntersttial)
        .routine("PanelSwitchAdCounter", &UiManager::PanelSwitchAdCounter);
}

namespace {

// The settings screen knows just two volumes for each channel, these and 0. LoadSetting compares
// stored values with them exactly, so the same constants must be used for storing.
constexpr float musicOn = SoundManager::musicOnVolume;
constexpr float effectsOn = SoundManager::effectsOnVolume;

// An unset label is skipped, so callers need not check the optional ones.
void setText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// The run's progress holder lives in the entry scene; without it the level
// plays without coins or progress.
GameManager* game(const Component& ui) { return instanceOf<GameManager>(NeededBy{ui}); }

// Without a progress holder the index is 0, which is then also the level number handed to the
// analytics names.
int currentLevel(const Component& ui) {
    GameManager* g = game(ui);
    return g ? g->currentlevel : 0;
}

void logEvent(const std::string& event) {
    if (FirebaseManager* firebase = instanceOf<FirebaseManager>()) firebase->LogCustomEvent(event);
}

// No ad manager (the run is ending) leaves nothing to wait for.
bool interstitialProcessed() {
    AdsManager* ads = instanceOf<AdsManager>();
    return !ads || ads->InterstitialAdIsProcessed();
}

// The clip is named by a pointer to member, such as &AudioClipsSource::BtnClick, so that the
// lookup of the clip source and the check for an unset clip stay here instead of at each button.
void playEffect(const Component& ui, std::shared_ptr<const AudioClip> AudioClipsSource::*clip) {
    SoundManager* sound = instanceOf<SoundManager>();
    AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{ui});
    if (sound && clips && clips->*clip) sound->PlayEffect(clips->*clip);
}

} // namespace

void UiManager::onCreate() {
    instance.claimNewest(*this);
    listenToTheLevel();
    // The level manager makes this interface while the scene is still waking; the
    // rest of the level is already made (if not yet switched on), so its managers are claimed.
    levelManager.reset(instanceOf<LevelManager>(NeededBy{*this}));
    // Looked up without naming a component that needs it; HideMovePoints copes with a level that
    // has none.
    targetsManager.reset(instanceOf<TargetsManager>());
}

void UiManager::onDestroy() {
    // Gives back the claim made in onCreate.
    instance.release(*this);
}

// Relies on levelManager having been set in onCreate. Each enable writes the labels afresh and
// empties the progress bar.
void UiManager::onEnable() {
    if (LevelManager* level = levelManager.get()) {
        const auto& objectives = level->LevelObjective;
        int index = level->CurrentPoints;
        // The sign is tested before the cast, since a negative index turned into size_t would
        // become a huge number.
        if (index >= 0 && static_cast<size_t>(index) < objectives.size()) {
            setText(levelObjective, objectives[static_cast<size_t>(index)]);
        } else {
            Log::warning("LevelManager has no objective text at index " + std::to_string(index) +
                         "; the objective line stays empty");
            setText(levelObjective, "");
        }
        // Room for the longest line at once, so that the later lines are copied without allocating.
        if (levelObjective) {
            size_t longest = 0;
            for (const std::string& line : objectives) longest = std::max(longest, line.size());
            // Done after the first line is set, because setText moves a new string in and would
            // replace a buffer reserved earlier.
            levelObjective->text.reserve(longest);
        }
    }
    int64_t levelAt = runtime().settings().getInt(StoredKeys::levelAt, 0);
    // "levelAt" counts from 0: a stored 4 shows level 5 and next level 6. The tutorial cases below
    // overwrite these numbers.
    setText(levelNo, std::to_string(levelAt + 1));
    setText(NextLevel, std::to_string(levelAt + 2));
    // The tutorials come before the numbered levels, so "levelAt" does not number them:
    // the title names the tutorial, and the panel names what the next button loads.
    switch (playedLevel()) {
    case PlayedLevel::FirstTutorial:
        setText(levelLabel, "Tutorial");
        setText(levelNo, "1");
        setText(nextLevelLabel, "Next tutorial");
        setText(NextLevel, "2");
        break;
    case PlayedLevel::SecondTutorial:
        setText(levelLabel, "Tutorial");
        setText(levelNo, "2");
        // After the second tutorial the next button leads to a numbered level, so the number comes
        // from currentlevel: 0 shows "1". It is widened before the addition so that the largest
        // int cannot overflow. Without a GameManager the number taken from "levelAt" stays.
        if (GameManager* g = game(*this)) setText(NextLevel, std::to_string(int64_t{g->currentlevel} + 1));
        break;
    case PlayedLevel::Level: break;
    }
    if (levelProgressBar) levelProgressBar->fillAmount = 0.f;
    // Shows the starting count, such as "0 / 10"; from then on squatsChanged rewrites it in the
    // same form.
    if (LevelManager* level = levelManager.get(); level && level->isSquatLevel && SquatDisplay) {
        SquatDisplay->sceneObject().setActive(true);
        SquatDisplay->text = std::to_string(level->currentSquats) + " / " + std::to_string(level->totalSquats);
    }
    // Comes before the music is started below, so the stored volume is already on the audio source
    // by then.
    LoadSetting();
    // The profile images show the stored choice from the level's first frame on.
    LoadProfileData();
    SoundManager* sound = instanceOf<SoundManager>();
    AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{*this});
    if (sound && clips && clips->GamePlayClip) sound->PlayBackgroundMusic(clips->GamePlayClip);
}

void UiManager::onStart() {
    if (AdsManager* ads = instanceOf<AdsManager>()) ads->ShowBanner(0);
    logEvent(AnalyticsEventNames::levelStart(currentLevel(*this)));
}

// The first tutorial's flag wins if both are set, and a scene without a level manager counts as a
// numbered level. The labels, the reward, the analytics event and the choice of the next scene all
// depend on this answer.
PlayedLevel UiManager::playedLevel() const {
    LevelManager* level = levelManager.get();
    if (level && level->isFirstTutorialLevel) return PlayedLevel::FirstTutorial;
    if (level && level->isSecondTutorialLevel) return PlayedLevel::SecondTutorial;
    return PlayedLevel::Level;
}

void UiManager::loadScene(const std::string& name) { runtime().loadScene(name); }

// ---- what the level tells ------------------------------------------------------

void UiManager::listenToTheLevel() {
    // Every handler captures a bare this, so each subscription also names this component as its
    // owner; a new one should do the same.
    GameEvents& events = GameEvents::of(runtime());
    events.countdownChanged.subscribe(*this, [this](double seconds) { showCountdown(seconds); });
    events.countdownWarning.subscribe(*this, [this] {
        // Pulses between the current scale and 1.1, half a second each way, without end. The
        // countdownStopped handler below is what ends it.
        if (leveltimeText) Tweens::scaleTo(leveltimeText->transform(), 1.1f, 0.5).setLoops(-1, LoopType::Yoyo);
    });
    events.countdownStopped.subscribe(*this, [this] {
        if (!leveltimeText) return;
        Transform& label = leveltimeText->transform();
        // The pulse is killed before the scale is reset; a tween still running would overwrite the
        // 1 on its next step.
        Tweens::killTweensOf(label);
        label.setLocalScale(glm::vec3(1.f));
    });
    events.levelProgress.subscribe(*this, [this](float progress) {
        if (!levelProgressBar) return;
        // Progress can arrive faster than the 0.15 seconds a fill takes. Killing the old tween
        // first leaves one tween driving the bar, which carries on from the fill it shows now.
        Tweens::killTweensOf(*levelProgressBar);
        Tweens::fillTo(*levelProgressBar, progress, 0.15).setEase(Ease::OutCubic);
    });
    events.squatsChanged.subscribe(*this, [this](int done, int needed) {
        setText(SquatDisplay, std::to_string(done) + " / " + std::to_string(needed));
    });
    // The decision only changes what is already on screen, depending on the cause. The result
    // panels, the reward and the end-of-level analytics wait for levelEnded.
    events.levelDecided.subscribe(*this, [this](const LevelEnd& end) { onLevelDecided(end); });
    events.levelEnded.subscribe(*this, [this](const LevelEnd& end) {
        if (end.won) OnLevelComplete();
        else OnLevelFail();
    });
    events.objectiveChanged.subscribe(*this, [this](const std::string& line) {
        // Assigned directly, not through setText: that takes its string by value and moves it in,
        // which would allocate and give up the buffer reserved in onEnable.
        if (levelObjective) levelObjective->text = line;
    });
    events.shopClosed.subscribe(*this, [this] { closeShopScreen(); });
}

// The label shows whole seconds: it is written when they change (or the label does).
void UiManager::showCountdown(double seconds) {
    if (!leveltimeText) return;
    const double whole = std::floor(seconds);
    // 12.9 and 12.1 both floor to 12, so the second call returns without formatting a string. The
    // label's pointer is compared too, so that a newly assigned label is written even within the
    // same second.
    if (whole == shownSeconds_ && leveltimeText.get() == shownOn_) return;
    leveltimeText->text = formatCountdown(seconds);
    shownSeconds_ = whole;
    shownOn_ = leveltimeText.get();
}

// The ball, pose and squat successes take the play controls away, and a fall hides the move
// points. No panel opens here.
void UiManager::onLevelDecided(const LevelEnd& end) {
    switch (end.cause) {
    case LevelEndCause::PoseReached:
    case LevelEndCause::SquatsDone:
    case LevelEndCause::BallScored: setActive(PlayUI, false); break;
    case LevelEndCause::BallMissed: Is_levelComp = true; break; // the level is over for the countdown
    case LevelEndCause::Fell: HideMovePoints(); break;
    case LevelEndCause::TimeUp: break; // the fail screen follows at once
    }
}

// ---- level end ---------------------------------------------------------------

void UiManager::OnLevelComplete() {
    GameManager* g = game(*this);
    // Must be written before the reward is added: CoinsAnimation reads this text as its starting
    // balance and totalCoins as the final one. With 300 coins and a reward of 200 the text says
    // 300, the total becomes 500 and the gain reads "+200". Written afterwards, the gain would be
    // "+0".
    setText(CoinsDisplayOnLevelComplete, std::to_string(g ? g->totalCoins : 0));
    const PlayedLevel played = playedLevel();
    if (g) Progression(runtime().settings()).rewardLevel(*g, played);
    Is_levelComp = true;
    // The level is over for the countdown, whoever showed this screen.
    if (LevelManager* level = levelManager.get()) level->stoptimmer();
    // Switched on after the reward, when both the old balance on the label and the new total are
    // in place.
    setActive(moveableCoins, true);
    setActive(LevelComplete, true);

    // A completed tutorial logs its own event and does not count towards an interstitial; only
    // numbered levels do.
    switch (played) {
    case PlayedLevel::FirstTutorial: logEvent(std::string(AnalyticsEventNames::firstTutorialComplete)); break;
    case PlayedLevel::SecondTutorial: logEvent(std::string(AnalyticsEventNames::secondTutorialComplete)); break;
    case PlayedLevel::Level:
        logEvent(AnalyticsEventNames::levelComplete(currentLevel(*this)));
        startRoutine(ShowIntersttial(), "ShowIntersttial");
        break;
    }
}

void UiManager::OnLevelFail() {
    if (LevelManager* level = levelManager.get()) level->stoptimmer();
    setActive(PlayUI, false);
    setActive(FailPanel, true);
    HideMovePoints();
    playEffect(*this, &AudioClipsSource::LevelLose);
    if (SoundManager* sound = instanceOf<SoundManager>()) sound->LowerMusic();
    logEvent(AnalyticsEventNames::levelFail(currentLevel(*this)));
    // Unlike a win, a failed tutorial counts towards the next interstitial as well.
    startRoutine(ShowIntersttial(), "ShowIntersttial");
}

void UiManager::HideMovePoints() {
    TargetsManager* targets = targetsManager.get();
    if (!targets) return;
    for (auto& point : targets->moveablePoints) setActive(point, false);
}

// Counts finished levels and shows an ad when the threshold is reached. With MainInterCounter() at
// 3, two ends return early and the third shows the ad. Since the test is "less than", a threshold
// lowered during the run still triggers at the next end.
Routine UiManager::ShowIntersttial() {
    FirebaseManager* pacing = instanceOf<FirebaseManager>();
    AdsManager* ads = instanceOf<AdsManager>();
    if (!pacing || !ads) co_return;
    pacing->currentMainInterCounter += 1;
    if (pacing->currentMainInterCounter < pacing->MainInterCounter()) co_return;
    // Reset before the wait, so level ends that come while the ad is up already count towards the
    // next one.
    pacing->currentMainInterCounter = 0;
    ads->ShowInterstitialAd();
    co_await Until(&interstitialProcessed);
}

// Counts openings and closings of the settings screen alike, so a threshold of 4 is reached on
// closing it the second time. The counter goes back to 0 only once the ad is processed; the test
// for equality keeps switches made during the wait from asking for another ad.
Routine UiManager::PanelSwitchAdCounter() {
    FirebaseManager* pacing = instanceOf<FirebaseManager>();
    AdsManager* ads = instanceOf<AdsManager>();
    if (!pacing || !ads) co_return;
    pacing->currentCounterAllP += 1;
    if (pacing->currentCounterAllP != pacing->SwitchAdCount()) co_return;
    ads->Show03InterstitialAd();
    co_await Until(&interstitialProcessed);
    // Looked up again: the wait spans frames.
    if (FirebaseManager* after = instanceOf<FirebaseManager>()) after->currentCounterAllP = 0;
}

// ---- moving between levels ------------------------------------------------------

void UiManager::OnLevelSkipBtn() {
    playEffect(*this, &AudioClipsSource::BtnClick);
    if (AdsManager* ads = instanceOf<AdsManager>()) {
        // The purpose is set before the ad is requested. Nothing is skipped here: the level
        // changes only when LevelSkipReward is called.
        ads->RewardedAdFor = "LevelSkip";
        ads->ShowRewardedAd();
    }
}

void UiManager::LevelSkipReward() { startRoutine(SkipLevelRoutine(), "SkipLevelRoutine"); }

Routine UiManager::SkipLevelRoutine() {
    setActive(_skipPanel, true);
    // Real time, so the skip panel stays up for one second even if the game is paused with a time
    // scale of 0.
    co_await WaitRealtime(1.0);
    LoadSetting();
    // Looked up after the wait, not before it, because a pointer taken earlier might no longer be
    // good a second later.
    GameManager* g = game(*this);
    if (!g) co_return;
    std::string next;
    {
        // The settings group lives only in this block, so it has ended before the scene load is
        // requested. The scene name is declared outside to outlive it.
        StoredSettings::Group skip(runtime().settings());
        next = Progression(runtime().settings()).skipScene(*g, playedLevel());
    }
    loadScene(next);
}

void UiManager::OnClickLevelNextBtn() {
    LoadSetting();
    playEffect(*this, &AudioClipsSource::PlayBtn);
    GameManager* g = game(*this);
    if (!g) return;
    // An empty result means there is no scene to go to, and the panel stays as it is.
    if (auto next = Progression(runtime().settings()).nextScene(*g, playedLevel())) loadScene(*next);
}

void UiManager::LoadLevel(int levelIndex) { loadScene(Progression(runtime().settings()).levelScene(levelIndex)); }

void UiManager::OnResatrt() {
    LoadSetting();
    playEffect(*this, &AudioClipsSource::BtnClick);
    // Restart may be pressed while a screen holds the game paused, and the reloaded scene should
    // not begin at time scale 0.
    runtime().setTimeScale(1);
    const Scene* active = runtime().activeScene();
    if (!active) return;
    // A negative build index marks a scene that has no place in the build order, so that one is
    // reloaded by name.
    if (active->buildIndex >= 0) runtime().loadScene(active->buildIndex);
    else runtime().loadScene(active->name);
}

void UiManager::onClickHomeButton() {
    runtime().setTimeScale(1);
    loadScene(Progression::mainMenuScene);
    // Puts the run's balance into the stored settings, where the main menu reads it when it finds
    // no GameManager.
    if (GameManager* g = game(*this)) runtime().settings().setInt(StoredKeys::totalCoins, g->totalCoins);
}

void UiManager::OnCLickShopBtn() {
    // Pauses the level for as long as the shop is open; closeShopScreen sets the time scale back
    // to 1.
    runtime().setTimeScale(0);
    setActive(ShopPanel, true);
    setActive(PlayUI, false);
    // The shop is instantiated the first time it is opened and kept. Later openings only switch
    // the same object on again, so its state carries over between visits.
    if (!shopInstance) {
        if (Shop && Shop->valid) shopInstance.reset(runtime().instantiate(*Shop));
        else Log::warning("UiManager: the level has no shop to open");
    } else {
        shopInstance->setActive(true);
    }
    // Called on each opening, not just the first, so that a reused shop is brought up to date as
    // well.
    if (shopInstance)
        if (ShopBtns* screen = shopInstance->getComponentInChildren<ShopBtns>(true)) screen->BoyOrGirl();
}

// Closing goes through the event, so that other listeners hear of it too. This component's own
// subscription then calls closeShopScreen, which does the actual work.
void UiManager::OnCloseShop() { GameEvents::of(runtime()).shopClosed.emit(); }

// Reverses OnCLickShopBtn step by step. The shop object is switched off, not destroyed, which is
// what lets the next opening reuse it.
void UiManager::closeShopScreen() {
    runtime().setTimeScale(1);
    setActive(ShopPanel, false);
    setActive(PlayUI, true);
    setActive(shopInstance, false);
}

// ---- settings screen --------------------------------------------------------------

void UiManager::setMusicVolume(float volume) {
    // Changes only the volume heard now. The lasting choice is written separately by storeVolume,
    // so LoadSetting can apply a volume without storing it again.
    SoundManager* sound = instanceOf<SoundManager>();
    if (sound && sound->_BGAudioSource) sound->_BGAudioSource->setVolume(volume);
}

void UiManager::setEffectsVolume(float volume) {
    SoundManager* sound = instanceOf<SoundManager>();
    if (sound && sound->_FGAudioSource) sound->_FGAudioSource->setVolume(volume);
}

// Shows exactly one of the two objects, so the pair acts as a single switch.
void UiManager::setToggle(const Ref<SceneObject>& on, const Ref<SceneObject>& off, bool isOn) {
    setActive(on, isOn);
    setActive(off, !isOn);
}

void UiManager::storeVolume(const char* key, float value) {
    StoredSettings& settings = runtime().settings();
    settings.setFloat(key, value);
    // Flushed at once, so the choice does not depend on a later save.
    settings.flush();
}

void UiManager::LoadSetting() {
    StoredSettings& settings = runtime().settings();
    // Only the exact "on" volume counts as on. A missing key reads as 0, and a stored value in
    // between is treated as off and played at 0. Restart calls this after a failed level has
    // lowered the music, which brings back the stored choice.
    bool music = settings.getFloat(StoredKeys::musicVolume, 0.f) == musicOn;
    setToggle(MusicOn, MusicOff, music);
    setMusicVolume(music ? musicOn : 0.f);
    bool effects = settings.getFloat(StoredKeys::soundVolume, 0.f) == effectsOn;
    setToggle(soundOn, SoundOff, effects);
    setEffectsVolume(effects ? effectsOn : 0.f);
}

void UiManager::OnClickSettingBtn() {
    runtime().setTimeScale(0);
    setActive(SettingScreen, true);
    setActive(PlayUI, false);
    playEffect(*this, &AudioClipsSource::BtnClick);
    // Opening counts as one panel switch and closing as another; both feed the same counter.
    startRoutine(PanelSwitchAdCounter(), "PanelSwitchAdCounter");
}

void UiManager::OnCloseSettingBtn() {
    runtime().setTimeScale(1);
    setActive(PlayUI, true);
    setActive(SettingScreen, false);
    playEffect(*this, &AudioClipsSource::BtnClick);
    startRoutine(PanelSwitchAdCounter(), "PanelSwitchAdCounter");
}

void UiManager::OnMusicVolumeOff() {
    // The music handlers act in the same order: the live volume, the stored value, the icons, then
    // the click. The click is a sound effect, so turning the music off does not touch its volume.
    setMusicVolume(0.f);
    storeVolume(StoredKeys::musicVolume, 0.f);
    setToggle(MusicOn, MusicOff, false);
    playEffect(*this, &AudioClipsSource::BtnClick);
}

void UiManager::OnMusicVolumeOn() {
    setMusicVolume(musicOn);
    storeVolume(StoredKeys::musicVolume, musicOn);
    setToggle(MusicOn, MusicOff, true);
    playEffect(*this, &AudioClipsSource::BtnClick);
}

void UiManager::OnSoundVolumeOn() {
    // Set before the click is requested, so the press that turns effects on can itself be heard.
    setEffectsVolume(effectsOn);
    storeVolume(StoredKeys::soundVolume, effectsOn);
    setToggle(soundOn, SoundOff, true);
    playEffect(*this, &AudioClipsSource::BtnClick);
}

void UiManager::OnSoundVolumeoff() {
    // Set to 0 first, so the click requested at the end already falls under the new setting.
    setEffectsVolume(0.f);
    storeVolume(StoredKeys::soundVolume, 0.f);
    setToggle(soundOn, SoundOff, false);
    playEffect(*this, &AudioClipsSource::BtnClick);
}

} // namespace limber
