// The stored settings file: any bytes load without crashing; a file that loads
// flushes and reloads to the same entries.
#include "engine/settings/StoredSettings.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const auto folder = fuzz::scratchFolder() / "settings";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    fuzz::writeFile(folder / StoredSettings::kFileName, data, size);
    StoredSettings loaded(folder);
    if (loaded.entries().empty()) return 0;
    loaded.setInt("__fuzz_marker", 1); // makes the store dirty so that it is written again
    if (!loaded.flush()) std::abort();
    StoredSettings again(folder);
    if (again.toJson() != loaded.toJson()) std::abort();
    return 0;
}
