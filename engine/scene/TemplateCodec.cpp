/*
 * Resolves a template name in JSON through the context's asset library. The field is cleared
 * first, so a failed read never keeps the old template, and having no library reports like an
 * unknown name.
 */
#include "engine/scene/TemplateCodec.h"

#include "engine/scene/AssetLibrary.h"

namespace limber {

void FieldCodec<std::shared_ptr<const Template>>::read(std::shared_ptr<const Template>& out, const nlohmann::json& j,
                                                       LoadContext& ctx) {
    out.reset();
    auto name = parseAssetName(j, ctx, "expected a template name or {\"asset\": \"Name\"}");
    if (!name) return;
    auto templ = ctx.assets() ? ctx.assets()->loadTemplate(*name) : nullptr;
    if (!templ) return ctx.error("no template named \"" + *name + "\"");
    out = std::move(templ);
}

} // namespace limber
