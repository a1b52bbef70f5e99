#pragma once
// An append-only file of one JSON object per line. Each line is written whole
// and flushed, so a crash loses at most the line being written; a previous
// run's torn last line is ended before the next one so it stays one bad line.
//
// With a size cap the file never grows past it: when a line would not fit, the
// oldest lines are dropped until the file is half the cap, and the first line
// becomes {"dropped": N}, N counting every line dropped so far.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace limber {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes = 0)
        : path_(std::move(path)), maxBytes_(maxBytes) {}

    // Creates the folder if needed. A failure is logged once as a warning.
    bool append(const nlohmann::ordered_json& line);

    const std::filesystem::path& path() const { return path_; }

private:
    void dropOldest(std::uintmax_t incoming);

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::optional<std::uintmax_t> size_;
    bool warned_ = false;
    bool warnedDropping_ = false;
};

} // namespace limber
