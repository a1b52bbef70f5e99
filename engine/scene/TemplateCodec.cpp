#include "engine/scene/TemplateCodec.h"

#include "engine/scene/AssetLibrary.h"

namespace limber {

void FieldCodec<std::shared_ptr<const Template>>::read(std::shared_ptr<const Template>& out, const nlohmann::json& j,
                                                       LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    std::string name;
    if (j.is_string()) name = j.get<std::string>();
    else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) name = j["asset"].get<std::string>();
    else return ctx.error("expected a template name or {\"asset\": \"Name\"}");
    auto templ = ctx.assets() ? ctx.assets()->loadTemplate(name) : nullptr;
    if (!templ) return ctx.error("no template named \"" + name + "\"");
    out = std::move(templ);
}

} // namespace limber
