#pragma once
// Flies the coin images of the level-complete panel, one after another, to
// the coin counter. The counter starts from the balance the panel shows
// before the reward and counts up by a share of the reward as each coin
// lands, ending on the new balance; the gain text says "+" and the reward.
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace limber {

class Text;

class CoinsAnimation : public Component {
public:
    std::vector<Ref<SceneObject>> coins; // in flight order
    Ref<SceneObject> target;             // the coin counter
    Ref<Text> gain;                      // "+200"; optional

    void MoveCoins();
    Routine FlyCoins();

    void onEnable() override;

private:
    void fly();
    void landed(size_t count);

    std::int64_t from_ = 0, to_ = 0;
};

} // namespace limber
