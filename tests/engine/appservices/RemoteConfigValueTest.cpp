/*
 * Runs one parameterized test over a table of remote and default pairs, checking which of the two
 * a config value reports as its source and how it reads as bool, integer, double and string. The
 * source depends on which value is present, while falling back to the default is decided for each
 * reading, so a row can report Remote and still take some readings from the default.
 */
#include "engine/appservices/RemoteConfigValue.h"

#include <gtest/gtest.h>

#include <optional>

namespace limber {
namespace {

struct ReadCase {
    const char* name;
    std::optional<RemoteValue> remote;
    std::optional<RemoteValue> fallback;
    ValueSource source;
    bool asBool;
    std::int64_t asInt;
    double asDouble;
    const char* asString;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ReadCase; a
// failure then prints the row's name instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// In the last row 1e300 does not fit a 64-bit integer, so asInt takes the default's 7 while
// asDouble keeps 1e300.
const ReadCase kCases[] = {
    {"NeitherGivesZeroValues", std::nullopt, std::nullopt, ValueSource::Static, false, 0, 0.0, ""},
    {"DefaultOnly", std::nullopt, RemoteValue{std::int64_t{4}}, ValueSource::Default, true, 4, 4.0, "4"},
    {"RemoteWins", RemoteValue{std::int64_t{9}}, RemoteValue{std::int64_t{4}}, ValueSource::Remote, true, 9, 9.0, "9"},
    {"RemoteFalseIsNotMissing", RemoteValue{false}, RemoteValue{true}, ValueSource::Remote, false, 0, 0.0, "false"},
    {"BoolWords", RemoteValue{std::string(" Yes ")}, std::nullopt, ValueSource::Remote, true, 0, 0.0, " Yes "},
    {"NumericText", RemoteValue{std::string("12")}, std::nullopt, ValueSource::Remote, false, 12, 12.0, "12"},
    {"DoubleTruncatesTowardZero", RemoteValue{-2.75}, std::nullopt, ValueSource::Remote, true, -2, -2.75, "-2.75"},
    {"DecimalTextAsWholeNumber", RemoteValue{std::string("3.9")}, std::nullopt, ValueSource::Remote, false, 3, 3.9,
     "3.9"},
    // A published value that does not read as the type falls back to the in-app default.
    {"UnreadableRemoteFallsBack", RemoteValue{std::string("lots")}, RemoteValue{true}, ValueSource::Remote, true, 1,
     1.0, "lots"},
    {"HugeDoubleIsNotAWholeNumber", RemoteValue{1e300}, RemoteValue{std::int64_t{7}}, ValueSource::Remote, true, 7,
     1e300, "1e+300"},
};

class RemoteConfigValueRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RemoteConfigValueRead, ReadsEachType) {
    const ReadCase& c = GetParam();
    RemoteConfigValue value(c.remote, c.fallback);
    EXPECT_EQ(value.source(), c.source);
    EXPECT_EQ(value.asBool(), c.asBool);
    EXPECT_EQ(value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(value.asDouble(), c.asDouble);
    EXPECT_EQ(value.asString(), c.asString);
}

// gtest builds test names from these, so each row's name must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteConfigValueRead, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace limber
