#pragma once
// A procedural shape as scene files write it, e.g.
//   {"kind": "Capsule", "from": [0, 0, 0], "to": [0, 0.4, 0], "radius": 0.06}
//   {"kind": "Box", "size": [1, 0.2, 1]}
//
//   Box       size = full sizes along x, y, z, around center
//   Sphere    size = diameters along x, y, z (an ellipsoid), around center
//   Capsule   a tube from `from` to `to` with rounded ends; radius at from, endRadius at to
//   Cylinder  size.x, size.z = diameters, size.y = height, along y, around center
//   Plane     size.x by size.z in the x-z plane facing +y, around center
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

namespace limber {

enum class ShapeKind { None, Box, Sphere, Capsule, Cylinder, Plane };

struct MeshShape {
    ShapeKind kind = ShapeKind::None;
    glm::vec3 size{1.f};
    glm::vec3 center{0.f};
    glm::vec3 from{0.f, -0.5f, 0.f};
    glm::vec3 to{0.f, 0.5f, 0.f};
    float radius = 0.5f;
    float endRadius = -1.f; // negative: the same as radius
    int segments = 24;      // around the circumference; rings follow from it
    int zone = 0;           // the colour zone of a zoned material (Mesh::zones), 0..15

    friend bool operator==(const MeshShape&, const MeshShape&) = default;
};

template <>
struct EnumNames<ShapeKind> {
    static const std::vector<std::pair<ShapeKind, const char*>>& values();
};

LIMBER_STRUCT_DECLARE(MeshShape)

} // namespace limber
