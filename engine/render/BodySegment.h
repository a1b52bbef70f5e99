#pragma once
// One piece of a procedural body: a shape laid along a bone, as templates write it:
//   {"name": "LeftForearm", "bone": "LeftLowerArm", "shape": "Tube", "radius": [0.042, 0.034],
//    "blend": [0.05, 0.03], "slot": 0}
//
// The shape runs from the bone to the bone named `to`; without one, to the bone
// plus `axis` (in the bone's own space) when that is given, else to its first child.
// `offset` (bone space) moves both ends, `extend` lengthens the shape by metres
// before its start and past its end (negative shortens).
//   Tube       a rounded tube: radius[0] at the start, radius[1] at the end
//   Ellipsoid  an egg between the ends: radius[0] near the start, radius[1] near the end
//   Skirt      a bell of cloth open at the end: radius[0] at the start (the waist), flaring to
//              radius[1] at the hem, with a thin inside so that it shows from below too
// Cross sections are ellipses: `radius` across the character's sideways axis (or
// its depth when the shape lies sideways), `aspect` times that across the other.
// `blend` is the half length in metres of the zone around the start joint that
// shares weight with the bone's parent, and around the end joint with the end
// bone; 0 keeps that end rigid. `slot` is the material slot of the renderer,
// `zone` which of a zoned material's colours the segment takes (0 by default); a Skirt's
// lining, the inside of its bell, takes zone + 8 (0..7 for skirts), drawn in shade.
// `follow` names two bones, the left (-x) and the right upper leg, on a Skirt: the
// cloth then hangs from its waist in panels that swing out of the legs' way (see
// BodyDrape), so a raised knee lifts the front over the thigh and spread legs lift
// the sides, keeping `clear` metres round the thigh and the shin; `blend` is then not
// used. Skirts that follow the same legs from the same bone share the first one's
// panels, so a frill stays on its skirt.
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace limber {

enum class BodySegmentShape { Tube, Ellipsoid, Skirt };

struct BodySegment {
    std::string name; // what blend shapes call it; the bone's name when empty
    std::string bone;
    std::string to;
    BodySegmentShape shape = BodySegmentShape::Tube;
    glm::vec2 radius{0.05f, 0.05f};
    float aspect = 1;
    glm::vec3 offset{0.f};
    glm::vec3 axis{0.f};
    glm::vec2 extend{0.f};
    glm::vec2 blend{0.05f, 0.05f};
    int slot = 0;
    int zone = 0; // the colour zone of the material (Mesh::zones), 0..15
    std::vector<std::string> follow; // empty, or the left and the right upper leg a skirt keeps clear of
    glm::vec2 clear{0.1f, 0.07f};    // metres kept round the thigh and round the shin

    const std::string& label() const { return name.empty() ? bone : name; }
    friend bool operator==(const BodySegment&, const BodySegment&) = default;
};

template <>
struct EnumNames<BodySegmentShape> {
    static const std::vector<std::pair<BodySegmentShape, const char*>>& values();
};

LIMBER_STRUCT_DECLARE(BodySegment)

} // namespace limber
