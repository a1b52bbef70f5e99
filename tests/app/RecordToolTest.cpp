// The record options of the command line: a look written out of the game and
// worn again comes back the same, and every character of the scene wears it.
#include "game/character/CharacterRecordFile.h"
#include "tests/app/ProcessRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace limber::test {
namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(RecordTool, ALookSavedOutOfTheGameAndWornAgainIsTheSame) {
    TempDir dir;
    const std::string d = dir.path().string();
    auto first = runLimberProcess("--headless --data-dir " + d + "/data --scene MainMenu --seconds 0.3 --save-record " + d + "/a.json@0.1");
    ASSERT_EQ(first.status, 0) << first.err;
    nlohmann::json a = readJson(dir.path() / "a.json");
    ASSERT_TRUE(a.is_object()) << first.err;
    // The main menu's character wears this record.
    TestWorld world(gameAssets());
    auto menu = CharacterRecordFile::load(world->assets(), "Boy_Sporty");
    EXPECT_EQ(a["outfits"].size(), menu->outfitParams().size());
    EXPECT_EQ(a["SkinColor"], CharacterRecordFile::write(*menu)["SkinColor"]);

    // Level1 dresses its character in a girl's look of its own; worn from the file it is the saved boy.
    auto second = runLimberProcess("--headless --data-dir " + d + "/data --scene Level1 --seconds 0.3 --wear-record " + d +
                                   "/a.json --save-record " + d + "/b.json@0.1");
    ASSERT_EQ(second.status, 0) << second.err;
    nlohmann::json b = readJson(dir.path() / "b.json");
    EXPECT_EQ(b, a);
}

TEST(RecordTool, AFileThatCannotBeReadLeavesTheLooksAndSaysSo) {
    TempDir dir;
    const std::string d = dir.path().string();
    auto run = runLimberProcess("--headless --data-dir " + d + " --scene MainMenu --seconds 0.2 --wear-record " + d + "/missing.json");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("could not be read; characters keep their own looks"), std::string::npos) << run.err;
}

} // namespace
} // namespace limber::test
