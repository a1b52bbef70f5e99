/*
 * This fake splits each service request into a recorded call and a later callback run by pump().
 * Dependency checks and fetches are parked in pending lists until a test answers them, while
 * defaults and activation go straight onto the queue. Remote config state lives in one store,
 * which queued tasks change just before they report, so a callback sees the state it is told
 * about. Analytics and crash-report calls are only recorded.
 */
#include "tests/support/TestAppServices.h"

namespace limber {

void TestAppServices::pump(double) { queue_.drain(); }

void TestAppServices::checkDependencies(DependencyCallback onResult) {
    ++dependencyChecks_;
    pendingDependencyChecks_.push_back(std::move(onResult));
}

// Each waiting callback gets the same status. The queue holds copies, so clearing the list does
// not lose them, and a second call answers only checks made since.
void TestAppServices::completeDependencyCheck(DependencyStatus status) {
    for (auto& callback : pendingDependencyChecks_)
        if (callback) queue_.post([callback, status] { callback(status); });
    pendingDependencyChecks_.clear();
}

void TestAppServices::setAnalyticsCollectionEnabled(bool enabled) { analyticsCollection_ = enabled; }
void TestAppServices::logEvent(const std::string& name) { events_.push_back(name); }
void TestAppServices::setReportUncaughtExceptionsAsFatal(bool fatal) { uncaughtExceptionsFatal_ = fatal; }

void TestAppServices::setCustomKey(const std::string& key, const std::string& value) {
    customKeys_.emplace_back(key, value);
}

void TestAppServices::recordNonFatal(const std::string& name, const std::string& message) {
    nonFatalReports_.push_back({name, message});
}

void TestAppServices::setDefaults(const RemoteValues& defaults, std::function<void()> onDone) {
    defaultsRegistered_.push_back(defaults);
    // The record above is immediate, but the store takes the defaults only when this task runs, so
    // values read before the next pump don't include them.
    queue_.post([this, defaults, onDone] {
        remoteConfig_.setDefaults(defaults);
        if (onDone) onDone();
    });
}

// The expiry is recorded and never used to skip a fetch. The status turns Pending at once, without
// waiting for a pump.
void TestAppServices::fetch(double cacheExpirationSeconds, FetchCallback onDone) {
    fetchRequests_.push_back(cacheExpirationSeconds);
    pendingFetches_.push_back(std::move(onDone));
    remoteConfig_.setFetchStatus(FetchStatus::Pending);
}

// The request leaves the pending list now, though its callback waits for pump(). With one fetch
// pending, a second answer before the pump therefore returns false.
bool TestAppServices::deliverFetch(RemoteValues values) {
    if (pendingFetches_.empty()) return false;
    auto callback = std::move(pendingFetches_.front());
    pendingFetches_.erase(pendingFetches_.begin());
    queue_.post([this, values, callback] {
        remoteConfig_.storeFetched(values);
        if (callback) callback(FetchStatus::Success);
    });
    return true;
}

bool TestAppServices::failFetch() {
    if (pendingFetches_.empty()) return false;
    auto callback = std::move(pendingFetches_.front());
    pendingFetches_.erase(pendingFetches_.begin());
    queue_.post([this, callback] {
        remoteConfig_.setFetchStatus(FetchStatus::Failure);
        if (callback) callback(FetchStatus::Failure);
    });
    return true;
}

FetchStatus TestAppServices::lastFetchStatus() const { return remoteConfig_.lastFetchStatus(); }

void TestAppServices::activate(ActivateCallback onDone) {
    ++activations_;
    queue_.post([this, onDone] {
        bool changed = remoteConfig_.activate();
        if (onDone) onDone(changed);
    });
}

RemoteConfigValue TestAppServices::getValue(const std::string& key) const { return remoteConfig_.value(key); }

ConfigUpdateSubscription TestAppServices::subscribeConfigUpdates(ConfigUpdateListener listener) {
    return remoteConfig_.subscribe(std::move(listener));
}

void TestAppServices::unsubscribeConfigUpdates(ConfigUpdateSubscription subscription) {
    remoteConfig_.unsubscribe(subscription);
}

void TestAppServices::deliverConfigUpdate(RemoteValues values) {
    // The comparison runs inside the task, so two updates queued together are compared in turn,
    // the second against what the first stored. It must come before storeFetched, or the new
    // values would be compared with themselves and no key would count as changed.
    queue_.post([this, values] {
        ConfigUpdate update{RemoteConfigStore::changedKeys(remoteConfig_.fetched(), values), RemoteConfigError::None};
        remoteConfig_.storeFetched(values);
        remoteConfig_.notify(update);
    });
}

void TestAppServices::deliverConfigUpdateError(RemoteConfigError error) {
    // An error carries no keys and leaves the fetched values untouched.
    queue_.post([this, error] { remoteConfig_.notify(ConfigUpdate{{}, error}); });
}

} // namespace limber
