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
#include <type_traits>

namespace limber {

namespace {
template <class T>
std::optional<T> parseNumber(const std::string& text) {
    T out{};
    const char* end = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>) read = FloatChars::fromChars(text.data(), end, out);
    else read = std::from_chars(text.data(), end, out);
    const auto [ptr, ec] = read;
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return std::nullopt; // "nan", "inf": a stored setting holds a real number
    return out;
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

std::optional<StoredSettings::Value> parseSettingValue(const std::string& type, const std::string& text) {
    if (type == "int") {
        if (auto v = parseNumber<int32_t>(text)) return StoredSettings::Value(*v);
    } else if (type == "float") {
        if (auto v = parseNumber<float>(text)) return StoredSettings::Value(*v);
    } else if (type == "string") {
        return StoredSettings::Value(text);
    }
    return std::nullopt;
}

int runSettingsCommand(const SettingsCommand& command) {
    StderrLog log;
    // Every value is checked before anything is changed, so that a refused run stores nothing.
    std::vector<std::pair<std::string, StoredSettings::Value>> values;
    for (const auto& a : command.sets) {
        auto v = parseSettingValue(a.type, a.value);
        if (!v) {
            std::fprintf(stderr, "limber settings: %s=%s:%s: %s is not a %s\n", a.key.c_str(), a.type.c_str(),
                         a.value.c_str(), a.value.c_str(),
                         a.type == "int" ? "32-bit int" : "finite float");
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
    if (!settings.flush()) return 1;
    std::cout << settings.toJson().dump() << std::endl;
    return 0;
}

} // namespace limber
