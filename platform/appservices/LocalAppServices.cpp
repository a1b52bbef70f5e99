/*
 * Plays the part of a remote app-services backend with local files, driven by pump(). A fetch
 * waits in fetches_ until its time comes, and callbacks go through queue_, which pump() drains
 * last. Fetches and the file watcher share one path, readRemoteFile() then parseRemoteFile(), and
 * both keep the snapshot in lastSeenFile_ and new values in remoteConfig_. Fetched values reach
 * getValue() only after activate(). Events and crash records are appended at once, stamped with
 * the time of the latest pump.
 */
#include "platform/appservices/LocalAppServices.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "platform/appservices/CrashReporter.h"

#include <cerrno>
#include <limits>

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#else
#include <sys/stat.h>
#endif

namespace limber {

namespace {

// Absorbs rounding in sums of times: a fetch asked for at 0.1 with a latency of 0.2 is due at
// 0.30000000000000004, and a frame at 0.3 must still resolve it.
constexpr double timeEpsilon = 1e-9;
// A remote-config file is a handful of values; anything this big is a mistake.
// The outboxes are sent nowhere here: kept to what a few days of play write.
constexpr std::uintmax_t maxOutboxBytes = 1 << 20;
constexpr std::size_t maxRemoteFileSize = 1 << 20;

} // namespace

LocalAppServices::LocalAppServices(LocalAppServicesOptions options)
    : options_(std::move(options)),
      remoteConfigPath_(options_.remoteConfigFile.empty() ? options_.dataFolder / remoteConfigFileName
                                                          : options_.remoteConfigFile),
      analytics_(options_.dataFolder / analyticsFileName, maxOutboxBytes),
      crashes_(options_.dataFolder / crashesFileName, maxOutboxBytes) {
    // Runs before this object can call install(), which opens the pending file of the same name in
    // the same folder.
    CrashReporter::collectPending(options_.dataFolder, crashes_);
}

LocalAppServices::~LocalAppServices() {
    if (fatalCrashes_) CrashReporter::uninstall();
}

void LocalAppServices::pump(double unscaledNow) {
    if (!clockStarted_) {
        // Fetches asked for before the first frame are timed from that frame.
        for (auto& f : fetches_) f.due += unscaledNow - now_;
        // Set only after the loop, which needs the old now_ of 0: a fetch due at 0.2 with a first
        // frame at 5 moves to 5.2.
        now_ = unscaledNow;
        nextWatchAt_ = unscaledNow;
        clockStarted_ = true;
    }
    now_ = std::max(now_, unscaledNow);
    resolveDueFetches();
    if (now_ + timeEpsilon >= nextWatchAt_) {
        watchRemoteFile();
        // Counted from now_, not from the planned time, so a long stall is followed by one look
        // and not a burst of them.
        nextWatchAt_ = now_ + options_.watchInterval;
    }
    queue_.drain();
}

void LocalAppServices::checkDependencies(DependencyCallback onResult) {
    if (onResult) queue_.post([onResult] { onResult(DependencyStatus::Available); });
}

void LocalAppServices::setAnalyticsCollectionEnabled(bool enabled) { analyticsEnabled_ = enabled; }

void LocalAppServices::logEvent(const std::string& name) {
    if (!analyticsEnabled_) return;
    analytics_.append({{"t", now_}, {"name", name}});
}

void LocalAppServices::setReportUncaughtExceptionsAsFatal(bool fatal) {
    if (fatal == fatalCrashes_) return;
    fatalCrashes_ = fatal;
    if (fatal) CrashReporter::install(options_.dataFolder);
    else CrashReporter::uninstall();
}

void LocalAppServices::setCustomKey(const std::string& key, const std::string& value) {
    customKeys_[key] = value;
    crashes_.append({{"t", now_}, {"type", "custom_key"}, {"key", key}, {"value", value}});
}

void LocalAppServices::recordNonFatal(const std::string& name, const std::string& message) {
    // Made an object explicitly, because a default json value is null and a record without custom
    // keys would then show null instead of {}.
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const auto& [key, value] : customKeys_) keys[key] = value;
    crashes_.append({{"t", now_}, {"type", "non_fatal"}, {"name", name}, {"message", message}, {"keys", keys}});
}

void LocalAppServices::setDefaults(const RemoteValues& defaults, std::function<void()> onDone) {
    // The defaults are captured by copy, since the caller's reference may be gone when the job
    // runs. Until then getValue() still uses the old ones.
    queue_.post([this, defaults, onDone] {
        remoteConfig_.setDefaults(defaults);
        if (onDone) onDone();
    });
}

void LocalAppServices::fetch(double cacheExpirationSeconds, FetchCallback onDone) {
    remoteConfig_.setFetchStatus(FetchStatus::Pending);
    fetches_.push_back({now_ + options_.fetchLatency, cacheExpirationSeconds, std::move(onDone)});
}

FetchStatus LocalAppServices::lastFetchStatus() const { return remoteConfig_.lastFetchStatus(); }

void LocalAppServices::activate(ActivateCallback onDone) {
    queue_.post([this, onDone] {
        bool changed = remoteConfig_.activate();
        if (onDone) onDone(changed);
    });
}

RemoteConfigValue LocalAppServices::getValue(const std::string& key) const { return remoteConfig_.value(key); }

ConfigUpdateSubscription LocalAppServices::subscribeConfigUpdates(ConfigUpdateListener listener) {
    return remoteConfig_.subscribe(std::move(listener));
}

void LocalAppServices::unsubscribeConfigUpdates(ConfigUpdateSubscription subscription) {
    remoteConfig_.unsubscribe(subscription);
}

LocalAppServices::FileSnapshot LocalAppServices::readRemoteFile() const {
    FileSnapshot file;
    // The watcher looks every second, and most runs have no file at all: finding that out
    // builds no message (and in the browser raises no error inside its file system).
#ifdef __EMSCRIPTEN__
    if (!WebPage::mayExist(remoteConfigPath_)) return file;
#else
    struct stat st {};
    // Only these two errors mean there is no file. On others, such as a refused permission, the
    // read below goes ahead and its outcome decides.
    if (::stat(remoteConfigPath_.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return file;
#endif
    BoundedRead read = readBoundedFile(remoteConfigPath_, maxRemoteFileSize);
    if (read.status == BoundedRead::Status::Missing) return file;
    file.exists = true;
    if (!read.ok()) {
        file.readable = false;
        // The problem text takes the place of the content, so the watcher's comparison sees a new
        // problem as a change, while the same problem on later looks is not warned about again.
        file.content = read.problem;
        return file;
    }
    file.content = std::move(read.text);
    return file;
}

std::optional<RemoteValues> LocalAppServices::parseRemoteFile(const FileSnapshot& file) const {
    // An empty set and nullopt differ for the callers: the empty set replaces the fetched values,
    // so deleting the file clears them, while nullopt leaves them as they were.
    if (!file.exists) return RemoteValues{}; // nothing published: reads see the defaults
    std::string source = remoteConfigPath_.filename().string();
    if (!file.readable) {
        Log::warning(source + ": " + file.content + "; remote values unchanged");
        return std::nullopt;
    }
    const auto root = parseBoundedJson(file.content).value_or(nlohmann::json());
    if (!root.is_object()) {
        Log::warning(source + ": not a JSON object; remote values unchanged");
        return std::nullopt;
    }
    RemoteValues values;
    for (const auto& [key, value] : root.items()) {
        switch (value.type()) {
        case nlohmann::json::value_t::boolean: values[key] = value.get<bool>(); break;
        case nlohmann::json::value_t::number_integer: values[key] = value.get<std::int64_t>(); break;
        // The parser gives non-negative integers this type, so a plain 5 comes here and -5 goes to
        // the case above. 9223372036854775807 still fits an int64; one more is stored as a double
        // and may lose precision.
        case nlohmann::json::value_t::number_unsigned: {
            auto u = value.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                values[key] = static_cast<std::int64_t>(u);
            else
                values[key] = static_cast<double>(u);
            break;
        }
        case nlohmann::json::value_t::number_float: values[key] = value.get<double>(); break;
        case nlohmann::json::value_t::string: values[key] = value.get<std::string>(); break;
        case nlohmann::json::value_t::null:
            Log::warning(source + ": \"" + key + "\" has no value; skipped");
            break;
        default: // objects and arrays are published as their JSON text
            values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
        }
    }
    return values;
}

void LocalAppServices::resolveDueFetches() {
    std::vector<PendingFetch> due;
    for (auto it = fetches_.begin(); it != fetches_.end();) {
        if (it->due <= now_ + timeEpsilon) {
            due.push_back(std::move(*it));
            it = fetches_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks are posted, not called, so none can start a new fetch during this loop. When two
    // fetches fall due together and the first succeeds, the second is answered from the cache if
    // its expiration is above 0.
    for (auto& f : due) {
        FetchStatus status = resolveFetch(f);
        if (f.onDone) queue_.post([cb = std::move(f.onDone), status] { cb(status); });
    }
}

FetchStatus LocalAppServices::resolveFetch(const PendingFetch& fetch) {
    // With a last success at 10 and an expiration of 60, a fetch resolved at 50 succeeds without
    // reading the file, and one at 70 reads it. An expiration of 0 reads it every time. A cache
    // hit does not renew the time of the last success.
    bool cacheFresh = fetch.cacheExpiration > 0 && lastSuccessfulFetchAt_ &&
                      now_ - *lastSuccessfulFetchAt_ < fetch.cacheExpiration;
    if (cacheFresh) {
        remoteConfig_.setFetchStatus(FetchStatus::Success);
        return FetchStatus::Success;
    }
    FileSnapshot file = readRemoteFile();
    lastSeenFile_ = file; // what a fetch has seen is not a change for the watcher
    auto values = parseRemoteFile(file);
    if (!values) {
        remoteConfig_.setFetchStatus(FetchStatus::Failure);
        return FetchStatus::Failure;
    }
    remoteConfig_.storeFetched(std::move(*values));
    lastSuccessfulFetchAt_ = now_;
    return FetchStatus::Success;
}

void LocalAppServices::watchRemoteFile() {
    FileSnapshot file = readRemoteFile();
    if (!lastSeenFile_) {
        lastSeenFile_ = file; // the first look only sets what later looks compare with
        return;
    }
    if (file == *lastSeenFile_) return;
    // Stored before the file is parsed, so one malformed version is warned about once and not at
    // every look.
    lastSeenFile_ = file;
    if (remoteConfig_.listenerCount() == 0) return; // the next fetch reads the file anyway

    auto values = parseRemoteFile(file);
    if (!values) return;
    // Compares parsed values, so a file that was only reformatted notifies nobody. It must come
    // before storeFetched(), which overwrites the old values.
    auto keys = RemoteConfigStore::changedKeys(remoteConfig_.fetched(), *values);
    if (keys.empty()) return;
    remoteConfig_.storeFetched(std::move(*values));
    // A change picked up here counts as a successful fetch, so a later fetch within its expiration
    // is answered from the cache.
    lastSuccessfulFetchAt_ = now_;
    Log::info("App services: " + remoteConfigPath_.filename().string() + " changed; " +
              std::to_string(keys.size()) + " remote value(s) updated");
    queue_.post([this, update = ConfigUpdate{std::move(keys), RemoteConfigError::None}] {
        remoteConfig_.notify(update);
    });
}

} // namespace limber
