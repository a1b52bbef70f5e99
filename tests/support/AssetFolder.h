#pragma once
// A throw-away content folder: tests write scene files into it and start a
// world on it.
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace limber::test {

class AssetFolder {
public:
    // Writes scenes/NAME.json and puts NAME in the build list.
    void writeScene(const std::string& name, const nlohmann::json& scene);
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::vector<std::string> build_;
};

} // namespace limber::test
