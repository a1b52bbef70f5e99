/*
 * Carries out changes to a scene object's components, active state and scene, and tells the
 * runtime which components to activate or deactivate. Switching an object and moving it in the
 * hierarchy both go through refreshActive, while attach activates a single new component itself.
 * Component moments may change the same object again in the middle of this, so state is stored
 * before the runtime is called.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"

namespace limber {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
    return transform_.parent() ? &transform_.parent()->sceneObject() : nullptr;
}

std::string SceneObject::path() const {
    std::string out = name_;
    for (SceneObject* p = parent(); p; p = p->parent()) out = p->name_ + "/" + out;
    return out;
}

bool SceneObject::isDoomed(const Component& c) { return c.destroyed_; }

Component* SceneObject::getComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->type() && c->type()->name() == typeName) return c.get();
    // Runs only when no component has exactly this type, so an exact match wins wherever it
    // stands: with a Derived added before a Base, asking for "Base" returns the second.
    for (auto& c : components_)
        for (const ComponentType* t = c->type(); t && !c->destroyed_; t = t->base())
            if (t->name() == typeName) return c.get();
    return nullptr;
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer and the list entry are set before activation, so a moment already finds the
    // component on its object.
    c.object_ = this;
    if (!c.type_) c.type_ = ComponentRegistry::instance().find(typeid(c));
    components_.push_back(std::move(component));
    runtime_.componentAttached(c);
    if (constructed_ && activeInHierarchy_) runtime_.activateComponent(c);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneObject* p = parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::hierarchyChanged(bool wasActiveInHierarchy) {
    (void)wasActiveInHierarchy;
    SceneObject* p = parent();
    // The whole subtree takes the new parent's scene before any moment can run; an object moved to
    // the root keeps the scene it had.
    if (p && p->scene_ != scene_) {
        forEachDescendant([&](SceneObject& o) { o.scene_ = p->scene_; });
    }
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = constructed_ && activeSelf_ && parentActive && isAlive();
    // An unchanged object ends the walk here, so a child switched off by itself shields its
    // subtree when the parent is toggled.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Moments may add components or children; walk by index and re-check each time.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now || !isAlive()) return; // a moment switched it back or destroyed it
        Component& c = *components_[i];
        if (now) runtime_.activateComponent(c);
        else runtime_.deactivateComponent(c);
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        if (activeInHierarchy_ != now || !isAlive()) return;
        transform_.children()[i]->sceneObject().refreshActive(activeInHierarchy_);
    }
}

} // namespace limber
