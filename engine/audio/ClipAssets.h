#pragma once
// Audio clips as named assets: scene files name a clip ("BtnClick" or
// {"asset": "BtnClick"}) and the field is filled from the asset library.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"

namespace limber {

class AssetLibrary;

enum class ClipSynthesis {
    Threads,  // each clip on a thread of its own, started at once
    OnDemand, // each clip when its samples are first looked at (where there are no threads)
};

// Adds every synthesised shared clip to the library under its own name and returns
// them, so that a caller without threads can make them ahead, one per frame.
std::vector<std::shared_ptr<const AudioClip>> registerSynthesisedClips(AssetLibrary& assets,
                                                                       ClipSynthesis how = ClipSynthesis::Threads);

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void read(std::shared_ptr<const AudioClip>& out, const nlohmann::json& j, LoadContext& ctx);
};

} // namespace limber
