#pragma once
// Scene and template files, parsed once into descriptions; objects are built
// from these (engine/scene/SceneBuilder.h).
//
// A scene file:     {"objects": [OBJECT, ...]}
// A template file:  {"root": OBJECT}
// OBJECT:           {"name": "Panel", "tag": "Untagged", "layer": 0, "active": true,
//                    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//                    "components": [{"type": "Button", "enabled": true, "fields": {"onClick": [...]}}],
//                    "children": [OBJECT, ...]}
//                or  {"template": "Ui_Canvas", "name": ..., "active": ..., "position": ..., ...,
//                     "overrides": [{"path": "Panel/Text", "component": "Text", "fields": {...}},
//                                   {"path": "Main Camera", "position": [x, y, z], "rotation": [x, y, z]}],
//                     "components": [...], "children": [...]}   added to the copy's root
// References inside a file name objects by path from the file's top: "Canvas/PrivacyPanel".
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace limber {

class ComponentType;
struct Template;

struct ComponentDescription {
    const ComponentType* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::string location;
    // Each field's value as the second component built from this description decoded
    // it (a description built once keeps nothing), in the order of `fields`; null where
    // a value must be read again for every component (it refers to objects of the copy,
    // or reading it reported a problem). Later components get their own copy of each
    // value instead of decoding it again.
    mutable std::vector<std::shared_ptr<const void>> decoded;
    mutable int built = 0;
};

struct OverrideDescription {
    std::string path;
    const ComponentType* type = nullptr; // none: the override only places the object
    nlohmann::json fields = nlohmann::json::object();
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};
    bool hasPosition = false, hasRotation = false;
    std::string location;
};

struct ObjectDescription {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};
    glm::vec3 scale{1.f};
    bool hasPosition = false, hasRotation = false, hasScale = false;
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    // Set for a nested template instance; the asset library owns every template
    // (a plain pointer, so a template that names itself is no ownership cycle).
    const Template* templ = nullptr;
    std::vector<OverrideDescription> overrides;
    std::string location;
};

struct Template {
    std::string name;
    std::string file;
    ObjectDescription root;
    bool valid = false;
};

struct SceneDescription {
    std::string name;
    std::string file;
    std::vector<ObjectDescription> objects;
    bool valid = false;
};

class AssetLibrary;

// Parsing reports every problem as an error naming the file and the place in
// it, drops what it cannot use, and keeps the rest.
class SceneParser {
public:
    SceneParser(std::string file, AssetLibrary& assets, int depth = 0) : file_(std::move(file)), assets_(assets), depth_(depth) {}
    bool parseScene(const nlohmann::json& j, SceneDescription& out);
    bool parseTemplate(const nlohmann::json& j, Template& out);
    int errors() const { return errors_; }
    // Objects nest at most this deep; deeper children are reported and left out,
    // so that a hostile file cannot exhaust the stack or make loading quadratic.
    static constexpr int maxObjectNesting = 64;

private:
    void parseObject(const nlohmann::json& j, const std::string& where, ObjectDescription& out, int nesting = 0);
    void parseComponent(const nlohmann::json& j, const std::string& where, ComponentDescription& out);
    void checkFields(const ComponentType& type, nlohmann::json& fields, const std::string& where);
    void error(const std::string& where, const std::string& message);

    std::string file_;
    AssetLibrary& assets_;
    int depth_;
    int errors_ = 0;
};

} // namespace limber
