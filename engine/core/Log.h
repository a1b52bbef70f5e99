#pragma once
// One log for the whole engine and game. Lines carry a level and the unscaled
// time at which they were written; sinks decide where they go.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    double time = 0;
    LogLevel level = LogLevel::Info;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

// Keeps every line in memory; tests read them back word for word.
class MemoryLogSink : public LogSink {
public:
    void write(const LogLine& line) override;
    std::vector<LogLine> lines() const;
    bool contains(std::string_view message, LogLevel level) const;
    bool containsSubstring(std::string_view part) const;
    int count(std::string_view message) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// A run of the same line (level and message) is written once; when another line
// comes, "… repeated N times" tells how many were held back. A failing disk or a
// loop that logs each frame then costs one line, not thousands.
class RepeatCollapser {
public:
    // Calls emit for what is to be written now: the held-back count first, then the line itself.
    template <class Emit>
    void pass(const LogLine& line, Emit&& emit) {
        if (seen_ && line.level == last_.level && line.message == last_.message) {
            ++repeats_;
            last_.time = line.time;
            return;
        }
        flush(emit);
        last_ = line;
        seen_ = true;
        emit(line);
    }
    template <class Emit>
    void flush(Emit&& emit) {
        if (repeats_ == 0) return;
        emit(LogLine{last_.time, last_.level, "\u2026 repeated " + std::to_string(repeats_) + " times"});
        repeats_ = 0;
    }

private:
    LogLine last_;
    bool seen_ = false;
    long repeats_ = 0;
};

// Writes "T LEVEL MESSAGE" lines, T in seconds with three decimals, creating
// the file's folder if needed. Control characters in a message are escaped so
// that one message is always one line. When the file passes maxBytes it is
// renamed to FILE.1 (replacing an older one) and a fresh file is started, so
// that a long session keeps at most about twice maxBytes on disk. Repeats are
// collapsed (RepeatCollapser); when a write fails (the disk is full) the file is
// closed, one line on stderr says so, and nothing more is tried.
class FileLogSink : public LogSink {
public:
    static constexpr long defaultMaxBytes = 4L << 20;

    explicit FileLogSink(const std::string& path, long maxBytes = defaultMaxBytes);
    ~FileLogSink() override;
    bool isOpen() const { return file_ != nullptr; }
    // Why the file could not be opened (empty when it is open).
    const std::string& openError() const { return openError_; }
    void write(const LogLine& line) override;

private:
    void rotate();
    void emit(const LogLine& line);

    std::mutex mutex_;
    RepeatCollapser repeats_;
    std::string path_;
    long maxBytes_;
    long written_ = 0;
    std::FILE* file_ = nullptr;
    std::string openError_;
};

// The message with control characters written as \n, \r, \t or \xHH.
std::string escapeControlCharacters(std::string_view message);

// Human-readable lines on stderr (stdout stays free for commands that print data).
class ConsoleLogSink : public LogSink {
public:
    ~ConsoleLogSink() override;
    void write(const LogLine& line) override;

private:
    std::mutex mutex_;
    RepeatCollapser repeats_;
};

namespace Log {
void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(LogLevel level, std::string_view message);

void addSink(std::shared_ptr<LogSink> sink);
void removeSink(const std::shared_ptr<LogSink>& sink);
void clearSinks();
// The clock that stamps lines; the runtime installs its unscaled time.
void setClock(std::function<double()> clock);
} // namespace Log

} // namespace limber
