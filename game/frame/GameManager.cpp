/*
 * Keeps coins, tutorial flags and the level index in memory in step with the wallet and the stored
 * settings. Creation claims the shared instance and follows the wallet's balance; the start then
 * fills in missing volume keys, applies both volumes to the sound manager's sources and derives
 * the flags and level from the stored keys.
 */
#include "game/frame/GameManager.h"

#include "engine/core/Log.h"

#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/SoundManager.h"
#include "game/services/StoredKeys.h"
#include "game/services/Wallet.h"

namespace limber {

LIMBER_COMPONENT(GameManager) {
    type.field("currentlevel", &GameManager::currentlevel)
        .field("totalCoins", &GameManager::totalCoins)
        .field("isFirstTutorialLevel", &GameManager::isFirstTutorialLevel)
        .field("isSecondTutorialLevel", &GameManager::isSecondTutorialLevel)
        .operation("UpdateCoins", &GameManager::UpdateCoins);
}

void GameManager::onCreate() {
    // A later copy returns here, so it never subscribes to the wallet.
    if (!instance.claimFirst(*this, LaterCopy::Stays)) return;
    Wallet& wallet = Wallet::of(runtime());
    totalCoins = wallet.balance();
    wallet.coinsChanged.subscribe(*this, [this](int32_t coins) { totalCoins = coins; });
}

void GameManager::onStart() {
    StoredSettings& settings = runtime().settings();
    // Defaults go in before the reads below, which pass no fallback of their own; a stored volume,
    // even 0, is kept.
    if (!settings.hasKey(StoredKeys::musicVolume)) settings.setFloat(StoredKeys::musicVolume, SoundManager::musicOnVolume);
    if (!settings.hasKey(StoredKeys::soundVolume)) settings.setFloat(StoredKeys::soundVolume, SoundManager::effectsOnVolume);

    if (SoundManager* sound = instanceOf<SoundManager>()) {
        if (sound->_BGAudioSource) sound->_BGAudioSource->setVolume(settings.getFloat(StoredKeys::musicVolume));
        if (sound->_FGAudioSource) sound->_FGAudioSource->setVolume(settings.getFloat(StoredKeys::soundVolume));
    }

    if (settings.getInt(StoredKeys::firstTutorial) == 0) {
        isFirstTutorialLevel = true;
        isSecondTutorialLevel = false;
    } else if (settings.getInt(StoredKeys::secondTutorial) == 0) {
        isFirstTutorialLevel = false;
        isSecondTutorialLevel = true;
    } else if (settings.getInt(StoredKeys::firstTutorial) == 1 && settings.getInt(StoredKeys::secondTutorial) == 1) {
        isFirstTutorialLevel = false;
        isSecondTutorialLevel = false;
        // Read only once both tutorials are done: a stored 4 gives currentlevel 4, which is played
        // as Level5.
        currentlevel = settings.getInt(StoredKeys::levelAt, 0);
    }
}

void GameManager::UpdateCoins(int coinsChange) { totalCoins = Wallet::of(runtime()).add(coinsChange); }

} // namespace limber
