// The command line: the input's NUL-separated words are the arguments; any
// of them parse or are refused, and --set values parse or are refused.
#include "app/CommandLine.h"
#include "app/SettingsTool.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    std::vector<std::string> words{"limber"};
    std::string word;
    for (char c : fuzz::asText(data, size)) {
        if (c == '\0') words.push_back(std::move(word)), word.clear();
        else word += c;
    }
    if (!word.empty()) words.push_back(word);
    if (words.size() > 64) return 0;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // CLI11 prints help and errors; the fuzzer only cares that it returns.
    static FILE* quiet = [] {
        FILE* f = std::freopen("/dev/null", "w", stdout);
        return f;
    }();
    (void)quiet;
    const CommandLine cl = parseCommandLine(static_cast<int>(words.size()), argv.data());
    for (const auto& a : cl.settings.sets) (void)parseSettingValue(a.type, a.value);
    return 0;
}
