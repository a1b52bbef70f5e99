#pragma once
// The remotely tunable values of the game, under the names FirebaseManager
// gives them, and the table of remote keys they are read from. The initial
// values are the ones the game runs with until the service answers, and the
// in-app defaults it registers.
#include "engine/appservices/AppServicesSdk.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace limber {

struct RemoteConfigValues {
    bool isOnline = true;
    bool ShowBannerAd = true;
    bool ShowInterAd = true;
    std::int32_t PanelSwitchAdCounter = 4;
    std::int32_t InterstitialCounter = 0;

    // The values held now, as in-app defaults for the service.
    RemoteValues asDefaults() const;
    // Overwrites every value with the service's current one; a key the
    // server does not publish reads as its registered default. Whole numbers
    // keep their low 32 bits. A published value that does not read as its
    // type is warned about (naming the key, the value and the default used),
    // once per key while the key is in warnedKeys.
    void readFrom(const AppServicesSdk& sdk, std::set<std::string>* warnedKeys = nullptr);

    bool operator==(const RemoteConfigValues&) const = default;
};

// One remote key and the value it sets: either a flag or a whole number.
struct RemoteConfigKey {
    std::string_view key;
    bool RemoteConfigValues::*flag = nullptr;
    std::int32_t RemoteConfigValues::*number = nullptr;
};

// Every key the game reads, in the order they are applied.
std::span<const RemoteConfigKey> remoteConfigKeys();

} // namespace limber
