#pragma once
// A sound held in memory: mono float samples at one fixed rate. Clips are
// immutable once made and shared between the sources that play them.
#include <cstddef>
#include <string>
#include <vector>

namespace limber {

class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    AudioClip() = default;
    // Samples outside [-1, 1] are clamped and non-finite ones become silence,
    // so a damaged clip can never drive a backend out of range.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    double lengthSeconds() const { return static_cast<double>(samples_.size()) / sampleRate; }
    bool empty() const { return samples_.empty(); }

private:
    std::string name_;
    std::vector<float> samples_;
};

} // namespace limber
