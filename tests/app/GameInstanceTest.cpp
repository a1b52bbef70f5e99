/*
 * Starts the game's executable as a real child process and checks how it claims, leaves and cleans
 * up its data folder. Tests that must signal a running game or time its end spawn it directly and
 * keep its process id; the others use runLimberProcess, which blocks until the child has ended.
 * Each case works in its own temporary folder, so nothing carries over. The order is to start the
 * game, poll a file it writes until it is known to be up, act on it, then reap it and look at its
 * status and files.
 */
#include "tests/app/ProcessRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace limber {
namespace {

namespace fs = std::filesystem;

// A file that does not exist yet reads as an empty string, because nothing is copied from a stream
// that failed to open. The polling loops below rely on that, as they start before the game has
// written anything.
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
    // The pointers lead into the strings of args, so args must not change or go away before the
    // spawn. The closing null marks the end of the list for posix_spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t first = 0;
    ASSERT_EQ(::posix_spawn(&first, binary.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // The lock file holds the owner's process id and a newline, such as "4321\n" for process 4321.
    // Comparing the whole text means that an empty or half-written file does not count as started.
    const std::string pid = std::to_string(first) + "\n";
    // 500 tries 10 ms apart give the game at least 5 seconds to take the folder.
    for (int i = 0; i < 500 && readAll(dir.path() / "limber.lock") != pid; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(readAll(dir.path() / "limber.lock"), pid) << "the first game did not start";

    // The one second limit ends this run even if it were wrongly let in, so the test would fail
    // rather than block here.
    auto second = test::runLimberProcess("--headless --assets " + assets + " --scene Second --data-dir " + d +
                                         " --seconds 1");
    ::kill(first, SIGTERM);
    // The blocking wait makes sure the first game is gone before the folder is tried again below.
    int status = 0;
    ::waitpid(first, &status, 0);
    // A status of -1, for a run that did not exit normally, would pass here too; the message
    // checked next shows that it was a refusal.
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.err.find("the data folder " + d + " is in use by process " + std::to_string(first)),
              std::string::npos)
        << second.err;
    // WEXITSTATUS has a meaning only when WIFEXITED holds. A game that SIGTERM had simply killed
    // would fail the first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first game plays on undisturbed";

    // With the holder gone the same folder must open again, whatever the first game left in it.
    auto after = test::runLimberProcess("--headless --assets " + assets + " --scene Second --data-dir " + d +
                                        " --seconds 1");
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST(GameInstance, TheLogFileMayLiveInAFreshDataFolder) {
    test::TempDir dir;
    // Only the path is made here, not the folder. The game has to create it before it can open a
    // log file inside it.
    const fs::path d = dir.path() / "D";
    auto run = test::runLimberProcess("--headless --assets " + test::fixtureAssets().string() + " --scene Second " +
                                      "--data-dir " + d.string() + " --log-file " + (d / "log.txt").string() +
                                      " --seconds 1");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readAll(d / "log.txt").find("info Loaded scene Second\n"), std::string::npos);
}

// Returns the child's process id, or -1 when it could not be started. The caller then has to reap
// the child, here through waitForExit. The arguments are taken by value because the executable's
// path is put in front as argv[0], and this happens before any pointer into the list is taken,
// since inserting may move the strings.
pid_t spawnGame(std::vector<std::string> args) {
    const std::string binary = test::limberBinary().string();
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// The wait status once the game ends, or nothing (and the game killed) when it is still running after `seconds`.
std::optional<int> waitForExit(pid_t pid, double seconds) {
    int status = 0;
    // Polls about 100 times a second, so 30 seconds are 3000 tries; with 0 the game is killed
    // without a look.
    for (int i = 0; i < seconds * 100; ++i) {
        // With WNOHANG the call returns 0 while the game still runs, and its process id once it
        // has ended and been reaped.
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

// A stop signal or a hang-up (a closed terminal) ends the game as closing its window
// does: a clean exit, the settings flushed, the creator's look kept.
TEST(GameInstance, AStopSignalOrHangUpQuitsCleanlyAndKeepsTheLook) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        // The same checks run for three signals, so a failure has to name the one it belongs to.
        SCOPED_TRACE(strsignal(sig));
        test::TempDir dir;
        const fs::path log = dir.path() / "log.txt";
        pid_t game = spawnGame({"--headless", "--assets", test::gameAssets().string(), "--scene", "CharacterCreator",
                                "--data-dir", dir.path().string(), "--seconds", "1000000", "--log-file", log.string()});
        ASSERT_GT(game, 0);
        // A signal sent before the scene is up would find no creator whose look could be kept.
        for (int i = 0; i < 1000 && readAll(log).find("Loaded scene CharacterCreator") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // past the screen's first frame
        ::kill(game, sig);
        const auto status = waitForExit(game, 30);
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
        EXPECT_TRUE(fs::exists(dir.path() / "creator_character.json"));
        EXPECT_TRUE(fs::exists(dir.path() / "settings.json"));
    }
}

// What a killed run or a hostile hand leaves in the data folder neither hangs the
// next launch nor stays: a FIFO where the crash note goes, a temporary file.
TEST(GameInstance, LeftoversInTheDataFolderNeitherHangNorStay) {
    test::TempDir dir;
    const fs::path d = dir.path();
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A launch that opened one of these names like a plain file would wait forever.
    for (const char* name : {"crash-pending.txt", "analytics.jsonl", "crashes.jsonl", "settings.json"})
        ASSERT_EQ(::mkfifo((d / name).c_str(), 0644), 0) << name;
    // The stream is a temporary, so the cut-off JSON is flushed and closed at the end of this
    // statement, before the game starts.
    std::ofstream(d / "creator_character.json.tmp") << "{\"outfits\": [";
    const fs::path log = d / "log.txt";
    pid_t game = spawnGame({"--headless", "--assets", test::fixtureAssets().string(), "--scene", "Second",
                            "--data-dir", d.string(), "--seconds", "0.5", "--log-file", log.string()});
    ASSERT_GT(game, 0);
    // The game is asked to play for half a second, so 30 seconds leave ample room between a slow
    // launch and a hung one.
    const auto status = waitForExit(game, 30);
    ASSERT_TRUE(status.has_value()) << "the launch hung";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_FALSE(fs::exists(d / "creator_character.json.tmp"));
}

} // namespace
} // namespace limber
