#pragma once
// How a Runtime (engine/core/Runtime.h) is set up: where its files live and how it steps.
#include <filesystem>

namespace limber {

struct RuntimeOptions {
    std::filesystem::path dataDir;    // empty: no stored settings file (memory only)
    std::filesystem::path assetsDir;  // empty: AssetLibrary::locate()
    double fixedDelta = 1.0 / 60.0;   // used when stepping without a real clock
    double maxDelta = 0.1;            // a long stall never becomes one giant step
};

} // namespace limber
