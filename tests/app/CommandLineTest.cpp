/*
 * Checks the app's command line at two levels. The first tests hand tables of good and bad texts
 * straight to the parsers; the others start the built binary through a shell and judge it by its
 * exit status, its output or the log file it leaves. Each of those later tests makes a temporary
 * folder and passes it as --data-dir, so that settings flushed by one test do not reach another.
 */
#include "app/CommandLine.h"
#include "tests/support/TestWorld.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace limber {
namespace {

TEST(CommandLine, TimedPathsAndSettingAssignments) {
    struct Case {
        const char* text;
        bool ok;
        const char* path;
        double time;
    };
    // The last @ parts the path from the time: "a/b@c@2" is path "a/b@c" at 2, so a path may hold
    // the sign itself. Zero is a valid time; an empty path, an absent or negative time and
    // trailing letters as in "1s" are all refused.
    for (const Case& c : {Case{"AcceptButton@1.5", true, "AcceptButton", 1.5}, Case{"a/b@c@2", true, "a/b@c", 2},
                          Case{"shot.png@0", true, "shot.png", 0}, Case{"NoTime", false, "", 0}, Case{"@3", false, "", 0},
                          Case{"x@", false, "", 0}, Case{"x@-1", false, "", 0}, Case{"x@1s", false, "", 0}}) {
        auto t = parseTimedPath(c.text);
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        // Refused texts get here too once the refusal was expected, so the result is read only
        // when there is one.
        if (t) {
            EXPECT_EQ(t->path, c.path);
            EXPECT_DOUBLE_EQ(t->time, c.time);
        }
    }
    // The key ends at the first equals sign and the type at the colon after it; whatever follows
    // belongs to the value, so "Yes=No" keeps its own equals sign.
    auto a = parseSettingAssignment("IsPrivacyAccepted=string:Yes=No");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->key, "IsPrivacyAccepted");
    EXPECT_EQ(a->value, "Yes=No");
    // A type name that is not known is refused even though its value is a good number, and so is
    // an empty key.
    EXPECT_FALSE(parseSettingAssignment("K=double:1"));
    EXPECT_FALSE(parseSettingAssignment("=int:1"));
}

TEST(CommandLine, WidgetGestures) {
    struct Case {
        const char* text;
        // How many x,y pairs the text must carry: two for a gesture from one point to another, one
        // for a single point.
        int points;
        bool ok;
        const char* path;
        float fx, fy, tx, ty;
        double time;
    };
    // The points are taken from the end of the text, so a path may contain colons: "a:b/SV:0,0@1"
    // read with one point gives path "a:b/SV". The edges 0 and 1 are accepted, 9 is not; too few
    // points, half a point, an empty path or no time are refused as well.
    for (const Case& c : {Case{"Creator/Spinner:0.2,0.5:0.9,0.5@3", 2, true, "Creator/Spinner", 0.2f, 0.5f, 0.9f, 0.5f, 3},
                          Case{"Picker/SV:1,1@2.5", 1, true, "Picker/SV", 1, 1, 1, 1, 2.5},
                          Case{"a:b/SV:0,0@1", 1, true, "a:b/SV", 0, 0, 0, 0, 1},
                          Case{"SV:1,1@2", 2, false, "", 0, 0, 0, 0, 0}, Case{"SV:1@2", 1, false, "", 0, 0, 0, 0, 0},
                          Case{"SV:x,1@2", 1, false, "", 0, 0, 0, 0, 0}, Case{":1,1@2", 1, false, "", 0, 0, 0, 0, 0},
                          Case{"SV:1,9@2", 1, false, "", 0, 0, 0, 0, 0}, Case{"SV:1,1", 1, false, "", 0, 0, 0, 0, 0}}) {
        auto g = parseWidgetGesture(c.text, c.points);
        ASSERT_EQ(g.has_value(), c.ok) << c.text;
        if (!g) continue;
        EXPECT_EQ(g->path, c.path);
        // With a single point the end of the gesture equals its start, which is why those cases
        // repeat their coordinates.
        EXPECT_EQ(glm::vec4(g->fromX, g->fromY, g->toX, g->toY), glm::vec4(c.fx, c.fy, c.tx, c.ty)) << c.text;
        EXPECT_DOUBLE_EQ(g->time, c.time);
    }
}

// Reads standard output to its end and returns it; standard error is dropped so that log lines
// there cannot spoil the JSON some callers parse. The shell splits args at spaces, and prefix goes
// in front of the binary to wrap the run in another command.
std::string runLimber(const std::string& args, int* status = nullptr, const std::string& prefix = "") {
    std::string cmd = prefix + test::limberBinary().string() + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // pclose waits for the process and gives a wait status, not the exit code itself, hence the
    // WEXITSTATUS below.
    int rc = pclose(p);
    if (status) *status = WEXITSTATUS(rc);
    return out;
}

TEST(CommandLine, SettingsCommandSetsFlushesAndPrintsJson) {
    test::TempDir dir;
    std::string d = dir.path().string();
    // Starts at a value that fails the check for 0, so success must come from the run itself.
    int rc = -1;
    std::string out = runLimber("settings --data-dir " + d + " --set TotalCoins=int:3 --set MusicVolume=float:0.5 "
                                "--set IsPrivacyAccepted=string:Yes", &rc);
    ASSERT_EQ(rc, 0);
    auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["TotalCoins"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
    EXPECT_EQ(j["MusicVolume"]["type"], "float");
    EXPECT_DOUBLE_EQ(j["MusicVolume"]["value"].get<double>(), 0.5);
    EXPECT_EQ(j["IsPrivacyAccepted"]["value"], "Yes");
    // A second run sees what the first one flushed.
    auto again = nlohmann::json::parse(runLimber("settings --data-dir " + d));
    EXPECT_EQ(again, j);
    // "x" is no int, so the command must report failure instead of storing something.
    runLimber("settings --data-dir " + d + " --set TotalCoins=int:x", &rc);
    EXPECT_NE(rc, 0);
}

TEST(CommandLine, HeadlessRunQuitsAfterItsSecondsAndWritesTheLogFile) {
    test::TempDir dir;
    std::string d = dir.path().string();
    int rc = -1;
    runLimber("--headless --assets " + test::fixtureAssets().string() + " --scene Second --data-dir " + d +
                  " --seconds 1.5 --log-file " + d + "/log.txt",
              &rc);
    EXPECT_EQ(rc, 0);
    std::ifstream in(d + "/log.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("0.000 info Loaded scene Second\n"), std::string::npos) << ss.str();
    // No --seconds here: the unknown scene alone has to end the run with an error.
    runLimber("--headless --assets " + test::fixtureAssets().string() + " --scene NotAScene --data-dir " + d, &rc);
    EXPECT_NE(rc, 0);
    // The two switches contradict each other, so the command line is refused.
    runLimber("--headless --online --offline", &rc);
    EXPECT_NE(rc, 0);
}

// A slow display (a software-drawn browser page) still does a phone's logic per frame: the
// window's frames each advance 1/60 s, so a run of 2 s is 120 frames however long they took.
TEST(CommandLine, FixedStepWindowRunsSixtyFramesASecondOfGameTime) {
    test::TempDir dir;
    std::string d = dir.path().string();
    int rc = -1;
    // A display of its own: on a display shared with other tests' windows the focus moves,
    // the game pauses, and paused time does not count towards its two seconds.
    const std::string display =
        std::system("command -v xvfb-run >/dev/null 2>&1") == 0 ? "xvfb-run -a -s '-screen 0 1280x720x24' " : "";
    // Runs without --headless, because the fixed step belongs to the window's frame loop.
    runLimber("--fixed-step --assets " + test::fixtureAssets().string() + " --scene Second --data-dir " + d +
                  " --seconds 2 --log-file " + d + "/log.txt",
              &rc, display);
    ASSERT_EQ(rc, 0);
    std::ifstream in(d + "/log.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    // The frame times are counted from the second frame on.
    EXPECT_NE(ss.str().find(" over 119 frames\n"), std::string::npos) << ss.str();
}

TEST(CommandLine, WithoutADisplayTheWindowRefusesAndNamesHeadless) {
    test::TempDir dir;
    // Both display variables are removed, so neither X11 nor Wayland can be found through them.
    // Standard error is merged into the output, unlike in runLimber, so that the message is seen
    // whichever stream carries it.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + test::limberBinary().string() + " --data-dir " +
                      dir.path().string() + " --seconds 1 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int rc = pclose(p);
    EXPECT_NE(WEXITSTATUS(rc), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

} // namespace
} // namespace limber
