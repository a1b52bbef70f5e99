#pragma once
// How one blend shape of a procedural body moves the vertices of some segments:
//   {"segments": ["Nose"], "bone": "Head", "move": [0, 0.01, 0]}
//   {"segments": ["Mouth"], "scale": [1.3, 1, 1]}
//   {"segments": ["LeftUpperArm", "RightUpperArm"], "inflate": 0.012, "along": [0.2, 1, 0.2]}
//
// Positions are taken in the frame of `bone`, or by default in the axes of each
// segment's own bone about the segment's centre (so two eyes scale in place),
// scaled about `pivot` and moved by `move` there; `inflate` pushes them out along
// their normals by that many metres. `along` weighs the edit at the start, middle
// and end of each segment, so a bulge can peak mid-limb or a tip can move alone.
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace limber {

struct BodyShapeEdit {
    std::vector<std::string> segments;
    std::string bone;
    glm::vec3 pivot{0.f};
    glm::vec3 move{0.f};
    glm::vec3 scale{1.f};
    float inflate = 0;
    glm::vec3 along{1.f};

    friend bool operator==(const BodyShapeEdit&, const BodyShapeEdit&) = default;
};

LIMBER_STRUCT_DECLARE(BodyShapeEdit)

} // namespace limber
