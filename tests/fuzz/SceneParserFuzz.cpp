// Scene and template files: any text is parsed into a description, errors
// and all, against the game's own templates and component types.
#include "engine/core/BoundedFile.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    static AssetLibrary assets(LIMBER_SOURCE_ASSETS);
    const auto j = parseBoundedJson(fuzz::asText(data, size));
    if (!j) return 0;
    SceneDescription scene;
    SceneParser("assets/scenes/Fuzz.json", assets).parseScene(*j, scene);
    Template templ;
    SceneParser("assets/prefabs/Fuzz.json", assets).parseTemplate(*j, templ);
    return 0;
}
