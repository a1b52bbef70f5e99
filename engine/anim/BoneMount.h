#pragma once
// Hangs its object on a named bone of the rig it is placed in: at creation the
// object becomes a child of the first object of that name below its parent,
// keeping its local position, rotation and scale, so that it follows the bone
// as the rig moves. For props placed with a rig in a template (glasses and
// hats on the head), where the bones come from a nested template.
//   {"name": "Wearables", "components": [{"type": "BoneMount", "fields": {"bone": "Head"}}]}
#include "engine/core/Component.h"

#include <string>

namespace limber {

class BoneMount : public Component {
public:
    std::string bone;

    void onCreate() override;
};

} // namespace limber
