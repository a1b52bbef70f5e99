#pragma once
// A texture in a scene file: the name of a texture asset ("Checker"), or null.
#include "engine/core/FieldCodec.h"
#include "engine/render/Texture.h"

#include <memory>

namespace limber {

template <>
struct FieldCodec<std::shared_ptr<const Texture>> {
    static void read(std::shared_ptr<const Texture>& out, const nlohmann::json& j, LoadContext& ctx);
};

} // namespace limber
