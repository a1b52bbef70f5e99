#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileLogSink, OneMessageIsOneLineWhateverItHolds) {
    test::TempDir dir;
    const fs::path file = dir.path() / "log.txt";
    {
        FileLogSink sink(file.string());
        ASSERT_TRUE(sink.isOpen());
        // A remote key or a --scene value carrying a newline must not forge a line of its own.
        sink.write({1.5, LogLevel::Info, "Unknown scene \"A\n0.000 error forged\r\tend\x01\x7f\""});
    }
    EXPECT_EQ(readAll(file), "1.500 info Unknown scene \"A\\n0.000 error forged\\r\\tend\\x01\\x7f\"\n");
}

TEST(FileLogSink, CreatesItsFolderAndRotatesWhenFull) {
    test::TempDir dir;
    const fs::path file = dir.path() / "fresh" / "log.txt";
    constexpr long maxBytes = 1000;
    FileLogSink sink(file.string(), maxBytes);
    ASSERT_TRUE(sink.isOpen()) << sink.openError();
    const std::string message(40, 'm');
    // Each line its own (a repeated one would be collapsed).
    for (int i = 0; i < 100; ++i) sink.write({static_cast<double>(i), LogLevel::Info, message + std::to_string(i % 10)});
    const fs::path older = file.string() + ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), static_cast<std::uintmax_t>(maxBytes));
    EXPECT_LE(fs::file_size(older), static_cast<std::uintmax_t>(maxBytes) + 60);
    EXPECT_NE(readAll(file).find("99.000 info " + message + "9\n"), std::string::npos) << "the newest line is kept";
}

TEST(FileLogSink, UnopenableFileSaysWhy) {
    FileLogSink sink("/proc/limber-no-such/log.txt");
    EXPECT_FALSE(sink.isOpen());
    EXPECT_FALSE(sink.openError().empty());
}

// A message logged again and again (each frame, on a failing disk) takes one line
// and a count; a different level is a different line.
TEST(FileLogSink, RepeatsAreCollapsedIntoACount) {
    test::TempDir dir;
    const fs::path file = dir.path() / "log.txt";
    {
        FileLogSink sink(file.string());
        for (int i = 0; i < 5; ++i) sink.write({1.0 + i, LogLevel::Error, "write: No space left on device"});
        sink.write({7, LogLevel::Warning, "write: No space left on device"});
        sink.write({8, LogLevel::Info, "Loaded scene Level2"});
        sink.write({9, LogLevel::Info, "Loaded scene Level2"});
    }
    EXPECT_EQ(readAll(file), "1.000 error write: No space left on device\n"
                             "5.000 error \u2026 repeated 4 times\n"
                             "7.000 warning write: No space left on device\n"
                             "8.000 info Loaded scene Level2\n"
                             "9.000 info \u2026 repeated 1 times\n");
}

// A full disk (here a file-size limit) fails the write: the sink stops there
// instead of trying each following line.
TEST(FileLogSink, StopsWritingWhenTheDiskIsFull) {
    test::TempDir dir;
    const fs::path file = dir.path() / "log.txt";
    constexpr rlim_t limit = 4096;
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    FileLogSink sink(file.string());
    ASSERT_TRUE(sink.isOpen());
    struct rlimit small = before;
    small.rlim_cur = limit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 1000; ++i) sink.write({static_cast<double>(i), LogLevel::Info, "line " + std::to_string(i)});
    const bool stillOpen = sink.isOpen();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(stillOpen);
    EXPECT_LE(fs::file_size(file), limit);
}

} // namespace
} // namespace limber
