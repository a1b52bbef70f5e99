#include "engine/audio/ClipAssets.h"

#include "engine/audio/ClipSynth.h"
#include "engine/scene/AssetLibrary.h"

namespace limber {

void registerSynthesisedClips(AssetLibrary& assets) {
    for (auto& [name, clip] : ClipSynth::makeAll()) assets.add<AudioClip>(name, clip);
}

void FieldCodec<std::shared_ptr<const AudioClip>>::read(std::shared_ptr<const AudioClip>& out, const nlohmann::json& j,
                                                        LoadContext& ctx) {
    out.reset();
    auto clipName = parseAssetName(j, ctx, "expected an audio clip name");
    if (!clipName) return;
    if (ctx.assets()) out = ctx.assets()->get<AudioClip>(*clipName);
    if (!out) ctx.error("unknown audio clip \"" + *clipName + "\"");
}

} // namespace limber
