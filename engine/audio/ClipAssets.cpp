#include "engine/audio/ClipAssets.h"

#include <future>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/scene/AssetLibrary.h"

namespace limber {

std::vector<std::shared_ptr<const AudioClip>> registerSynthesisedClips(AssetLibrary& assets, ClipSynthesis how) {
    // Scenes can name the clips at once; the first sound of each waits for its
    // samples only if they are not done yet.
    const auto policy = how == ClipSynthesis::Threads ? std::launch::async : std::launch::deferred;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (std::string_view name : ClipSynth::clipNames) {
        auto pending = std::async(policy, [name] {
                           auto clip = ClipSynth::make(name);
                           return clip ? clip->samples() : std::vector<float>{};
                       }).share();
        auto clip = std::make_shared<const AudioClip>(std::string(name), std::move(pending));
        assets.add<AudioClip>(std::string(name), clip);
        clips.push_back(std::move(clip));
    }
    return clips;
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
