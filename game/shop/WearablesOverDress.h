#pragma once
// On the shop's glasses and hats of a character (the Wearables object under
// its rig): while one of its glasses is on, the glasses a dress brings with it
// (its Face piece) are off, and while one of its hats is on, the dress's own
// hat is off; so a pair of glasses or a hat chosen in the shop replaces the
// dress's piece in that slot instead of being worn over it. The preview
// character and the level character carry the same object, so they agree.
#include "engine/core/Component.h"

#include <vector>

namespace limber {

class OutfitSystem;

class WearablesOverDress : public Component {
public:
    void onStart() override;
    void onLateUpdate() override;

private:
    Ref<OutfitSystem> outfit_;
    std::vector<Ref<SceneObject>> glasses_, hats_;
};

} // namespace limber
