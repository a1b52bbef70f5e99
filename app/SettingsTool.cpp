/*
 * Runs the settings subcommand: checks the assignments, stores them and prints the resulting
 * settings as JSON on stdout. The order matters: values are parsed first, then the folder is
 * checked and locked, and only then are the settings opened, changed and flushed. Problems go to
 * stderr, which leaves stdout to the JSON.
 */
#include "app/SettingsTool.h"

#include "app/DataFolderCheck.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/settings/DataFolderLock.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace limber {

namespace {
// Reads the whole text as a T or returns nothing, with the reason in problem if that is not null.
// "3.5" as an int stops at the '.', so ptr is not end and it is refused; "2147483648" is refused
// as out of range.
template <class T>
std::optional<T> parseNumber(const std::string& text, std::string* problem) {
    T out{};
    const char* end = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>) read = FloatChars::fromChars(text.data(), end, out);
    else read = std::from_chars(text.data(), end, out);
    const auto [ptr, ec] = read;
    if constexpr (std::is_floating_point_v<T>) {
        // Well formed but beyond a float: say which way, since 1e-50 is finite.
        double wide = 0;
        const auto [widePtr, wideEc] = FloatChars::fromChars(text.data(), end, wide);
        // The second reading as a double tells the two directions apart: 1e-50 fits a double and
        // is below 1, so it underflows, while 1e39 is too large. Requiring widePtr == end leaves
        // text with trailing characters to the general message below.
        if (ec == std::errc::result_out_of_range && widePtr == end && !text.empty()) {
            if (problem)
                *problem = wideEc == std::errc() && std::fabs(wide) < 1.0
                               ? text + " underflows a float (its magnitude is below about 1e-45)"
                               : text + " is not a finite float (beyond about 3.4e38)";
            return std::nullopt;
        }
    }
    if (text.empty() || ec != std::errc() || ptr != end) {
        if (problem) *problem = text + " is not a " + (std::is_floating_point_v<T> ? "finite float" : "32-bit int");
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) { // "nan", "inf": a stored setting holds a real number
            if (problem) *problem = text + " is not a finite float";
            return std::nullopt;
        }
    return out;
}

// Keys and strings are stored as JSON text, which is UTF-8 only.
bool validUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a continuation byte.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the lead byte's payload bits, and each continuation byte adds six. For E2 82 AC,
        // length is 3 and the mask 0x0F, so point goes 0x2, 0x82, 0x20AC.
        uint32_t point = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and points past U+10FFFF are not UTF-8.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // smallest is indexed by length: C0 80 decodes to 0, below the 0x80 that needs two bytes,
        // so it is refused as overlong.
        if (point < smallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// Keeps the log on stderr for the tool's run: stdout carries the JSON.
class StderrLog {
public:
    StderrLog() { Log::addSink(sink_); }
    ~StderrLog() { Log::removeSink(sink_); }
    StderrLog(const StderrLog&) = delete;
    StderrLog& operator=(const StderrLog&) = delete;

private:
    std::shared_ptr<ConsoleLogSink> sink_ = std::make_shared<ConsoleLogSink>();
};
} // namespace

// The type picks which alternative the Value holds, and runSettingsCommand later picks the setter
// from that. On failure the result is empty and problem, if given, says why.
std::optional<StoredSettings::Value> parseSettingValue(const std::string& type, const std::string& text,
                                                      std::string* problem) {
    if (type == "int") {
        if (auto v = parseNumber<int32_t>(text, problem)) return StoredSettings::Value(*v);
    } else if (type == "float") {
        if (auto v = parseNumber<float>(text, problem)) return StoredSettings::Value(*v);
    } else if (type == "string") {
        if (validUtf8(text)) return StoredSettings::Value(text);
        if (problem) *problem = "the value is not valid UTF-8";
    } else if (problem) {
        *problem = "the type is int, float or string";
    }
    return std::nullopt;
}

// Returns 0 on success, 1 when the flush fails, 2 for a bad value or folder, and 3 when the
// folder's lock cannot be had.
int runSettingsCommand(const SettingsCommand& command) {
    StderrLog log;
    // Every value is checked before anything is changed, so that a refused run stores nothing.
    std::vector<std::pair<std::string, StoredSettings::Value>> values;
    for (const auto& a : command.sets) {
        std::string problem;
        // A bad key skips the value's parsing, so the message set on the next line is the one
        // shown.
        auto v = validUtf8(a.key) ? parseSettingValue(a.type, a.value, &problem) : std::nullopt;
        if (!validUtf8(a.key)) problem = "the key is not valid UTF-8";
        if (!v) {
            // Printed as JSON strings would be: what cannot be read is not echoed raw.
            const nlohmann::json echo = a.key + "=" + a.type + ":" + a.value;
            std::fprintf(stderr, "limber settings: %s: %s\n",
                         echo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), problem.c_str());
            return 2;
        }
        values.emplace_back(a.key, std::move(*v));
    }
    if (auto problem = dataFolderProblem(command.dataDir)) {
        std::fprintf(stderr, "limber settings: --data-dir %s %s; name a folder (a missing one is created)\n",
                     command.dataDir.string().c_str(), problem->c_str());
        return 2;
    }
    // A game that is quitting lets go within moments; one that plays on keeps it.
    constexpr double lockWaitSeconds = 5.0;
    std::string lockProblem;
    // Declared before settings, so the lock is released only after settings is destroyed.
    auto lock = DataFolderLock::acquire(command.dataDir, lockWaitSeconds, &lockProblem);
    if (!lock) {
        std::fprintf(stderr, "limber settings: %s; quit the game first\n", lockProblem.c_str());
        return 3;
    }
    StoredSettings settings(command.dataDir);
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value)) settings.setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) settings.setFloat(key, *f);
        else settings.setString(key, std::get<std::string>(value));
    }
    // The JSON is printed only after a successful flush, so output on stdout means the values were
    // stored.
    if (!settings.flush()) return 1;
    // The replace handler substitutes invalid UTF-8 already in the stored settings, where dump
    // would otherwise throw.
    std::cout << settings.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return 0;
}

} // namespace limber
