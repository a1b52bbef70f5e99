/*
 * Moves the tunable values to and from the service by walking one table of keys, so the defaults
 * handed out and the values read back cover the same fields. A row names either a flag or a number
 * member, and both loops pick the type by testing the flag pointer. The defaults have to be
 * registered before values are read, because a missing or unreadable remote value falls back to
 * them.
 */
#include "game/monetisation/RemoteConfigValues.h"

#include "engine/core/Log.h"

#include <array>

namespace limber {

namespace {
// Each row fills exactly one of the two pointers; with both null the loops would dereference a
// null number pointer.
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

void RemoteConfigValues::readFrom(const AppServicesSdk& sdk, std::set<std::string>* warnedKeys) {
    for (const RemoteConfigKey& k : keys) {
        RemoteConfigValue value = sdk.getValue(std::string(k.key));
        if (const auto& remote = value.remote()) {
            const bool reads = k.flag ? RemoteConfigValue::toBool(*remote).has_value()
                                      : RemoteConfigValue::toInt(*remote).has_value();
            const std::string key(k.key);
            // The insertion doubles as the test: it succeeds only for a key not yet in the set.
            // Without a set, every bad read warns.
            if (!reads && (!warnedKeys || warnedKeys->insert(key).second)) {
                // What the typed read falls back to: the registered default.
                const std::string used = k.flag ? std::string(value.asBool() ? "true" : "false")
                                                : std::to_string(static_cast<std::int32_t>(
                                                      static_cast<std::uint32_t>(value.asInt())));
                Log::warning("Remote config: \"" + key + "\" is " + RemoteConfigValue::toString(*remote) + ", not " +
                             (k.flag ? "a flag" : "a whole number") + "; using the default " + used);
            } else if (reads && warnedKeys) {
                warnedKeys->erase(key); // good again: a later bad value is worth a new warning
            }
        }
        // Runs for unpublished keys too, so a value the server stops publishing goes back to its
        // default.
        if (k.flag) this->*k.flag = value.asBool();
        else this->*k.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.asInt()));
    }
}

} // namespace limber
