/*
 * Turns a scene file's JSON object into a new material, choosing the kind of each property by the
 * type of its value. A bad entry is reported and left out while the rest are still read.
 */
#include "engine/render/MaterialCodec.h"

#include "engine/scene/AssetLibrary.h"

#include <nlohmann/json.hpp>

namespace limber {

void FieldCodec<std::shared_ptr<Material>>::read(std::shared_ptr<Material>& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // Reported before anything is built, so out keeps the material it held.
    if (!j.is_object()) return ctx.error("expected a material object");
    auto material = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        // Each push needs its pop, so no branch in the loop may return early.
        ctx.push(key);
        if (key == "name") {
            if (v.is_string()) material->setName(v.get<std::string>());
            else ctx.error("expected a string");
        } else if (v.is_number()) {
            material->setFloat(key, v.get<float>());
        } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
                   std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); })) {
            glm::vec4 c(1.f);
            for (size_t i = 0; i < v.size(); ++i) c[static_cast<int>(i)] = v[i].get<float>();
            material->setColor(key, c);
        } else if (v.is_string()) {
            std::shared_ptr<const Texture> texture;
            // Without an asset library the pointer stays null, which is reported as a missing
            // texture.
            if (ctx.assets()) texture = ctx.assets()->get<Texture>(v.get<std::string>());
            if (texture) material->setTexture(key, std::move(texture));
            else ctx.error("no texture named \"" + v.get<std::string>() + "\"");
        } else {
            ctx.error("expected a number, a colour or a texture name");
        }
        ctx.pop();
    }
    out = std::move(material);
}

} // namespace limber
