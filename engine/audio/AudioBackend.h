#pragma once
// The mixer an audio source plays through. A voice is one playing instance of
// a clip; a source owns a few voices (see VoiceGroup). Main thread only.
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace limber {

// Ids are never reused, so a voice that ended or was stopped stays dead: every
// call on it is a harmless no-op. The default id refers to no voice.
struct VoiceId {
    std::uint64_t value = 0;
    bool valid() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

// Volumes are 0 to 1; anything else (negative, NaN, infinite) is clamped to that range.
inline float clampVolume(float v) {
    if (!std::isfinite(v) || v < 0.0f) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning at volume in [0, 1]; a looping voice
    // plays until stopped. Returns an invalid id, and plays nothing, for a
    // missing or empty clip or when every voice is busy. The backend keeps the
    // clip alive while the voice plays.
    virtual VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;

    // Holds every voice where it is (the app went to the background) and lets
    // them carry on afterwards.
    virtual void setPaused(bool paused) = 0;

    // Once a frame with unscaled time: sound goes on while game time stands
    // still. A backend mixing in real time may ignore dt.
    virtual void update(double dt) = 0;
};

} // namespace limber
