#pragma once
// A rule of an outfit piece: the slot `type` cannot be worn with it. The piece
// worn there is destroyed (`destroyIncompatible`) or switched off and kept in
// `HiddenObjects` until the rule's owner goes. Written in templates as
//   {"type": "Top", "destroyIncompatible": false}
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "game/character/OutfitType.h"

#include <vector>

namespace limber {

struct IncompatibleSets {
    OutfitType type = OutfitType::Face;
    bool destroyIncompatible = false;
    std::vector<Ref<SceneObject>> HiddenObjects;

    void AddHidden(SceneObject* outfit);
    // Switches on every hidden object that still exists, in order, then forgets them.
    void ReleaseHidden();
};

LIMBER_STRUCT_DECLARE(IncompatibleSets)

} // namespace limber
