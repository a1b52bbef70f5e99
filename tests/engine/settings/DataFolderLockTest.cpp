/*
 * Checks that a data folder has one holder at a time, that destroying the holder releases it, and
 * that a waiting acquire then picks it up.
 */
#include "engine/settings/DataFolderLock.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

namespace limber {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheOtherHearsWhoHoldsIt) {
    test::TempDir dir;
    // Nothing has created this folder yet; acquire must still succeed on it.
    const auto folder = dir.path() / "new-folder";
    std::string problem;
    auto first = DataFolderLock::acquire(folder, 0.0, &problem);
    ASSERT_TRUE(first) << problem;
    EXPECT_FALSE(DataFolderLock::acquire(folder, 0.0, &problem));
    // Both attempts come from this process, so the holder named is our own pid.
    EXPECT_NE(problem.find("in use by process " + std::to_string(::getpid())), std::string::npos) << problem;
    first.reset();
    EXPECT_TRUE(DataFolderLock::acquire(folder, 0.0, &problem)) << "released when its holder lets go";
}

TEST(DataFolderLock, AWaiterGetsTheLockOnceItIsLetGo) {
    test::TempDir dir;
    auto held = DataFolderLock::acquire(dir.path(), 0.0);
    ASSERT_TRUE(held);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        held.reset();
    });
    const auto start = std::chrono::steady_clock::now();
    // The holder lets go after about 150 ms of a wait that may last 10 s.
    auto waited = DataFolderLock::acquire(dir.path(), 10.0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    releaser.join();
    EXPECT_TRUE(waited);
    EXPECT_LT(seconds, 5.0) << "taken when let go, not at the end of the wait";
}

} // namespace
} // namespace limber
