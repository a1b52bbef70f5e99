/*
 * Declares a scene node that owns its transform and components and searches itself, its
 * descendants and its ancestors. A component enters through addComponent, which passes ownership
 * to attach and returns a plain pointer. The templated searches match by dynamic_cast, so asking
 * for a base class also finds components derived from it, and they pass over components marked
 * destroyed. The hierarchy lives in the transforms, whose parent and child links lead back to
 * scene objects.
 */
#pragma once
// A named node of a scene: transform, own active flag, components.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

class Component;
class Runtime;
struct Scene;

class SceneObject : public EngineObject {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;
    // The transform and the attached components point back to this very object, so it can be
    // neither copied nor assigned.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Runtime& runtime() const { return runtime_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    // Names joined by "/" from the root.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs enabled / disabled through every descendant whose state changes.
    void setActive(bool active);

    bool isBeingDestroyed() const { return destroyPending_; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // On an active, constructed object the component is activated inside attach, before the caller
    // gets the pointer; values it needs by then must go in as constructor arguments.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // For components made by a registry factory.
    Component* addComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDoomed(*c)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDoomed(*c)) out.push_back(t);
        return out;
    }
    Component* getComponentByTypeName(std::string_view typeName) const;

private:
    friend class Runtime;
    friend class SceneBuilder;
    friend class Transform;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    // Defined in the .cpp because Component is only declared in this header, and the test has to
    // read one of its members.
    static bool isDoomed(const Component& c);
    void hierarchyChanged(bool wasActiveInHierarchy);
    void refreshActive(bool parentActive);
    template <class F>
    void forEachDescendant(F&& f, bool includeSelf = true);

    Runtime& runtime_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // The result refreshActive last worked out: constructed, alive, switched on itself, and under
    // an active parent or none. It starts false, so the first refresh after construction counts as
    // a change and activates the components.
    bool activeInHierarchy_ = false;
    bool constructed_ = false; // moments begin once the loader or factory has filled it in
    bool destroyPending_ = false;
    Transform transform_;
    // May still hold components marked destroyed, so code that walks it directly has to skip them
    // as the searches do.
    std::vector<std::unique_ptr<Component>> components_;
};

// Switches an object that a scene may leave unset (an optional panel, a
// button some levels lack): nothing happens when it is none or gone.
inline void setActive(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Visits a parent before its children. The loop walks the live child list, so `f` must not add,
// remove or move children.
template <class F>
void SceneObject::forEachDescendant(F&& f, bool includeSelf) {
    if (includeSelf) f(*this);
    for (Transform* c : transform_.children()) c->sceneObject().forEachDescendant(f, true);
}

// Depth first, beginning with this object: a match deep under the first child comes before one
// directly on the second. Without includeInactive an inactive object hides its whole branch, but a
// disabled component on an active object is still found.
template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (auto* t = c->sceneObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // A lambda cannot call itself by name, so it receives itself as `self`; one result list then
    // serves the whole walk.
    auto visit = [&](const SceneObject& o, auto& self) -> void {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (T* t : o.getComponents<T>()) out.push_back(t);
        for (Transform* c : o.transform_.children()) self(c->sceneObject(), self);
    };
    visit(*this, visit);
    return out;
}

// Begins with this object, not its parent, and ignores active state; the nearest match wins.
template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace limber
