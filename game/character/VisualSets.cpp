/*
 * Registers the two fields of VisualSets under their template names during static initialisation,
 * without an explicit call.
 */
#include "game/character/VisualSets.h"

namespace limber {

namespace {
[[maybe_unused]] const bool registered = [] {
    StructFields<VisualSets>::add("type", &VisualSets::type);
    StructFields<VisualSets>::add("alternateVisual", &VisualSets::alternateVisual);
    return true;
}();
} // namespace

} // namespace limber
