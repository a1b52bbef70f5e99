/*
 * Checks that a picture that cannot be written returns false and logs the system's reason, and
 * that a good path gets a file.
 */
#include "platform/sdl/Screenshot.h"

#include "engine/core/Log.h"
#include "tests/platform/LogCapture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace limber {
namespace {

TEST(Screenshot, AFailedWriteIsReportedWithItsReason) {
    const Texture image(4, 4, glm::vec4(1.f));
    struct Case {
        std::string file;
        std::string reason;
    };
    // /dev/full can be opened but takes no data, while the /proc path cannot be created at all.
    for (const Case& c : {Case{"/dev/full", "No space left on device"},
                          Case{"/proc/limber-no-such/x.png", "No such file or directory"}}) {
        test::LogCapture log;
        EXPECT_FALSE(Screenshot::writePng(c.file, image)) << c.file;
        EXPECT_TRUE(log->contains("Screenshot " + c.file + " cannot be written (" + c.reason + ")", LogLevel::Error))
            << c.file;
    }
    test::TempDir dir;
    const auto good = dir.path() / "shot.png";
    EXPECT_TRUE(Screenshot::writePng(good, image));
    // A PNG's signature alone is 8 bytes.
    EXPECT_GT(std::filesystem::file_size(good), 8u);
}

} // namespace
} // namespace limber
