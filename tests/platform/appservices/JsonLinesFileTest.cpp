/*
 * Appends far more lines than a size-capped JSON lines file can hold and checks what remains. Each
 * record carries a running number, so the count of dropped lines can be checked against the first
 * record kept, also after reopening.
 */
#include "platform/appservices/JsonLinesFile.h"

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace limber {
namespace {

std::vector<nlohmann::json> linesOf(const test::TempFolder& folder, const std::string& name) {
    std::vector<nlohmann::json> out;
    std::istringstream in(folder.read(name));
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(JsonLinesFile, ACappedFileDropsTheOldestLinesAndCountsThem) {
    test::TempFolder folder;
    constexpr std::uintmax_t cap = 2000;
    test::LogCapture log;
    int dropped = 0;
    {
        JsonLinesFile file(folder / "analytics.jsonl", cap);
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(file.append({{"n", i}, {"name", "level_complete"}}));
            // Checked after each append, since the cap must hold at all times and not just at the
            // end.
            EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl"), cap) << "after line " << i;
        }
    }
    auto lines = linesOf(folder, "analytics.jsonl");
    ASSERT_GE(lines.size(), 2u);
    ASSERT_TRUE(lines.front().contains("dropped"));
    dropped = lines.front()["dropped"].get<int>();
    EXPECT_EQ(lines.back()["n"], 299) << "the newest line is kept";
    // Numbering starts at 0: with 250 dropped, records 0 to 249 are gone and the first kept is
    // 250.
    EXPECT_EQ(lines[1]["n"].get<int>(), dropped) << "every line before the kept ones is counted";
    EXPECT_EQ(log.warnings(), 1);

    // A later run carries the count on.
    JsonLinesFile again(folder / "analytics.jsonl", cap);
    for (int i = 300; i < 600; ++i) ASSERT_TRUE(again.append({{"n", i}, {"name", "level_complete"}}));
    lines = linesOf(folder, "analytics.jsonl");
    // Had the count restarted on reopening, it would fall short of this number.
    EXPECT_EQ(lines[1]["n"].get<int>(), lines.front()["dropped"].get<int>());
    EXPECT_EQ(lines.back()["n"], 599);
}

} // namespace
} // namespace limber
