#include "engine/audio/ClipAssets.h"

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/scene/AssetLibrary.h"

namespace limber {

namespace {
// One clip's synthesis, run once: by its thread, or by the first one to ask for the
// samples if that comes first (call_once makes a second caller wait for the first).
struct ClipJob {
    std::string_view name;
    std::once_flag once;
    std::vector<float> samples;
    const std::vector<float>& run() {
        std::call_once(once, [this] {
            auto clip = ClipSynth::make(name);
            if (clip) samples = clip->samples();
        });
        return samples;
    }
};
} // namespace

std::function<void()> registerSynthesisedClips(AssetLibrary& assets, bool startNow) {
    // Synthesised on other threads: scenes can name the clips at once, and the
    // first sound of each waits for its samples only if they are not done yet.
    // The clips hold the threads, as the start does: the last of them to go waits for them.
    auto jobs = std::make_shared<std::vector<std::shared_ptr<ClipJob>>>();
    auto threads = std::make_shared<std::vector<std::future<void>>>();
    for (std::string_view name : ClipSynth::clipNames) {
        auto job = std::make_shared<ClipJob>();
        job->name = name;
        jobs->push_back(job);
        auto pending = std::async(std::launch::deferred, [job, threads] { return job->run(); }).share();
        assets.add<AudioClip>(std::string(name), std::make_shared<const AudioClip>(std::string(name), std::move(pending)));
    }
    auto start = [jobs, threads] {
        if (!threads->empty()) return;
        for (auto& job : *jobs) threads->push_back(std::async(std::launch::async, [job] { job->run(); }));
    };
    if (startNow) start();
    return start;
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
