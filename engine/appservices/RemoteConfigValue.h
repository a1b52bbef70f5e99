#pragma once
// The result of reading one remote-config key. Typed reads take the remote
// value, fall back to the in-app default when there is none or it does not
// read as that type, and end at the type's zero value (false, 0, 0.0, "").
#include "engine/appservices/AppServicesTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace limber {

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::optional<RemoteValue> remote, std::optional<RemoteValue> inAppDefault);

    // The layer that defines the key, whatever type it is read as.
    ValueSource source() const;
    // The value the server published, if any, as it came.
    const std::optional<RemoteValue>& remote() const { return remote_; }

    bool asBool() const;
    std::int64_t asInt() const;
    double asDouble() const;
    std::string asString() const;

    // Conversions of a single value; no value when it does not read as the type.
    static std::optional<bool> toBool(const RemoteValue& value);
    static std::optional<std::int64_t> toInt(const RemoteValue& value);
    static std::optional<double> toDouble(const RemoteValue& value);
    static std::string toString(const RemoteValue& value);

private:
    std::optional<RemoteValue> remote_;
    std::optional<RemoteValue> default_;
};

} // namespace limber
