/*
 * Looks up the audio source on its own object at each enable and gives it the stored music volume,
 * or 0 when none is stored; without a source it only warns.
 */
#include "game/frame/LevelSound.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/services/StoredKeys.h"

namespace limber {

LIMBER_COMPONENT(LevelSound) {}

void LevelSound::onEnable() {
    levelAudioSource.reset(sceneObject().getComponent<AudioSource>());
    if (!levelAudioSource) {
        Log::warning("LevelSound on \"" + sceneObject().path() + "\" has no audio source beside it");
        return;
    }
    levelAudioSource->setVolume(runtime().settings().getFloat(StoredKeys::musicVolume, 0.f));
}

} // namespace limber
