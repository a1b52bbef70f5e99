#pragma once
// A backend that makes no sound. It keeps each voice's play position in step
// with update(). When asked (tests do), it records every call that reached a
// voice so that what played, when, how loud and whether looped can be read
// back; headless play does not record, so its memory stays flat however long it runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace limber {

struct AudioCall {
    enum class Kind { Play, Stop, SetVolume };
    Kind kind = Kind::Play;
    VoiceId voice;
    std::string clip;
    float volume = 0.0f;  // the voice's volume after the call
    bool loop = false;
    double time = 0.0;    // backend time: the sum of update() steps
};

class NullAudioBackend : public AudioBackend {
public:
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void setPaused(bool paused) override { paused_ = paused; }
    // Advances time; voices move on unless paused, and one-shots that reach
    // their clip's end stop.
    void update(double dt) override;

    // Off by default; turning it off drops what was recorded.
    void setRecording(bool recording);
    bool recording() const { return recording_; }
    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> plays() const;
    int playCount(std::string_view clip) const;
    void clearCalls() { calls_.clear(); }

    // Names of the clips playing now, one entry per voice, oldest first.
    std::vector<std::string> playingClips() const;
    // Volume of a playing voice, or 0 when it does not play.
    float volume(VoiceId voice) const;
    double time() const { return time_; }
    bool paused() const { return paused_; }

    // Headless runs show the calls in the log as information lines.
    void setLogCalls(bool logCalls) { logCalls_ = logCalls; }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float volume = 0.0f;
        bool loop = false;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    void record(AudioCall::Kind kind, const Voice& voice);

    std::vector<Voice> voices_;
    std::vector<AudioCall> calls_;
    std::uint64_t nextId_ = 1;
    double time_ = 0.0;
    bool paused_ = false;
    bool logCalls_ = false;
    bool recording_ = false;
};

} // namespace limber
