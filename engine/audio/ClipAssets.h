#pragma once
// Audio clips as named assets: scene files name a clip ("BtnClick" or
// {"asset": "BtnClick"}) and the field is filled from the asset library.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"

namespace limber {

class AssetLibrary;

// Adds every synthesised shared clip to the library under its own name.
void registerSynthesisedClips(AssetLibrary& assets);

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void read(std::shared_ptr<const AudioClip>& out, const nlohmann::json& j, LoadContext& ctx);
};

} // namespace limber
