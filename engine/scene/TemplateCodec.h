#pragma once
// Template fields: a scene file names a template ("Ui_Canvas" or
// {"asset": "Ui_Canvas"}); the field holds it, read once by the asset
// library, so copying it later costs no file access. null leaves none.
#include "engine/core/FieldCodec.h"

#include <memory>

namespace limber {

struct Template;

template <>
struct FieldCodec<std::shared_ptr<const Template>> {
    static void read(std::shared_ptr<const Template>& out, const nlohmann::json& j, LoadContext& ctx);
};

} // namespace limber
