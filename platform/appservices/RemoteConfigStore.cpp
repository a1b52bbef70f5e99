/*
 * Holds remote-config values in three sets and tells listeners about updates. storeFetched() fills
 * the fetched set, activate() copies it to the active one, and value() looks in the active set and
 * the defaults, so a fetch alone changes nothing for readers.
 */
#include "platform/appservices/RemoteConfigStore.h"

#include <algorithm>

namespace limber {

void RemoteConfigStore::storeFetched(RemoteValues values) {
    fetched_ = std::move(values);
    status_ = FetchStatus::Success;
}

bool RemoteConfigStore::activate() {
    bool changed = active_ != fetched_;
    // Copied, not moved: fetched_ stays as the base for changedKeys(), and a second activate()
    // with no new fetch returns false.
    active_ = fetched_;
    return changed;
}

RemoteConfigValue RemoteConfigStore::value(const std::string& key) const {
    std::optional<RemoteValue> remote;
    std::optional<RemoteValue> fallback;
    if (auto it = active_.find(key); it != active_.end()) remote = it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) fallback = it->second;
    return RemoteConfigValue(std::move(remote), std::move(fallback));
}

ConfigUpdateSubscription RemoteConfigStore::subscribe(ConfigUpdateListener listener) {
    // Real ids start at 1, so passing this 0 to unsubscribe() removes nothing.
    if (!listener) return 0;
    ConfigUpdateSubscription id = nextSubscription_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void RemoteConfigStore::unsubscribe(ConfigUpdateSubscription subscription) {
    std::erase_if(listeners_, [&](const auto& entry) { return entry.first == subscription; });
}

void RemoteConfigStore::notify(const ConfigUpdate& update) {
    // Loops over a copy because a listener may subscribe or unsubscribe while being called, which
    // would invalidate the iteration. One added meanwhile waits for the next notification.
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
        const ConfigUpdateSubscription id = entry.first; // named: clang 14 cannot capture a structured binding
        bool stillSubscribed = std::any_of(listeners_.begin(), listeners_.end(),
                                           [&](const auto& held) { return held.first == id; });
        if (stillSubscribed) entry.second(update);
    }
}

// From {a: 1, b: 2} to {b: 3, c: 4} the first loop finds a and b, the second c.
std::set<std::string> RemoteConfigStore::changedKeys(const RemoteValues& before, const RemoteValues& after) {
    std::set<std::string> keys;
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end() || it->second != value) keys.insert(key);
    }
    for (const auto& [key, value] : after)
        if (!before.count(key)) keys.insert(key);
    return keys;
}

} // namespace limber
