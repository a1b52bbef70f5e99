#pragma once
// One named state of an animator and how scene files write it:
//   "states": [{"name": "Jump Over", "clip": "JumpOver", "speed": 1.2}]
// A clip field names a file of assets/anim ("JumpOver" or {"asset": "JumpOver"}).
#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldCodec.h"

#include <memory>
#include <string>

namespace limber {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

template <>
struct FieldCodec<std::shared_ptr<const AnimationClip>> {
    static void read(std::shared_ptr<const AnimationClip>& out, const nlohmann::json& j, LoadContext& ctx);
};

LIMBER_STRUCT_DECLARE(AnimatorState)

} // namespace limber
