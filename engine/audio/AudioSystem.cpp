/*
 * Passes the frame's time and each pause change on to the backend, looking it up afresh at every
 * call.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioBackend.h"

namespace limber {

void AudioSystem::afterLateUpdate() {
    if (AudioBackend* backend = runtime_.require<AudioBackend>()) backend->update(runtime_.time().unscaledDeltaTime);
}

void AudioSystem::onPause(bool paused) {
    if (AudioBackend* backend = runtime_.require<AudioBackend>()) backend->setPaused(paused);
}

} // namespace limber
