#include "tests/app/ProcessRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace limber {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameInstance, ASecondGameOnTheSameDataFolderIsRefused) {
    test::TempDir dir;
    const std::string d = dir.path().string();
    const std::string binary = test::limberBinary().string();
    const std::string assets = test::fixtureAssets().string();
    // The first game plays on until it is told to stop.
    std::vector<std::string> args = {binary, "--headless", "--assets", assets, "--scene", "Second", "--data-dir", d,
                                     "--seconds", "1000000", "--log-file", d + "/first.txt"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t first = 0;
    ASSERT_EQ(::posix_spawn(&first, binary.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    const std::string pid = std::to_string(first) + "\n";
    for (int i = 0; i < 500 && readAll(dir.path() / "limber.lock") != pid; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(readAll(dir.path() / "limber.lock"), pid) << "the first game did not start";

    auto second = test::runLimberProcess("--headless --assets " + assets + " --scene Second --data-dir " + d +
                                         " --seconds 1");
    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.err.find("the data folder " + d + " is in use by process " + std::to_string(first)),
              std::string::npos)
        << second.err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first game plays on undisturbed";

    auto after = test::runLimberProcess("--headless --assets " + assets + " --scene Second --data-dir " + d +
                                        " --seconds 1");
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST(GameInstance, TheLogFileMayLiveInAFreshDataFolder) {
    test::TempDir dir;
    const fs::path d = dir.path() / "D";
    auto run = test::runLimberProcess("--headless --assets " + test::fixtureAssets().string() + " --scene Second " +
                                      "--data-dir " + d.string() + " --log-file " + (d / "log.txt").string() +
                                      " --seconds 1");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readAll(d / "log.txt").find("info Loaded scene Second\n"), std::string::npos);
}

} // namespace
} // namespace limber
