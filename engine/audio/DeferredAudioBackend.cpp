/*
 * Works in two phases split by device_. Before attach() the voices live in waiting_ and update()
 * moves their positions on; afterwards calls go to the device, and waiting_ only translates the
 * ids handed out earlier until their voices end.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace limber {

namespace {
// Time is summed in 1/60 s steps: 30 of them fall just short of 0.5.
constexpr double endTolerance = 1e-6;
} // namespace

void DeferredAudioBackend::attach(AudioBackend& device) {
    if (device_) return;
    device_ = &device;
    // Passed on before any voice starts, so a pause set while waiting already holds on the device.
    device_->setPaused(paused_);
    for (Waiting& w : waiting_) w.onDevice = device_->play(w.clip, w.volume, w.loop);
    // The device keeps its own clips alive while they play.
    for (Waiting& w : waiting_) w.clip.reset();
}

const DeferredAudioBackend::Waiting* DeferredAudioBackend::find(VoiceId voice) const {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == voice; });
    return it == waiting_.end() ? nullptr : &*it;
}

VoiceId DeferredAudioBackend::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (device_) return device_->play(std::move(clip), volume, loop);
    // Turning away empty clips also keeps the fmod in update() from dividing by a zero length.
    if (!clip || clip->empty()) return {};
    VoiceId id{nextId_++};
    waiting_.push_back({id, std::move(clip), clampVolume(volume), loop, 0.0, {}});
    return id;
}

void DeferredAudioBackend::stop(VoiceId voice) {
    // Without the top bit the id is the device's or the default one, so before attach() there is
    // nothing to act on.
    if (!(voice.value & ownBit)) {
        if (device_) device_->stop(voice);
        return;
    }
    Waiting* w = find(voice);
    if (!w) return;
    if (device_) device_->stop(w->onDevice);
    waiting_.erase(waiting_.begin() + (w - waiting_.data()));
}

void DeferredAudioBackend::setVolume(VoiceId voice, float volume) {
    if (!(voice.value & ownBit)) {
        if (device_) device_->setVolume(voice, volume);
        return;
    }
    Waiting* w = find(voice);
    if (!w) return;
    if (device_) device_->setVolume(w->onDevice, volume);
    else w->volume = clampVolume(volume);
}

bool DeferredAudioBackend::isPlaying(VoiceId voice) const {
    if (!(voice.value & ownBit)) return device_ && device_->isPlaying(voice);
    const Waiting* w = find(voice);
    if (!w) return false;
    // While waiting, being in the list means playing, since update() removes finished voices.
    return device_ ? device_->isPlaying(w->onDevice) : true;
}

void DeferredAudioBackend::setPaused(bool paused) {
    paused_ = paused;
    if (device_) device_->setPaused(paused);
}

void DeferredAudioBackend::update(double dt) {
    if (device_) {
        device_->update(dt);
        // Voices from before the device that it has finished are forgotten.
        std::erase_if(waiting_, [&](const Waiting& w) { return !device_->isPlaying(w.onDevice); });
        return;
    }
    // Written so that a NaN dt is turned away too.
    if (!(dt > 0.0) || paused_) return;
    for (Waiting& w : waiting_) {
        w.position += dt;
        if (w.loop) w.position = std::fmod(w.position, w.clip->lengthSeconds());
    }
    // With the tolerance, a 0.5 s clip ends on its 30th step of 1/60 s, not on the 31st.
    std::erase_if(waiting_, [](const Waiting& w) { return !w.loop && w.position >= w.clip->lengthSeconds() - endTolerance; });
}

} // namespace limber
