#pragma once
// Shared by the fuzz targets: a scratch folder for the whole run, and a log
// that goes nowhere (a fuzzer runs millions of inputs; their warnings are
// expected and would only slow it down).
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace limber::fuzz {

inline std::filesystem::path scratchFolder() {
    // Never destroyed, so the exit handler below can still read it (libFuzzer ends the run with exit()).
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "limber-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return new std::filesystem::path(made);
    }();
    return *folder;
}

inline void quietLog() {
    static const bool done = [] {
        Log::clearSinks();
        return true;
    }();
    (void)done;
}

inline void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace limber::fuzz
