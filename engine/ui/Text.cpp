/*
 * Registers Text's fields by name on top of those Graphic registers, and gives the alignment
 * values their names. The EnumNames specialisation stands first because a template specialisation
 * must be declared before anything that would instantiate it.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldCodec.h"

namespace limber {

template <>
struct EnumNames<Text::Alignment> {
    static const std::vector<std::pair<Text::Alignment, const char*>>& values() {
        using A = Text::Alignment;
        // Built on the first call; later calls return the same table.
        static const std::vector<std::pair<A, const char*>> v{
            {A::UpperLeft, "UpperLeft"},   {A::UpperCenter, "UpperCenter"},   {A::UpperRight, "UpperRight"},
            {A::MiddleLeft, "MiddleLeft"}, {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
            {A::LowerLeft, "LowerLeft"},   {A::LowerCenter, "LowerCenter"},   {A::LowerRight, "LowerRight"}};
        return v;
    }
};

LIMBER_COMPONENT(Text) {
    type.base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth);
}

} // namespace limber
