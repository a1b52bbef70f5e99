// The windowed loop end to end: a short run under a display (Xvfb in CI) with a
// screenshot, and the refusal without one.
#include "engine/audio/AudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace limber {
namespace {

using test::EnvOverride;

TEST(SdlApp, RefusesWithoutADisplayAndNamesHeadless) {
    EnvOverride display("DISPLAY", nullptr);
    EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
    EnvOverride driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_NE(SdlApp::missingDisplay(), "");
    test::TestWorld world;
    // Standard error is captured around the run alone, so the text searched below comes from the
    // refusal.
    testing::internal::CaptureStderr();
    int code = SdlApp::runWindowed(world.runtime(), WindowOptions{});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(SdlApp, ShortRunTakesItsScreenshotAndReportsFrameTimes) {
    if (!SdlApp::missingDisplay().empty()) GTEST_SKIP() << "no display: " << SdlApp::missingDisplay();
    // SDL's dummy driver lets the loop open audio on a machine without a sound device.
    EnvOverride audio("SDL_AUDIODRIVER", "dummy");
    test::TempDir out;
    test::TestWorld world;
    SceneObject* cam = world->createObject("Camera");
    cam->transform().setPosition({0, 0, -3});
    cam->addComponent<Camera>()->backgroundColor = {0, 0.5f, 0, 1};
    MeshShape box;
    box.kind = ShapeKind::Box;
    world->createObject("Box")->addComponent<MeshRenderer>()->setShape(box);

    WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.maxSeconds = 0.6;
    options.pauseOnFocusLoss = false; // other tests' windows may take the focus
    auto shot = out.path() / "a.png";
    // The run lasts 0.6 s, so the picture at 0.2 s falls inside it and the one at 50 s cannot. The
    // second is there to be still waiting at the end, which the log has to mention.
    options.screenshots = {{shot.string(), 0.2}, {(out.path() / "late.png").string(), 50.0}};
    int code = SdlApp::runWindowed(world.runtime(), options);
    if (code == 2) GTEST_SKIP() << "the display refused a window";
    EXPECT_EQ(code, 0);
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png.good()) << "screenshot written";
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG starts with a byte that is not a letter, followed by the letters PNG, so the
    // comparison begins at the second byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_TRUE(world.log().contains("Screenshot " + shot.string(), LogLevel::Info));
    EXPECT_TRUE(world.log().containsSubstring("late.png was not taken"));
    EXPECT_TRUE(world.log().containsSubstring("Frame time: median "));
    EXPECT_GE(world->time().unscaledTime, 0.6 - 1e-6);
    EXPECT_EQ(world->service<AudioBackend>(), nullptr) << "the backend the loop opened is gone with it";
}

TEST(SdlApp, TheWindowsFirstFrameRunsItsHookAlsoAfterTheRuntimeWasSteppedBefore) {
    if (!SdlApp::missingDisplay().empty()) GTEST_SKIP() << "no display: " << SdlApp::missingDisplay();
    EnvOverride audio("SDL_AUDIODRIVER", "dummy");
    test::TestWorld world;
    world->createObject("Camera")->addComponent<Camera>();
    // These steps use up the runtime's own first frame before a window exists. A hook tied to that
    // frame instead of the window's would not run, and the count below would stay 0.
    world->step(); // as a start past the entry scene does
    world->step();
    int hooks = 0;
    WindowOptions options;
    options.width = 160;
    options.height = 120;
    options.maxSeconds = 0.3;
    options.pauseOnFocusLoss = false;
    options.afterFirstFrame = [&hooks] { ++hooks; };
    int code = SdlApp::runWindowed(world.runtime(), options);
    if (code == 2) GTEST_SKIP() << "the display refused a window";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(hooks, 1) << "the app opens its audio device there";
}

// Writes into the test's own variables: the run ends by destroying every component.
class PauseRecorder : public Component {
public:
    // Both pointers are null until the test sets them and are used unchecked, so they must be set
    // after addComponent and before the first frame.
    std::vector<bool>* calls = nullptr;
    // Atomic because the loop's thread writes it while the desktop thread reads it.
    std::atomic<bool>* running = nullptr;
    void onUpdate() override { *running = true; }
    void onApplicationPause(bool paused) override { calls->push_back(paused); }
};

// SDL copies the event into its queue, so the local one may go out of scope, and SDL allows
// pushing from a thread other than the one that runs the loop.
void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST(SdlApp, LosingFocusPausesAndComingBackResumes) {
    if (!SdlApp::missingDisplay().empty()) GTEST_SKIP() << "no display: " << SdlApp::missingDisplay();
    EnvOverride audio("SDL_AUDIODRIVER", "dummy");
    test::TestWorld world;
    std::vector<bool> calls;
    std::atomic<bool> running{false};
    auto* recorder = world->createObject("Recorder")->addComponent<PauseRecorder>();
    recorder->calls = &calls;
    recorder->running = &running;
    WindowOptions options;
    options.width = 160;
    options.height = 120;
    options.maxSeconds = 0.5;
    // Another thread plays the desktop: focus goes away for a while, then comes back.
    // Other windows on the same display may move the real focus too: the desktop keeps
    // handing it back until the run is over, so the run always ends.
    std::atomic<bool> over{false};
    std::thread desktop([&running, &over] {
        // Waits for the first update, so that the focus is lost in a loop that already runs. The
        // wait gives up after 500 times 10 ms, about 5 s, so the thread also ends when no window
        // opened and nothing updates.
        for (int i = 0; i < 500 && !running; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        while (!over) {
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    auto start = std::chrono::steady_clock::now();
    int code = SdlApp::runWindowed(world.runtime(), options);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Set before the join, because the thread keeps sending focus until it sees this. The join
    // comes before the skip below, since destroying a thread that is still joinable ends the
    // program.
    over = true;
    desktop.join();
    if (code == 2) GTEST_SKIP() << "the display refused a window";
    EXPECT_TRUE(world.log().contains("Paused", LogLevel::Info));
    EXPECT_TRUE(world.log().contains("Resumed", LogLevel::Info));
    // The run counts 0.5 s and the focus is away for about 0.4 s, so some 0.9 s pass on the clock.
    // Asking for 0.8 leaves 0.1 s of slack.
    EXPECT_GE(wall, 0.5 + 0.3) << "the paused time did not count towards the run";
    // At least one pause and one resume. More are allowed, as other windows may take the focus in
    // between, so only the first and last calls are checked.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_TRUE(calls.front()) << "the first change is the pause";
    EXPECT_FALSE(calls.back()) << "and the run ends resumed";
}

} // namespace
} // namespace limber
