#pragma once
// One goal of the full-body solver, as scene files write it:
//   "leftHand": {"target": {"ref": "Handles/LeftHand"}, "weight": 1, "hint": {"ref": "Hints/LeftElbow"}}
// No live target: the goal is left out and the animated pose stands.
#include "engine/core/FieldCodec.h"

namespace limber {

struct IKEffector {
    Ref<SceneObject> target; // where the hand, foot or chest should be
    float weight = 1;        // 0: the animated pose, 1: the solved pose
    Ref<SceneObject> hint;   // the elbow or knee bends toward it; none: the natural way for that limb
};

LIMBER_STRUCT_DECLARE(IKEffector)

} // namespace limber
