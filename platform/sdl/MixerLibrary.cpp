/*
 * Fills one table of SDL2_mixer function pointers and gives the same table to every caller.
 * Outside the browser build it opens the library at run time and looks each function up by name. A
 * static object does this once and keeps the outcome, good or bad, so a failed load is not tried
 * again and later calls get the same reason. In the browser build the pointers come from the
 * linked functions and get() does not fail.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

namespace limber {

namespace {

#ifdef __EMSCRIPTEN__
MixerLibrary linked() {
    MixerLibrary m;
    m.OpenAudioDevice = &Mix_OpenAudioDevice;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.QuickLoad_RAW = &Mix_QuickLoad_RAW;
    m.FreeChunk = &Mix_FreeChunk;
    m.PlayChannel = &Mix_PlayChannel;
    m.HaltChannel = &Mix_HaltChannel;
    m.Playing = &Mix_Playing;
    m.Volume = &Mix_Volume;
    m.Pause = &Mix_Pause;
    m.Resume = &Mix_Resume;
    m.QuerySpec = &Mix_QuerySpec;
    return m;
}
#else
constexpr const char* libraryName = "libSDL2_mixer-2.0.so.0";

// F is deduced from the table's field, so the address is cast to that field's own signature. Only
// the first absent name is kept: without Mix_Pause and Mix_Resume, the error names Mix_Pause.
template <typename F>
bool find(void* library, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

struct Loaded {
    MixerLibrary table;
    std::string error;
    bool ok = false;

    Loaded() {
        // Kept loaded to the end: the mixer's own threads run in it.
        void* library = SDL_LoadObject(libraryName);
        if (!library) {
            error = std::string(libraryName) + " did not load: " + SDL_GetError();
            return;
        }
        std::string missing;
        find(library, "Mix_OpenAudioDevice", table.OpenAudioDevice, missing);
        find(library, "Mix_CloseAudio", table.CloseAudio, missing);
        find(library, "Mix_AllocateChannels", table.AllocateChannels, missing);
        find(library, "Mix_QuickLoad_RAW", table.QuickLoad_RAW, missing);
        find(library, "Mix_FreeChunk", table.FreeChunk, missing);
        find(library, "Mix_PlayChannel", table.PlayChannel, missing);
        find(library, "Mix_HaltChannel", table.HaltChannel, missing);
        find(library, "Mix_Playing", table.Playing, missing);
        find(library, "Mix_Volume", table.Volume, missing);
        find(library, "Mix_Pause", table.Pause, missing);
        find(library, "Mix_Resume", table.Resume, missing);
        find(library, "Mix_QuerySpec", table.QuerySpec, missing);
        // One absent function turns down the whole table, so whoever gets a table can call through
        // its pointers without testing them.
        if (!missing.empty()) {
            error = std::string(libraryName) + " has no " + missing;
            return;
        }
        ok = true;
    }
};
#endif

} // namespace

const MixerLibrary* MixerLibrary::get(std::string* error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    static const MixerLibrary table = linked();
    return &table;
#else
    static const Loaded loaded;
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
#endif
}

} // namespace limber
