#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace limber {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void MemoryLogSink::write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> MemoryLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool MemoryLogSink::contains(std::string_view message, LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.message == message; });
}

bool MemoryLogSink::containsSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.message.find(part) != std::string::npos; });
}

int MemoryLogSink::count(std::string_view message) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.message == message; }));
}

void MemoryLogSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::write(const LogLine& line) {
    if (!file_) return;
    std::fprintf(file_, "%.3f %s %s\n", line.time, logLevelName(line.level).data(), line.message.c_str());
    std::fflush(file_);
}

void ConsoleLogSink::write(const LogLine& line) {
    std::fprintf(stderr, "[%9.3f] %-7s %s\n", line.time, logLevelName(line.level).data(), line.message.c_str());
}

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::function<double()> clock;
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

namespace Log {
void write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLine line;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        line.time = s.clock ? s.clock() : 0.0;
    }
    line.level = level;
    line.message = std::string(message);
    for (auto& sink : sinks) sink->write(line);
}
void info(std::string_view message) { write(LogLevel::Info, message); }
void warning(std::string_view message) { write(LogLevel::Warning, message); }
void error(std::string_view message) { write(LogLevel::Error, message); }

void addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(state().mutex);
    state().sinks.push_back(std::move(sink));
}
void removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(state().mutex);
    auto& v = state().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}
void clearSinks() {
    std::lock_guard lock(state().mutex);
    state().sinks.clear();
}
void setClock(std::function<double()> clock) {
    std::lock_guard lock(state().mutex);
    state().clock = std::move(clock);
}
} // namespace Log

} // namespace limber
