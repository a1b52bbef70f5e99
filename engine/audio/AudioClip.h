#pragma once
// A sound held in memory: mono float samples at one fixed rate. Clips are
// immutable once made and shared between the sources that play them.
//
// A clip may be made before its samples exist (synthesised on another thread,
// so start-up does not wait for them): it names its sound at once, and the
// first look at the samples waits for them.
#include <cstddef>
#include <future>
#include <mutex>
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
    // The samples arrive through `pending` (cleaned as above when they do).
    AudioClip(std::string name, std::shared_future<std::vector<float>> pending);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const;
    std::size_t sampleCount() const { return samples().size(); }
    double lengthSeconds() const { return static_cast<double>(samples().size()) / sampleRate; }
    bool empty() const { return samples().empty(); }

private:
    static void clean(std::vector<float>& samples);

    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::shared_future<std::vector<float>> pending_;
    mutable std::once_flag arrived_;
};

} // namespace limber
