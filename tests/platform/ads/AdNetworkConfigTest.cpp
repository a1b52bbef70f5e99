/*
 * Checks how AdNetworkConfig turns JSON text or a file into settings for the four ad formats. A
 * table gives each text, the settings expected per format and the number of warnings; one
 * parameterised test parses it and compares field by field while a LogCapture collects the log.
 * The file tests work in a TempFolder and cover a missing file, a readable one and paths that
 * loadFile turns down. Bad input is expected to leave the default or inherited value in place.
 */
#include "platform/ads/AdNetworkConfig.h"

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace limber {
namespace {

// This order ties the array to ConfigCase::expected: a row's third entry, for example, is for
// rewarded ads.
constexpr AdFormat kFormats[] = {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner};

// Gives the defaults with only the named fields changed, so a row states just what differs. It
// takes a plain function pointer, so the lambdas passed in cannot capture anything.
AdFormatSettings with(void (*change)(AdFormatSettings&)) {
    AdFormatSettings s;
    change(s);
    return s;
}

struct ConfigCase {
    const char* name;
    const char* json;
    // Expected settings per format, in kFormats order.
    AdFormatSettings expected[4];
    int warnings;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the struct's raw bytes.
void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }

const AdFormatSettings kDefault{};
// The values are matched to fields by position, so they must follow the order in which
// AdFormatSettings declares them.
const AdFormatSettings kEverySetting{0.25, 2, 0.1, 0.2, 5.5, false};

// Warnings are counted per rejected entry. BadValuesKeepWhatTheyWouldHaveBeen expects 5: four bad
// values at the top level and the null inside interstitial, whose valid 0.3 is still taken.
// UnknownKeysAndFormatsAreSkipped expects 4: fillrate, the video format as a whole, colour, and a
// rewarded entry that is no object. For waits 120 is accepted, while 1e5 and 1e308 are refused.
// Text that cannot be parsed at all costs a single warning and gives defaults everywhere.
const ConfigCase kCases[] = {
    {"EmptyObjectGivesDefaults", "{}", {kDefault, kDefault, kDefault, kDefault}, 0},
    {"TopLevelAppliesToEveryFormat",
     R"({"fill_rate": 0.25, "load_latency": 2, "load_failure_rate": 0.1, "show_failure_rate": 0.2,
         "close_after": 5.5, "reward_watched": false})",
     {kEverySetting, kEverySetting, kEverySetting, kEverySetting},
     0},
    {"FormatOverridesTopLevelForThatFormatOnly",
     R"({"fill_rate": 0.5, "close_after": 1,
         "formats": {"banner": {"fill_rate": 0.9}, "rewarded": {"reward_watched": false, "close_after": 0}}})",
     {with([](auto& s) { s.fillRate = 0.5; s.closeAfter = 1; }),
      with([](auto& s) { s.fillRate = 0.5; s.closeAfter = 1; }),
      with([](auto& s) { s.fillRate = 0.5; s.closeAfter = 0; s.rewardWatched = false; }),
      with([](auto& s) { s.fillRate = 0.9; s.closeAfter = 1; })},
     0},
    {"FormatOverrideOverDefaults", R"({"formats": {"app_open": {"load_latency": 0}}})",
     {with([](auto& s) { s.loadLatency = 0; }), kDefault, kDefault, kDefault}, 0},
    {"BadValuesKeepWhatTheyWouldHaveBeen",
     R"({"fill_rate": 1.5, "load_latency": -1, "close_after": "soon", "reward_watched": 1,
         "formats": {"interstitial": {"fill_rate": 0.3, "show_failure_rate": null}}})",
     {kDefault, with([](auto& s) { s.fillRate = 0.3; }), kDefault, kDefault}, 5},
    {"UnknownKeysAndFormatsAreSkipped",
     R"({"fillrate": 0.1, "formats": {"video": {"fill_rate": 0}, "banner": {"colour": "red", "fill_rate": 0},
         "rewarded": 3}})",
     {kDefault, kDefault, kDefault, with([](auto& s) { s.fillRate = 0; })}, 4},
    {"FormatsNotAnObject", R"({"fill_rate": 0.7, "formats": [1]})",
     {with([](auto& s) { s.fillRate = 0.7; }), with([](auto& s) { s.fillRate = 0.7; }),
      with([](auto& s) { s.fillRate = 0.7; }), with([](auto& s) { s.fillRate = 0.7; })},
     1},
    {"WaitsBeyondTheMaximumKeepWhatTheyWouldHaveBeen",
     R"({"close_after": 1e5, "load_latency": 1e308, "formats": {"banner": {"close_after": 120}}})",
     {kDefault, kDefault, kDefault, with([](auto& s) { s.closeAfter = 120; })}, 2},
    {"NumberOutOfRange", R"({"load_latency": 1e400})", {kDefault, kDefault, kDefault, kDefault}, 1},
    {"NotJson", "{fill_rate: 1", {kDefault, kDefault, kDefault, kDefault}, 1},
    {"NotAnObject", "[0.5]", {kDefault, kDefault, kDefault, kDefault}, 1},
    {"EmptyText", "", {kDefault, kDefault, kDefault, kDefault}, 1},
};

class AdNetworkConfigParse : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(AdNetworkConfigParse, GivesExpectedSettingsPerFormat) {
    const ConfigCase& c = GetParam();
    // Must exist before the parse, since it collects only what is logged during its lifetime.
    test::LogCapture log;
    AdNetworkConfig config = AdNetworkConfig::parse(c.json, "ads.json");
    for (int i = 0; i < 4; ++i) {
        // Names the format in a failure message, as the checks below are the same for all four.
        SCOPED_TRACE(adFormatName(kFormats[i]));
        const AdFormatSettings& got = config.settings(kFormats[i]);
        const AdFormatSettings& want = c.expected[i];
        EXPECT_DOUBLE_EQ(got.fillRate, want.fillRate);
        EXPECT_DOUBLE_EQ(got.loadLatency, want.loadLatency);
        EXPECT_DOUBLE_EQ(got.loadFailureRate, want.loadFailureRate);
        EXPECT_DOUBLE_EQ(got.showFailureRate, want.showFailureRate);
        EXPECT_DOUBLE_EQ(got.closeAfter, want.closeAfter);
        EXPECT_EQ(got.rewardWatched, want.rewardWatched);
    }
    EXPECT_EQ(log.warnings(), c.warnings);
}

// Case names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AdNetworkConfigParse, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AdNetworkConfigFile, MissingFileGivesDefaultsWithoutWarning) {
    test::TempFolder folder;
    test::LogCapture log;
    // A missing file is an ordinary state and stays silent, unlike the paths in the last test,
    // which each give a warning.
    AdNetworkConfig config = AdNetworkConfig::loadFile(folder / "ads.json");
    EXPECT_EQ(config.settings(AdFormat::Rewarded), AdFormatSettings{});
    EXPECT_EQ(log.warnings(), 0);
}

TEST(AdNetworkConfigFile, ReadsTheFile) {
    test::TempFolder folder;
    folder.write("ads.json", R"({"formats": {"interstitial": {"fill_rate": 0}}})");
    AdNetworkConfig config = AdNetworkConfig::loadFile(folder / std::string(AdNetworkConfig::fileName));
    EXPECT_EQ(config.settings(AdFormat::Interstitial).fillRate, 0.0);
    // The file does not mention banners, so they keep the default fill rate of 1.
    EXPECT_EQ(config.settings(AdFormat::Banner).fillRate, 1.0);
}

TEST(AdNetworkConfigFile, AWaitTooLongIsNamedInTheWarning) {
    test::LogCapture log;
    AdNetworkConfig::parse(R"({"formats": {"rewarded": {"close_after": 1e308}}})", "ads.json");
    // The message has to carry the source name given to parse, the dotted path to the key and the
    // accepted range.
    EXPECT_TRUE(log->contains("ads.json: \"formats.rewarded.close_after\" must be a number of seconds from 0 to 120; "
                              "ignored",
                              LogLevel::Warning));
}

TEST(AdNetworkConfigFile, FilesThatAreNotSmallRegularFilesGiveDefaults) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "a-folder");
    // Well-formed JSON whose padding alone is maxFileBytes long, so the whole file is over the
    // limit. Its fill_rate of 0 would show in the settings if it were read after all.
    folder.write("huge.json", "{\"fill_rate\": 0, \"comment\": \"" +
                                  std::string(AdNetworkConfig::maxFileBytes, ' ') + "\"}");
    // Reading /dev/zero never reaches an end, so a loader that read until the end of the file
    // would not return.
    for (const std::string& path : {std::string("/dev/zero"), (folder / "a-folder").string(),
                                   (folder / "huge.json").string()}) {
        test::LogCapture log;
        AdNetworkConfig config = AdNetworkConfig::loadFile(path);
        EXPECT_EQ(config.settings(AdFormat::Interstitial), AdFormatSettings{}) << path;
        EXPECT_EQ(log.warnings(), 1) << path;
    }
}

} // namespace
} // namespace limber
