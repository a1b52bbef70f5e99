#pragma once
// The slots a character wears pieces in. The numbers are stored in records and
// scene files, so they never change.
#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <string_view>

namespace limber {

enum class OutfitType : std::int32_t {
    Face = 0,
    Head = 1,
    HairFront = 2,
    HairBack = 3,
    Top = 4,
    Bottom = 5,
    Feet = 6,
    LowerFace = 7,
    Hat = 8,
    Overall = 9,
    Gloves = 10,
};

template <>
struct EnumNames<OutfitType> {
    static const std::vector<std::pair<OutfitType, const char*>>& values();
};

// The value's name ("Top"), or "" for a number that names no slot.
std::string_view outfitTypeName(OutfitType type);

} // namespace limber
