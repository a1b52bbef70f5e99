#pragma once
// A small world for tests: a runtime on the fixed 1/60 s step, settings in a
// temporary folder, and the log captured line by line.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <memory>
#include <string>

namespace limber::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The content folder of the test fixtures (tests/fixtures/assets), or the game's own.
std::filesystem::path fixtureAssets();
std::filesystem::path gameAssets();
// The game's own executable, for tests that run it as a process.
std::filesystem::path limberBinary();

class TestWorld {
public:
    explicit TestWorld(const std::filesystem::path& assets = fixtureAssets());
    ~TestWorld();

    Runtime& runtime() { return *runtime_; }
    Runtime* operator->() { return runtime_.get(); }
    MemoryLogSink& log() { return *log_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }
    // Ends the runtime (flushing settings) and starts a new one on the same data folder: a relaunch.
    void relaunch();

private:
    std::filesystem::path assets_;
    TempDir data_;
    std::shared_ptr<MemoryLogSink> log_;
    std::unique_ptr<Runtime> runtime_;
};

} // namespace limber::test
