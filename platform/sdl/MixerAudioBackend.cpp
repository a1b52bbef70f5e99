#include "platform/sdl/MixerAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace limber {

namespace {
// Set once the device opened: every backend that exists has the library loaded.
const MixerLibrary* mix = nullptr;
} // namespace

struct MixerAudioBackend::Converted {
    std::shared_ptr<const AudioClip> clip;
    std::vector<Sint16> samples; // interleaved stereo
    Mix_Chunk* chunk = nullptr;
    ~Converted() {
        if (chunk) mix->FreeChunk(chunk);
    }
};

namespace {
std::string formatName(Uint16 format) {
    std::string name = SDL_AUDIO_ISFLOAT(format) ? "F" : SDL_AUDIO_ISSIGNED(format) ? "S" : "U";
    name += std::to_string(SDL_AUDIO_BITSIZE(format));
    if (SDL_AUDIO_BITSIZE(format) > 8) name += SDL_AUDIO_ISBIGENDIAN(format) ? "BE" : "LE";
    return name;
}
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string* error) {
    silenceAlsaMessages(); // the game says itself, once, when there is no sound
    std::string why;
    const MixerLibrary* library = MixerLibrary::get(&why);
    if (!library) {
        if (error) *error = why;
        return nullptr;
    }
    mix = library;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, and clips convert once, simply.
    if (mix->OpenAudioDevice(AudioClip::sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        if (error) *error = SDL_GetError();
        // Not SDL_QuitSubSystem here: with no sound card it waits about 95 ms for
        // SDL's ALSA hot-plug thread, in front of the first frame. SDL_Quit at
        // exit closes it.
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    mix->AllocateChannels(channelCount);
    b->channels_.resize(channelCount);
    const char* driver = SDL_GetCurrentAudioDriver();
    b->driver_ = driver ? driver : "";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (mix->QuerySpec(&frequency, &format, &channels) != 0)
        Log::info("Audio device opened: driver " + b->driver_ + ", " + std::to_string(frequency) + " Hz, " +
                  formatName(format) + ", " + std::to_string(channels) + " channels");
    return b;
}

std::unique_ptr<AudioBackend> MixerAudioBackend::openOrSilent() {
    std::string error;
    if (auto mixer = open(&error)) return mixer;
    Log::warning("No audio device (" + error + "): playing without sound");
    return std::make_unique<NullAudioBackend>();
}

MixerAudioBackend::~MixerAudioBackend() {
    mix->HaltChannel(-1);
    sounds_.clear();
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioBackend::Converted* MixerAudioBackend::convert(const std::shared_ptr<const AudioClip>& clip) {
    auto& slot = sounds_[clip.get()];
    if (slot) return slot.get();
    auto c = std::make_unique<Converted>();
    c->clip = clip;
    c->samples.resize(clip->sampleCount() * 2);
    const auto& in = clip->samples();
    for (size_t i = 0; i < in.size(); ++i) {
        auto s = static_cast<Sint16>(std::lround(std::clamp(in[i], -1.f, 1.f) * 32767.f));
        c->samples[2 * i] = c->samples[2 * i + 1] = s;
    }
    c->chunk = mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(c->samples.data()), static_cast<Uint32>(c->samples.size() * sizeof(Sint16)));
    slot = std::move(c);
    return slot.get();
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
    if (!voice.valid()) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

VoiceId MixerAudioBackend::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->empty()) return {};
    int free = -1;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (!mix->Playing(i)) {
            free = i;
            break;
        }
    if (free < 0) return {};
    Converted* sound = convert(clip);
    if (!sound->chunk) return {};
    mix->Volume(free, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (mix->PlayChannel(free, sound->chunk, loop ? -1 : 0) < 0) return {};
    if (paused_) {
        if (SDL_GetTicks() == 0) SDL_Delay(1);
        mix->Pause(free);
    }
    VoiceId id{nextId_++};
    channels_[static_cast<size_t>(free)] = {id, sound};
    return id;
}

void MixerAudioBackend::stop(VoiceId voice) {
    int c = channelOf(voice);
    if (c < 0) return;
    mix->HaltChannel(c);
    channels_[static_cast<size_t>(c)] = {};
}

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
    int c = channelOf(voice);
    if (c < 0 || !mix->Playing(c)) return;
    mix->Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

bool MixerAudioBackend::isPlaying(VoiceId voice) const {
    int c = channelOf(voice);
    return c >= 0 && mix->Playing(c) != 0;
}

void MixerAudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // The mixer marks a channel paused with the tick count, and a count of 0 reads as
    // not paused: in the first millisecond after SDL starts, wait for the clock to move.
    if (paused && SDL_GetTicks() == 0) SDL_Delay(1);
    if (paused) mix->Pause(-1);
    else mix->Resume(-1);
}

void MixerAudioBackend::update(double) {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice.valid() && !mix->Playing(static_cast<int>(i))) channels_[i] = {};
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        bool inUse = std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.sound == it->second.get(); });
        // Only this backend still holds the clip: no one can ask for it again.
        it = (!inUse && it->second->clip.use_count() == 1) ? sounds_.erase(it) : std::next(it);
    }
}

} // namespace limber
