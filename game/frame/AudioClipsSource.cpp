/*
 * Binds eight clip fields to their scene names and, on creation, claims the shared Instance, so
 * that other code reaches one set of clips; a copy created after the first is marked for removal
 * at frame end.
 */
#include "game/frame/AudioClipsSource.h"

#include "engine/audio/ClipAssets.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"

namespace limber {

LIMBER_COMPONENT(AudioClipsSource) {
    type.field("GamePlayClip", &AudioClipsSource::GamePlayClip)
        .field("PlayBtn", &AudioClipsSource::PlayBtn)
        .field("BtnClick", &AudioClipsSource::BtnClick)
        .field("CantPurchase", &AudioClipsSource::CantPurchase)
        .field("Purchased", &AudioClipsSource::Purchased)
        .field("LevelWin", &AudioClipsSource::LevelWin)
        .field("LevelLose", &AudioClipsSource::LevelLose)
        .field("Baloon", &AudioClipsSource::Baloon);
}

void AudioClipsSource::onCreate() {
    Instance.claimFirst(*this, LaterCopy::RemovedAtFrameEnd);
}

} // namespace limber
