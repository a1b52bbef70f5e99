#include "game/ui/CoinsAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/frame/GameManager.h"
#include "game/ui/UiManager.h"

#include <charconv>
#include <string>

namespace limber {

LIMBER_COMPONENT(CoinsAnimation) {
    type.field("coins", &CoinsAnimation::coins)
        .field("target", &CoinsAnimation::target)
        .field("gain", &CoinsAnimation::gain)
        .operation("MoveCoins", &CoinsAnimation::MoveCoins);
}

namespace {
// Without the level's interface the coins still fly; no counter counts them.
Text* counter(const CoinsAnimation& coins) {
    UiManager* ui = instanceOf<UiManager>(NeededBy{coins});
    return ui ? ui->CoinsDisplayOnLevelComplete.get() : nullptr;
}
} // namespace

void CoinsAnimation::onEnable() { MoveCoins(); }

void CoinsAnimation::landed(size_t count) {
    Text* text = counter(*this);
    if (!text) return;
    const auto n = static_cast<std::int64_t>(coins.size());
    const std::int64_t shown = n == 0 ? to_ : from_ + (to_ - from_) * static_cast<std::int64_t>(count) / n;
    text->text = std::to_string(shown);
}

void CoinsAnimation::MoveCoins() {
    // The panel shows the balance before the reward; the reward is already added.
    GameManager* game = instanceOf<GameManager>(NeededBy{*this});
    to_ = game ? game->totalCoins : 0;
    from_ = to_;
    if (Text* text = counter(*this)) {
        std::int64_t before = 0;
        const std::string& s = text->text;
        auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), before);
        if (error == std::errc() && end == s.data() + s.size() && before <= to_) from_ = before;
    }
    if (gain) gain->text = "+" + std::to_string(to_ - from_);

    // The panel has just been switched on: its layout places the counter in the coming
    // frame, so the coins set off from there, towards where the counter really is.
    if (!target) landed(coins.size());
    else if (isActiveAndEnabled()) startRoutine(FlyCoins(), "FlyCoins");
    else fly();
}

Routine CoinsAnimation::FlyCoins() {
    co_await NextFrame();
    fly();
}

void CoinsAnimation::fly() {
    size_t flying = 0;
    if (target) {
        const glm::vec3 to = target->transform().position();
        for (size_t i = 0; i < coins.size(); ++i) {
            SceneObject* coin = coins[i].get();
            if (!coin) continue;
            ++flying;
            Ref<SceneObject> arrived(coin);
            Ref<CoinsAnimation> self(this);
            Tweens::moveTo(coin->transform(), to, 0.5)
                .setDelay(0.2 * static_cast<double>(i))
                .setEase(Ease::InOutQuad)
                .onComplete([arrived, self, i] {
                    if (arrived) arrived->setActive(false);
                    if (self) self->landed(i + 1);
                });
        }
    }
    // Nothing flies: the counter shows the new balance at once.
    if (flying == 0) landed(coins.size());
}

} // namespace limber
