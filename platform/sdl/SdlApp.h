#pragma once
// The game in a window: the platform entry point the app calls once its
// runtime is set up.
//
// runWindowed opens the window (refusing, with a message naming --headless and
// exit code 2, when there is no display), feeds mouse and touch into the
// engine's input, gives the runtime the SDL2_mixer audio backend unless one is
// provided already (the silent one, with a warning, when there is no audio
// device), and runs the real-clock loop until the window closes, the runtime
// asks to quit or maxSeconds have passed. Losing focus or being minimised pauses
// the runtime (no frames run) and coming back resumes it. F3 toggles an overlay
// with the frame time, draw calls and triangles; on quit the log gets the frame
// time median and 99th percentile, and the runtime is shut down (settings
// flushed, objects destroyed) before the audio backend it opened goes.
//
// The first frame comes first: shaders are built as it needs them, the rest
// right after it is on the screen (a shader that does not build ends the run,
// as a refusal), and then WindowOptions::afterFirstFrame runs (the app opens
// its sound device there, behind a DeferredAudioBackend).
//
// SDL_VIDEODRIVER=offscreen runs the same loop with no visible window (for
// screenshots on a machine without a display).
#include "platform/sdl/WindowOptions.h"

namespace limber {

class Runtime;

class SdlApp {
public:
    // Returns the process exit code: 0 after a normal quit.
    static int runWindowed(Runtime& runtime, const WindowOptions& options);
    // Empty when a window can be opened here; otherwise why not.
    static std::string missingDisplay();
};

} // namespace limber
