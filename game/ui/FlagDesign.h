#pragma once
// One profile flag as content: stripes, an optional cross and an optional
// emblem, drawn into a texture by FlagPictures.
//
//   {"stripes": [[0,0.3,0.7,1], [1,1,1,1]], "vertical": false,
//    "cross": "Nordic", "crossColor": [1,0.8,0,1],
//    "emblem": "Star", "emblemColor": [1,1,1,1], "emblemCentre": [0.3,0.7], "emblemSize": 0.25}
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>
#include <vector>

namespace limber {

enum class FlagCross { None, Centered, Nordic, Saltire };
enum class FlagEmblem { None, Disc, Ring, Star, Diamond };

struct FlagDesign {
    std::vector<glm::vec4> stripes; // equal bands, top to bottom or left to right
    bool vertical = false;
    FlagCross cross = FlagCross::None;
    glm::vec4 crossColor{1.f};
    float crossWidth = 0.16f;             // of the flag's height
    FlagEmblem emblem = FlagEmblem::None;
    glm::vec4 emblemColor{1.f};
    glm::vec2 emblemCentre{0.5f, 0.5f};   // fractions of width and height, from the bottom-left
    float emblemSize = 0.3f;              // radius, of the flag's height
};

template <>
struct EnumNames<FlagCross> {
    static const std::vector<std::pair<FlagCross, const char*>>& values();
};
template <>
struct EnumNames<FlagEmblem> {
    static const std::vector<std::pair<FlagEmblem, const char*>>& values();
};

LIMBER_STRUCT_DECLARE(FlagDesign)

} // namespace limber
