#pragma once
// The remote-config state both app-services backends keep: in-app defaults,
// the last fetched values, the active values reads see, and the listeners
// for real-time updates. Main thread only.
#include "engine/appservices/AppServicesSdk.h"

#include <set>
#include <utility>
#include <vector>

namespace limber {

class RemoteConfigStore {
public:
    void setDefaults(RemoteValues defaults) { defaults_ = std::move(defaults); }
    const RemoteValues& defaults() const { return defaults_; }

    void setFetchStatus(FetchStatus status) { status_ = status; }
    FetchStatus lastFetchStatus() const { return status_; }

    // A successful fetch: stores the values and marks the fetch a success.
    void storeFetched(RemoteValues values);
    const RemoteValues& fetched() const { return fetched_; }

    // Returns whether the values reads see have changed.
    bool activate();
    RemoteConfigValue value(const std::string& key) const;

    ConfigUpdateSubscription subscribe(ConfigUpdateListener listener);
    void unsubscribe(ConfigUpdateSubscription subscription);
    std::size_t listenerCount() const { return listeners_.size(); }
    // Calls the listeners; one removed by an earlier listener in the same
    // notification is not called.
    void notify(const ConfigUpdate& update);

    // Keys added, removed or given a different value.
    static std::set<std::string> changedKeys(const RemoteValues& before, const RemoteValues& after);

private:
    RemoteValues defaults_;
    RemoteValues fetched_;
    RemoteValues active_;
    FetchStatus status_ = FetchStatus::NoFetchYet;
    std::vector<std::pair<ConfigUpdateSubscription, ConfigUpdateListener>> listeners_;
    ConfigUpdateSubscription nextSubscription_ = 1;
};

} // namespace limber
