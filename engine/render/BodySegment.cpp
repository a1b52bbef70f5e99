/*
 * Ties the text names of a segment's fields and shapes to the C++ members and enum values, so that
 * the field codec can match them. The shape table is built on its first use, the field table
 * during static initialisation.
 */
#include "engine/render/BodySegment.h"

namespace limber {

const std::vector<std::pair<BodySegmentShape, const char*>>& EnumNames<BodySegmentShape>::values() {
    static const std::vector<std::pair<BodySegmentShape, const char*>> names{{BodySegmentShape::Tube, "Tube"},
                                                                             {BodySegmentShape::Ellipsoid, "Ellipsoid"},
                                                                             {BodySegmentShape::Skirt, "Skirt"}};
    return names;
}

namespace {
// The bool only gives the lambda a reason to run before main. The strings are the keys templates
// write, so renaming one stops existing templates from matching.
[[maybe_unused]] const bool registered = [] {
    using F = StructFields<BodySegment>;
    F::add("name", &BodySegment::name);
    F::add("bone", &BodySegment::bone);
    F::add("to", &BodySegment::to);
    F::add("shape", &BodySegment::shape);
    F::add("radius", &BodySegment::radius);
    F::add("aspect", &BodySegment::aspect);
    F::add("offset", &BodySegment::offset);
    F::add("axis", &BodySegment::axis);
    F::add("extend", &BodySegment::extend);
    F::add("blend", &BodySegment::blend);
    F::add("slot", &BodySegment::slot);
    F::add("zone", &BodySegment::zone);
    F::add("follow", &BodySegment::follow);
    F::add("clear", &BodySegment::clear);
    return true;
}();
} // namespace

} // namespace limber
