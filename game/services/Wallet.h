#pragma once
// The player's coins. The stored "TotalCoins" is the only copy of the balance:
// every change goes through here, is flushed, and is announced, so a screen
// that shows coins shows what is stored. Inside a player action's settings
// group the flush joins the action's one write.
//
//   Wallet& wallet = Wallet::of(runtime);
//   wallet.coinsChanged.subscribe(*this, [this](int coins) { show(coins); });
//   if (wallet.spend(price)) ...
#include "game/services/GameEvent.h"

#include <cstdint>

namespace limber {

class Runtime;

class Wallet {
public:
    explicit Wallet(Runtime& runtime) : runtime_(runtime) {}
    // The run's wallet, made on first use.
    static Wallet& of(Runtime& runtime);

    int32_t balance() const;
    // Adds change (negative to take) to the balance, kept within 32 bits; returns the new balance.
    int32_t add(int64_t change);
    // Takes price when the balance covers it; false (and nothing changes) otherwise.
    bool spend(int32_t price);

    GameEvent<int32_t> coinsChanged; // the new balance

private:
    Runtime& runtime_;
};

} // namespace limber
