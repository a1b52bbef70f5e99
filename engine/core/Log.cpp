/*
 * Log::write stamps a message with the clock's time and hands it to each registered sink. The
 * memory sink stores lines; the file and console sinks pass them through their repeats_ member,
 * then escape and print them. Each sink guards its own data with its own mutex, separate from the
 * one that guards the sink list and the clock.
 */
#include "engine/core/Log.h"

#include "engine/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace limber {

// The names are string literals, so callers may pass data() to printf's %s, which needs the
// terminating null.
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

// The copy is made under the lock, so the caller can go through it while other threads log.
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

// Keeps each message on one line of output: a line break becomes a backslash and an 'n'. A
// backslash already in the message is not doubled, so the text cannot be turned back exactly.
std::string escapeControlCharacters(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char ch : message) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be taken for
        // control characters.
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
            // Room for the backslash, the x, two digits and the null: 0x1b gives \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
        }
    }
    return out;
}

namespace {
// Truncated only once known to be a regular file; a FIFO never blocks the game.
std::FILE* openLogFile(const std::string& path, std::string* problem) {
    std::string why;
    const int fd = openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0644, &why);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (fd >= 0 && !file) {
        // The reason is taken before close, which may change errno. Once fdopen succeeds, the FILE
        // owns the descriptor and fclose closes it.
        why = std::strerror(errno);
        ::close(fd);
    }
    if (!file && problem) *problem = why;
    return file;
}

void printToConsole(const LogLine& line) {
    std::fprintf(stderr, "[%9.3f] %-7s %s\n", line.time, logLevelName(line.level).data(),
                 escapeControlCharacters(line.message).c_str());
}
} // namespace

// Nothing is thrown when the file cannot be opened: openError_ holds the reason, file_ stays null
// and emit drops the lines.
FileLogSink::FileLogSink(const std::string& path, long maxBytes) : path_(path), maxBytes_(maxBytes) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file_ = openLogFile(path, &openError_);
}

FileLogSink::~FileLogSink() {
    std::lock_guard lock(mutex_);
    // Flushed before the file is closed, since emit still writes to it.
    repeats_.flush([this](const LogLine& l) { emit(l); });
    if (file_) std::fclose(file_);
}

void FileLogSink::write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    repeats_.pass(line, [this](const LogLine& l) { emit(l); });
}

// Runs with mutex_ held by the caller.
void FileLogSink::emit(const LogLine& line) {
    if (!file_) return;
    const int n = std::fprintf(file_, "%.3f %s %s\n", line.time, logLevelName(line.level).data(),
                               escapeControlCharacters(line.message).c_str());
    // Flushing each line hands it to the system at once, and shows write errors that the buffer
    // would hide from fprintf.
    if (n < 0 || std::fflush(file_) != 0) {
        // A full disk fails every later write too: stop here rather than try each line.
        const int err = errno;
        std::fclose(file_);
        file_ = nullptr;
        std::fprintf(stderr, "limber: the log file %s cannot be written (%s); it gets no more lines\n", path_.c_str(),
                     std::strerror(err));
        return;
    }
    written_ += n;
    // Checked after the write, so a file can pass the limit by part of its last line: with a limit
    // of 100 and lines of 40 bytes, the third makes 120 and rotates.
    if (written_ >= maxBytes_) rotate();
}

// The rename must come before the reopening, which truncates the file at path_. It replaces an
// earlier ".1", so one older file is kept. If the reopening fails, file_ is null and later lines
// are dropped.
void FileLogSink::rotate() {
    std::fclose(file_);
    const std::string older = path_ + ".1";
    std::rename(path_.c_str(), older.c_str());
    file_ = openLogFile(path_, nullptr);
    written_ = 0;
}

ConsoleLogSink::~ConsoleLogSink() {
    std::lock_guard lock(mutex_);
    repeats_.flush(printToConsole);
}

void ConsoleLogSink::write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    repeats_.pass(line, printToConsole);
}

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::function<double()> clock;
};
// Built on first use, so logging also works from the static initialisers of other source files.
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

namespace Log {
// Sinks are called from a copy of the list after the lock is released, so a sink may itself log or
// change the list without a deadlock. The copied pointers keep a sink alive if it is removed
// meanwhile; it may still get this line.
void write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLine line;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        // The clock is called under the lock, so it must not log: the mutex is not recursive.
        line.time = s.clock ? s.clock() : 0.0;
    }
    line.level = level;
    line.message = std::string(message);
    for (auto& sink : sinks) sink->write(line);
}
void info(std::string_view message) { write(LogLevel::Info, message); }
void warning(std::string_view message) { write(LogLevel::Warning, message); }
void error(std::string_view message) { write(LogLevel::Error, message); }

// Duplicates are not filtered: a sink added twice gets each line twice, and removeSink takes out
// both entries.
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
// An empty function is allowed and gives lines the time 0. Because of the lock, the old clock is
// no longer called once this returns.
void setClock(std::function<double()> clock) {
    std::lock_guard lock(state().mutex);
    state().clock = std::move(clock);
}
} // namespace Log

} // namespace limber
