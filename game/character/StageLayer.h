#pragma once
// A photo stage of its own (the shop's preview and item pictures, the profile
// portraits): keeps every object below it on one layer, the pieces that its
// characters put on later included, so that the stage's cameras, whose culling
// mask holds that layer alone, draw the stage and nothing of the level around
// it, and the level's cameras can leave it out.
//   {"type": "StageLayer", "fields": {"layer": 30}}
#include "engine/core/Component.h"

#include <vector>

namespace limber {

class OutfitSystem;

class StageLayer : public Component {
public:
    int layer = 30;

    void onCreate() override;
    void onDestroy() override;

    // Puts `object` and everything below it on the stage's layer.
    void adopt(SceneObject& object) const;

private:
    struct Subscription {
        Ref<OutfitSystem> system;
        int id = 0;
    };
    std::vector<Subscription> subscriptions_;
};

} // namespace limber
