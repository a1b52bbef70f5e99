/*
 * Each test world pairs a runtime with its own temporary data folder and a log sink in memory. The
 * sink is registered before the runtime starts and removed after it ends, so start-up and shutdown
 * lines are captured too.
 */
#include "engine/core/RuntimeOptions.h"
#include "tests/support/TestWorld.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace limber::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("limber-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    fs::remove_all(path_, ec);
}

fs::path fixtureAssets() { return fs::path(LIMBER_SOURCE_ASSETS).parent_path() / "tests" / "fixtures" / "assets"; }
fs::path gameAssets() { return fs::path(LIMBER_SOURCE_ASSETS); }
fs::path limberBinary() { return fs::path(LIMBER_BINARY); }

TestWorld::TestWorld(const fs::path& assets) : assets_(assets), log_(std::make_shared<MemoryLogSink>()) {
    Log::addSink(log_);
    RuntimeOptions options;
    options.dataDir = data_.path();
    options.assetsDir = assets_;
    runtime_ = std::make_unique<Runtime>(options);
}

TestWorld::~TestWorld() {
    runtime_.reset();
    Log::removeSink(log_);
}

void TestWorld::relaunch() {
    // The old runtime must end first so its settings are on disk for the new one. Clearing the log
    // afterwards also drops its shutdown lines.
    runtime_.reset();
    log_->clear();
    RuntimeOptions options;
    options.dataDir = data_.path();
    options.assetsDir = assets_;
    runtime_ = std::make_unique<Runtime>(options);
}

} // namespace limber::test
