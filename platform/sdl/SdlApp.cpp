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
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include "platform/sdl/GlApi.h"
#include <cstdlib>
#include <cstring>
#include <memory>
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
#ifdef __EMSCRIPTEN__
    return {}; // the page's canvas
#endif
    if (offscreenAsked()) return {};
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return {};
}

namespace {
// One window's frames: open() once, then frame() until it returns false, then finish().
// The desktop calls frame() in a loop; the browser calls it from its animation frames.
class WindowLoop {
public:
    WindowLoop(Runtime& runtime, const WindowOptions& options) : runtime_(runtime), options_(options) {}
    int open();
    bool frame();
    int finish();

private:
    // Builds the shaders the first frame did not need and runs the app's own after-first-frame
    // work; false when a shader does not build.
    bool afterFirstFrame();
    void step(double dt) {
        if (options_.fixedStep) runtime_.step();
        else runtime_.step(dt);
    }

    Runtime& runtime_;
    WindowOptions options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<AudioBackend> audio_;
    AudioBackend* sound_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    ScreenshotSchedule screenshots_;
    DebugOverlay overlay_;
    FrameTimeStats frameTimes_;
    FrameTimeStats stepTimes_;
    Lifecycle lifecycle_;
    double frequency_ = 1;
    Uint64 last_ = 0;
    double pacing_ = 0;
    bool brokenShaders_ = false;
    bool firstFrameShown_ = false;
    bool afterFirstFrameDone_ = false;
};

int WindowLoop::open() {
    GlWindowSettings settings;
    settings.title = options_.title;
    settings.width = options_.portrait ? std::min(options_.width, options_.height) : options_.width;
    settings.height = options_.portrait ? std::max(options_.width, options_.height) : options_.height;
    settings.vsync = options_.vsync;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; the window follows it.
    settings.resizable = true;
#endif
    std::string error;
    window_ = GlWindow::open(settings, &error);
    if (!window_) return refuse(error);
    if (!offscreenAsked() && (window_->videoDriver() == "offscreen" || window_->videoDriver() == "dummy"))
        return refuse("SDL found no display (video driver \"" + window_->videoDriver() + "\")");
    Log::info("Window " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + " on " + window_->videoDriver() +
              ", OpenGL " + window_->glVersion());

    renderer_ = std::make_unique<GlRenderer>();
    // Shaders build as the first frame needs them and the rest right after it, so
    // that the window shows as soon as a bare one would; a broken one still ends the run.
    renderer_->init(false);
    runtime_.provide<OffscreenCapture>(renderer_.get());
    runtime_.provide<RenderPreparation>(renderer_.get());

    if (!runtime_.service<AudioBackend>()) {
        audio_ = MixerAudioBackend::openOrSilent();
        runtime_.provide<AudioBackend>(audio_.get());
    }
    sound_ = runtime_.service<AudioBackend>();

    input_ = std::make_unique<SdlInput>(InputSystem::of(runtime_));
    for (const auto& s : options_.screenshots) screenshots_.add(s);
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = SDL_GetPerformanceCounter();
#ifndef __EMSCRIPTEN__
    // Without a working swap interval (a virtual display) frames are paced by sleeping;
    // the browser paces its animation frames itself.
    pacing_ = options_.vsync && !window_->vsyncOn() ? 1.0 / 60.0 : 0.0;
#endif
    return 0;
}

bool WindowLoop::afterFirstFrame() {
    afterFirstFrameDone_ = true;
    if (!renderer_->init()) {
        brokenShaders_ = true;
        return false;
    }
    if (options_.afterFirstFrame) options_.afterFirstFrame();
    return true;
}

bool WindowLoop::frame() {
    if (runtime_.quitRequested() || (options_.stop && *options_.stop)) return false;
#ifdef __EMSCRIPTEN__
    // A page shows a frame only once its animation-frame callback has returned: what waits
    // for the first frame (the other shaders, the sound device) starts the next one instead.
    if (firstFrameShown_ && !afterFirstFrameDone_ && !afterFirstFrame()) return false;
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        else if (overlay_.handle(e)) continue;
        else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (options_.pauseOnFocusLoss) lifecycle_.focus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle_.focus(true); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: lifecycle_.shown(false); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: lifecycle_.shown(true); break;
            default: break;
            }
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            lifecycle_.shown(false);
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            lifecycle_.shown(true);
        } else {
            input_->handle(e, window_->sdlWindow());
        }
    }
    if (lifecycle_.wantsPause() != runtime_.pausedFor(PauseReason::Background)) {
        bool pause = lifecycle_.wantsPause();
        if (pause) input_->cancelAll();
        runtime_.setPaused(pause);
        // A full-screen ad may still hold the game (and its sound) when the window comes back.
        if (sound_) sound_->setPaused(runtime_.paused());
        Log::info(pause ? "Paused" : "Resumed");
    }
    // In the background nothing runs; behind a full-screen ad, held frames draw the ad.
    if (runtime_.pausedFor(PauseReason::Background)) {
#ifndef __EMSCRIPTEN__
        SDL_WaitEventTimeout(nullptr, 100);
#endif
        last_ = SDL_GetPerformanceCounter(); // the time away is not a frame
        return true;
    }
    if (options_.maxSeconds && runtime_.time().realtimeSinceStartup + Time::epsilon >= *options_.maxSeconds) return false;

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    if (runtime_.time().frameCount > 0) frameTimes_.add(dt);
    int width = 0, height = 0;
    window_->drawableSize(width, height);
    Screen::of(runtime_).setSize(width, height);
#ifdef __EMSCRIPTEN__
    const unsigned long long allocationsBefore = WebPage::allocationsSoFar();
#endif
    const Uint64 stepStart = SDL_GetPerformanceCounter();
    step(dt);
    const double stepSeconds = static_cast<double>(SDL_GetPerformanceCounter() - stepStart) / frequency_;
    stepTimes_.add(stepSeconds);
#ifdef __EMSCRIPTEN__
    WebPage::noteStep(stepSeconds, WebPage::allocationsSoFar() - allocationsBefore);
#endif

    overlay_.frame(dt, renderer_->stats());
    renderer_->setOverlay(overlay_.visible() ? overlay_.text() : std::string());
    renderer_->render(runtime_, 0, width, height);
    for (const std::string& file : screenshots_.due(runtime_.time().realtimeSinceStartup))
        if (Screenshot::writePng(file, Screenshot::read(0, width, height))) Log::info("Screenshot " + file);
    window_->swap();
    // The window's first frame, not the runtime's: a start past the entry scene has
    // stepped the runtime before the window opened.
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        markFirstFrame();
#ifndef __EMSCRIPTEN__
        if (!afterFirstFrame()) return false;
#endif
    } else if (options_.afterFrame) {
        options_.afterFrame();
    }

    if (pacing_ > 0) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency_;
        if (spent < pacing_) std::this_thread::sleep_for(std::chrono::duration<double>(pacing_ - spent));
    }
    return true;
}

int WindowLoop::finish() {
    for (const auto& s : screenshots_.pending()) {
        char when[32];
        std::snprintf(when, sizeof when, "%.3g", s.time);
        Log::warning("Screenshot " + s.file + " was not taken: the run ended before " + when + " s");
    }
    Log::info(frameTimes_.summary());
    // The logic alone, as the benchmarks time it (LevelBench, bench/web-frames.py).
    char steps[128];
    std::snprintf(steps, sizeof steps, "Logic step: median %.1f us, mean %.1f us, 99th percentile %.2f ms over %zu frames",
                  stepTimes_.median() * 1e6, stepTimes_.mean() * 1e6, stepTimes_.percentile(0.99) * 1e3,
                  stepTimes_.count());
    Log::info(steps);
    // Ends the runtime here (settings flushed, objects destroyed) so that no audio
    // source outlives the backend this loop opened.
    runtime_.shutdown();
    runtime_.provide<OffscreenCapture>(nullptr);
    runtime_.provide<RenderPreparation>(nullptr);
    if (audio_) runtime_.provide<AudioBackend>(nullptr);
    return brokenShaders_ ? refuse("the renderer's shaders do not build") : 0;
}
} // namespace

int SdlApp::runWindowed(Runtime& runtime, const WindowOptions& options) {
    if (std::string why = missingDisplay(); !why.empty()) return refuse(why);
#ifdef __EMSCRIPTEN__
    // The page lives on after this returns: the loop is kept for as long as it runs.
    auto* loop = new WindowLoop(runtime, options);
    if (int refused = loop->open()) return refused;
    WebPage::runFrames([loop] {
        if (loop->frame()) return true;
        loop->finish();
        return false;
    });
    return 0;
#else
    WindowLoop loop(runtime, options);
    if (int refused = loop.open()) return refused;
    while (loop.frame()) {
    }
    return loop.finish();
#endif
}

} // namespace limber
