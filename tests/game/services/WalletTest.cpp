// The wallet is the one copy of the coins: what GameManager and the shop hold
// follows it, a refused spend changes nothing, and its change event reaches
// only live listeners.
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/services/GameEvent.h"
#include "game/services/Wallet.h"
#include "game/shop/ShopBtns.h"
#include "game/shop/ShopManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(Wallet, EveryHolderOfCoinsFollowsTheWallet) {
    test::LevelWorld world;
    // Stored before the relaunch, so the game starts with these coins.
    world->settings().setInt("TotalCoins", 700);
    world.relaunch();
    world.startLevel();
    world.ui().Shop = world->assets().loadTemplate("Shop");
    world.ui().OnCLickShopBtn();
    ASSERT_TRUE(instanceOf<ShopManager>() && instanceOf<ShopBtns>());
    Wallet& wallet = Wallet::of(world.runtime());
    EXPECT_EQ(wallet.balance(), 700);

    wallet.add(250); // coins earned elsewhere while the shop is open
    EXPECT_EQ(world.gameManager().totalCoins, 950);
    EXPECT_EQ(instanceOf<ShopManager>()->playerCoins, 950);
    EXPECT_EQ(instanceOf<ShopBtns>()->CoinsText->text, "950");
    EXPECT_EQ(StoredSettings(world->settings().dataDir()).getInt("TotalCoins"), 950) << "flushed";

    // UpdateCoins takes a change, not a new total: 950 - 50 leaves 900, and the wallet and the
    // open shop's label both follow.
    world.gameManager().UpdateCoins(-50);
    EXPECT_EQ(wallet.balance(), 900);
    EXPECT_EQ(instanceOf<ShopBtns>()->CoinsText->text, "900");
}

TEST(Wallet, ASpendItCannotCoverChangesNothing) {
    test::LevelWorld world;
    world->settings().setInt("TotalCoins", 300);
    world.relaunch();
    Wallet& wallet = Wallet::of(world.runtime());
    int announced = 0;
    wallet.coinsChanged.subscribe(world.gameManager(), [&](int32_t) { ++announced; });
    struct Case {
        int32_t price;
        bool taken;
    };
    // The cases share one balance, so their order matters. From 300, a price of 301 is too much
    // and -1 is refused, since subtracting it would add a coin. Then 300 empties the wallet, 1 can
    // no longer be paid, and 0 is still taken and announced even though the balance does not move.
    for (const Case c : {Case{301, false}, Case{-1, false}, Case{300, true}, Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.price);
        const int32_t before = wallet.balance();
        const int announcedBefore = announced;
        EXPECT_EQ(wallet.spend(c.price), c.taken);
        EXPECT_EQ(wallet.balance(), c.taken ? before - c.price : before);
        EXPECT_EQ(announced, announcedBefore + (c.taken ? 1 : 0));
    }
    EXPECT_EQ(wallet.balance(), 0);
}

TEST(GameEvent, CallsOnlyLiveOwnersAndThoseAddedBeforeItRan) {
    test::LevelWorld world;
    SceneObject* a = world->createObject("a");
    SceneObject* b = world->createObject("b");
    GameEvent<int> event;
    std::vector<std::string> calls;
    // This listener adds another while the event is running, so emit has to cope with its list
    // growing under it and leave the newcomer for the next round.
    event.subscribe(*a, [&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.subscribe(*a, [&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    event.subscribe(*b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    // Nothing unsubscribes b; destroying the owner is enough to silence its listener.
    world->destroyImmediate(b);
    calls.clear();
    event.emit(2);
    // The listener added during the first emit now runs once, while the one added during this
    // second emit waits in turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));
}

} // namespace
} // namespace limber
