#include "platform/sdl/AlsaMessages.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace limber {

namespace {
// The shape of libasound's snd_lib_error_handler_t, declared here so that the
// build needs no ALSA headers: SDL itself loads the library at run time.
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);
} // namespace

void silenceAlsaMessages() {
#ifdef __EMSCRIPTEN__
    return; // the browser's sound has no ALSA
#else
    static bool done = false;
    if (done) return;
    done = true;
    // Kept open for the whole run: the handler must outlive every use of the library.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(ignoreAlsaMessage);
#endif
}

} // namespace limber
