#include "game/frame/GameManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/SoundManager.h"

namespace limber {

LIMBER_COMPONENT(GameManager) {
    type.field("currentlevel", &GameManager::currentlevel)
        .field("totalCoins", &GameManager::totalCoins)
        .field("isFirstTutorialLevel", &GameManager::isFirstTutorialLevel)
        .field("isSecondTutorialLevel", &GameManager::isSecondTutorialLevel)
        .operation("UpdateCoins", &GameManager::UpdateCoins);
}

namespace {
[[maybe_unused]] const bool resetRegistered = [] {
    Runtime::addStaticReset([] { GameManager::instance.reset(); });
    return true;
}();
} // namespace

void GameManager::onCreate() {
    if (instance) return;
    instance.reset(this);
    runtime().dontDestroyOnLoad(&sceneObject());
    totalCoins = runtime().settings().getInt("TotalCoins", 0);
}

void GameManager::onStart() {
    StoredSettings& settings = runtime().settings();
    if (!settings.hasKey("MusicVolume")) settings.setFloat("MusicVolume", 0.5f);
    if (!settings.hasKey("SoundVolume")) settings.setFloat("SoundVolume", 1.0f);

    if (SoundManager* sound = SoundManager::Instance()) {
        if (sound->_BGAudioSource) sound->_BGAudioSource->setVolume(settings.getFloat("MusicVolume"));
        if (sound->_FGAudioSource) sound->_FGAudioSource->setVolume(settings.getFloat("SoundVolume"));
    }

    if (settings.getInt("FirstTutorial") == 0) {
        isFirstTutorialLevel = true;
        isSecondTutorialLevel = false;
    } else if (settings.getInt("SecondTutorial") == 0) {
        isFirstTutorialLevel = false;
        isSecondTutorialLevel = true;
    } else if (settings.getInt("FirstTutorial") == 1 && settings.getInt("SecondTutorial") == 1) {
        isFirstTutorialLevel = false;
        isSecondTutorialLevel = false;
        currentlevel = settings.getInt("levelAt", 0);
    }
}

void GameManager::UpdateCoins(int coinsChange) {
    StoredSettings& settings = runtime().settings();
    // The stored balance is the base, not totalCoins. Summed wide and clamped, so that
    // an absurd stored balance cannot overflow.
    const int64_t balance = static_cast<int64_t>(settings.getInt("TotalCoins", 0)) + coinsChange;
    const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(balance, INT32_MIN, INT32_MAX));
    if (clamped != balance)
        Log::warning("GameManager: the coin balance " + std::to_string(balance) + " does not fit; kept at " +
                     std::to_string(clamped));
    totalCoins = clamped;
    settings.setInt("TotalCoins", clamped);
    settings.flush();
}

} // namespace limber
