#pragma once
// The level's character. Value names appear in stored keys ("Selected_Boy_Dress").
#include "engine/core/FieldCodec.h"

#include <cstdint>

namespace limber {

enum class CharacterType : std::int32_t { Boy = 0, Girl = 1 };

const char* nameOf(CharacterType character);

template <>
struct EnumNames<CharacterType> {
    static const std::vector<std::pair<CharacterType, const char*>>& values();
};

} // namespace limber
