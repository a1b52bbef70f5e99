#pragma once
// How the app asks for its window (see SdlApp.h).
#include "platform/sdl/ScreenshotSchedule.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace limber {

struct WindowOptions {
    int width = 1280;      // window size in points; swapped when portrait
    int height = 720;
    bool portrait = false; // a phone shape: the longer side upright
    bool vsync = true;
    // Each frame steps the runtime's fixed delta instead of the time since the last frame: a
    // slow display (a software-rendered browser) then does the same logic per frame as a phone.
    bool fixedStep = false;
    std::vector<ScreenshotRequest> screenshots; // each from the first frame at or after its time since start
    // Quit once this much time has run (frames held by an ad count; time in the background does
    // not); unset runs until the window closes. 0 quits before the first frame.
    std::optional<double> maxSeconds;
    // Off for runs that must not wait for the user, such as several windows sharing one
    // virtual display, where focus moves between them.
    bool pauseOnFocusLoss = true;
    std::string title = "Limber";
    // Runs once the first frame is on the screen: what that frame does not need
    // (the sound device) starts here, so that it never holds the window back.
    std::function<void()> afterFirstFrame;
    // Runs after every frame is on the screen, from the second one on: a small slice of
    // work that has no thread of its own (in the browser).
    std::function<void()> afterFrame;
    // Set from a signal handler (a hang-up, say) to end the run as a closed window does.
    const std::atomic<bool>* stop = nullptr;
};

} // namespace limber
