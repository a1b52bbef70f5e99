#pragma once
// How the simulated ad network behaves, read from "ads.json": values at the
// top level apply to every format, entries under "formats" override them for
// one format. Bad content never stops the game: a file that does not parse
// gives the defaults, a bad value keeps the value it would otherwise have;
// both log a warning.
#include "engine/ads/AdTypes.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace limber {

struct AdFormatSettings {
    double fillRate = 1.0;        // chance that a load finds an ad
    double loadLatency = 0.5;     // seconds from request to result
    double loadFailureRate = 0.0; // chance that a load fails with a network error
    double showFailureRate = 0.0; // chance that a show fails
    double closeAfter = 3.0;      // seconds before the close button works
    bool rewardWatched = true;    // the player watches a rewarded ad to its reward

    bool operator==(const AdFormatSettings&) const = default;
};

class AdNetworkConfig {
public:
    static constexpr std::string_view fileName = "ads.json";
    // The longest load latency or close delay accepted, in seconds.
    static constexpr double maxSeconds = 120.0;
    // A settings file of a few lines; anything far larger is a wrong path.
    static constexpr std::size_t maxFileBytes = 1u << 20;

    // A missing file is not an error: it means the defaults.
    static AdNetworkConfig loadFile(const std::filesystem::path& path);
    // sourceName names the content in warnings.
    static AdNetworkConfig parse(std::string_view text, std::string_view sourceName);

    const AdFormatSettings& settings(AdFormat format) const;
    AdFormatSettings& settings(AdFormat format);

private:
    std::array<AdFormatSettings, 4> formats_{};
};

} // namespace limber
