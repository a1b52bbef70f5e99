/*
 * Switching the component on starts the flight: each coin present gets its own delayed tween
 * towards the target, and hides itself on landing. The counter text is written in the same call,
 * even when no target is set.
 */
#include "game/level/CoinsAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/frame/GameManager.h"
#include "game/ui/UiManager.h"

#include <string>

namespace limber {

LIMBER_COMPONENT(CoinsAnimation) {
    type.field("coins", &CoinsAnimation::coins).field("target", &CoinsAnimation::target).operation("MoveCoins", &CoinsAnimation::MoveCoins);
}

void CoinsAnimation::onEnable() { MoveCoins(); }

void CoinsAnimation::MoveCoins() {
    if (target) {
        const glm::vec3 to = target->transform().position();
        for (size_t i = 0; i < coins.size(); ++i) {
            SceneObject* coin = coins[i].get();
            if (!coin) continue;
            // The closure runs long after this call, so it holds a Ref and tests it in case the
            // coin has gone by then.
            Ref<SceneObject> arrived(coin);
            // The delay follows the slot: the coin at index 3 leaves after 0.6 s and lands at 1.1
            // s. An empty slot still uses up its 0.2 s.
            Tweens::moveTo(coin->transform(), to, 0.5)
                .setDelay(0.2 * static_cast<double>(i))
                .setEase(Ease::InOutQuad)
                .onComplete([arrived] {
                    if (arrived) arrived->setActive(false);
                });
        }
    }
    // The panel has already added the reward: the counter shows the new total while the coins fly.
    GameManager* game = GameManager::instance.get();
    UiManager* ui = UiManager::instance.get();
    if (game && ui && ui->CoinsDisplayOnLevelComplete) ui->CoinsDisplayOnLevelComplete->text = std::to_string(game->totalCoins);
}

} // namespace limber
