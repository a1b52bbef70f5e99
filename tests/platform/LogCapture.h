/*
 * Adds a memory sink to the log when constructed and removes it when destroyed, so a test can read
 * or count the lines logged in between.
 */
#pragma once
// Collects the log for the lifetime of the object.
#include "engine/core/Log.h"

#include <memory>

namespace limber::test {

class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<MemoryLogSink>()) { Log::addSink(sink_); }
    ~LogCapture() { Log::removeSink(sink_); }
    // A copy would share the sink, and whichever was destroyed first would remove it for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    MemoryLogSink& operator*() const { return *sink_; }
    MemoryLogSink* operator->() const { return sink_.get(); }

    int warnings() const {
        int n = 0;
        for (const auto& line : sink_->lines()) n += line.level == LogLevel::Warning;
        return n;
    }

private:
    std::shared_ptr<MemoryLogSink> sink_;
};

} // namespace limber::test
