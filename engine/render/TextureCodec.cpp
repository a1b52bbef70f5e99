/*
 * Resolves a texture name from a scene file to the shared asset of that name.
 */
#include "engine/render/TextureCodec.h"

#include "engine/scene/AssetLibrary.h"

namespace limber {

void FieldCodec<std::shared_ptr<const Texture>>::read(std::shared_ptr<const Texture>& out, const nlohmann::json& j,
                                                       LoadContext& ctx) {
    // Cleared first, so a failed lookup does not leave the previous texture in place.
    out.reset();
    auto name = parseAssetName(j, ctx, "expected a texture name");
    if (!name) return;
    if (ctx.assets()) out = ctx.assets()->get<Texture>(*name);
    if (!out) ctx.error("no texture named \"" + *name + "\"");
}

} // namespace limber
