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

// Writes "T LEVEL MESSAGE" lines, T in seconds with three decimals, creating
// the file's folder if needed. Control characters in a message are escaped so
// that one message is always one line. When the file passes maxBytes it is
// renamed to FILE.1 (replacing an older one) and a fresh file is started, so
// that a long session keeps at most about twice maxBytes on disk.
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

    std::mutex mutex_;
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
    void write(const LogLine& line) override;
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
