/*
 * Gives the shape kinds their text names and registers the members of MeshShape by name, so that a
 * shape can be handled as named fields.
 */
#include "engine/render/MeshShape.h"

namespace limber {

const std::vector<std::pair<ShapeKind, const char*>>& EnumNames<ShapeKind>::values() {
    // Sphere has two rows: "Ellipsoid" is a second name for the same kind, not a kind of its own.
    static const std::vector<std::pair<ShapeKind, const char*>> names{{ShapeKind::None, "None"},     {ShapeKind::Box, "Box"},
                                                                      {ShapeKind::Sphere, "Sphere"}, {ShapeKind::Sphere, "Ellipsoid"}, {ShapeKind::Capsule, "Capsule"},
                                                                      {ShapeKind::Cylinder, "Cylinder"}, {ShapeKind::Plane, "Plane"}};
    return names;
}

namespace {
// The initialiser exists for its side effect: it fills the field table during static
// initialisation.
[[maybe_unused]] const bool registered = [] {
    using F = StructFields<MeshShape>;
    F::add("kind", &MeshShape::kind);
    F::add("size", &MeshShape::size);
    F::add("center", &MeshShape::center);
    F::add("from", &MeshShape::from);
    F::add("to", &MeshShape::to);
    F::add("radius", &MeshShape::radius);
    F::add("endRadius", &MeshShape::endRadius);
    F::add("segments", &MeshShape::segments);
    F::add("zone", &MeshShape::zone);
    return true;
}();
} // namespace

} // namespace limber
