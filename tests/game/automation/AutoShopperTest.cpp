#include "engine/settings/StoredSettings.h"
#include "game/frame/GameManager.h"
#include "game/automation/Autoplayer.h"
#include "game/level/LevelManager.h"
#include "game/shop/CustomizeItemApply.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/SimulatedPlatform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace limber {
namespace {

// The built-in player's errands (the shop every fourth level, the avatar panel
// the level after) must end with the player back in the level: an errand that
// leaves a screen open stops the game for good. Levels 2, 3, 12 and 13 carry
// their own controls (squat, kick), which must not cover the errand's buttons.
TEST(AutoShopper, ErrandsEndBackInPlayThroughTwelveLevels) {
    test::GameWorld world;
    SimulatedAdNetworkOptions adOptions;
    adOptions.seed = 11;
    test::SimulatedPlatform platform(world, adOptions);

    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    Autoplayer player(world.runtime());
    player.install();
    const bool done = world->runUntil([&] { return world.log().contains("Loaded scene Level13", LogLevel::Info); }, 600);
    if (!done || getenv("SHOWLOG"))
        for (const LogLine& line : world.log().lines())
            std::printf("%8.3f %s %s\n", line.time, std::string(logLevelName(line.level)).c_str(), line.message.c_str());
    ASSERT_TRUE(done) << "Level13 was not reached in 600 s";
    EXPECT_EQ(player.errands(), 6) << "shopping in levels 3, 7 and 11, the avatar panel in 4, 8 and 12";
    EXPECT_EQ(world.log().count("Autoplay: pressing ShopCanvas/ShopCloseButton"), 3);
    EXPECT_EQ(world.log().count("Autoplay: pressing AvatarSelection/Card/CloseButton"), 3);
    EXPECT_EQ(world.log().count("Autoplay: pressing SettingScreen/CloseButton"), 3);
    EXPECT_TRUE(world.log().containsSubstring("Autoplay: buying "));
    EXPECT_FALSE(world.log().containsSubstring("Autoplay: gave up"));

    player.uninstall();
    world->shutdown();
}

// A built-in player with coins to spend: its purchase is paid, owned, selected
// and stored, the level character wears it once the shop is closed, and the
// avatar it picks is stored as chosen and is one it owns.
TEST(AutoShopper, APurchaseIsPaidOwnedSelectedAndWornAndTheAvatarStored) {
    test::GameWorld world;
    StoredSettings& settings = world->settings();
    settings.setString("IsPrivacyAccepted", "Yes");
    settings.setInt("FirstTutorial", 1);
    settings.setInt("SecondTutorial", 1);
    settings.setInt("TotalCoins", 1000);
    settings.setInt("AvatarUnlocked_5", 1); // besides the free avatar 0
    settings.flush();
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    Autoplayer player(world.runtime());
    player.install();

    ASSERT_TRUE(world->runUntil([&] { return world.log().containsSubstring("Autoplay: buying "); }, 300));
    std::string line;
    for (const LogLine& l : world.log().lines())
        if (l.message.rfind("Autoplay: buying ", 0) == 0) line = l.message;
    std::istringstream words(line.substr(std::string("Autoplay: buying ").size()));
    std::string character, category, forWord;
    int index = -1, price = -1;
    words >> character >> category >> index >> forWord >> price;
    ASSERT_TRUE(words && forWord == "for") << line;
    const int coinsBefore = instanceOf<GameManager>()->totalCoins;
    EXPECT_EQ(character, instanceOf<UiManager>()->levelManager->IsBoy ? "Boy" : "Girl");
    EXPECT_EQ(settings.getInt(character + "_" + category + "_Unlocked_" + std::to_string(index), 0), 0) << "not owned before";
    ShopManager* shop = instanceOf<ShopManager>();
    ASSERT_NE(shop, nullptr);
    for (CharacterItemType type : {CharacterItemType::Dress, CharacterItemType::Glasses, CharacterItemType::Hair}) {
        const std::vector<ShopItem>& items = *shop->GetItems(shop->currentCharacter, type);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].price < price) {
                EXPECT_TRUE(shop->IsUnlocked(shop->currentCharacter, type, static_cast<int>(i)))
                    << nameOf(type) << " " << i << " is cheaper and not owned";
            }
    }

    ASSERT_TRUE(world->runUntil([&] { return world.log().contains("Autoplay: pressing ShopCanvas/ShopCloseButton", LogLevel::Info); }, 30));
    world->runFrames(2);
    EXPECT_EQ(settings.getInt("TotalCoins", -1), coinsBefore - price);
    EXPECT_EQ(settings.getInt(character + "_" + category + "_Unlocked_" + std::to_string(index), 0), 1);
    EXPECT_EQ(settings.getInt("Selected_" + character + "_" + category, -1), index);
    CustomizeItemApply* apply = instanceOf<CustomizeItemApply>();
    ASSERT_NE(apply, nullptr);
    if (category == "Glasses") {
        ASSERT_LT(static_cast<size_t>(index), apply->glases.size());
        EXPECT_TRUE(apply->glases[static_cast<size_t>(index)]->activeSelf()) << "the level character wears the new glasses";
    } else if (category == "Hair") {
        ASSERT_LT(static_cast<size_t>(index), apply->hats.size());
        EXPECT_TRUE(apply->hats[static_cast<size_t>(index)]->activeSelf()) << "the level character wears the new hat";
    } else {
        ASSERT_TRUE(apply->CurrentOutFit);
        EXPECT_EQ(apply->CurrentOutFit, apply->DressScriptable[static_cast<size_t>(index)]);
    }

    // The avatar errand comes with the next level.
    ASSERT_TRUE(world->runUntil(
        [&] { return world.log().contains("Autoplay: pressing AvatarSelection/Card/CloseButton", LogLevel::Info); }, 300));
    world->runFrames(2);
    const int avatar = settings.getInt("SelectedAvatar", -1);
    EXPECT_TRUE(avatar == 0 || avatar == 5) << avatar;
    EXPECT_EQ(instanceOf<UiManager>()->selectedAvatarIndex, avatar);
    EXPECT_FALSE(world.log().containsSubstring("Autoplay: gave up"));

    player.uninstall();
    world->shutdown();
}

} // namespace
} // namespace limber
