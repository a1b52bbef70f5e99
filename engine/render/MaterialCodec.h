#pragma once
// Materials written inline in scene files:
//   {"name": "Body_Skin", "_Color": [1, 0.8, 0.7, 1], "_Glossiness": 0.3, "_MainTex": "Checker"}
// An array of 4 (or 3, alpha 1) numbers is a colour, a number a float, a
// string the name of a texture asset. Each field read makes a new material.
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"

#include <memory>

namespace limber {

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void read(std::shared_ptr<Material>& out, const nlohmann::json& j, LoadContext& ctx);
};

// A template's copies each get a material of their own, as reading the field again would give them.
template <>
struct FieldCopy<std::shared_ptr<Material>> {
    static std::shared_ptr<Material> copy(const std::shared_ptr<Material>& m) { return m ? std::make_shared<Material>(*m) : nullptr; }
};

} // namespace limber
