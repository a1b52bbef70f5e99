/*
 * Plays sound through two audio sources it adds to its own object: one for looping background
 * music, one shared by effects and vocals. Scene bindings that pass a clip name go through
 * clipNamed and then the same methods that code calls with a clip. A stored text sets the sound
 * switch at creation, and the one-shot, music and vocal calls do nothing while it is off. Volumes
 * are cleaned of bad numbers before they reach a source.
 */
#include "game/frame/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipAssets.h"
#include "engine/core/FieldCodec.h"
#include "engine/device/DeviceServices.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/settings/StoredSettings.h"
#include "game/services/StoredKeys.h"

namespace limber {

LIMBER_COMPONENT(SoundManager) {
    type.field("_defaultBGClip", &SoundManager::_defaultBGClip)
        .field("_soundEnabled", &SoundManager::_soundEnabled)
        .field("_MusicEnabled", &SoundManager::_MusicEnabled)
        .operation("EnableSounds", static_cast<void (SoundManager::*)(bool)>(&SoundManager::EnableSounds))
        .operation("EffectsEnabled", static_cast<void (SoundManager::*)(bool)>(&SoundManager::EffectsEnabled))
        .operation("MusicEnabled", static_cast<void (SoundManager::*)(bool)>(&SoundManager::MusicEnabled))
        .operation("EffectsVolume", &SoundManager::EffectsVolume)
        .operation("MusicVolume", &SoundManager::MusicVolume)
        .operation("PlayEffect", &SoundManager::playEffectNamed)
        .operation("PlayBackgroundMusic", &SoundManager::playBackgroundMusicNamed)
        .operation("PlayVocal", &SoundManager::playVocalNamed)
        .operation("Play", &SoundManager::Play)
        .operation("PlayVibration", &SoundManager::PlayVibration)
        .operation("StopEffect", &SoundManager::stopEffect)
        .operation("StopMusic", &SoundManager::stopMusic)
        .operation("Create", &SoundManager::Create);
}

namespace {

// Strips surrounding white space and lowers the case, so " True " becomes "true". Text of nothing
// but spaces leaves first at the end and last at the beginning, which the comparison turns into an
// empty result. The casts to unsigned char matter because the character functions are undefined
// for negative values.
std::string trimmedLower(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    std::string out = first < last ? std::string(first, last) : std::string();
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The finite test comes first because std::clamp would pass a NaN through; infinity also becomes
// 0, not 1.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float notBelowZero(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

} // namespace

void SoundManager::onCreate() {
    // Both sources must exist before the volume is set at the end of this method, which uses the
    // music source without a check.
    _FGAudioSource.reset(sceneObject().addComponent<AudioSource>());
    _BGAudioSource.reset(sceneObject().addComponent<AudioSource>());

    // The game never writes this key; a text that is not a boolean keeps the switch as it was.
    const std::string stored = runtime().settings().getString(soundsSettingsKey, _soundEnabled ? "True" : "False");
    // With no stored text, the fallback above spells out the current switch, so it keeps its
    // value.
    const std::string value = trimmedLower(stored);
    if (value == "true") _soundEnabled = true;
    else if (value == "false") _soundEnabled = false;
    else Log::warning(std::string("Stored \"") + soundsSettingsKey + "\" is not True or False; sound stays on");

    // A starting level only: GameManager's start replaces it with the stored music volume.
    _BGAudioSource->setVolume(0.3f);
}

// Sets the switch that the play methods test and also enables or disables the effects source
// itself; the music source has its own switch in MusicEnabled.
void SoundManager::EnableSounds(bool enabled) {
    _soundEnabled = enabled;
    if (_FGAudioSource) _FGAudioSource->setEnabled(enabled);
}

void SoundManager::MusicEnabled(bool enabled) {
    _MusicEnabled = enabled;
    if (_BGAudioSource) _BGAudioSource->setEnabled(enabled);
}

void SoundManager::EffectsVolume(float volume) {
    // The field keeps values above 1 while the source is capped: 1.5 is remembered as 1.5 but
    // played at 1.
    _effectsVolume = notBelowZero(volume);
    if (_FGAudioSource) _FGAudioSource->setVolume(clamp01(volume));
}

void SoundManager::MusicVolume(float volume) {
    _musicVolume = notBelowZero(volume);
    if (_BGAudioSource) _BGAudioSource->setVolume(clamp01(volume));
}

void SoundManager::LowerMusic() {
    if (!_BGAudioSource) return;
    float stored = runtime().settings().getFloat(StoredKeys::musicVolume, musicOnVolume);
    // Taking the smaller value means lowering never makes music louder: a player who stored 0
    // still hears none.
    _BGAudioSource->setVolume(clamp01(std::min(loweredMusicVolume, stored)));
}

void SoundManager::PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (!_soundEnabled || !clip || !_FGAudioSource) return;
    _FGAudioSource->playOneShot(clip);
}

// Plays the clip as the source's own, with status deciding whether it loops, where the form above
// plays it as a one-shot.
void SoundManager::PlayEffect(const std::shared_ptr<const AudioClip>& clip, bool status) {
    if (!_FGAudioSource) return;
    _FGAudioSource->setClip(clip);
    _FGAudioSource->setLoop(status);
    _FGAudioSource->play();
}

void SoundManager::PlayBackgroundMusic(const std::shared_ptr<const AudioClip>& clip) {
    if (!_soundEnabled || !clip || !_BGAudioSource) return;
    _BGAudioSource->setClip(clip);
    _BGAudioSource->setLoop(true);
    _BGAudioSource->play();
}

// Starts the default clip set in the scene, and so obeys the same sound switch as other background
// music.
void SoundManager::Play() {
    if (!_defaultBGClip) {
        Log::warning("Default Audio Clip is required for SoundManager ");
        return;
    }
    PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayVocal(const std::shared_ptr<const AudioClip>& clip) {
    if (!_soundEnabled || !clip || !_FGAudioSource) return;
    // Vocals share the effects source, so what it was playing is stopped before its clip is
    // replaced.
    _FGAudioSource->stop();
    _FGAudioSource->setClip(clip);
    _FGAudioSource->play();
}

void SoundManager::PlayVibration(bool status) {
    if (!status) return;
    if (auto* device = runtime().service<DeviceServices>()) device->vibrate();
}

// The clip passed in is not looked at; the whole effects source is stopped.
void SoundManager::StopEffect(const std::shared_ptr<const AudioClip>&) {
    if (_FGAudioSource) _FGAudioSource->stop();
}

void SoundManager::StopMusic(const std::shared_ptr<const AudioClip>&) {
    if (_BGAudioSource) _BGAudioSource->stop();
}

// Also true during a vocal, which plays on the same source.
bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource && _FGAudioSource->isPlaying(); }

// An unknown name gives null after the warning; the three callers below can pass that on, as the
// methods they call return on a null clip.
std::shared_ptr<const AudioClip> SoundManager::clipNamed(const std::string& name) const {
    auto clip = runtime().assets().get<AudioClip>(name);
    if (!clip) Log::warning("SoundManager: no audio clip named \"" + name + "\"");
    return clip;
}

void SoundManager::playEffectNamed(const std::string& clip) { PlayEffect(clipNamed(clip)); }
void SoundManager::playBackgroundMusicNamed(const std::string& clip) { PlayBackgroundMusic(clipNamed(clip)); }
void SoundManager::playVocalNamed(const std::string& clip) { PlayVocal(clipNamed(clip)); }

} // namespace limber
