#include "engine/settings/DurableFile.h"
#include "engine/settings/StoredSettings.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace limber {
namespace {

// The browser copies the data folder out whenever the count moves: every change of a file
// there must move it, and a write that changed nothing must not (it would copy for nothing,
// or worse, a missed change would be lost with the tab).
TEST(DurableFile, EveryChangeToTheFolderIsCountedAndNothingElse) {
    test::TempDir dir;
    auto before = DurableFile::completedWrites();
    EXPECT_EQ(DurableFile::write(dir.path() / "record.json", "{}\n"), "");
    EXPECT_EQ(DurableFile::completedWrites(), before + 1) << "a durable write";

    before = DurableFile::completedWrites();
    EXPECT_NE(DurableFile::write(dir.path() / "no-such-folder" / "record.json", "{}\n"), "");
    EXPECT_EQ(DurableFile::completedWrites(), before) << "a write that failed";

    before = DurableFile::completedWrites();
    EXPECT_FALSE(DurableFile::keepAside(dir.path() / "record.json").empty());
    EXPECT_EQ(DurableFile::completedWrites(), before + 1) << "a damaged file kept aside";

    StoredSettings settings(dir.path());
    before = DurableFile::completedWrites();
    settings.setInt("Coins", 5);
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(DurableFile::completedWrites(), before + 1) << "a settings flush";
    before = DurableFile::completedWrites();
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(DurableFile::completedWrites(), before) << "a flush with nothing to write";

    std::ofstream(dir.path() / StoredSettings::kFileName) << "garbage";
    before = DurableFile::completedWrites();
    StoredSettings damaged(dir.path());
    EXPECT_EQ(DurableFile::completedWrites(), before + 1) << "a damaged settings file kept aside";
}

} // namespace
} // namespace limber
