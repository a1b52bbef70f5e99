/*
 * Reads animator states and parameters from scene JSON. During static initialization each JSON key
 * is tied to a struct member; when a clip field is read, the codec parses a name, loads the clip
 * through the context's assets and reports an error if either step cannot be done.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/anim/AnimationClipLoader.h"
#include "engine/scene/AssetLibrary.h"

namespace limber {

void FieldCodec<std::shared_ptr<const AnimationClip>>::read(std::shared_ptr<const AnimationClip>& out, const nlohmann::json& j,
                                                           LoadContext& ctx) {
    // Cleared first, so each early return below leaves a null clip instead of the one held before.
    out.reset();
    auto name = parseAssetName(j, ctx, "expected the name of an animation clip");
    if (!name) return;
    if (!ctx.assets()) return ctx.error("animation clips cannot be loaded here");
    out = AnimationClipLoader::load(*ctx.assets(), *name);
    if (!out) ctx.error("the animation clip \"" + *name + "\" could not be loaded");
}

namespace {
[[maybe_unused]] const bool animatorStateFields = [] {
    StructFields<AnimatorState>::add("name", &AnimatorState::name);
    StructFields<AnimatorState>::add("clip", &AnimatorState::clip);
    StructFields<AnimatorState>::add("speed", &AnimatorState::speed);
    StructFields<AnimatorState>::add("while", &AnimatorState::whileTrue);
    StructFields<AnimatorParameter>::add("name", &AnimatorParameter::name);
    StructFields<AnimatorParameter>::add("value", &AnimatorParameter::value);
    return true;
}();
} // namespace

} // namespace limber
