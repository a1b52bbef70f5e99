#pragma once
// Audio clips as named assets: scene files name a clip ("BtnClick" or
// {"asset": "BtnClick"}) and the field is filled from the asset library.
#include <functional>
#include <memory>

#include "engine/core/FieldCodec.h"

namespace limber {

class AssetLibrary;
class AudioClip;

// Adds every synthesised shared clip to the library under its own name. Their
// samples are made on threads of their own, started at once, or, with startNow
// false, by calling what this returns (a window's start-up leaves the cores to
// the window); a clip asked for before its thread has run is made then and there.
// The clips and what this returns hold the threads: the last of them to go waits for them.
std::function<void()> registerSynthesisedClips(AssetLibrary& assets, bool startNow = true);

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void read(std::shared_ptr<const AudioClip>& out, const nlohmann::json& j, LoadContext& ctx);
};

} // namespace limber
