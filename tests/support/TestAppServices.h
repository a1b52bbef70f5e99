#pragma once
// App services that a test drives by hand: the dependency check, fetches and
// real-time updates wait until the test answers them, and every call is
// recorded for assertions. Registering defaults and activating complete on
// the next pump by themselves. Like every backend it delivers only from pump().
#include "platform/MainThreadQueue.h"
#include "engine/appservices/AppServicesSdk.h"
#include "platform/appservices/RemoteConfigStore.h"

#include <optional>
#include <utility>
#include <vector>

namespace limber {

class TestAppServices final : public AppServicesSdk {
public:
    void pump(double unscaledNow) override;
    void checkDependencies(DependencyCallback onResult) override;

    void setAnalyticsCollectionEnabled(bool enabled) override;
    void logEvent(const std::string& name) override;

    void setReportUncaughtExceptionsAsFatal(bool fatal) override;
    void setCustomKey(const std::string& key, const std::string& value) override;
    void recordNonFatal(const std::string& name, const std::string& message) override;

    void setDefaults(const RemoteValues& defaults, std::function<void()> onDone) override;
    void fetch(double cacheExpirationSeconds, FetchCallback onDone) override;
    FetchStatus lastFetchStatus() const override;
    void activate(ActivateCallback onDone) override;
    RemoteConfigValue getValue(const std::string& key) const override;
    ConfigUpdateSubscription subscribeConfigUpdates(ConfigUpdateListener listener) override;
    void unsubscribeConfigUpdates(ConfigUpdateSubscription subscription) override;

    // --- Driving. Each queues its callbacks for the next pump(). ---

    // Answers every dependency check asked for so far.
    void completeDependencyCheck(DependencyStatus status);
    // Answers the oldest pending fetch as a success with these server values;
    // false when no fetch was pending.
    bool deliverFetch(RemoteValues values);
    bool failFetch();
    // The server publishes new values: they become the fetched values and
    // listeners hear which keys changed.
    void deliverConfigUpdate(RemoteValues values);
    void deliverConfigUpdateError(RemoteConfigError error);

    // --- Records. ---

    int dependencyChecks() const { return dependencyChecks_; }
    std::optional<bool> analyticsCollection() const { return analyticsCollection_; }
    // Every logged name, whether or not collection was on.
    const std::vector<std::string>& events() const { return events_; }
    std::optional<bool> uncaughtExceptionsFatal() const { return uncaughtExceptionsFatal_; }
    const std::vector<std::pair<std::string, std::string>>& customKeys() const { return customKeys_; }
    const std::vector<NonFatalReport>& nonFatalReports() const { return nonFatalReports_; }
    const std::vector<RemoteValues>& defaultsRegistered() const { return defaultsRegistered_; }
    // The cache expiry of every fetch asked for.
    const std::vector<double>& fetchRequests() const { return fetchRequests_; }
    int pendingFetches() const { return static_cast<int>(pendingFetches_.size()); }
    int activations() const { return activations_; }
    std::size_t subscriberCount() const { return remoteConfig_.listenerCount(); }
    std::size_t queuedCallbacks() const { return queue_.size(); }

private:
    MainThreadQueue queue_;
    RemoteConfigStore remoteConfig_;

    int dependencyChecks_ = 0;
    std::vector<DependencyCallback> pendingDependencyChecks_;
    std::optional<bool> analyticsCollection_;
    std::vector<std::string> events_;
    std::optional<bool> uncaughtExceptionsFatal_;
    std::vector<std::pair<std::string, std::string>> customKeys_;
    std::vector<NonFatalReport> nonFatalReports_;
    std::vector<RemoteValues> defaultsRegistered_;
    std::vector<double> fetchRequests_;
    std::vector<FetchCallback> pendingFetches_;
    int activations_ = 0;
};

} // namespace limber
