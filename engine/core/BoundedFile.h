#pragma once
// Reads a whole content or config file with the checks every reader needs: it
// must be a regular file (a FIFO or a device would block or never end) and no
// larger than a cap, so that a mistaken path cannot stall start-up or fill memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace limber {

struct BoundedRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string text;
    // Why the file was not read, for a message after the file's name ("cannot be read (...)").
    std::string problem;
    bool ok() const { return status == Status::Ok; }
};

// Content (scenes, templates, clips) and config files stay well under this.
inline constexpr std::size_t kMaxContentFileBytes = 8u << 20;

BoundedRead readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxContentFileBytes);

// Arrays and objects nest at most this deep in any file we read; copying or
// writing a deeper value would recurse past the stack.
inline constexpr int kMaxJsonNesting = 256;

// Parses file text. Any failure (bad syntax, a number out of range such as
// 1e400, nesting deeper than kMaxJsonNesting) gives no value and, in problem,
// the reason.
std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string* problem = nullptr);

} // namespace limber
