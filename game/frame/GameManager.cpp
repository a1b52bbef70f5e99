#include "game/frame/GameManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/SoundManager.h"
#include "game/frame/StoredKeys.h"

namespace limber {

LIMBER_COMPONENT(GameManager) {
    type.field("currentlevel", &GameManager::currentlevel)
        .field("totalCoins", &GameManager::totalCoins)
        .field("isFirstTutorialLevel", &GameManager::isFirstTutorialLevel)
        .field("isSecondTutorialLevel", &GameManager::isSecondTutorialLevel)
        .operation("UpdateCoins", &GameManager::UpdateCoins);
}

void GameManager::onCreate() {
    if (!instance.claimFirst(*this, LaterCopy::Stays)) return;
    totalCoins = runtime().settings().getInt(StoredKeys::totalCoins, 0);
}

void GameManager::onStart() {
    StoredSettings& settings = runtime().settings();
    if (!settings.hasKey(StoredKeys::musicVolume)) settings.setFloat(StoredKeys::musicVolume, SoundManager::musicOnVolume);
    if (!settings.hasKey(StoredKeys::soundVolume)) settings.setFloat(StoredKeys::soundVolume, SoundManager::effectsOnVolume);

    if (SoundManager* sound = SoundManager::Instance()) {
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
        currentlevel = settings.getInt(StoredKeys::levelAt, 0);
    }
}

void GameManager::UpdateCoins(int coinsChange) {
    StoredSettings& settings = runtime().settings();
    // The stored balance is the base, not totalCoins. Summed wide and clamped, so that
    // an absurd stored balance cannot overflow.
    const int64_t balance = static_cast<int64_t>(settings.getInt(StoredKeys::totalCoins, 0)) + coinsChange;
    const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(balance, INT32_MIN, INT32_MAX));
    if (clamped != balance)
        Log::warning("GameManager: the coin balance " + std::to_string(balance) + " does not fit; kept at " +
                     std::to_string(clamped));
    totalCoins = clamped;
    settings.setInt(StoredKeys::totalCoins, clamped);
    settings.flush();
}

} // namespace limber
