#pragma once
// A shop category. Value names appear in stored keys ("Girl_Glasses_Unlocked_3");
// the screen shows Hair as "Hat".
#include "engine/core/FieldCodec.h"

#include <cstdint>

namespace limber {

enum class CharacterItemType : std::int32_t { Dress = 0, Glasses = 1, Hair = 2 };

const char* nameOf(CharacterItemType type);

template <>
struct EnumNames<CharacterItemType> {
    static const std::vector<std::pair<CharacterItemType, const char*>>& values();
};

} // namespace limber
