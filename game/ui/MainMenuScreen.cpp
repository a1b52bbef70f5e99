#include "game/ui/MainMenuScreen.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/character/CreatorLook.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/character/OutfitSystem.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/GameManager.h"
#include "game/frame/Progression.h"
#include "game/frame/SoundManager.h"
#include "game/services/StoredKeys.h"

#include <string>

namespace limber {

LIMBER_COMPONENT(MainMenuScreen) {
    type.field("CoinsText", &MainMenuScreen::CoinsText)
        .field("character", &MainMenuScreen::character)
        .operation("OnPlayButton", &MainMenuScreen::OnPlayButton).operation("OnCreateButton", &MainMenuScreen::OnCreateButton);
}

void MainMenuScreen::onStart() {
    if (Text* coins = CoinsText.get()) {
        GameManager* game = instanceOf<GameManager>(NeededBy{*this});
        coins->text = std::to_string(game ? game->totalCoins : runtime().settings().getInt(StoredKeys::totalCoins, 0));
    }
    OutfitSystem* outfit = character.get();
    if (!outfit) return;
    // No look made yet: the menu's own. A look the creator cannot read is its to report
    // and keep aside when it opens; the menu keeps its own.
    std::string problem;
    std::shared_ptr<LUMO_CharacterObject> look = CreatorLook::read(runtime(), &problem);
    if (!look) return;
    outfit->characterData = look;
    outfit->LoadFromObject();
}

void MainMenuScreen::OnCreateButton() {
    if (loading_) return;
    AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{*this});
    if (SoundManager* sound = instanceOf<SoundManager>(); sound && clips && clips->BtnClick)
        sound->PlayEffect(clips->BtnClick);
    loading_ = true;
    runtime().setTimeScale(1);
    runtime().loadScene("CharacterCreator");
}

void MainMenuScreen::OnPlayButton() {
    // One press, one scene: a second press before the load could draw another random level.
    if (loading_) return;
    AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{*this});
    if (SoundManager* sound = instanceOf<SoundManager>(); sound && clips && clips->PlayBtn)
        sound->PlayEffect(clips->PlayBtn);

    StoredSettings& settings = runtime().settings();
    // Flags the game never writes give no scene (the progression says so); the menu stays.
    std::optional<std::string> scene = Progression(settings).entryScene();
    if (!scene) return;
    // A launch reads the level index from "levelAt" once both tutorials are done, so that
    // Level n is played with currentlevel n - 1; a level started from here is numbered alike.
    if (settings.getInt(StoredKeys::firstTutorial) == 1 && settings.getInt(StoredKeys::secondTutorial) == 1) {
        if (GameManager* game = instanceOf<GameManager>(NeededBy{*this}))
            game->currentlevel = settings.getInt(StoredKeys::levelAt, 0);
    }
    loading_ = true;
    runtime().setTimeScale(1);
    runtime().loadScene(*scene);
}

} // namespace limber
