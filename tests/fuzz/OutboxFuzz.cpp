// The analytics and crash outboxes (JSON lines, capped): a damaged file left by an
// earlier run, any bytes, takes new records without crashing and keeps to its cap.
#include "platform/appservices/JsonLinesFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const auto file = fuzz::scratchFolder() / "analytics.jsonl";
    fuzz::writeFile(file, data, size);
    constexpr std::uintmax_t cap = 4096;
    JsonLinesFile outbox(file, cap);
    // The caller's text may be anything too (an event name from remote config).
    const std::string name(fuzz::asText(data, std::min<size_t>(size, 64)));
    for (int i = 0; i < 40; ++i) outbox.append({{"t", i}, {"name", name}});
    std::error_code ec;
    const auto after = std::filesystem::file_size(file, ec);
    if (!ec && size <= cap && after > cap) std::abort();
    return 0;
}
