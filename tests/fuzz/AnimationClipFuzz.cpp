// Animation clips: any text gives a clip or nothing, and a clip samples at
// any time without crashing.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipLoader.h"
#include "engine/core/BoundedFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const auto j = parseBoundedJson(fuzz::asText(data, size));
    if (!j) return 0;
    auto clip = AnimationClipLoader::parse(*j, "Fuzz", "assets/anim/Fuzz.json");
    if (!clip) return 0;
    for (float t : {-1.f, 0.f, 0.25f, 1.f, 1e9f}) {
        for (const auto& track : clip->tracks()) {
            (void)clip->sampleRotation(track, t);
            (void)clip->samplePosition(track, t);
        }
    }
    return 0;
}
