/*
 * Holds a surface's settings in three maps by name, one each for vectors, floats and textures.
 * Each property setter writes one map and raises the revision, while the resolving methods work
 * out base colour, shading and glossiness afresh from whichever names are present, so no resolved
 * value is stored that could go stale.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>

namespace limber {

namespace {
// Atomic, so materials made on several threads at once still get different ids; the first is 1.
std::uint64_t nextMaterialId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

Material::Material(std::string name) : name_(std::move(name)), id_(nextMaterialId()) {}

// The revision is not copied and starts again at 1, so a cache has to compare id and revision
// together.
Material::Material(const Material& o)
    : name_(o.name_), vectors_(o.vectors_), floats_(o.floats_), textures_(o.textures_), id_(nextMaterialId()) {}

bool Material::hasProperty(std::string_view name) const { return hasColor(name) || hasFloat(name) || hasTexture(name); }

glm::vec4 Material::getColor(std::string_view name, glm::vec4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

void Material::setColor(std::string_view name, const glm::vec4& value) {
    auto it = vectors_.find(name);
    if (it == vectors_.end()) vectors_.emplace(std::string(name), value);
    else it->second = value;
    ++revision_;
}

float Material::getFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) floats_.emplace(std::string(name), value);
    else it->second = value;
    ++revision_;
}

std::shared_ptr<const Texture> Material::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

// A null texture is stored too: hasTexture then says true while getTexture gives null.
void Material::setTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    auto it = textures_.find(name);
    if (it == textures_.end()) textures_.emplace(std::string(name), std::move(texture));
    else it->second = std::move(texture);
    ++revision_;
}

glm::vec4 Material::baseColor() const {
    // The first name present wins, so a skin material that also has "_Color" takes that one.
    for (std::string_view key : {"_Color", "_SkinTone", "_Color_1", "_ScleraColor"}) {
        auto it = vectors_.find(key);
        if (it != vectors_.end()) return it->second;
    }
    return glm::vec4(1.f);
}

MaterialShading Material::shading() const {
    if (hasColor("_SkinTone")) return MaterialShading::Skin;
    if (hasColor("_ScleraColor")) return MaterialShading::Eye;
    if (hasColor("_Color_1") && !hasColor("_Color")) return MaterialShading::Outfit;
    return MaterialShading::Plain;
}

float Material::glossiness() const {
    // "_Glossiness" wins even at 0, and a value of 1.4 is clamped to 1.
    if (auto it = floats_.find("_Glossiness"); it != floats_.end()) return std::clamp(it->second, 0.f, 1.f);
    if (auto it = floats_.find("_Smoothness"); it != floats_.end()) return std::clamp(it->second, 0.f, 1.f);
    return 0.2f;
}

} // namespace limber
