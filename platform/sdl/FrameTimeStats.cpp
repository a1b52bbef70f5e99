/*
 * Reduces the recorded frame times, kept in seconds, to a percentile, a mean and a line of text in
 * milliseconds.
 */
#include "platform/sdl/FrameTimeStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace limber {

double FrameTimeStats::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<float> sorted = samples_;
    p = std::clamp(p, 0.0, 1.0);
    // With 5 samples p = 0.5 gives ceil(2.5) = 3, so index 2; p = 0 gives rank 0, kept at index 0
    // because subtracting 1 would wrap.
    auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(index), sorted.end());
    return sorted[index];
}

double FrameTimeStats::mean() const {
    double total = 0;
    for (float v : samples_) total += v;
    return samples_.empty() ? 0.0 : total / static_cast<double>(samples_.size());
}

std::string FrameTimeStats::summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "Frame time: median %.1f ms, 99th percentile %.1f ms over %zu frames", median() * 1000.0,
                  percentile(0.99) * 1000.0, count());
    return line;
}

} // namespace limber
