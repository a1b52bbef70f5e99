/*
 * Turns command-line text into timed requests and hands out the files whose time has come. A
 * request leaves pending_ as it is returned, so whatever remains there has not been taken up yet.
 */
#include "platform/sdl/ScreenshotSchedule.h"

#include "engine/time/Time.h"

#include <cmath>
#include <cstdlib>

namespace limber {

std::optional<ScreenshotRequest> ScreenshotSchedule::parse(std::string_view text) {
    size_t at = text.rfind('@');
    // Both sides must be present: "@2" and "a.png@" are refused.
    if (at == std::string_view::npos || at == 0 || at + 1 >= text.size()) return std::nullopt;
    std::string number(text.substr(at + 1));
    char* end = nullptr;
    double t = std::strtod(number.c_str(), &end);
    // The whole tail must be a number, so "1.5s" is refused; a NaN time would never come due.
    if (end != number.c_str() + number.size() || !std::isfinite(t) || t < 0) return std::nullopt;
    return ScreenshotRequest{std::string(text.substr(0, at)), t};
}

void ScreenshotSchedule::add(ScreenshotRequest request) { pending_.push_back(std::move(request)); }

std::vector<std::string> ScreenshotSchedule::due(double unscaledTime) {
    std::vector<std::string> out;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (unscaledTime + Time::epsilon >= it->time) {
            out.push_back(it->file);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

} // namespace limber
