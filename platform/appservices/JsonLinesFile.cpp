#include "platform/appservices/JsonLinesFile.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace limber {

bool JsonLinesFile::append(const nlohmann::ordered_json& line) {
    // Invalid UTF-8 in a caller's text is replaced rather than allowed to throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    bool ok = false;
    if (std::FILE* file = std::fopen(path_.string().c_str(), "ab+")) {
        if (std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n') text.insert(text.begin(), '\n');
        std::fseek(file, 0, SEEK_END);
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fflush(file) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok && !warned_) {
        Log::warning(path_.string() + ": cannot be written; records are being lost");
        warned_ = true;
    }
    return ok;
}

} // namespace limber
