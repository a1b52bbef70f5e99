#include "engine/render/TextureCodec.h"

#include "engine/scene/AssetLibrary.h"

namespace limber {

void FieldCodec<std::shared_ptr<const Texture>>::read(std::shared_ptr<const Texture>& out, const nlohmann::json& j,
                                                       LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    std::string name;
    if (j.is_string()) name = j.get<std::string>();
    else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) name = j["asset"].get<std::string>();
    else return ctx.error("expected a texture name");
    if (ctx.assets()) out = ctx.assets()->get<Texture>(name);
    if (!out) ctx.error("no texture named \"" + name + "\"");
}

} // namespace limber
