#pragma once
// The app services a player runs with when no real backend exists. The
// "server" is a JSON file of remote values in the data folder, watched for
// changes; analytics events and crash reports are appended to JSON-lines
// files beside it. Everything runs inside pump(): no threads.
#include "platform/MainThreadQueue.h"
#include "engine/appservices/AppServicesSdk.h"
#include "platform/appservices/JsonLinesFile.h"
#include "platform/appservices/RemoteConfigStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace limber {

struct LocalAppServicesOptions {
    std::filesystem::path dataFolder;
    // Empty: remote-config.json in the data folder.
    std::filesystem::path remoteConfigFile;
    // Seconds from a fetch request to its result; 0 answers on the next pump.
    double fetchLatency = 0.2;
    // Seconds between looks at the remote-config file.
    double watchInterval = 0.5;
};

class LocalAppServices final : public AppServicesSdk {
public:
    static constexpr std::string_view remoteConfigFileName = "remote-config.json";
    static constexpr std::string_view analyticsFileName = "analytics.jsonl";
    static constexpr std::string_view crashesFileName = "crashes.jsonl";

    // A report a crashed earlier run left in the data folder becomes a "fatal" line of crashes.jsonl.
    explicit LocalAppServices(LocalAppServicesOptions options);
    ~LocalAppServices() override;
    LocalAppServices(const LocalAppServices&) = delete;
    LocalAppServices& operator=(const LocalAppServices&) = delete;

    void pump(double unscaledNow) override;
    void checkDependencies(DependencyCallback onResult) override;

    void setAnalyticsCollectionEnabled(bool enabled) override;
    void logEvent(const std::string& name) override;

    // On: uncaught exceptions and fatal signals are recorded (see CrashReporter).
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

    const std::filesystem::path& remoteConfigFile() const { return remoteConfigPath_; }
    bool reportsUncaughtExceptionsAsFatal() const { return fatalCrashes_; }

private:
    // The file as last looked at; any difference counts as a change.
    struct FileSnapshot {
        bool exists = false;
        bool readable = true;
        std::string content;
        bool operator==(const FileSnapshot&) const = default;
    };

    struct PendingFetch {
        double due = 0;
        double cacheExpiration = 0;
        FetchCallback onDone;
    };

    FileSnapshot readRemoteFile() const;
    // The server's values; none (after a warning) when the file is malformed.
    std::optional<RemoteValues> parseRemoteFile(const FileSnapshot& file) const;
    void resolveDueFetches();
    FetchStatus resolveFetch(const PendingFetch& fetch);
    void watchRemoteFile();

    LocalAppServicesOptions options_;
    std::filesystem::path remoteConfigPath_;
    JsonLinesFile analytics_;
    JsonLinesFile crashes_;
    MainThreadQueue queue_;
    RemoteConfigStore remoteConfig_;

    std::vector<PendingFetch> fetches_;
    std::optional<double> lastSuccessfulFetchAt_;
    std::optional<FileSnapshot> lastSeenFile_;
    double nextWatchAt_ = 0;

    bool analyticsEnabled_ = true;
    bool fatalCrashes_ = false;
    std::map<std::string, std::string> customKeys_;

    double now_ = 0;
    bool clockStarted_ = false;
};

} // namespace limber
