#include "platform/sdl/SdlApp.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "platform/sdl/DebugOverlay.h"
#include "platform/sdl/FrameTimeStats.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlInput.h"

#include <SDL.h>
#include <cstdio>
#include <ctime>
#include "platform/sdl/GlApi.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace limber {

namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool offscreenAsked() {
    const char* v = std::getenv("SDL_VIDEODRIVER");
    return v && std::strcmp(v, "offscreen") == 0;
}

int refuse(const std::string& why) {
    std::fprintf(stderr, "limber: cannot open a window: %s. Run with --headless to play without one.\n", why.c_str());
    Log::error("Cannot open a window: " + why);
    return 2;
}

// Pauses and resumes on the window's own events. Focus and visibility both count,
// so that a minimised window (which keeps focus on some desktops) also pauses.
class Lifecycle {
public:
    void focus(bool on) { focused_ = on; }
    void shown(bool on) { shown_ = on; }
    bool wantsPause() const { return !focused_ || !shown_; }

private:
    bool focused_ = true;
    bool shown_ = true;
};
} // namespace

// bench/startup.sh asks for the moment the first frame is on the screen.
static void markFirstFrame() {
    if (!std::getenv("LIMBER_FIRST_FRAME_MARK")) return;
    glFinish();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

std::string SdlApp::missingDisplay() {
    if (offscreenAsked()) return {};
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return {};
}

int SdlApp::runWindowed(Runtime& runtime, const WindowOptions& options) {
    if (std::string why = missingDisplay(); !why.empty()) return refuse(why);
    GlWindowSettings settings;
    settings.title = options.title;
    settings.width = options.portrait ? std::min(options.width, options.height) : options.width;
    settings.height = options.portrait ? std::max(options.width, options.height) : options.height;
    settings.vsync = options.vsync;
    std::string error;
    auto window = GlWindow::open(settings, &error);
    if (!window) return refuse(error);
    if (!offscreenAsked() && (window->videoDriver() == "offscreen" || window->videoDriver() == "dummy"))
        return refuse("SDL found no display (video driver \"" + window->videoDriver() + "\")");
    Log::info("Window " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + " on " + window->videoDriver() +
              ", OpenGL " + window->glVersion());

    GlRenderer renderer;
    // Shaders build as the first frame needs them and the rest right after it, so
    // that the window shows as soon as a bare one would; a broken one still ends the run.
    renderer.init(false);
    runtime.provide<OffscreenCapture>(&renderer);

    std::unique_ptr<AudioBackend> audio;
    if (!runtime.service<AudioBackend>()) {
        audio = MixerAudioBackend::openOrSilent();
        runtime.provide<AudioBackend>(audio.get());
    }
    AudioBackend* sound = runtime.service<AudioBackend>();

    SdlInput input(InputSystem::of(runtime));
    ScreenshotSchedule screenshots;
    for (const auto& s : options.screenshots) screenshots.add(s);
    DebugOverlay overlay;
    FrameTimeStats frameTimes;
    Lifecycle lifecycle;

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Without a working swap interval (a virtual display) frames are paced by sleeping.
    const double pacing = options.vsync && !window->vsyncOn() ? 1.0 / 60.0 : 0.0;
    bool running = true;
    bool brokenShaders = false;
    bool firstFrameShown = false;
    while (running && !runtime.quitRequested() && !(options.stop && *options.stop)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            else if (overlay.handle(e)) continue;
            else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (options.pauseOnFocusLoss) lifecycle.focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle.focus(true); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: lifecycle.shown(false); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: lifecycle.shown(true); break;
                default: break;
                }
            } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                lifecycle.shown(false);
            } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
                lifecycle.shown(true);
            } else {
                input.handle(e, window->sdlWindow());
            }
        }
        if (!running) break;
        if (lifecycle.wantsPause() != runtime.pausedFor(PauseReason::Background)) {
            bool pause = lifecycle.wantsPause();
            if (pause) input.cancelAll();
            runtime.setPaused(pause);
            // A full-screen ad may still hold the game (and its sound) when the window comes back.
            if (sound) sound->setPaused(runtime.paused());
            Log::info(pause ? "Paused" : "Resumed");
        }
        // In the background nothing runs; behind a full-screen ad, held frames draw the ad.
        if (runtime.pausedFor(PauseReason::Background)) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter(); // the time away is not a frame
            continue;
        }
        if (options.maxSeconds && runtime.time().realtimeSinceStartup + Time::epsilon >= *options.maxSeconds) break;

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        if (runtime.time().frameCount > 0) frameTimes.add(dt);
        int width = 0, height = 0;
        window->drawableSize(width, height);
        Screen::of(runtime).setSize(width, height);
        runtime.step(dt);

        overlay.frame(dt, renderer.stats());
        renderer.setOverlay(overlay.visible() ? overlay.text() : std::string());
        renderer.render(runtime, 0, width, height);
        for (const std::string& file : screenshots.due(runtime.time().realtimeSinceStartup))
            if (Screenshot::writePng(file, Screenshot::read(0, width, height))) Log::info("Screenshot " + file);
        window->swap();
        // The window's first frame, not the runtime's: a start past the entry scene has
        // stepped the runtime before the window opened.
        if (!firstFrameShown) {
            firstFrameShown = true;
            markFirstFrame();
            if (!renderer.init()) {
                brokenShaders = true;
                break;
            }
            if (options.afterFirstFrame) options.afterFirstFrame();
        }

        if (pacing > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < pacing) std::this_thread::sleep_for(std::chrono::duration<double>(pacing - spent));
        }
    }

    for (const auto& s : screenshots.pending()) {
        char when[32];
        std::snprintf(when, sizeof when, "%.3g", s.time);
        Log::warning("Screenshot " + s.file + " was not taken: the run ended before " + when + " s");
    }
    Log::info(frameTimes.summary());
    // Ends the runtime here (settings flushed, objects destroyed) so that no audio
    // source outlives the backend this loop opened.
    runtime.shutdown();
    runtime.provide<OffscreenCapture>(nullptr);
    if (audio) runtime.provide<AudioBackend>(nullptr);
    return brokenShaders ? refuse("the renderer's shaders do not build") : 0;
}

} // namespace limber
