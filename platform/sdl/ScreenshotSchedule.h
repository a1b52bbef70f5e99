#pragma once
// Screenshots asked for on the command line ("FILE@T"): each is taken from the
// first frame shown at or after unscaled time T.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

struct ScreenshotRequest {
    std::string file;
    double time = 0;
};

class ScreenshotSchedule {
public:
    // "shots/a.png@1.5"; the last "@" separates the time. Null for anything else.
    static std::optional<ScreenshotRequest> parse(std::string_view text);

    void add(ScreenshotRequest request);
    // Files due at this time, in the order they were added; each is returned once.
    std::vector<std::string> due(double unscaledTime);
    const std::vector<ScreenshotRequest>& pending() const { return pending_; }

private:
    std::vector<ScreenshotRequest> pending_;
};

} // namespace limber
