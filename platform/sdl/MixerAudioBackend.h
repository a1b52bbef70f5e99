#pragma once
// Sound through SDL2_mixer: each voice is one mixer channel. Clips are
// converted once to the mixer's format (16-bit stereo at the clips' rate) and
// kept while any voice plays them or their owners hold them.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace limber {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int channelCount = 32;

    // Null, with SDL's reason in *error, when there is no audio device.
    static std::unique_ptr<MixerAudioBackend> open(std::string* error);
    // The mixer, or the silent backend with a warning when there is no audio device:
    // no sound card is not an error.
    static std::unique_ptr<AudioBackend> openOrSilent();

    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void setPaused(bool paused) override;
    // Lets go of converted clips that nothing plays or holds any more; the mixer runs on its own clock.
    void update(double dt) override;

    const std::string& driver() const { return driver_; }

private:
    MixerAudioBackend() = default;
    struct Converted;
    struct Channel {
        VoiceId voice;
        Converted* sound = nullptr;
    };
    Converted* convert(const std::shared_ptr<const AudioClip>& clip);
    int channelOf(VoiceId voice) const;

    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> sounds_;
    std::vector<Channel> channels_;
    std::uint64_t nextId_ = 1;
    bool paused_ = false;
    std::string driver_;
};

} // namespace limber
