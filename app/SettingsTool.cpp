#include "app/SettingsTool.h"

#include "engine/core/Log.h"
#include "engine/settings/StoredSettings.h"

#include <charconv>
#include <cstdio>
#include <iostream>

namespace limber {

namespace {
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_same_v<T, float>) {
        char* end = nullptr;
        out = std::strtof(text.c_str(), &end);
        return !text.empty() && end && *end == '\0';
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}
} // namespace

int runSettingsCommand(const SettingsCommand& command) {
    StoredSettings settings(command.dataDir);
    for (const auto& a : command.sets) {
        if (a.type == "int") {
            int32_t v = 0;
            if (!parseNumber(a.value, v)) {
                std::fprintf(stderr, "limber settings: %s is not a 32-bit int\n", a.value.c_str());
                return 2;
            }
            settings.setInt(a.key, v);
        } else if (a.type == "float") {
            float v = 0;
            if (!parseNumber(a.value, v)) {
                std::fprintf(stderr, "limber settings: %s is not a float\n", a.value.c_str());
                return 2;
            }
            settings.setFloat(a.key, v);
        } else {
            settings.setString(a.key, a.value);
        }
    }
    if (!settings.flush()) return 1;
    std::cout << settings.toJson().dump() << std::endl;
    return 0;
}

} // namespace limber
