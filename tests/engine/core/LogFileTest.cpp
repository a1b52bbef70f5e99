#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    for (int i = 0; i < 100; ++i) sink.write({static_cast<double>(i), LogLevel::Info, message});
    const fs::path older = file.string() + ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), static_cast<std::uintmax_t>(maxBytes));
    EXPECT_LE(fs::file_size(older), static_cast<std::uintmax_t>(maxBytes) + 60);
    EXPECT_NE(readAll(file).find("99.000 info " + message + "\n"), std::string::npos) << "the newest line is kept";
}

TEST(FileLogSink, UnopenableFileSaysWhy) {
    FileLogSink sink("/proc/limber-no-such/log.txt");
    EXPECT_FALSE(sink.isOpen());
    EXPECT_FALSE(sink.openError().empty());
}

} // namespace
} // namespace limber
