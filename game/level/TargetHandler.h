#pragma once
// One draggable pose handle of a level and the places it can be brought to.
// A plain record edited in the scene as an element of TargetsManager.targets.
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace limber {

struct TargetHandler {
    Ref<SceneObject> mybone;          // where the handle returns after a drag; may be empty
    Ref<SceneObject> targetTransform; // the handle the player drags; its first child is the marker
    std::vector<Ref<SceneObject>> Destinations;
    int32_t SelectNmb = 0;
    std::vector<bool> visited;
    bool isSelected = false;
    std::vector<float> initialDistances;

    // Fresh visited flags and the distances from where the handle stands now.
    void reset();
    // How far along the handle is towards its first open destination: 0 with none left.
    float proximity() const;
    // The first destination that is neither reached nor empty, or -1.
    int nextDestination() const;
};

LIMBER_STRUCT_DECLARE(TargetHandler)

} // namespace limber
