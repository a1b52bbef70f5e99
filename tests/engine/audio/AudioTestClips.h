#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace limber::testclips {

// A quiet clip of the given length; tests care about names and lengths only.
inline std::shared_ptr<const AudioClip> clip(const std::string& name, double seconds) {
    auto samples = static_cast<std::size_t>(seconds * AudioClip::sampleRate + 0.5);
    return std::make_shared<const AudioClip>(name, std::vector<float>(samples, 0.25f));
}

} // namespace limber::testclips
