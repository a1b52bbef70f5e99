#pragma once
// A rule of an outfit piece: while the slot `type` is worn, the piece shows
// `alternateVisual` instead of its primary visual. Written in templates as
//   {"type": "Hat", "alternateVisual": {"ref": "Outfit_HairFront_Bangs/UnderHat"}}
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "game/character/OutfitType.h"

namespace limber {

struct VisualSets {
    OutfitType type = OutfitType::Face;
    Ref<SceneObject> alternateVisual;
};

LIMBER_STRUCT_DECLARE(VisualSets)

} // namespace limber
