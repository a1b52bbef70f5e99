#include "platform/appservices/CrashReporter.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Runtime.h"
#include "platform/appservices/JsonLinesFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <sstream>
#include <string>
#include <typeinfo>

#include <cxxabi.h>
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#else
#include <execinfo.h>
#endif
#include <fcntl.h>
#include <unistd.h>

namespace limber {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
#ifndef __EMSCRIPTEN__
constexpr int kMaxFrames = 64;
#endif

struct State {
    int fd = -1;
    std::filesystem::path file;
    struct sigaction previous[sizeof kSignals / sizeof kSignals[0]] {};
    std::terminate_handler previousTerminate = nullptr;
    char scene[128] = {};
    // Set by the first report so that the abort() after an uncaught exception
    // does not write a second one.
    std::atomic<bool> reported{false};
    bool installed = false;
};

State& state() {
    static State s;
    return s;
}

// Signal handlers may run on a stack of their own, so that a stack overflow is reported too.
alignas(16) char alternateStack[64 * 1024];

// A fixed-size line buffer: the handlers cannot allocate.
class Line {
public:
    Line& text(const char* s) {
        while (*s && used_ < sizeof buf_ - 1) buf_[used_++] = *s++;
        return *this;
    }
    Line& number(long long v) {
        char digits[24];
        int n = 0;
        const bool negative = v < 0;
        unsigned long long u = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        do digits[n++] = static_cast<char>('0' + u % 10);
        while ((u /= 10) != 0 && n < 23);
        if (negative) text("-");
        while (n > 0 && used_ < sizeof buf_ - 1) buf_[used_++] = digits[--n];
        return *this;
    }
    void writeTo(int fd) {
        buf_[used_++] = '\n';
        const char* p = buf_;
        size_t left = used_;
        while (left > 0) {
            const ssize_t w = ::write(fd, p, left);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            p += w;
            left -= static_cast<size_t>(w);
        }
        used_ = 0;
    }

private:
    char buf_[512];
    size_t used_ = 0;
};

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    }
    return "signal";
}

// Everything after the reason line: time, scene, backtrace. Async-signal-safe.
void writeContext(int fd) {
    Line line;
    line.text("time ").number(static_cast<long long>(std::time(nullptr))).writeTo(fd);
    line.text("scene ").text(state().scene).writeTo(fd);
#ifndef __EMSCRIPTEN__
    void* frames[kMaxFrames];
    const int n = ::backtrace(frames, kMaxFrames);
    // One "frame ..." line each: the prefix first, then the symbol from glibc.
    for (int i = 0; i < n; ++i) {
        (void)!::write(fd, "frame ", 6);
        ::backtrace_symbols_fd(frames + i, 1, fd);
    }
#endif
    ::fsync(fd);
}

void onFatalSignal(int sig) {
    State& s = state();
    if (s.fd >= 0 && !s.reported.exchange(true)) {
        Line line;
        line.text("signal ").text(signalName(sig)).writeTo(s.fd);
        writeContext(s.fd);
    }
    // Die of the same signal, as the process would have without us.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onTerminate() {
    State& s = state();
    if (s.fd >= 0 && !s.reported.exchange(true)) {
        std::string what = "unknown exception";
        if (auto e = std::current_exception()) {
            std::string type;
            if (const std::type_info* t = abi::__cxa_current_exception_type()) {
                int status = 0;
                char* demangled = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
                type = status == 0 && demangled ? demangled : t->name();
                std::free(demangled);
            }
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = type + ": " + ex.what();
            } catch (...) {
                what = type.empty() ? "unknown exception" : type;
            }
        } else {
            what = "terminate called without an exception";
        }
        for (char& c : what)
            if (c == '\n' || c == '\r') c = ' ';
        Line line;
        line.text("exception ").text(what.c_str()).writeTo(s.fd);
        writeContext(s.fd);
    }
    std::abort();
}

} // namespace

namespace CrashReporter {

bool install(const std::filesystem::path& dataFolder) {
    State& s = state();
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    const auto file = dataFolder / pendingFileName;
    // O_APPEND: a report written before this run's collect is not overwritten.
    std::string problem;
    const int fd = openRegularFile(file, O_WRONLY | O_CREAT | O_APPEND, 0644, &problem);
    if (fd < 0) {
        Log::warning("Crash reports: " + file.string() + " cannot be opened (" + problem +
                     "); fatal crashes are not recorded");
        return false;
    }
    if (s.installed) {
        ::close(s.fd);
        s.fd = fd;
        s.file = file;
        return true;
    }
    s.fd = fd;
    s.file = file;
    s.reported = false;
#ifdef __EMSCRIPTEN__
    // No signals in the browser: the page records traps, aborts and uncaught exceptions.
    WebPage::recordCrashesIn(file);
    s.installed = true;
    return true;
#endif
#ifndef __EMSCRIPTEN__
    // Loads the unwinder now: the first backtrace() may allocate, which a signal handler must not.
    void* warm[1];
    ::backtrace(warm, 1);
#endif
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) ::sigaction(kSignals[i], &action, &s.previous[i]);
    s.previousTerminate = std::set_terminate(onTerminate);
    s.installed = true;
    return true;
}

void uninstall() {
    State& s = state();
    if (!s.installed) return;
#ifdef __EMSCRIPTEN__
    WebPage::recordCrashesIn({});
#endif
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) ::sigaction(kSignals[i], &s.previous[i], nullptr);
    std::set_terminate(s.previousTerminate);
    ::close(s.fd);
    s.fd = -1;
    std::error_code ec;
    if (std::filesystem::file_size(s.file, ec) == 0 && !ec) std::filesystem::remove(s.file, ec);
    s.installed = false;
}

bool installed() { return state().installed; }

void noteScene(std::string_view scene) {
    State& s = state();
    const size_t n = std::min(scene.size(), sizeof s.scene - 1);
    // Written while no handler reads it but the crashing thread; a cut name is still useful.
    std::memcpy(s.scene, scene.data(), n);
    s.scene[n] = '\0';
#ifdef __EMSCRIPTEN__
    WebPage::noteScene(scene);
#endif
}

bool collectPending(const std::filesystem::path& dataFolder, JsonLinesFile& crashes) {
    const auto file = dataFolder / pendingFileName;
    BoundedRead read = readBoundedFile(file, 1u << 20);
    if (!read.ok() || read.text.empty()) return false;
    nlohmann::ordered_json report = {{"type", "fatal"}};
    nlohmann::ordered_json backtrace = nlohmann::ordered_json::array();
    std::istringstream lines(read.text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key == "signal") report["reason"] = "signal " + value, report["signal"] = value;
        else if (key == "exception") report["reason"] = "uncaught exception", report["exception"] = value;
        else if (key == "time") report["time"] = std::strtoll(value.c_str(), nullptr, 10);
        else if (key == "scene") report["scene"] = value;
        else if (key == "frame") backtrace.push_back(value);
    }
    report["backtrace"] = std::move(backtrace);
    const bool written = crashes.append(report);
    // Kept for the next launch if it could not be recorded.
    std::error_code ec;
    if (written) {
        // The handlers of this run may already hold the file open: empty it rather than unlink it.
        if (::truncate(file.c_str(), 0) != 0) std::filesystem::remove(file, ec);
        Log::warning("The last run crashed (" + report.value("reason", std::string("unknown")) + "); recorded in " +
                     crashes.path().filename().string());
    }
    return written;
}

} // namespace CrashReporter

void CrashSceneNote::beforeUpdate() {
    const Scene* scene = runtime_.activeScene();
    const std::string_view name = scene ? std::string_view(scene->name) : std::string_view();
    if (name == noted_) return;
    noted_ = name;
    CrashReporter::noteScene(name);
}

} // namespace limber
