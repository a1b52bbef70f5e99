#pragma once
// A component that plays clips through the runtime's audio backend: one main
// voice (play restarts it) plus overlapping one-shots. Without a backend
// service every call is a silent no-op, so headless code paths need no checks.
#include <memory>

#include "engine/core/Component.h"

namespace limber {

class AudioBackend;
class AudioClip;
class VoiceGroup;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    // Clamped to [0, 1]; applies at once to what is playing.
    float volume() const { return volume_; }
    void setVolume(float volume);

    // Read when play() starts the main voice.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning, replacing the main voice; one-shots go on.
    void play();
    // Stops the main voice and every one-shot.
    void stop();
    // Plays clip once on top of whatever plays; volumeScale multiplies volume().
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    bool playOnAwake = false;

    void onEnable() override;
    void onDisable() override;

private:
    VoiceGroup* voices();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    std::unique_ptr<VoiceGroup> voices_;
};

} // namespace limber
