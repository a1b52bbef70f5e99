// The crash note a killed run leaves (crash-pending.txt): any bytes are collected
// into the crash outbox without crashing, and the outbox stays one JSON object a line.
#include "platform/appservices/CrashReporter.h"
#include "platform/appservices/JsonLinesFile.h"
#include "engine/core/BoundedFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const auto folder = fuzz::scratchFolder() / "crash";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    fuzz::writeFile(folder / std::string(CrashReporter::pendingFileName), data, size);
    JsonLinesFile crashes(folder / "crashes.jsonl", 64u << 10);
    CrashReporter::collectPending(folder, crashes);
    const BoundedRead outbox = readBoundedFile(crashes.path());
    if (!outbox.ok()) return 0;
    std::istringstream lines(outbox.text);
    for (std::string line; std::getline(lines, line);) {
        auto j = parseBoundedJson(line);
        if (!j || !j->is_object()) std::abort();
    }
    return 0;
}
