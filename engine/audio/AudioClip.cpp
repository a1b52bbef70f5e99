#include "engine/audio/AudioClip.h"

#include <cmath>

namespace limber {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    for (float& s : samples_) {
        if (!std::isfinite(s)) s = 0.0f;
        else if (s > 1.0f) s = 1.0f;
        else if (s < -1.0f) s = -1.0f;
    }
}

} // namespace limber
