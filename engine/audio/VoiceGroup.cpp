/*
 * Tracks the ids of the voices it started and steers them through the backend, which must outlive
 * the group because the destructor still stops them. Both play functions go through start(), which
 * first drops finished voices, so the list does not grow with every sound played.
 */
#include "engine/audio/VoiceGroup.h"

#include <algorithm>
#include <cmath>

namespace limber {

VoiceGroup::VoiceGroup(AudioBackend& backend) : backend_(backend) {}

VoiceGroup::~VoiceGroup() { stop(); }

VoiceId VoiceGroup::play(std::shared_ptr<const AudioClip> clip, bool loop) {
    if (!enabled_) return {};
    if (main_.valid()) {
        backend_.stop(main_);
        main_ = {};
    }
    main_ = start(std::move(clip), 1.0f, loop);
    return main_;
}

VoiceId VoiceGroup::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!enabled_) return {};
    return start(std::move(clip), clampVolume(volumeScale), false);
}

VoiceId VoiceGroup::start(std::shared_ptr<const AudioClip> clip, float scale, bool loop) {
    forgetFinished();
    VoiceId id = backend_.play(std::move(clip), clampVolume(volume_ * scale), loop);
    if (id.valid()) voices_.push_back({id, scale});
    return id;
}

void VoiceGroup::stop() {
    for (const Voice& v : voices_) backend_.stop(v.id);
    voices_.clear();
    main_ = {};
}

bool VoiceGroup::isPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return backend_.isPlaying(v.id); });
}

void VoiceGroup::setVolume(float volume) {
    volume_ = clampVolume(volume);
    forgetFinished();
    // Each voice keeps its own scale, so its level is worked out afresh: group volume 0.5 and
    // scale 0.4 give 0.2, and raising the group from 0 brings the old balance back.
    for (const Voice& v : voices_) backend_.setVolume(v.id, clampVolume(volume_ * v.scale));
}

void VoiceGroup::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) stop();
}

void VoiceGroup::forgetFinished() {
    std::erase_if(voices_, [&](const Voice& v) { return !backend_.isPlaying(v.id); });
    if (main_.valid() && !backend_.isPlaying(main_)) main_ = {};
}

} // namespace limber
