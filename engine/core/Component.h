#pragma once
// Base of every behaviour. The runtime calls the moments below; the order is
// written down in engine/core/Moments.md and tested in tests/engine/core.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

#include <string>
#include <string_view>

namespace limber {

class ComponentType;
class Collider;
struct Collision;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Runtime& runtime() const { return object_->runtime(); }
    const std::string& name() const { return object_->name(); }

    // The component's own switch; moments run only while this and the object are on.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_; }

    bool isDestroyed() const { return destroyed_; }
    const ComponentType* type() const { return type_; }
    std::string_view typeName() const;

    // Timed routines owned by this component: they stop when its object is switched
    // off or the component is destroyed.
    RoutineHandle startRoutine(Routine routine, std::string_view name = {});
    RoutineHandle startRoutine(std::string_view registeredName); // by the name it was registered with
    void stopRoutine(const RoutineHandle& handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed calls of a registered operation, in game time.
    void invoke(std::string_view operation, double delaySeconds);
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const;
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();

    // Calls a registered operation by name (no argument); false when there is none.
    bool callOperation(std::string_view operation);

    // Moments.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The base forms tell the runtime that this kind has nothing to do each frame,
    // so that it stops calling them (an override need not call them).
    virtual void onUpdate();
    virtual void onLateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onApplicationPause(bool) {}
    // The game is quitting (window closed, a stop signal, the end of a timed run): before anything is destroyed.
    virtual void onApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class SceneBuilder;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledMomentRan_ = false; // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    bool queuedForStart_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

} // namespace limber
