#pragma once
// The "Wardrobe" scene's display: one character per record of the game, side
// by side in a row centred on this object, each wearing its record, so that
// every look can be seen (and compared) at a glance.
//   {"type": "Wardrobe", "fields": {"characterTemplate": "CharacterRig", "spacing": 0.62}}
#include "engine/core/Component.h"
#include "engine/scene/SceneDescription.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

class Wardrobe : public Component {
public:
    std::shared_ptr<const Template> characterTemplate;
    float spacing = 0.62f;
    // The records shown, in order; empty shows every record of the game, boys first.
    std::vector<std::string> records;

    void onCreate() override;
};

} // namespace limber
