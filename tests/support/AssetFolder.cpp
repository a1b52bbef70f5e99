/*
 * Writes scene files into a temporary folder and keeps the build list beside them in step.
 */
#include "tests/support/AssetFolder.h"

#include <fstream>

namespace limber::test {

void AssetFolder::writeScene(const std::string& name, const nlohmann::json& scene) {
    std::filesystem::create_directories(dir_.path() / "scenes");
    std::ofstream(dir_.path() / "scenes" / (name + ".json")) << scene.dump(2);
    build_.push_back(name);
    // Rewritten whole from build_ on each call, in call order; a name written twice is listed
    // twice.
    std::ofstream(dir_.path() / "scenes" / "build.json") << nlohmann::json{{"scenes", build_}}.dump();
}

} // namespace limber::test
