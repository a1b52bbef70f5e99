/*
 * Compares the portable number conversions with the library's, in both directions. Writing is
 * checked by reading the text back and by comparing digits or length. Reading is checked against a
 * table of accepted and refused inputs, with the value and the number of characters used.
 */
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace limber {
namespace {

// The explicit template argument at each call settles which overload of toChars is meant.
template <typename T>
std::string text(std::to_chars_result (*to)(char*, char*, T), T value) {
    char buf[64];
    auto r = to(buf, buf + sizeof buf, value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// The printf form must write what the library's shortest form writes as a number: the fewest
// digits that read back as the same value (the browser build stores settings with it).
TEST(FloatChars, PortableTextIsTheShortestThatReadsBack) {
    const std::vector<double> doubles = {0.1, 1.0 / 3.0, 2.5, -7.0, 1e21, 5e-324, 123456789.125,
                                         std::numeric_limits<double>::max(), -0.0};
    for (double d : doubles) {
        const std::string mine = text<double>(&FloatChars::portable::toChars, d);
        const std::string lib = text<double>(&FloatChars::toChars, d);
        EXPECT_EQ(std::strtod(mine.c_str(), nullptr), d) << mine;
        double a = 0;
        FloatChars::fromChars(lib.data(), lib.data() + lib.size(), a);
        EXPECT_EQ(a, d);
        // The same digits, however each writes its exponent.
        auto digits = [](const std::string& s) {
            // Keeps the significant digits only, dropping sign, point, exponent and outer zeros:
            // 0.1 gives "1", 123456789.125 gives "123456789125", and 1e21 gives "1" whether or not
            // it is written with an exponent.
            std::string out;
            for (char c : s) {
                if (c == 'e' || c == 'E') break;
                if (c >= '1' && c <= '9') out += c;
                else if (c == '0' && !out.empty()) out += c;
            }
            while (!out.empty() && out.back() == '0') out.pop_back();
            return out;
        };
        EXPECT_EQ(digits(mine), digits(lib)) << mine << " vs " << lib;
    }
    const std::vector<float> floats = {0.1f, 3.14159274f, 1e-45f, 16777216.f, 0.3f};
    for (float f : floats) {
        const std::string mine = text<float>(&FloatChars::portable::toChars, f);
        EXPECT_EQ(std::strtof(mine.c_str(), nullptr), f) << mine;
        // The slack of four leaves room for a longer exponent, yet still catches surplus digits:
        // 0.1f as "0.100000001" has 11 characters, against 3 + 4 allowed.
        EXPECT_LE(mine.size(), text<float>(&FloatChars::toChars, f).size() + 4) << mine;
    }
}

TEST(FloatChars, PortableReadingTakesWhatTheLibraryTakes) {
    struct Case {
        std::string text;
        bool reads;
        double value;
        size_t used;
    };
    // A leading plus or space is refused. Reading stops at the first character that does not fit,
    // so "0x10" gives 0 with one character used.
    const std::vector<Case> cases = {
        {"2.5", true, 2.5, 3},   {"-1e3", true, -1000, 4}, {"7x", true, 7, 1},     {"+1", false, 0, 0},
        {" 1", false, 0, 0},     {"", false, 0, 0},        {"0x10", true, 0, 1},   {"1.5abc", true, 1.5, 3},
        {"abc", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so an untouched value cannot pass for a result of 0.
        double mine = -99, lib = -99;
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        auto r = FloatChars::portable::fromChars(first, last, mine);
        auto l = std::from_chars(first, last, lib);
        EXPECT_EQ(r.ec == std::errc(), c.reads) << c.text;
        // Holds the table itself to the library's behaviour.
        EXPECT_EQ(l.ec == std::errc(), c.reads) << c.text << " (the library)";
        if (c.reads) {
            EXPECT_EQ(mine, c.value) << c.text;
            EXPECT_EQ(static_cast<size_t>(r.ptr - first), c.used) << c.text;
        } else {
            EXPECT_EQ(mine, -99) << c.text << ": a failed read leaves the value alone";
        }
    }
    double huge = 0;
    // Well formed, but above the largest double, about 1.8e308.
    const std::string tooBig = "1e999";
    EXPECT_EQ(FloatChars::portable::fromChars(tooBig.data(), tooBig.data() + tooBig.size(), huge).ec,
              std::errc::result_out_of_range);
}

} // namespace
} // namespace limber
