#pragma once
// Frame times of a run, for the summary logged on quit.
#include <string>
#include <vector>

namespace limber {

class FrameTimeStats {
public:
    FrameTimeStats() { samples_.reserve(1 << 16); }
    void add(double seconds) { samples_.push_back(static_cast<float>(seconds)); }
    size_t count() const { return samples_.size(); }
    // Nearest-rank percentile in seconds (p in [0, 1]); 0 with no samples.
    double percentile(double p) const;
    double median() const { return percentile(0.5); }
    double mean() const;
    // "Frame time: median 16.7 ms, 99th percentile 18.3 ms over 1200 frames"
    std::string summary() const;

private:
    std::vector<float> samples_;
};

} // namespace limber
