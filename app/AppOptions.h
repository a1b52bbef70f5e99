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

// "PATH:FX,FY@T" (a press) or "PATH:FX,FY:FX,FY@T" (a stroke between the two
// points): fractions of the rectangle of the UI element whose path ends with PATH.
struct WidgetGesture {
    std::string path;
    double time = 0;
    float fromX = 0.5f, fromY = 0.5f, toX = 0.5f, toY = 0.5f;
};

struct AppOptions {
    bool headless = false;
    bool portrait = false;
    bool autoplay = false;
    bool fixedStep = false; // the window's frames each advance a fixed 1/60 s, as --headless steps
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::string scene;
    std::optional<double> seconds;
    std::string logFile;
    std::optional<bool> forcedOnline;
    std::vector<TimedPath> clicks;
    std::vector<WidgetGesture> presses;
    std::vector<WidgetGesture> drags;
    std::vector<TimedPath> screenshots;
    std::filesystem::path adsConfig;
    std::filesystem::path remoteConfig;
    std::filesystem::path wearRecord;  // every character wears this record file
    std::vector<TimedPath> saveRecords; // FILE@T: the first character saved as a record
};

// "PATH@T": the last '@' splits the path from the unscaled time in seconds.
std::optional<TimedPath> parseTimedPath(const std::string& text);
// points: 1 for a press, 2 for a stroke.
std::optional<WidgetGesture> parseWidgetGesture(const std::string& text, int points);

} // namespace limber
