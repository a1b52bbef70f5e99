/*
 * Ties a scene component to a VoiceGroup that is made on the first play, so a source that never
 * sounds never looks for a backend. Volume is handed to the group when it is made and at each
 * change, clip and loop when play() runs.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipAssets.h"
#include "engine/audio/VoiceGroup.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"

namespace limber {

LIMBER_COMPONENT(AudioSource) {
    type.property("clip", &AudioSource::setClip)
        .property("volume", &AudioSource::setVolume)
        .property("loop", &AudioSource::setLoop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop);
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::setVolume(float volume) {
    // An infinite volume gives 0, as NaN does, while 1.5 gives 1.
    volume_ = std::isfinite(volume) ? std::fmin(std::fmax(volume, 0.0f), 1.0f) : 0.0f;
    if (voices_) voices_->setVolume(volume_);
}

VoiceGroup* AudioSource::voices() {
    if (!voices_) {
        // The backend is looked up once: the platform provides it before any scene loads.
        AudioBackend* backend = runtime().service<AudioBackend>();
        // Nothing is stored in this case, so the next play asks for the service again.
        if (!backend) return nullptr;
        voices_ = std::make_unique<VoiceGroup>(*backend);
        voices_->setVolume(volume_);
    }
    return voices_.get();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    if (VoiceGroup* v = voices()) v->play(clip_, loop_);
}

void AudioSource::stop() {
    if (voices_) voices_->stop();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (VoiceGroup* v = voices()) v->playOneShot(std::move(clip), volumeScale);
}

bool AudioSource::isPlaying() const { return voices_ && voices_->isPlaying(); }

void AudioSource::onEnable() {
    // Runs at each enabling, so switching the source off and on starts the clip over.
    if (playOnAwake && clip_) play();
}

// A switched-off source is silent, as a disabled one should be.
void AudioSource::onDisable() { stop(); }

} // namespace limber
