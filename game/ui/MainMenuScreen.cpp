#include "game/ui/MainMenuScreen.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/GameManager.h"
#include "game/frame/Progression.h"
#include "game/frame/SoundManager.h"
#include "game/services/StoredKeys.h"

namespace limber {

LIMBER_COMPONENT(MainMenuScreen) {
    type.operation("OnPlayButton", &MainMenuScreen::OnPlayButton).operation("OnCreateButton", &MainMenuScreen::OnCreateButton);
}

void MainMenuScreen::OnCreateButton() {
    if (loading_) return;
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    if (SoundManager* sound = SoundManager::Instance(); sound && clips && clips->BtnClick) sound->PlayEffect(clips->BtnClick);
    loading_ = true;
    runtime().setTimeScale(1);
    runtime().loadScene("CharacterCreator");
}

void MainMenuScreen::OnPlayButton() {
    // One press, one scene: a second press before the load could draw another random level.
    if (loading_) return;
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    if (SoundManager* sound = SoundManager::Instance(); sound && clips && clips->PlayBtn) sound->PlayEffect(clips->PlayBtn);

    StoredSettings& settings = runtime().settings();
    // Flags the game never writes give no scene (the progression says so); the menu stays.
    std::optional<std::string> scene = Progression(settings).entryScene();
    if (!scene) return;
    // A launch reads the level index from "levelAt" once both tutorials are done, so that
    // Level n is played with currentlevel n - 1; a level started from here is numbered alike.
    if (settings.getInt(StoredKeys::firstTutorial) == 1 && settings.getInt(StoredKeys::secondTutorial) == 1) {
        if (GameManager* game = GameManager::instance.get()) game->currentlevel = settings.getInt(StoredKeys::levelAt, 0);
        else Log::warning("MainMenuScreen: there is no GameManager; the level plays without progress");
    }
    loading_ = true;
    runtime().setTimeScale(1);
    runtime().loadScene(*scene);
}

} // namespace limber
