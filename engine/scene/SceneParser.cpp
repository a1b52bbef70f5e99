/*
 * Checks the JSON of a scene or template file key by key and fills a description from it for the
 * builder to work from. Control runs from the top-level shape to parseObject, which recurses into
 * children, passes components to parseComponent and asks the asset library for nested templates.
 * checkFields then compares field names and event calls with the registered component types, so
 * those must be registered before a file is parsed. A problem further down is logged and counted,
 * and parsing goes on with the rest.
 */
#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/EventList.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"

#include <cmath>

namespace limber {

// An empty `where` stands for the file as a whole, and the message then follows the file name
// directly.
void SceneParser::error(const std::string& where, const std::string& message) {
    ++errors_;
    Log::error(file_ + (where.empty() ? "" : ": " + where) + ": " + message);
}

bool SceneParser::parseScene(const nlohmann::json& j, SceneDescription& out) {
    out.file = file_;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        error("", "a scene file is an object with an \"objects\" array");
        return false;
    }
    // An unknown key counts as an error but does not stop the parse; "comment" is let through so
    // that files can carry notes.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment") error(it.key(), "unknown key");
    const auto& objects = j["objects"];
    out.objects.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) parseObject(objects[i], "objects[" + std::to_string(i) + "]", out.objects[i]);
    // Valid means only that the top-level shape was right. Errors inside the objects show in
    // errors(), not here.
    out.valid = true;
    return true;
}

bool SceneParser::parseTemplate(const nlohmann::json& j, Template& out) {
    out.file = file_;
    if (!j.is_object() || !j.contains("root") || !j["root"].is_object()) {
        error("", "a template file is an object with a \"root\" object");
        return false;
    }
    parseObject(j["root"], "root", out.root);
    out.valid = true;
    return true;
}

namespace {
// On failure `out` may be partly written, as with [1, 2, "x"], so a caller must not use it after
// false.
bool readVec3(const nlohmann::json& j, glm::dvec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[static_cast<int>(i)] = j[i].get<double>();
    }
    return true;
}

// Works on doubles, before the narrowing to float: 1e39 is finite here but would not fit a float.
// The finite test is needed on its own because NaN compares false with any limit. A value exactly
// at the limit passes.
bool saneTransform(const glm::dvec3& v) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > kMaxContentMagnitude) return false;
    return true;
}
} // namespace

// Fills `out` in place and leaves the default wherever a key is missing or unusable. `where` is
// the full path from the top of the file and is stored as the location, which the builder later
// uses for its own messages.
void SceneParser::parseObject(const nlohmann::json& j, const std::string& where, ObjectDescription& out, int nesting) {
    out.location = where;
    if (!j.is_object()) return error(where, "expected an object");
    static const char* transformKeys[] = {"position", "rotation", "scale"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        const std::string at = where + "." + key;
        if (key == "name") {
            if (v.is_string()) out.name = v.get<std::string>();
            else error(at, "expected a string");
        } else if (key == "tag") {
            if (v.is_string()) out.tag = v.get<std::string>();
            else error(at, "expected a string");
        } else if (key == "layer") {
            if (v.is_number_integer()) out.layer = v.get<int>();
            else error(at, "expected a whole number");
        } else if (key == "active") {
            if (v.is_boolean()) out.active = v.get<bool>();
            else error(at, "expected true or false");
        } else if (key == transformKeys[0] || key == transformKeys[1] || key == transformKeys[2]) {
            glm::dvec3 value;
            if (!readVec3(v, value)) {
                error(at, "expected an array of 3 numbers");
                continue;
            }
            if (!saneTransform(value)) {
                // The object is placed as if the key were absent.
                Log::warning(file_ + ": " + at + ": " + v.dump() + " is out of range (beyond \u00b11e6); the default is kept");
                continue;
            }
            // The has-flags tell a given value from a default. An instance needs them: only a
            // placement that was written replaces the one of the template's root.
            if (key == "position") out.position = glm::vec3(value), out.hasPosition = true;
            else if (key == "rotation") out.rotation = glm::vec3(value), out.hasRotation = true;
            else out.scale = glm::vec3(value), out.hasScale = true;
        } else if (key == "components") {
            if (!v.is_array()) {
                error(at, "expected an array");
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                ComponentDescription c;
                parseComponent(v[i], at + "[" + std::to_string(i) + "]", c);
                // parseComponent sets the type last, so a null type means the component was
                // refused and is dropped here.
                if (c.type) out.components.push_back(std::move(c));
            }
        } else if (key == "children") {
            if (!v.is_array()) {
                error(at, "expected an array");
                continue;
            }
            // The top object has nesting 0, so an object at 62 may have children at 63, while one
            // at 63 has its children refused. That allows 64 levels, counted afresh in each
            // template file.
            if (nesting + 1 >= maxObjectNesting) {
                error(at, "objects nest more than " + std::to_string(maxObjectNesting) + " deep; these children are left out");
                continue;
            }
            // Sized once before the loop, so the references to the elements handed to the
            // recursion stay valid.
            out.children.resize(v.size());
            for (size_t i = 0; i < v.size(); ++i)
                parseObject(v[i], at + "[" + std::to_string(i) + "]", out.children[i], nesting + 1);
        } else if (key == "template") {
            if (!v.is_string()) {
                error(at, "expected a template name");
                continue;
            }
            // Depth grows by one with each template loaded from within another: a parser at depth
            // 16 may still load one, at 17 it may not. The object then stays without a template
            // and is treated as a plain one.
            if (depth_ > 16) {
                error(at, "templates nest too deep (a template that contains itself?)");
                continue;
            }
            // Only a raw pointer is kept, so the template lives as long as the library holds it. A
            // template that was found but is not valid passes here and is refused when an instance
            // is built.
            out.templ = assets_.loadTemplate(v.get<std::string>(), depth_ + 1).get();
            if (!out.templ) error(at, "unknown template \"" + v.get<std::string>() + "\"");
        } else if (key == "overrides") {
            if (!v.is_array()) {
                error(at, "expected an array");
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string oat = at + "[" + std::to_string(i) + "]";
                const auto& o = v[i];
                if (!o.is_object()) {
                    error(oat, "an override names a \"component\" and its \"fields\", or a \"position\" or \"rotation\"");
                    continue;
                }
                OverrideDescription od;
                od.location = oat;
                od.path = o.value("path", std::string());
                // A bad placement is reported and skipped by itself; the other placement and the
                // component part of the same override still count.
                for (const char* place : {"position", "rotation"}) {
                    if (!o.contains(place)) continue;
                    glm::dvec3 value;
                    if (!readVec3(o[place], value) || !saneTransform(value)) {
                        error(oat + "." + place, "expected an array of 3 numbers within \u00b11e6");
                        continue;
                    }
                    // The first letter is enough to tell the two keys of this loop apart.
                    if (place[0] == 'p') od.position = glm::vec3(value), od.hasPosition = true;
                    else od.rotation = glm::vec3(value), od.hasRotation = true;
                }
                if (!o.contains("component")) {
                    // Without a component the override must place something. If its only placement
                    // was refused above, this second error follows and the override is dropped.
                    if (!od.hasPosition && !od.hasRotation)
                        error(oat, "an override names a \"component\" and its \"fields\", or a \"position\" or \"rotation\"");
                    else out.overrides.push_back(std::move(od));
                    continue;
                }
                if (!o["component"].is_string()) {
                    error(oat + ".component", "expected a string");
                    continue;
                }
                // From here a component is named: if its type is unknown, the whole override is
                // dropped, its placement included.
                od.type = ComponentRegistry::instance().find(o["component"].get<std::string>());
                if (!od.type) {
                    error(oat + ".component", "unknown component type \"" + o["component"].get<std::string>() + "\"");
                    continue;
                }
                // Left out, "fields" becomes an empty object, and the override then changes no
                // field.
                od.fields = o.value("fields", nlohmann::json::object());
                checkFields(*od.type, od.fields, oat + ".fields");
                out.overrides.push_back(std::move(od));
            }
        } else if (key != "comment") {
            error(at, "unknown key");
        }
    }
    // Waits until the loop is over because the JSON library goes through keys in alphabetical
    // order, so "overrides" comes up before "template". An unknown template ends here too: its
    // overrides are reported and dropped.
    if (!out.templ && !out.overrides.empty()) {
        error(where, "overrides need a template");
        out.overrides.clear();
    }
    // An instance without a name takes that of the template's root, so paths in the outer file can
    // start with it. A plain object gets a fixed name.
    if (out.name.empty() && out.templ) out.name = out.templ->root.name;
    if (out.name.empty() && !out.templ) out.name = "GameObject";
}

// Returns early without a type when the component cannot be used at all. Lesser problems, such as
// an unknown key or a wrong "enabled", are reported and the component is kept with its defaults.
void SceneParser::parseComponent(const nlohmann::json& j, const std::string& where, ComponentDescription& out) {
    out.location = where;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) return error(where, "a component needs a \"type\"");
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type) return error(where + ".type", "unknown component type \"" + typeName + "\"");
    if (!type->creatable()) return error(where + ".type", "component type \"" + typeName + "\" cannot be placed in a file");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled" && it.key() != "comment")
            error(where + "." + it.key(), "unknown key");
    if (j.contains("enabled")) {
        if (j["enabled"].is_boolean()) out.enabled = j["enabled"].get<bool>();
        else error(where + ".enabled", "expected true or false");
    }
    if (j.contains("fields")) {
        // Anything but an object is not copied, so `fields` keeps its empty default and
        // checkFields has an object to go through.
        if (!j["fields"].is_object()) error(where + ".fields", "expected an object");
        else out.fields = j["fields"];
    }
    checkFields(*type, out.fields, where + ".fields");
    out.type = type;
}

// Removes unknown fields from `fields` itself, so the description holds only names the type has. A
// faulty event call is reported, but its entry stays in the field.
void SceneParser::checkFields(const ComponentType& type, nlohmann::json& fields, const std::string& where) {
    std::vector<std::string> unknown;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!type.findField(it.key())) {
            error(where + "." + it.key(), "unknown field of " + type.name());
            unknown.push_back(it.key());
            continue;
        }
        // Event bindings are checked here so that a bad one is reported once, not per copy.
        const auto& v = it.value();
        // Any array may be a list of event calls, whatever the field's type; elements without a
        // "call" key are passed over, so [1, 2, 3] goes through untouched.
        if (!v.is_array()) continue;
        for (size_t i = 0; i < v.size(); ++i) {
            const auto& call = v[i];
            if (!call.is_object() || !call.contains("call")) continue;
            const std::string at = where + "." + it.key() + "[" + std::to_string(i) + "]";
            std::string op = call["call"].is_string() ? call["call"].get<std::string>() : "";
            std::string comp = call.value("component", std::string());
            // With no component named, the call is meant for the scene object itself and is
            // checked against its operations instead of those of a component type.
            if (comp.empty() || comp == "SceneObject") {
                if (!isSceneObjectOperation(op)) error(at, "unknown scene object operation \"" + op + "\"");
                continue;
            }
            const ComponentType* target = ComponentRegistry::instance().find(comp);
            if (!target) error(at + ".component", "unknown component type \"" + comp + "\"");
            else if (!target->findOperation(op)) error(at + ".call", "unknown operation \"" + op + "\" of " + comp);
        }
    }
    // Erased only after the loop, since erasing a key while going through the object would
    // invalidate the iterator.
    for (auto& k : unknown) fields.erase(k);
}

} // namespace limber
