/*
 * Derives a material's role from its name and compares it with a wanted one. The public functions
 * share one parser and differ in how they supply the owner's path for the warning.
 */
#include "game/character/MaterialRole.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace limber {

namespace {
// `owner` is a callable invoked only when the warning is written. The result is a view into the
// material's name, not a copy.
template <class Owner>
std::string_view roleOf(const Material* material, const Owner& owner) {
    if (!material) return {};
    std::string_view name = material->name();
    size_t first = name.find('_');
    if (first == std::string_view::npos) {
        Log::warning("Material \"" + std::string(name) + "\" on \"" + std::string(owner()) +
                     "\" has no \"_\" in its name, so it has no role; it is treated as neither skin nor outfit");
        return {};
    }
    std::string_view rest = name.substr(first + 1);
    // "Hoodie_Outfit_Blue" gives "Outfit"; without a second "_" the whole remainder is taken.
    return rest.substr(0, rest.find('_'));
}
} // namespace

std::string_view materialRole(const Material* material, std::string_view owner) {
    return roleOf(material, [owner] { return owner; });
}

bool hasMaterialRole(const Material* material, std::string_view role, std::string_view owner) {
    return materialRole(material, owner) == role;
}

bool hasMaterialRole(const Material* material, std::string_view role, const SceneObject& owner) {
    return roleOf(material, [&owner] { return owner.path(); }) == role;
}

} // namespace limber
