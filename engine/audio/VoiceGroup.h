#pragma once
// Everything one audio source plays: a main voice that restarts on every
// play, plus any number of overlapping one-shots. The source component keeps
// its editor-set fields and forwards to this.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace limber {

class VoiceGroup {
public:
    explicit VoiceGroup(AudioBackend& backend);
    ~VoiceGroup();
    VoiceGroup(const VoiceGroup&) = delete;
    VoiceGroup& operator=(const VoiceGroup&) = delete;

    // Stops the main voice (one-shots carry on) and starts clip from its
    // beginning in its place, even when it is the clip already playing.
    VoiceId play(std::shared_ptr<const AudioClip> clip, bool loop);
    // Adds clip once, on top of whatever plays; volumeScale multiplies the
    // group's volume for this voice only.
    VoiceId playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void stop();
    bool isPlaying() const;

    // Clamped to [0, 1]; applies at once to every voice that plays.
    void setVolume(float volume);
    float volume() const { return volume_; }

    // A disabled group is silent: it stops what plays and ignores play requests.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

private:
    struct Voice {
        VoiceId id;
        float scale = 1.0f;
    };

    VoiceId start(std::shared_ptr<const AudioClip> clip, float scale, bool loop);
    void forgetFinished();

    AudioBackend& backend_;
    VoiceId main_;
    std::vector<Voice> voices_;  // the main voice too
    float volume_ = 1.0f;
    bool enabled_ = true;
};

} // namespace limber
