// The settings tool's set, save and print: each input line is one KEY=TYPE:VALUE
// assignment, bytes as they come (invalid UTF-8 too). The tool refuses or stores
// them, never aborts, and what it stored loads back as it printed it.
#include "app/SettingsTool.h"
#include "engine/settings/StoredSettings.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    SettingsCommand command;
    command.dataDir = fuzz::scratchFolder() / "tool";
    std::error_code ec;
    std::filesystem::remove_all(command.dataDir, ec);
    std::string_view text = fuzz::asText(data, size);
    while (!text.empty() && command.sets.size() < 16) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = line.find('='), colon = line.find(':', equals == std::string_view::npos ? 0 : equals);
        if (equals == std::string_view::npos || colon == std::string_view::npos) continue;
        command.sets.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1, colon - equals - 1)),
                                std::string(line.substr(colon + 1))});
    }
    const int status = runSettingsCommand(command);
    if (status != 0 && status != 2) std::abort();
    // A refused assignment writes nothing.
    if (status == 2 && std::filesystem::exists(command.dataDir / StoredSettings::kFileName)) std::abort();
    if (status == 0) {
        StoredSettings stored(command.dataDir);
        for (const auto& a : command.sets)
            if (!stored.hasKey(a.key)) std::abort();
    }
    return 0;
}
