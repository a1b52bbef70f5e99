#pragma once
// Reads animation clips from assets/anim/NAME.json:
//
//   {"loop": true,                       default false
//    "length": 2.0,                      default: the latest key or event time
//    "interpolation": "smooth",          "linear" (default) or "smooth"; a bone may override it
//    "bones": {
//      "LeftUpperArm": {"interpolation": "linear",
//                       "keys": [{"time": 0, "rotation": [0, 0, -20]},
//                                {"time": 1, "rotation": [0, 0, -60], "position": [0, 0.1, 0]}]}},
//    "events": [{"time": 0.4, "call": "OnKickMoment"},
//               {"time": 1.0, "call": "Bump", "arg": 2, "component": "KickController"}]}
//
// Rotations are local Euler degrees, positions local; a key may carry either or both.
// Every problem is logged as an error naming the file and the place in it; the
// faulty part is dropped and the rest of the clip is kept.
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace limber {

class AssetLibrary;

class AnimationClipLoader {
public:
    // `file` names the source in messages.
    static std::shared_ptr<const AnimationClip> parse(const nlohmann::json& j, const std::string& name, const std::string& file);
    // Cached in the asset library after the first load; none (after an error) when the file cannot be used at all.
    static std::shared_ptr<const AnimationClip> load(AssetLibrary& assets, const std::string& name);
};

} // namespace limber
