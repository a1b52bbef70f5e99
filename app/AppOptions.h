#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace limber {

struct TimedPath {
    std::string path;
    double time = 0;
};

struct AppOptions {
    bool headless = false;
    bool portrait = false;
    bool autoplay = false;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::string scene;
    std::optional<double> seconds;
    std::string logFile;
    std::optional<bool> forcedOnline;
    std::vector<TimedPath> clicks;
    std::vector<TimedPath> screenshots;
    std::filesystem::path adsConfig;
    std::filesystem::path remoteConfig;
};

// "PATH@T": the last '@' splits the path from the unscaled time in seconds.
std::optional<TimedPath> parseTimedPath(const std::string& text);

} // namespace limber
