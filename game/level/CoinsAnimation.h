#pragma once
// Flies the coin images of the level-complete panel, one after another, to
// the coin counter, and shows the new balance on the counter as they set off.
#include "engine/core/Component.h"

#include <vector>

namespace limber {

class CoinsAnimation : public Component {
public:
    std::vector<Ref<SceneObject>> coins; // in flight order
    Ref<SceneObject> target;             // the coin counter

    void MoveCoins();

    void onEnable() override;
};

} // namespace limber
