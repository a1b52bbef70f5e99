/*
 * Checks the settings command at two levels. parseSettingValue is called directly for the rules
 * that turn text into a typed value, and the executable is run with "settings" for its exit
 * status, its messages and what reaches settings.json. The runs expect status 0 on success, 2 for
 * a refused argument and 3 for a folder in use. For the last of these the test process takes the
 * DataFolderLock itself, so the child meets a holder in another process, and the lock lasts until
 * its object is reset or destroyed.
 */
#include "app/SettingsTool.h"
#include "engine/settings/DataFolderLock.h"
#include "tests/app/ProcessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

namespace limber {
namespace {

TEST(SettingsTool, EveryNumberTypeIsReadTheSameStrictWay) {
    struct Case {
        const char* type;
        const char* text;
        bool ok;
    };
    // The int cases sit on the edges of 32 bits: -2147483648 is the lowest value, 2147483648 is
    // one above the highest. The largest float is about 3.4028e38, so -3.4e38 fits and 1e39 does
    // not. Blanks, hex and the words for non-finite numbers are refused for numbers, while a
    // string takes any of these texts, even an empty one. "double" is not a known type.
    for (const Case& c : {
             Case{"int", "3", true}, Case{"int", "-2147483648", true}, Case{"int", "2147483648", false},
             Case{"int", " 3", false}, Case{"int", "3 ", false}, Case{"int", "", false}, Case{"int", "0x10", false},
             Case{"float", "0.5", true}, Case{"float", "-3.4e38", true}, Case{"float", "1e39", false},
             Case{"float", "nan", false}, Case{"float", "inf", false}, Case{"float", "-infinity", false},
             Case{"float", " 1", false}, Case{"float", "1 ", false}, Case{"float", "", false},
             Case{"float", "0x1p3", false}, Case{"string", "", true}, Case{"string", " nan ", true},
             Case{"double", "1", false},
         }) {
        EXPECT_EQ(parseSettingValue(c.type, c.text).has_value(), c.ok) << c.type << ":" << c.text;
    }
    // 0.5 has an exact binary form, so the values can be compared without a tolerance.
    EXPECT_EQ(parseSettingValue("float", "0.5"), StoredSettings::Value(0.5f));
}

TEST(SettingsTool, RefusedValueStoresNothingAndSaysWhy) {
    test::TempDir dir;
    const std::string d = dir.path().string();
    // The good assignment comes first on purpose: if each were stored as it was read, TotalCoins
    // would already be in the folder when Volume is refused.
    auto run = test::runLimberProcess("settings --data-dir " + d + " --set TotalCoins=int:3 --set Volume=float:1e39");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("1e39 is not a finite float"), std::string::npos) << run.err;
    // Run without --set, the command prints what is stored, and an empty object means nothing is.
    EXPECT_EQ(nlohmann::json::parse(test::runLimberProcess("settings --data-dir " + d).out), nlohmann::json::object());
}

// What cannot be stored as JSON text is refused before the folder is touched, and
// a number beyond a float says which way it falls out.
TEST(SettingsTool, RefusedAssignmentsSayWhyAndWriteNothing) {
    struct Case {
        const char* set;
        const char* says;
    };
    // The quoted texts pass through the shell, where printf turns the octal escapes into raw
    // bytes. \377 and \376 never occur in UTF-8, \300\257 is an overlong form of a slash, and
    // \355\240\200 encodes a surrogate. 1e-50 lies below the smallest float above zero, about
    // 1.4e-45, and would otherwise turn into 0 unnoticed.
    for (const Case& c : {
             Case{"\"$(printf '\\377\\376=string:x')\"", "the key is not valid UTF-8"},
             Case{"\"$(printf 'Name=string:\\300\\257')\"", "the value is not valid UTF-8"},
             Case{"\"$(printf 'Name=string:\\355\\240\\200')\"", "the value is not valid UTF-8"},
             Case{"Volume=float:1e-50", "1e-50 underflows a float"},
             Case{"Volume=float:-1e39", "-1e39 is not a finite float"},
         }) {
        // A new folder for each case, so that a file written by one cannot be blamed on the next.
        test::TempDir dir;
        auto run = test::runLimberProcess("settings --data-dir " + dir.path().string() +
                                          " --set TotalCoins=int:3 --set " + c.set);
        EXPECT_EQ(run.status, 2) << c.set << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.set << ": " << run.err;
        // TotalCoins is valid and comes first, so the file would exist if anything had been
        // written before the whole line was checked.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json")) << c.set;
    }
    std::string problem;
    // Well-formed sequences of two and four bytes must come through unchanged.
    EXPECT_EQ(parseSettingValue("string", "caf\xc3\xa9 \xf0\x9f\x99\x82", &problem),
              StoredSettings::Value(std::string("caf\xc3\xa9 \xf0\x9f\x99\x82")))
        << problem;
}

TEST(SettingsTool, ADamagedFileKeptAsideIsReportedOnStderr) {
    test::TempDir dir;
    std::ofstream(dir.path() / "settings.json") << "not a settings file";
    auto run = test::runLimberProcess("settings --data-dir " + dir.path().string());
    EXPECT_EQ(run.status, 0);
    // The report goes to stderr, so the output stays plain JSON that a script can read.
    EXPECT_EQ(run.out, "{}\n");
    EXPECT_NE(run.err.find("kept it as " + (dir.path() / "settings.json.damaged-1").string()), std::string::npos)
        << run.err;
}

TEST(SettingsTool, RefusesAFolderAGameHolds) {
    test::TempDir dir;
    // The lock is held as long as this object lives, so it has to outlast the run below.
    auto game = DataFolderLock::acquire(dir.path(), 0.0); // as a running game holds it
    ASSERT_TRUE(game);
    auto run = test::runLimberProcess("settings --data-dir " + dir.path().string() + " --set TotalCoins=int:600");
    EXPECT_EQ(run.status, 3);
    // The holder is this test process, so the message must give its own id.
    EXPECT_NE(run.err.find("is in use by process " + std::to_string(::getpid())), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json"));
}

// A file where the folder should be is a wrong argument, not a game to quit.
TEST(SettingsTool, AFileGivenAsTheDataFolderIsNamedAsSuch) {
    test::TempDir dir;
    const auto file = dir.path() / "notes.txt";
    std::ofstream(file) << "not a folder";
    // The file is either the folder itself or a parent of it. In the second case the message must
    // name the file that is in the way. Both pairs hold a path and a string, as the elements of a
    // braced list need one common type.
    for (const auto& [dataDir, says] : {std::pair{file, file.string() + " is a file, not a folder"},
                                        std::pair{file / "sub", "cannot be created: " + file.string() + " is a file"}}) {
        auto run = test::runLimberProcess("settings --data-dir " + dataDir.string() + " --set TotalCoins=int:600");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        // That advice belongs to a folder in use and would mislead here.
        EXPECT_EQ(run.err.find("quit the game"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The game itself, not only the settings command, has to tell a file from a folder that
    // another game holds.
    auto game = test::runLimberProcess("--headless --seconds 0 --data-dir " + file.string());
    EXPECT_NE(game.status, 0);
    EXPECT_NE(game.err.find("--data-dir " + file.string() + " is a file, not a folder"), std::string::npos) << game.err;
    EXPECT_EQ(game.err.find("second game"), std::string::npos) << game.err;
}

TEST(SettingsTool, WaitsForAGameThatIsQuitting) {
    test::TempDir dir;
    auto game = DataFolderLock::acquire(dir.path(), 0.0);
    ASSERT_TRUE(game);
    // Lets go of the folder after 300 ms, while the main thread is blocked in the run below. The
    // command succeeds only if it keeps trying that long.
    std::thread quitting([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.reset();
    });
    auto run = test::runLimberProcess("settings --data-dir " + dir.path().string() + " --set TotalCoins=int:600");
    // Joined before the checks, because parsing bad output throws, and destroying a thread that
    // was not joined ends the whole test program.
    quitting.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["TotalCoins"]["value"], 600);
}

} // namespace
} // namespace limber
