#pragma once
// The single instance of a component class T kept in a static member: a weak
// handle (it reads as none once its component is destroyed) that every run
// starts without. The claim operations are the ways a manager's copy becomes
// the instance; each manager picks the one that fits its lifetime:
//   claimNewest  the newest copy replaces the older one (per-scene managers);
//   claimFirst   the first live copy is kept and survives scene loads, a later
//                copy stays, or removes its object at the end of the frame, or
//                removes it at once;
//   getOrCreate  asking while there is none makes a bare object for it.
//
// Every manager is found the same way, whatever its member is called:
//
//   if (ShopManager* shop = instanceOf<ShopManager>()) ...           // may be absent
//   LevelManager* level = instanceOf<LevelManager>(NeededBy{*this}); // cannot do without
//
// The member itself cannot be read from outside, so there is no other way.
// The second form is for a component that cannot do its part without the
// manager: none there is broken content (a scene or template that left the
// manager out), so it is logged as an error naming the asking object, once per
// scene, and the caller goes on with its fallback.
#include "engine/core/Check.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <concepts>
#include <typeinfo>

namespace limber {

class Component;

template <class T>
T* instanceOf();

struct NeededBy {
    const Component& component;
};

namespace detail {
// Logs "SCENE: PATH: ASKER needs a MANAGER, and there is none; it goes on without it"
// the first time this kind of component in this scene misses this manager.
void managerMissing(const Component& needer, const std::type_info& manager);
} // namespace detail

template <class T>
T* instanceOf(NeededBy needer) {
    T* found = instanceOf<T>();
    if (!found) detail::managerMissing(needer.component, typeid(T));
    return found;
}

enum class LaterCopy { Stays, RemovedAtFrameEnd, RemovedAtOnce };

template <class T>
class StaticInstance {
public:
    StaticInstance() {
        Runtime::addStaticReset([this] { instance_.reset(); });
    }
    StaticInstance(const StaticInstance&) = delete;
    StaticInstance& operator=(const StaticInstance&) = delete;

    void claimNewest(T& copy) { instance_.reset(&copy); }

    // From the copy's creation moment. False when another live copy is the
    // instance; `later` says what then happens to this copy's object.
    bool claimFirst(T& copy, LaterCopy later) {
        if (T* current = instance_.get(); current && current != &copy) {
            if (later == LaterCopy::RemovedAtOnce) copy.runtime().destroyImmediate(&copy.sceneObject());
            if (later == LaterCopy::RemovedAtFrameEnd) copy.runtime().destroy(&copy.sceneObject());
            return false;
        }
        instance_.reset(&copy);
        copy.runtime().dontDestroyOnLoad(&copy.sceneObject());
        return true;
    }

    // From the copy's destruction moment, for copies that may be replaced.
    void release(const T& copy) {
        if (instance_.get() == &copy) instance_.reset();
    }

    // The instance, or a new object named `objectName` carrying a T when there
    // is none; T's creation moment is expected to claim the instance.
    T* getOrCreate(const char* objectName) {
        if (T* live = instance_.get()) return live;
        Runtime* runtime = Runtime::current();
        if (!LIMBER_CHECK(runtime, "a manager that makes itself was asked for outside a run")) return nullptr;
        runtime->createObject(objectName)->template addComponent<T>();
        T* made = instance_.get();
        LIMBER_CHECK(made, "a manager made on demand did not claim its instance when it was created");
        return made;
    }

private:
    template <class U>
    friend U* instanceOf();
    Ref<T> instance_;
};

// A manager names its instance as its class always has: a static StaticInstance
// called `instance` or `Instance`, or a static Instance() when asking may create it.
template <class T>
T* instanceOf() {
    if constexpr (requires { { T::Instance() } -> std::convertible_to<T*>; }) return T::Instance();
    else if constexpr (requires { T::instance.instance_; }) return T::instance.instance_.get();
    else {
        static_assert(requires { T::Instance.instance_; },
                      "a manager keeps its instance in a StaticInstance named instance or Instance, or "
                      "finds it with a static Instance() that instanceOf may call");
        return T::Instance.instance_.get();
    }
}

} // namespace limber
