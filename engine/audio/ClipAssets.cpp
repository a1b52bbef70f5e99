#include "engine/audio/ClipAssets.h"

#include <future>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/scene/AssetLibrary.h"

namespace limber {

void registerSynthesisedClips(AssetLibrary& assets) {
    // Synthesised on other threads: scenes can name the clips at once, and the
    // first sound of each waits for its samples only if they are not done yet.
    for (std::string_view name : ClipSynth::clipNames) {
        auto pending = std::async(std::launch::async, [name] {
                           auto clip = ClipSynth::make(name);
                           return clip ? clip->samples() : std::vector<float>{};
                       }).share();
        assets.add<AudioClip>(std::string(name), std::make_shared<const AudioClip>(std::string(name), std::move(pending)));
    }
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
