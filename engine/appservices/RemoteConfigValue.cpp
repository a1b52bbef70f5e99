/*
 * Converts a remote-config value to the type the caller asks for. An object holds the remote value
 * and the in-app default, either of which may be absent. Bool, integer and double reads try to
 * convert the remote value, then the default, and end at false or zero; a remote value that does
 * not convert therefore does not hide a usable default. Text reads take the first value present.
 */
#include "engine/appservices/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/FloatChars.h"

namespace limber {

namespace {

std::string lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<double> parseDouble(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = FloatChars::fromChars(text.data(), end, value);
    // The whole text must be a number: "12px" stops before the end and reads as nothing, as do
    // infinity and NaN.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The upper bound is 2 to the 63rd, one more than the largest 64-bit integer, so it is excluded;
// its negative fits and is allowed.
std::optional<std::int64_t> doubleToInt(double value) {
    // Truncates toward zero; values outside the 64-bit range do not read as whole numbers.
    if (!std::isfinite(value) || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// With remote "abc" and default 5, an integer read fails on the first and returns 5.
template <class T, class Convert>
T firstThatReads(const std::optional<RemoteValue>& remote, const std::optional<RemoteValue>& fallback,
                 Convert convert) {
    if (remote)
        if (auto v = convert(*remote)) return *v;
    if (fallback)
        if (auto v = convert(*fallback)) return *v;
    return T{};
}

} // namespace

RemoteConfigValue::RemoteConfigValue(std::optional<RemoteValue> remote, std::optional<RemoteValue> inAppDefault)
    : remote_(std::move(remote)), default_(std::move(inAppDefault)) {}

// Tells which value is present, not which one a read used: with remote "abc" and default 5 it says
// Remote, although asInt() returns 5.
ValueSource RemoteConfigValue::source() const {
    if (remote_) return ValueSource::Remote;
    if (default_) return ValueSource::Default;
    return ValueSource::Static;
}

std::optional<bool> RemoteConfigValue::toBool(const RemoteValue& value) {
    if (auto b = std::get_if<bool>(&value)) return *b;
    if (auto i = std::get_if<std::int64_t>(&value)) return *i != 0;
    if (auto d = std::get_if<double>(&value)) return *d != 0.0;
    // Case and surrounding blanks are ignored, so " Yes " is true. The text "2" reads as nothing,
    // although the integer 2 is true.
    std::string text = lower(trimmed(std::get<std::string>(value)));
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return std::nullopt;
}

std::optional<std::int64_t> RemoteConfigValue::toInt(const RemoteValue& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto i = std::get_if<std::int64_t>(&value)) return *i;
    if (auto d = std::get_if<double>(&value)) return doubleToInt(*d);
    std::string text = trimmed(std::get<std::string>(value));
    std::int64_t result = 0;
    const char* end = text.data() + text.size();
    // Whole numbers are parsed directly first, because a double would round large ones beyond 2 to
    // the 53rd. "2.7" stops at the point, goes through parseDouble() and is cut to 2.
    auto [ptr, ec] = std::from_chars(text.data(), end, result);
    if (ec == std::errc() && ptr == end && !text.empty()) return result;
    if (auto d = parseDouble(text)) return doubleToInt(*d);
    return std::nullopt;
}

std::optional<double> RemoteConfigValue::toDouble(const RemoteValue& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&value)) return *d;
    return parseDouble(trimmed(std::get<std::string>(value)));
}

std::string RemoteConfigValue::toString(const RemoteValue& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&value)) {
        char buffer[32];
        auto [ptr, ec] = FloatChars::toChars(buffer, buffer + sizeof buffer, *d);
        return ec == std::errc() ? std::string(buffer, ptr) : std::string();
    }
    return std::get<std::string>(value);
}

bool RemoteConfigValue::asBool() const { return firstThatReads<bool>(remote_, default_, toBool); }
std::int64_t RemoteConfigValue::asInt() const { return firstThatReads<std::int64_t>(remote_, default_, toInt); }
double RemoteConfigValue::asDouble() const { return firstThatReads<double>(remote_, default_, toDouble); }

// Each kind of value has a text form, so presence alone decides: an empty remote string is
// returned as it is, and the default is not consulted.
std::string RemoteConfigValue::asString() const {
    if (remote_) return toString(*remote_);
    if (default_) return toString(*default_);
    return {};
}

} // namespace limber
