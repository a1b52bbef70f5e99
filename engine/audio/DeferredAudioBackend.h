#pragma once
// Stands in for an audio device that opens after the first frame is on the
// screen, so that opening it (or failing to) never delays that frame. Until
// attach() it keeps what was asked to play, paces it with update() as a silent
// backend would, and hands out ids of its own; attach() starts on the device
// every voice that still plays, at its volume, and from then on every call
// goes straight through. Ids handed out before attach() keep working after it.
//
// Sources look their backend up once, so this object is the runtime's service
// for the whole run; the device it forwards to must outlive it.
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace limber {

class DeferredAudioBackend : public AudioBackend {
public:
    // Starts what waits on device, from the clips' beginnings (the wait is a
    // frame or two), and forwards to it from now on. Once only.
    void attach(AudioBackend& device);
    bool attached() const { return device_ != nullptr; }

    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void setPaused(bool paused) override;
    void update(double dt) override;

private:
    // Ids of their own sit in the top half of the range, out of any device's way.
    static constexpr std::uint64_t ownBit = std::uint64_t{1} << 63;

    struct Waiting {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume = 0.0f;
        bool loop = false;
        double position = 0.0;
        VoiceId onDevice; // once attached
    };

    const Waiting* find(VoiceId voice) const;
    Waiting* find(VoiceId voice) { return const_cast<Waiting*>(std::as_const(*this).find(voice)); }

    AudioBackend* device_ = nullptr;
    std::vector<Waiting> waiting_;
    std::uint64_t nextId_ = ownBit | 1;
    bool paused_ = false;
};

} // namespace limber
