#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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

std::string escapeControlCharacters(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char ch : message) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
        }
    }
    return out;
}

FileLogSink::FileLogSink(const std::string& path, long maxBytes) : path_(path), maxBytes_(maxBytes) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) openError_ = std::strerror(errno);
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    const int n = std::fprintf(file_, "%.3f %s %s\n", line.time, logLevelName(line.level).data(),
                               escapeControlCharacters(line.message).c_str());
    std::fflush(file_);
    if (n > 0) written_ += n;
    if (written_ >= maxBytes_) rotate();
}

void FileLogSink::rotate() {
    std::fclose(file_);
    const std::string older = path_ + ".1";
    std::rename(path_.c_str(), older.c_str());
    file_ = std::fopen(path_.c_str(), "w");
    written_ = 0;
}

void ConsoleLogSink::write(const LogLine& line) {
    std::fprintf(stderr, "[%9.3f] %-7s %s\n", line.time, logLevelName(line.level).data(),
                 escapeControlCharacters(line.message).c_str());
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
