#pragma once
// Records fatal crashes the way a crash reporter does. install() opens a
// pending-crash file in the data folder and installs a terminate handler (an
// uncaught exception) and handlers for the fatal signals (SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE, SIGILL). When one fires, it writes what happened, the time,
// the scene and a backtrace into the already open file with a fixed buffer
// and only async-signal-safe calls, then lets the process die as it would
// have. collectPending(), on the next launch, turns that file into one
// "fatal" line of crashes.jsonl.
#include "engine/core/RuntimeSystem.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace limber {

class JsonLinesFile;
class Runtime;

namespace CrashReporter {

inline constexpr std::string_view pendingFileName = "crash-pending.txt";

// Installs the handlers, writing to pendingFileName in the folder. A second
// install moves them to the new folder. False (and a warning) when the file
// cannot be opened.
bool install(const std::filesystem::path& dataFolder);
// Restores the handlers that were there before and removes the empty pending file.
void uninstall();
bool installed();

// The scene named in a report; kept in a fixed buffer, cut at 127 bytes.
void noteScene(std::string_view scene);

// Appends the report a crashed run left in the folder to crashes as one line,
// then removes it. Returns whether there was one.
bool collectPending(const std::filesystem::path& dataFolder, JsonLinesFile& crashes);

} // namespace CrashReporter

// Keeps the scene of crash reports up to date with the active scene.
class CrashSceneNote final : public RuntimeSystem {
public:
    explicit CrashSceneNote(Runtime& runtime) : runtime_(runtime) {}
    FrameSlot frameSlot() const override { return FrameSlot::SdkCallbacks; }
    void beforeUpdate() override;

private:
    Runtime& runtime_;
    std::string noted_;
};

} // namespace limber
