#pragma once
// A material's role is the second piece of its name split at "_": "Body_Skin"
// shows bare skin, "Hoodie_Outfit" carries the five outfit colours.
#include <string>
#include <string_view>

namespace limber {

class Material;
class SceneObject;

// "" when the name has no second piece; a name without any "_" is also logged
// as a warning naming the material and `owner`, since it cannot carry a role.
std::string_view materialRole(const Material* material, std::string_view owner);
bool hasMaterialRole(const Material* material, std::string_view role, std::string_view owner);
// The same with the owner's path worked out only for the warning (dressing asks it of every piece's materials).
bool hasMaterialRole(const Material* material, std::string_view role, const SceneObject& owner);

} // namespace limber
