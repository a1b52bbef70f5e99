#pragma once
// Results of the platform services wait here until the runtime's once-a-frame
// pump on the main thread, so game code never sees a callback at any other time.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace limber {

class MainThreadQueue {
public:
    // Safe from any thread.
    void post(std::function<void()> task);

    // Runs the tasks posted before this call, in order. Tasks posted while they
    // run wait for the next drain, so a callback that requests more work cannot
    // keep one frame busy forever. A task that throws is logged and skipped.
    void drain();

    std::size_t size() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace limber
