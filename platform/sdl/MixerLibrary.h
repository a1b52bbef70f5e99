#pragma once
// SDL2_mixer's functions, reached through this table. On the desktop the library
// (and the codec and sound-server libraries it brings, some twenty) is loaded when
// the sound device first opens, after the first frame, instead of by the loader in
// front of it; the browser build links the mixer in and fills the table at once.
#include <SDL_mixer.h>

#include <string>

namespace limber {

struct MixerLibrary {
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;

    // The table, loaded on the first call; null with the reason in *error when the
    // library or one of its functions is missing (then there is no sound, as without a device).
    static const MixerLibrary* get(std::string* error);
};

} // namespace limber
