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
    if (j.is_null()) return;
    const nlohmann::json* name = &j;
    if (j.is_object() && j.contains("asset")) name = &j["asset"];
    if (!name->is_string()) return ctx.error("expected an audio clip name");
    const std::string clipName = name->get<std::string>();
    if (ctx.assets()) out = ctx.assets()->get<AudioClip>(clipName);
    if (!out) ctx.error("unknown audio clip \"" + clipName + "\"");
}

} // namespace limber
