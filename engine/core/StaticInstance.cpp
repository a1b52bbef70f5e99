/*
 * Logs an error when a component needs a manager that does not exist, once per run for each
 * combination of scene, component type and manager type. managerMissing builds that key, searches
 * the list of earlier reports and stops if it is there. The path logged is the first asker's:
 * three objects with the same component in one scene give one line.
 */
#include "engine/core/StaticInstance.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace limber::detail {

namespace {

// Plain pointers suffice because type_info objects last until the program ends; they are compared
// by value, as one type may have several.
struct Reported {
    int scene;
    const std::type_info* needer;
    const std::type_info* manager;
};

// What has been reported this run. A component that asks every frame reports
// once; a later scene with the same fault reports it again.
PerRun<std::vector<Reported>> reported;

std::string managerName(const std::type_info& manager) {
    if (const ComponentType* type = ComponentRegistry::instance().find(manager)) return type->name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into a string and then
    // freed; if it fails, the raw name is used.
    char* readable = abi::__cxa_demangle(manager.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : manager.name();
    std::free(readable);
    return name;
}

} // namespace

void managerMissing(const Component& needer, const std::type_info& manager) {
    const SceneObject& object = needer.sceneObject();
    const Scene* scene = object.scene();
    const Reported key{scene ? scene->handle : 0, &typeid(needer), &manager};
    std::vector<Reported>& seen = reported.value();
    if (std::any_of(seen.begin(), seen.end(), [&](const Reported& r) {
            return r.scene == key.scene && *r.needer == *key.needer && *r.manager == *key.manager;
        }))
        return;
    seen.push_back(key);
    Log::error((scene ? scene->name : std::string("(no scene)")) + ": " + object.path() + ": " +
               std::string(needer.typeName()) + " needs a " + managerName(manager) +
               ", and there is none; it goes on without it");
}

} // namespace limber::detail
