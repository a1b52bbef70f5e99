/*
 * Appends JSON records to a file, one per line, and keeps a capped file small by rewriting it with
 * only its newest lines. append() turns the record into text, has dropOldest() make room when the
 * cap would be passed, then opens, writes, flushes and closes the file. Both keep size_, a running
 * length that saves asking the file system before each capped append.
 */
#include "platform/appservices/JsonLinesFile.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

namespace {
// A FIFO or a device at the name is refused, never blocked on.
std::FILE* openRegular(const std::filesystem::path& path, int flags, const char* mode) {
    const int fd = openRegularFile(path, flags);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    // fdopen() leaves the descriptor open when it fails; after a success, fclose() on the stream
    // closes it.
    if (!file) ::close(fd);
    return file;
}
} // namespace

bool JsonLinesFile::append(const nlohmann::ordered_json& line) {
    // Invalid UTF-8 in a caller's text is replaced rather than allowed to throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    if (maxBytes_ > 0) {
        if (!size_) {
            const auto existing = std::filesystem::file_size(path_, ec);
            size_ = ec ? 0 : existing;
        }
        // The extra 1 leaves room for the newline that may be put in front of the line further
        // down.
        if (*size_ + text.size() + 1 > maxBytes_) dropOldest(text.size());
    }

    bool ok = false;
    if (std::FILE* file = openRegular(path_, O_RDWR | O_CREAT | O_APPEND, "ab+")) {
        // On an empty file the seek to one byte before the end fails, so no newline is added.
        if (std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n') text.insert(text.begin(), '\n');
        std::fseek(file, 0, SEEK_END);
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // The flush and the close stand to the left of && so that both run even after a failed
        // write.
        ok = std::fflush(file) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
        if (size_) *size_ += text.size();
    }
    if (!ok && !warned_) {
        Log::warning(path_.string() + ": cannot be written; records are being lost");
        warned_ = true;
    }
    return ok;
}

void JsonLinesFile::dropOldest(std::uintmax_t incoming) {
    BoundedRead read = readBoundedFile(path_, static_cast<std::size_t>(maxBytes_ * 2 + 4096));
    std::vector<std::string_view> lines;
    std::string_view rest = read.text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::int64_t dropped = 0;
    size_t first = 0;
    if (!lines.empty()) {
        // An earlier marker's count carries on.
        auto marker = nlohmann::json::parse(lines[0], nullptr, false);
        if (marker.is_object() && marker.size() == 1 && marker.contains("dropped") &&
            marker["dropped"].is_number_integer()) {
            dropped = marker["dropped"].get<std::int64_t>();
            first = 1;
        }
    }
    // Keep the newest lines that fit in half the cap, with room for the incoming one.
    const std::uintmax_t budget = maxBytes_ / 2 > incoming ? maxBytes_ / 2 - incoming : 0;
    // With a cap of 100 and 20 bytes incoming the budget is 30: three lines of 9 characters fit,
    // each costing 10 with its newline. Of ten such lines with no marker, seven are dropped.
    std::uintmax_t kept = 0;
    size_t keepFrom = lines.size();
    while (keepFrom > first && kept + lines[keepFrom - 1].size() + 1 <= budget) kept += lines[--keepFrom].size() + 1;
    dropped += static_cast<std::int64_t>(keepFrom - first);
    std::string text = nlohmann::json{{"dropped", dropped}}.dump() + "\n";
    for (size_t i = keepFrom; i < lines.size(); ++i) text.append(lines[i]).push_back('\n');

    // The new content goes to a file beside the old one and replaces it by rename, so a failed
    // write leaves the old records in place.
    auto tmp = path_;
    tmp += ".tmp";
    bool ok = false;
    if (std::FILE* file = openRegular(tmp, O_WRONLY | O_CREAT | O_TRUNC, "wb")) {
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fclose(file) == 0 && ok;
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path_, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return;
    }
    size_ = text.size();
    if (!warnedDropping_) {
        Log::warning(path_.filename().string() + ": full; the oldest records are dropped (" + std::to_string(dropped) +
                     " so far)");
        warnedDropping_ = true;
    }
}

} // namespace limber
