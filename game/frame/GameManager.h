#pragma once
// The player's progress in memory: coins, the level index of this run and the
// tutorial flags. One instance for the whole run, placed in the entry scene.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"

namespace limber {

class GameManager : public Component {
public:
    // Set by the first copy created; later copies stay alive but are not it.
    static inline StaticInstance<GameManager> instance;

    int32_t currentlevel = 0;
    int32_t totalCoins = 0;
    bool isFirstTutorialLevel = false;
    bool isSecondTutorialLevel = false;

    // Adds coinsChange (negative to spend) to the stored balance and flushes it, through
    // the wallet; totalCoins follows the wallet's balance.
    void UpdateCoins(int coinsChange);

    void onCreate() override;
    void onStart() override;
};

} // namespace limber
