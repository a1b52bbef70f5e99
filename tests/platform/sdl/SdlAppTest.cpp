// The windowed loop end to end: a short run under a display (Xvfb in CI) with a
// screenshot, and the refusal without one.
#include "engine/audio/AudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace limber {
namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlApp, RefusesWithoutADisplayAndNamesHeadless) {
    EnvOverride display("DISPLAY", nullptr);
    EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
    EnvOverride driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_NE(SdlApp::missingDisplay(), "");
    test::TestWorld world;
    testing::internal::CaptureStderr();
    int code = SdlApp::runWindowed(world.runtime(), WindowOptions{});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(SdlApp, ShortRunTakesItsScreenshotAndReportsFrameTimes) {
    if (!SdlApp::missingDisplay().empty()) GTEST_SKIP() << "no display: " << SdlApp::missingDisplay();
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
    auto shot = out.path() / "a.png";
    options.screenshots = {{shot.string(), 0.2}, {(out.path() / "late.png").string(), 50.0}};
    int code = SdlApp::runWindowed(world.runtime(), options);
    if (code == 2) GTEST_SKIP() << "the display refused a window";
    EXPECT_EQ(code, 0);
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png.good()) << "screenshot written";
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_TRUE(world.log().contains("Screenshot " + shot.string(), LogLevel::Info));
    EXPECT_TRUE(world.log().containsSubstring("late.png was not taken"));
    EXPECT_TRUE(world.log().containsSubstring("Frame time: median "));
    EXPECT_GE(world->time().unscaledTime, 0.6 - 1e-6);
    EXPECT_EQ(world->service<AudioBackend>(), nullptr) << "the backend the loop opened is gone with it";
}

} // namespace
} // namespace limber
