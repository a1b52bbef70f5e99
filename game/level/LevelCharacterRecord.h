#pragma once
// On a level's root, next to its LevelManager: dresses the level's character in
// the boy or the girl record, as the level's `IsBoy` says, before the
// character's first frame loads it. The shop's own selection, when a level has
// one, is applied after this on the same first frame and wins.
//   {"type": "LevelCharacterRecord", "fields": {"character": {"ref": "PoseLevel/Player"},
//                                               "boyRecord": "Boy_Sporty", "girlRecord": "Girl_Casual"}}
#include "engine/core/Component.h"

#include <memory>

namespace limber {

class LUMO_CharacterObject;
class OutfitSystem;

class LevelCharacterRecord : public Component {
public:
    Ref<OutfitSystem> character;
    std::shared_ptr<LUMO_CharacterObject> boyRecord;
    std::shared_ptr<LUMO_CharacterObject> girlRecord;

    void onCreate() override;
};

} // namespace limber
