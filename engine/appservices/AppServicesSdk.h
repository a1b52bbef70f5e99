#pragma once
// The app-services SDK (remote config, analytics, crash reporting) as the game
// sees it. The app picks a backend (LocalAppServices for players,
// TestAppServices for tests); game code includes only this header.
//
// Delivery: every asynchronous result is queued and delivered by pump(),
// which the runtime calls once per frame on the main thread with the unscaled
// (real) time. No callback ever runs inside the request that started it.
#include "engine/appservices/AppServicesTypes.h"
#include "engine/appservices/RemoteConfigValue.h"

#include <cstdint>
#include <functional>
#include <string>

namespace limber {

using DependencyCallback = std::function<void(DependencyStatus)>;
using FetchCallback = std::function<void(FetchStatus)>;
using ActivateCallback = std::function<void(bool changed)>;
using ConfigUpdateListener = std::function<void(const ConfigUpdate&)>;
// 0 is never a subscription.
using ConfigUpdateSubscription = std::uint64_t;

class AppServicesSdk {
public:
    virtual ~AppServicesSdk() = default;

    // Delivers every queued result. Main thread, once per frame.
    virtual void pump(double unscaledNow) = 0;

    // Whether the services can be used on this device (and an attempt to fix it).
    virtual void checkDependencies(DependencyCallback onResult) = 0;

    // --- Analytics ---
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(const std::string& name) = 0;

    // --- Crash reporting ---
    // Whether an uncaught exception is reported as a fatal crash.
    virtual void setReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual void setCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void recordNonFatal(const std::string& name, const std::string& message) = 0;

    // --- Remote config ---
    // Replaces the in-app defaults; onDone follows once they are registered.
    virtual void setDefaults(const RemoteValues& defaults, std::function<void()> onDone) = 0;
    // A cache expiry of 0 always asks the server; a larger one may answer
    // from the last successful fetch if it is younger than that.
    virtual void fetch(double cacheExpirationSeconds, FetchCallback onDone) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    // Makes the last fetched values the ones reads see.
    virtual void activate(ActivateCallback onDone) = 0;
    virtual RemoteConfigValue getValue(const std::string& key) const = 0;
    virtual ConfigUpdateSubscription subscribeConfigUpdates(ConfigUpdateListener listener) = 0;
    virtual void unsubscribeConfigUpdates(ConfigUpdateSubscription subscription) = 0;
};

} // namespace limber
