/*
 * Reads a file into memory under a byte cap and parses JSON text under a nesting cap.
 * readBoundedFile() opens first and then checks the open descriptor, so type and size belong to
 * the very file that is read. The size found there refuses large files early and picks the first
 * buffer, while the read loop enforces the cap on what really arrives. parseBoundedJson() measures
 * nesting with a plain scan before the parser builds a value.
 */
#include "engine/core/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace limber {

BoundedRead readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
    BoundedRead result;
    // Non-blocking so that opening a FIFO with no writer returns at once; the
    // regular-file check below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved first, since building the message may change errno.
        const int err = errno;
        result.status = err == ENOENT || err == ENOTDIR ? BoundedRead::Status::Missing : BoundedRead::Status::Unreadable;
        result.problem = "cannot be read (" + std::string(std::strerror(err)) + ")";
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = BoundedRead::Status::NotRegular;
        result.problem = "is not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        result.status = BoundedRead::Status::TooLarge;
        result.problem = "is too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) +
                         ")";
        return result;
    }
    // The file may grow while it is read: stop one byte past the cap.
    std::string text;
    // The spare byte lets the end show without growing: a 100-byte file gets 101, so after 100
    // bytes there is still room for the read that returns 0.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        // Handled before reading, because a read into no room returns 0 and would pass for the end
        // of the file. With a cap of 10000, a file that began at 100 bytes and keeps growing gets
        // buffers of 101, 4298 and then 10001; filling the last one proves it too large.
        if (got == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(std::min(maxBytes + 1, text.size() * 2 + 4096));
        }
        const ssize_t r = ::read(fd, text.data() + got, text.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            const int err = errno;
            ::close(fd);
            result.status = BoundedRead::Status::Unreadable;
            result.problem = "cannot be read (" + std::string(std::strerror(err)) + ")";
            return result;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    if (got > maxBytes) {
        result.status = BoundedRead::Status::TooLarge;
        result.problem = "is too large (more than " + std::to_string(maxBytes) + " bytes)";
        return result;
    }
    text.resize(got);
    result.status = BoundedRead::Status::Ok;
    result.text = std::move(text);
    return result;
}

namespace {
// Brackets inside strings do not count, and a backslash keeps the next quote from ending the
// string: {"a":[1,"[["]} gives 2. Unbalanced brackets are left for the parser to reject.
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
} // namespace

std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string* problem) {
    if (nestingDepth(text) > kMaxJsonNesting) {
        if (problem) *problem = "nested more than " + std::to_string(kMaxJsonNesting) + " deep";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (problem) *problem = e.what();
        return std::nullopt;
    }
}

} // namespace limber
