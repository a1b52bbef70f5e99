#pragma once
// An append-only file of one JSON object per line. Each line is written whole
// and flushed, so a crash loses at most the line being written; a previous
// run's torn last line is ended before the next one so it stays one bad line.
#include <nlohmann/json.hpp>

#include <filesystem>

namespace limber {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Creates the folder if needed. A failure is logged once as a warning.
    bool append(const nlohmann::ordered_json& line);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool warned_ = false;
};

} // namespace limber
