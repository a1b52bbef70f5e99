#pragma once
// Turns parsed descriptions into scene objects: the objects of a scene file
// when it loads, a template's copy when it is instantiated. Objects come out
// built but not constructed: no moment has run. The runtime switches them on.
//
// Each template instance resolves its own references inside its template
// file (a load context of its own); references of the outer file resolve once
// the whole file is built. Field values are applied through the component
// types' registered fields.
#include "engine/scene/SceneDescription.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

class AssetLibrary;
class Component;
class LoadContext;
class Runtime;
class SceneObject;
struct Scene;

class SceneBuilder {
public:
    SceneBuilder(Runtime& runtime, AssetLibrary& assets);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Every root of the scene file that could be built, in file order.
    std::vector<SceneObject*> buildScene(const SceneDescription& scene, Scene* into);
    // The copy's root under parent (or a root of `into`), or none when the template cannot be built.
    SceneObject* buildTemplate(const Template& templ, SceneObject* parent, Scene* into);

private:
    // `at` is the object's registration in ctx, `above` its parent's (-1: a root of the file).
    void addDescribed(SceneObject& o, const ObjectDescription& d, Scene* scene, LoadContext& ctx, int at, int depth);
    SceneObject* buildObject(const ObjectDescription& d, SceneObject* parent, Scene* scene, LoadContext& ctx,
                             int above, int depth);
    SceneObject* buildInstance(const ObjectDescription& d, SceneObject* parent, Scene* scene, LoadContext& ctx,
                               int above, int depth);
    void applyFields(Component& c, const nlohmann::json& fields, LoadContext& ctx, const std::string& location);
    // A new component's fields from its description, decoded once for every copy.
    void applyDescribed(Component& c, const ComponentDescription& d, LoadContext& ctx);
    // Each template instance's references (the last one built first), then the outer file's.
    void resolveReferences(LoadContext& outer);

    Runtime& runtime_;
    AssetLibrary& assets_;
    std::vector<std::unique_ptr<LoadContext>> nested_;
};

} // namespace limber
