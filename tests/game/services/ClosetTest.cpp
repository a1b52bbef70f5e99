// The closet keeps ownership and selections under the keys stored files hold,
// stores a selection only of an owned item, and an unlock with its selection
// is one write of the settings file.
#include "engine/settings/StoredSettings.h"
#include "game/services/Closet.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace limber {
namespace {

// The key strings are spelled out rather than built, because players' existing files depend on
// them: a renamed key would lose what they own.
TEST(Closet, AnUnlockIsStoredUnderTheKeysStoredFilesHold) {
    struct Case {
        CharacterType character;
        CharacterItemType type;
        int index;
        const char* unlocked;
        const char* selected;
    };
    for (const Case c : {Case{CharacterType::Boy, CharacterItemType::Dress, 2, "Boy_Dress_Unlocked_2", "Selected_Boy_Dress"},
                         Case{CharacterType::Girl, CharacterItemType::Glasses, 3, "Girl_Glasses_Unlocked_3", "Selected_Girl_Glasses"},
                         Case{CharacterType::Girl, CharacterItemType::Hair, 0, "Girl_Hair_Unlocked_0", "Selected_Girl_Hair"}}) {
        SCOPED_TRACE(c.unlocked);
        // A fresh directory for each case lets the entry count below see only that case's two
        // keys.
        test::TempDir dir;
        StoredSettings settings(dir.path());
        Closet(settings).unlockAndSelect(c.character, c.type, c.index);
        // A second StoredSettings on the same directory reads what reached the disk, not what the
        // first one holds in memory.
        StoredSettings stored(dir.path());
        EXPECT_EQ(stored.getInt(c.unlocked, 0), 1);
        // The fallback is -1 because 0 is a real index: with 0, the Hair case would pass even if
        // no selection had been stored.
        EXPECT_EQ(stored.getInt(c.selected, -1), c.index);
        EXPECT_EQ(stored.entries().size(), 2u) << "nothing else is stored";
        EXPECT_TRUE(Closet(stored).isUnlocked(c.character, c.type, c.index));
    }
}

TEST(Closet, OnlyAnOwnedItemIsSelectedAndTheSelectionIsStored) {
    test::TempDir dir;
    StoredSettings settings(dir.path());
    Closet closet(settings);
    // A refused selection returns false and leaves no trace, so hasSelection stays false and
    // selectedOr hands back the caller's fallback.
    EXPECT_FALSE(closet.select(CharacterType::Boy, CharacterItemType::Hair, 1));
    EXPECT_FALSE(closet.hasSelection(CharacterType::Boy, CharacterItemType::Hair));
    EXPECT_EQ(closet.selectedOr(CharacterType::Boy, CharacterItemType::Hair, -1), -1);

    // Ownership is nothing more than this stored flag. The closet made earlier sees it at once, so
    // it must not keep its own copy.
    settings.setInt("Boy_Hair_Unlocked_1", 1);
    EXPECT_TRUE(closet.select(CharacterType::Boy, CharacterItemType::Hair, 1));
    EXPECT_EQ(StoredSettings(dir.path()).getInt("Selected_Boy_Hair", -1), 1) << "flushed";
    EXPECT_FALSE(closet.isUnlocked(CharacterType::Girl, CharacterItemType::Hair, 1)) << "each character owns its own";
}

TEST(Closet, AnUnlockAndItsSelectionAreOneWriteThatLeavesAllOrNone) {
    for (const bool renameFails : {false, true}) {
        SCOPED_TRACE(renameFails);
        test::TempDir dir;
        StoredSettings settings(dir.path());
        int renames = 0;
        // The hook is told each step of a write and makes that step fail by returning false.
        // Counting the renames counts the writes: two separate saves would give 2 and could leave
        // an item unlocked but not selected.
        settings.setWriteHook([&](std::string_view step) {
            if (step != "rename") return true;
            ++renames;
            return !renameFails;
        });
        Closet(settings).unlockAndSelect(CharacterType::Girl, CharacterItemType::Dress, 4);
        EXPECT_EQ(renames, 1);
        StoredSettings stored(dir.path());
        // With the rename refused, neither key may be in the file; with it allowed, both must be.
        EXPECT_EQ(stored.hasKey("Girl_Dress_Unlocked_4"), !renameFails);
        EXPECT_EQ(stored.hasKey("Selected_Girl_Dress"), !renameFails);
    }
}

TEST(Closet, TheFirstDressIsOwnedAndAStoredSelectionIsKept) {
    test::TempDir dir;
    StoredSettings settings(dir.path());
    Closet closet(settings);
    closet.ownFirstDress(CharacterType::Boy);
    EXPECT_TRUE(closet.isUnlocked(CharacterType::Boy, CharacterItemType::Dress, 0));
    EXPECT_EQ(StoredSettings(dir.path()).getInt("Selected_Boy_Dress", -1), 0);

    // Dress 3 is owned and chosen so that the second ownFirstDress has a selection it could
    // wrongly reset to 0.
    settings.setInt("Boy_Dress_Unlocked_3", 1);
    ASSERT_TRUE(closet.select(CharacterType::Boy, CharacterItemType::Dress, 3));
    closet.ownFirstDress(CharacterType::Boy);
    EXPECT_EQ(StoredSettings(dir.path()).getInt("Selected_Boy_Dress", -1), 3);
}

} // namespace
} // namespace limber
