#pragma once
// The instance the ad and app-services managers share the pattern of: the first
// copy becomes the instance and survives scene loads, a later copy removes its
// own object at once, and asking when there is none (never made, or destroyed)
// creates a bare object named after the manager. Each run starts without one.
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace limber {

template <class T>
class SelfCreatingInstance {
public:
    explicit SelfCreatingInstance(const char* objectName) : objectName_(objectName) {}

    T* get() {
        registerReset();
        if (T* live = instance_.get()) return live;
        Runtime* runtime = Runtime::current();
        if (!runtime) return nullptr;
        // The new component's creation moment claims the instance.
        runtime->createObject(objectName_)->template addComponent<T>();
        return instance_.get();
    }

    // From the manager's creation moment. False when another copy is the
    // instance; this copy's object is then gone.
    bool claim(T& manager) {
        registerReset();
        if (instance_ && instance_.get() != &manager) {
            manager.runtime().destroyImmediate(&manager.sceneObject());
            return false;
        }
        instance_.reset(&manager);
        manager.runtime().dontDestroyOnLoad(&manager.sceneObject());
        return true;
    }

private:
    void registerReset() {
        if (registered_) return;
        registered_ = true;
        Runtime::addStaticReset([this] { instance_.reset(); });
    }

    const char* objectName_;
    Ref<T> instance_;
    bool registered_ = false;
};

} // namespace limber
