/*
 * Tasks collect in tasks_ under the mutex, and drain swaps the whole list out before running it.
 * The lock is therefore free while tasks run, so a task can call post without deadlock.
 */
#include "platform/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace limber {

void MainThreadQueue::post(std::function<void()> task) {
    // Calling an empty std::function would throw in drain.
    if (!task) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::error(std::string("Platform callback failed: ") + e.what());
        } catch (...) {
            Log::error("Platform callback failed");
        }
    }
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
}

} // namespace limber
