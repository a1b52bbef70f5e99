/*
 * Both constructors lead to the same bounded samples: one cleans them at once, the other keeps a
 * future that samples() resolves and cleans on the first look.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace limber {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    clean(samples_);
}

AudioClip::AudioClip(std::string name, std::shared_future<std::vector<float>> pending)
    : name_(std::move(name)), pending_(std::move(pending)) {}

void AudioClip::clean(std::vector<float>& samples) {
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
        else if (s > 1.0f) s = 1.0f;
        else if (s < -1.0f) s = -1.0f;
    }
}

const std::vector<float>& AudioClip::samples() const {
    if (pending_.valid()) {
        std::call_once(arrived_, [this] {
            samples_ = pending_.get();
            clean(samples_);
            // Later calls find no valid future and go straight to samples_.
            pending_ = {};
        });
    }
    return samples_;
}

} // namespace limber
