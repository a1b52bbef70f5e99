/*
 * Adds BodyBlendShape's fields to StructFields by name, as a side effect of initializing a
 * namespace-scope constant.
 */
#include "engine/render/BodyBlendShape.h"

namespace limber {

namespace {
[[maybe_unused]] const bool registered = [] {
    using F = StructFields<BodyBlendShape>;
    F::add("name", &BodyBlendShape::name);
    F::add("index", &BodyBlendShape::index);
    F::add("edits", &BodyBlendShape::edits);
    return true;
}();
} // namespace

} // namespace limber
