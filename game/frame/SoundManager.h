#pragma once
// All game sound: a background source for music and a foreground source for
// effects and voice, on one long-lived object reached through Instance().
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/frame/Singleton.h"
#include "game/services/StoredKeys.h"

namespace limber {

class AudioClip;

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* soundsSettingsKey = StoredKeys::soundsEnabled;

    std::shared_ptr<const AudioClip> _defaultBGClip;
    bool _soundEnabled = true;
    bool _MusicEnabled = true;
    Ref<AudioSource> _BGAudioSource;
    Ref<AudioSource> _FGAudioSource;

    bool EnableSounds() const { return _soundEnabled; }
    void EnableSounds(bool enabled);
    bool EffectsEnabled() const { return _soundEnabled; }
    void EffectsEnabled(bool enabled) { EnableSounds(enabled); }
    bool MusicEnabled() const { return _MusicEnabled; }
    void MusicEnabled(bool enabled);
    void EffectsVolume(float volume);
    void MusicVolume(float volume);
    // The volumes of music and effects switched on, stored by default and by the settings screen.
    static constexpr float musicOnVolume = 0.5f;
    static constexpr float effectsOnVolume = 1.0f;
    // Quieter music under a celebration or a failure: loweredMusicVolume, never
    // louder than the stored "MusicVolume", so that music switched off stays off.
    static constexpr float loweredMusicVolume = 0.1f;
    void LowerMusic();
    const std::shared_ptr<const AudioClip>& DefaultBGClip() const { return _defaultBGClip; }
    void DefaultBGClip(std::shared_ptr<const AudioClip> clip) { _defaultBGClip = std::move(clip); }

    // The last values given to EffectsVolume and MusicVolume, never below 0.
    float effectsVolume() const { return _effectsVolume; }
    float musicVolume() const { return _musicVolume; }

    void PlayEffect(const std::shared_ptr<const AudioClip>& clip);
    void PlayEffect(const std::shared_ptr<const AudioClip>& clip, bool status);
    void PlayBackgroundMusic(const std::shared_ptr<const AudioClip>& clip);
    void Play();
    void PlayVocal(const std::shared_ptr<const AudioClip>& clip);
    void PlayVibration(bool status);
    void StopEffect(const std::shared_ptr<const AudioClip>& clip);
    void StopMusic(const std::shared_ptr<const AudioClip>& clip);
    bool IsEffectsPlaying() const;

    // Scene bindings name clips of the asset library.
    void playEffectNamed(const std::string& clip);
    void playBackgroundMusicNamed(const std::string& clip);
    void playVocalNamed(const std::string& clip);
    void stopEffect() { StopEffect(nullptr); }
    void stopMusic() { StopMusic(nullptr); }

    void onCreate() override;

private:
    std::shared_ptr<const AudioClip> clipNamed(const std::string& name) const;

    float _effectsVolume = 0;
    float _musicVolume = 0;
};

} // namespace limber
