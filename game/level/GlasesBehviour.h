#pragma once
// Keeps a prop (the glasses) on a bone: each frame it takes the bone's world
// position and another transform's world rotation.
#include "engine/core/Component.h"

namespace limber {

class GlasesBehviour : public Component {
public:
    Ref<SceneObject> hand;   // the bone followed
    Ref<SceneObject> target; // whose rotation the prop copies

    void onUpdate() override;
};

} // namespace limber
