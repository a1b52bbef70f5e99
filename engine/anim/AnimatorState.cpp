#include "engine/anim/AnimatorState.h"

#include "engine/anim/AnimationClipLoader.h"
#include "engine/scene/AssetLibrary.h"

namespace limber {

void FieldCodec<std::shared_ptr<const AnimationClip>>::read(std::shared_ptr<const AnimationClip>& out, const nlohmann::json& j,
                                                           LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    const nlohmann::json* name = &j;
    if (j.is_object() && j.contains("asset")) name = &j["asset"];
    if (!name->is_string()) return ctx.error("expected the name of an animation clip");
    if (!ctx.assets()) return ctx.error("animation clips cannot be loaded here");
    out = AnimationClipLoader::load(*ctx.assets(), name->get<std::string>());
    if (!out) ctx.error("the animation clip \"" + name->get<std::string>() + "\" could not be loaded");
}

namespace {
[[maybe_unused]] const bool animatorStateFields = [] {
    StructFields<AnimatorState>::add("name", &AnimatorState::name);
    StructFields<AnimatorState>::add("clip", &AnimatorState::clip);
    StructFields<AnimatorState>::add("speed", &AnimatorState::speed);
    return true;
}();
} // namespace

} // namespace limber
