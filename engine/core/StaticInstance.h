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
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace limber {

enum class LaterCopy { Stays, RemovedAtFrameEnd, RemovedAtOnce };

template <class T>
class StaticInstance : public Ref<T> {
public:
    StaticInstance() {
        Runtime::addStaticReset([this] { this->reset(); });
    }
    StaticInstance(const StaticInstance&) = delete;
    StaticInstance& operator=(const StaticInstance&) = delete;

    void claimNewest(T& copy) { this->reset(&copy); }

    // From the copy's creation moment. False when another live copy is the
    // instance; `later` says what then happens to this copy's object.
    bool claimFirst(T& copy, LaterCopy later) {
        if (T* current = this->get(); current && current != &copy) {
            if (later == LaterCopy::RemovedAtOnce) copy.runtime().destroyImmediate(&copy.sceneObject());
            if (later == LaterCopy::RemovedAtFrameEnd) copy.runtime().destroy(&copy.sceneObject());
            return false;
        }
        this->reset(&copy);
        copy.runtime().dontDestroyOnLoad(&copy.sceneObject());
        return true;
    }

    // From the copy's destruction moment, for copies that may be replaced.
    void release(const T& copy) {
        if (this->get() == &copy) this->reset();
    }

    // The instance, or a new object named `objectName` carrying a T when there
    // is none; T's creation moment is expected to claim the instance.
    T* getOrCreate(const char* objectName) {
        if (T* live = this->get()) return live;
        Runtime* runtime = Runtime::current();
        if (!runtime) return nullptr;
        runtime->createObject(objectName)->template addComponent<T>();
        return this->get();
    }
};

} // namespace limber
