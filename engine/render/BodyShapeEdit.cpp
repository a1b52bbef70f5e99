/*
 * Adds the fields of a blend shape's edit to the codec's table during static initialisation, under
 * the keys that templates use for them.
 */
#include "engine/render/BodyShapeEdit.h"

namespace limber {

namespace {
[[maybe_unused]] const bool registered = [] {
    using F = StructFields<BodyShapeEdit>;
    F::add("segments", &BodyShapeEdit::segments);
    F::add("bone", &BodyShapeEdit::bone);
    F::add("pivot", &BodyShapeEdit::pivot);
    F::add("move", &BodyShapeEdit::move);
    F::add("scale", &BodyShapeEdit::scale);
    F::add("inflate", &BodyShapeEdit::inflate);
    F::add("along", &BodyShapeEdit::along);
    return true;
}();
} // namespace

} // namespace limber
