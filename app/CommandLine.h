#pragma once
// limber [options]                  play (a window, or --headless)
// limber settings --data-dir DIR [--set KEY=int:3|float:0.5|string:Yes]...
#include "app/AppOptions.h"

#include <string>
#include <vector>

namespace limber {

struct SettingAssignment {
    std::string key;
    std::string type; // int, float, string
    std::string value;
};

struct SettingsCommand {
    std::filesystem::path dataDir;
    std::vector<SettingAssignment> sets;
};

struct CommandLine {
    enum class Mode { Play, Settings, Exit } mode = Mode::Play;
    int exitCode = 0;
    AppOptions play;
    SettingsCommand settings;
};

CommandLine parseCommandLine(int argc, char** argv);
std::optional<SettingAssignment> parseSettingAssignment(const std::string& text);

} // namespace limber
