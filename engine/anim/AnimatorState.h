#pragma once
// One named state of an animator and how scene files write it:
//   "states": [{"name": "Jump Over", "clip": "JumpOver", "speed": 1.2}]
// A clip field names a file of assets/anim ("JumpOver" or {"asset": "JumpOver"}).
// A state with "while": "Dizzy" is faded into when the animator's boolean
// parameter "Dizzy" turns true, and out of (to the default state) when it turns
// false while the state plays. Parameters are declared on the animator:
//   "parameters": [{"name": "Dizzy"}]   (booleans, false unless "value" says so)
#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldCodec.h"

#include <memory>
#include <string>

namespace limber {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string whileTrue; // "while": a boolean parameter that holds this state
};

struct AnimatorParameter {
    std::string name;
    bool value = false;
};

template <>
struct FieldCodec<std::shared_ptr<const AnimationClip>> {
    static void read(std::shared_ptr<const AnimationClip>& out, const nlohmann::json& j, LoadContext& ctx);
};

LIMBER_STRUCT_DECLARE(AnimatorState)
LIMBER_STRUCT_DECLARE(AnimatorParameter)

} // namespace limber
