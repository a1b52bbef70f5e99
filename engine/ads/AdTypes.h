#pragma once
// Small value types shared by the advertising interface and its backends.
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace limber {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner };

// "app-open", "interstitial", "rewarded", "banner": the words used in log lines.
std::string_view adFormatName(AdFormat format);

// A loaded full-screen ad. Ids are never reused, so an id kept after its ad
// was destroyed is simply unknown to the backend: can-show is false and every
// other call on it does nothing.
struct AdId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const AdId&) const = default;
};

// A banner view; same rules as AdId.
struct BannerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const BannerId&) const = default;
};

enum class AdErrorCode { Internal, InvalidRequest, NetworkError, NoFill, NotReady, AlreadyShowing, ShowFailed };

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

// Revenue reported by a paid event.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

struct Reward {
    std::string type = "reward";
    int amount = 1;
};

// The anchors of a banner, numbered as the ad network numbers them.
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

std::string_view adPositionName(AdPosition position);

// Start-up result: each mediation adapter and whether it is ready.
struct InitializationStatus {
    std::map<std::string, bool> adapterReady;
};

} // namespace limber
