/*
 * Connects the game to the app services SDK for analytics, crash reports and remote config. At
 * start it requests a dependency check and subscribes to config updates. A successful check
 * switches on collection and begins a chain of callbacks: set defaults, fetch, activate, then read
 * the values into this object. A config update joins that chain at the activation step. Logging
 * calls go through a readiness flag, and the callbacks are wrapped so that they do not run on a
 * destroyed manager.
 */
#include "game/monetisation/FirebaseManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/core/WhileAlive.h"
#include "game/monetisation/AnalyticsEventNames.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace limber {

LIMBER_COMPONENT(FirebaseManager) {
    type.operation("LogCustomEvent", &FirebaseManager::LogCustomEvent)
        .operation("RewardedAdWatchedFor", &FirebaseManager::RewardedAdWatchedFor);
}

FirebaseManager* FirebaseManager::Instance() { return instance.getOrCreate("FirebaseManager"); }

AppServicesSdk* FirebaseManager::sdk() const { return runtime().service<AppServicesSdk>(); }

// The gate for logging: until the dependency check succeeds this is null, and the callers drop
// their event or key rather than queue it.
AppServicesSdk* FirebaseManager::readySdk() const { return IsReadyToUse ? sdk() : nullptr; }

void FirebaseManager::onCreate() { instance.claimFirst(*this, LaterCopy::RemovedAtOnce); }

void FirebaseManager::onStart() {
    AppServicesSdk* services = sdk();
    if (!services) return;
    services->checkDependencies(whileAlive(*this, [this](DependencyStatus status) { dependencyResult(status); }));
    // Made at once, whatever the check reports later.
    subscription_ = services->subscribeConfigUpdates(
        whileAlive(*this, [this](const ConfigUpdate& update) { ConfigUpdateListenerEventHandler(update); }));
    subscribedTo_ = services;
}

// Unsubscribes from the object the subscription was made with, not from whatever sdk() returns by
// now. Clearing both fields makes a second call do nothing.
void FirebaseManager::onDestroy() {
    if (subscribedTo_ && subscription_) subscribedTo_->unsubscribeConfigUpdates(subscription_);
    subscribedTo_ = nullptr;
    subscription_ = 0;
}

void FirebaseManager::dependencyResult(DependencyStatus status) {
    AppServicesSdk* services = sdk();
    if (status != DependencyStatus::Available || !services) {
        IsReadyToUse = false; // no retry in this run
        return;
    }
    app = services;
    services->setAnalyticsCollectionEnabled(true);
    services->setReportUncaughtExceptionsAsFatal(true);
    SetRemoteConfigDefaults();
    // Set last, so logging opens only after collection is enabled. The config steps started just
    // above do not need the flag, because they ask sdk() directly.
    IsReadyToUse = true;
}

void FirebaseManager::SetRemoteConfigDefaults() {
    AppServicesSdk* services = sdk();
    if (!services) return;
    // The fetch waits for the callback, so the defaults are in place before fetched values can be
    // activated.
    services->setDefaults(asDefaults(), whileAlive(*this, [this] { FetchDataAsync(); }));
}

void FirebaseManager::FetchDataAsync() {
    AppServicesSdk* services = sdk();
    if (!services) return;
    // A zero expiry never answers from an earlier fetch.
    services->fetch(0, whileAlive(*this, [this](FetchStatus status) { FetchComplete(status); }));
}

// The argument only filters out a fetch that has not finished; success is decided by the SDK's own
// last fetch status. On failure nothing is activated and the current values stay.
void FirebaseManager::FetchComplete(FetchStatus fetchTask) {
    if (fetchTask == FetchStatus::Pending || fetchTask == FetchStatus::NoFetchYet) return;
    AppServicesSdk* services = sdk();
    if (!services || services->lastFetchStatus() != FetchStatus::Success) return;
    activateAndApply();
}

void FirebaseManager::ConfigUpdateListenerEventHandler(const ConfigUpdate& update) {
    // An update that carries an error leaves the current values untouched.
    if (update.error != RemoteConfigError::None) return;
    activateAndApply();
}

void FirebaseManager::activateAndApply() {
    AppServicesSdk* services = sdk();
    if (!services) return;
    // Whether anything changed is not consulted: every value is read again.
    services->activate(whileAlive(*this, [this](bool) {
        // The SDK is looked up again because activation finishes later, when the earlier pointer
        // may no longer be current.
        if (AppServicesSdk* s = sdk()) readFrom(*s, &warnedRemoteKeys_);
    }));
}

void FirebaseManager::LogCustomEvent(const std::string& _event) {
    if (AppServicesSdk* services = readySdk()) services->logEvent(AnalyticsEventNames::customEvent(_event));
}

void FirebaseManager::RewardedAdWatchedFor(const std::string& rewardfor) {
    if (AppServicesSdk* services = readySdk()) services->logEvent(AnalyticsEventNames::rewardedFor(rewardfor));
}

void FirebaseManager::SetCustomKey(const std::string& keyname, const std::string& keymessage) {
    if (AppServicesSdk* services = readySdk()) services->setCustomKey(keyname, keymessage);
}

void FirebaseManager::LogCrashCustomKey(const std::string& crashname, const std::string& crashmessage) {
    SetCustomKey(crashname, crashmessage);
}

void FirebaseManager::LogCrashException(const std::exception& exception) {
    AppServicesSdk* services = readySdk();
    if (!services) return;
    // Through a reference to a polymorphic type, typeid gives the dynamic type, so a
    // std::runtime_error is reported under its own name and not as std::exception.
    const char* mangled = typeid(exception).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. It turns
    // "St13runtime_error" into "std::runtime_error"; if it fails, the mangled name is sent
    // instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    services->recordNonFatal(status == 0 && demangled ? demangled.get() : mangled, exception.what());
}

} // namespace limber
