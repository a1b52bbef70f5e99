#include "engine/core/BoundedFile.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace limber {
namespace {

namespace fs = std::filesystem;

TEST(BoundedFile, AFileExactlyAtTheCapIsReadAndOneBytePastIsRefused) {
    test::TempDir dir;
    const fs::path file = dir.path() / "data.json";
    constexpr std::size_t cap = 4096;
    std::ofstream(file, std::ios::binary) << std::string(cap, 'x');
    BoundedRead at = readBoundedFile(file, cap);
    ASSERT_TRUE(at.ok()) << at.problem;
    EXPECT_EQ(at.text.size(), cap);
    std::ofstream(file, std::ios::binary | std::ios::app) << 'y';
    BoundedRead past = readBoundedFile(file, cap);
    EXPECT_EQ(past.status, BoundedRead::Status::TooLarge);
    EXPECT_TRUE(past.text.empty());
}

// A file whose size says less than it holds (one that grows while it is read; the
// kernel's own files report 0) is read up to the cap and no further.
TEST(BoundedFile, AFileHoldingMoreThanItsSizeSaysStopsAtTheCap) {
    const fs::path growing = "/proc/self/maps";
    ASSERT_EQ(fs::file_size(growing), 0u);
    BoundedRead small = readBoundedFile(growing, 64);
    EXPECT_EQ(small.status, BoundedRead::Status::TooLarge);
    EXPECT_NE(small.problem.find("more than 64 bytes"), std::string::npos) << small.problem;
    BoundedRead whole = readBoundedFile(growing, 1u << 20);
    ASSERT_TRUE(whole.ok()) << whole.problem;
    EXPECT_GT(whole.text.size(), 64u);
}

// The nesting count skips what is inside strings, escaped quotes and backslashes included.
TEST(BoundedFile, NestingIsCountedOutsideStringsOnly) {
    const std::string deep(300, '[');
    auto nested = [](int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); };
    struct Case {
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {nested(kMaxJsonNesting), true},
        {nested(kMaxJsonNesting + 1), false},
        {"[\"" + deep + "\"]", true},                                 // brackets inside a string
        {"[\"\\\"" + deep + "\"]", true},                             // after an escaped quote, still inside
        {"[\"\\\\\", " + nested(kMaxJsonNesting) + "]", false},       // an escaped backslash ends its escape
        {"[\"\\\\\\\"" + deep + "\"]", true},                         // backslash, then an escaped quote
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto parsed = parseBoundedJson(c.text, &problem);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text.substr(0, 12) << ": " << problem;
        if (!c.parses) {
            EXPECT_NE(problem.find("nested more than"), std::string::npos) << problem;
        }
    }
}

} // namespace
} // namespace limber
