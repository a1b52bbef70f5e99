#include "platform/device/DetachedProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace limber {
namespace {

// Waits for something another process or thread does; the limit only keeps a
// broken build from hanging, it is not a speed requirement.
bool eventually(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

TEST(DetachedProcess, FinishedChildIsReapedWithoutTheCallerWaiting) {
    SpawnResult result = spawnDetached({"true"});
    ASSERT_TRUE(result.started()) << result.error;
    // A zombie still answers kill(pid, 0); a reaped child is gone.
    EXPECT_TRUE(eventually([&] { return ::kill(result.pid, 0) == -1 && errno == ESRCH; }));
}

TEST(DetachedProcess, ArgumentsReachTheProgramUninterpreted) {
    auto dir = std::filesystem::temp_directory_path() / ("limber-spawn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = "a;b $(echo x) `id` 'q' \"w\" *";
    SpawnResult result = spawnDetached({"touch", (dir / name).string()});
    ASSERT_TRUE(result.started()) << result.error;
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(dir / name); }));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

TEST(DetachedProcess, ReportsWhyItCouldNotStart) {
    EXPECT_EQ(spawnDetached({"limber-no-such-program-here"}).error, ENOENT);
    EXPECT_EQ(spawnDetached({}).error, EINVAL);
    EXPECT_EQ(spawnDetached({""}).error, EINVAL);
    EXPECT_FALSE(spawnDetached({}).started());
}

} // namespace
} // namespace limber
