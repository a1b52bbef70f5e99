#pragma once
// Small value types shared by the app-services interface and its backends.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace limber {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

enum class FetchStatus { NoFetchYet, Pending, Success, Failure };

// Where a remote-config read found its value.
enum class ValueSource { Static, Default, Remote };

enum class RemoteConfigError { None, Unavailable, MessageInvalid, NotAuthorized, ServerError, Unknown };

// One remote-config value as defined in code or published by the server.
using RemoteValue = std::variant<bool, std::int64_t, double, std::string>;
using RemoteValues = std::map<std::string, RemoteValue>;

// Raised when the server has published new values; they are fetched but not
// yet active: the listener decides when to activate.
struct ConfigUpdate {
    std::set<std::string> updatedKeys;
    RemoteConfigError error = RemoteConfigError::None;
};

struct NonFatalReport {
    std::string name;
    std::string message;
};

} // namespace limber
