#include "game/monetisation/RemoteConfigValues.h"

#include <array>

namespace limber {

namespace {
const std::array<RemoteConfigKey, 5> keys = {{
    {"isOnline", &RemoteConfigValues::isOnline, nullptr},
    {"PanelSwitchAdCounter", nullptr, &RemoteConfigValues::PanelSwitchAdCounter},
    {"InterstitialCounter", nullptr, &RemoteConfigValues::InterstitialCounter},
    {"ShowBannerAd", &RemoteConfigValues::ShowBannerAd, nullptr},
    {"ShowInterAd", &RemoteConfigValues::ShowInterAd, nullptr},
}};
} // namespace

std::span<const RemoteConfigKey> remoteConfigKeys() { return keys; }

RemoteValues RemoteConfigValues::asDefaults() const {
    RemoteValues defaults;
    for (const RemoteConfigKey& k : keys) {
        if (k.flag) defaults[std::string(k.key)] = this->*k.flag;
        else defaults[std::string(k.key)] = static_cast<std::int64_t>(this->*k.number);
    }
    return defaults;
}

void RemoteConfigValues::readFrom(const AppServicesSdk& sdk) {
    for (const RemoteConfigKey& k : keys) {
        RemoteConfigValue value = sdk.getValue(std::string(k.key));
        if (k.flag) this->*k.flag = value.asBool();
        else this->*k.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.asInt()));
    }
}

} // namespace limber
