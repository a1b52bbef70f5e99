#pragma once
// Single-instance base for a manager component T (T derives from Singleton<T>).
// Instance finds the one in the loaded scenes or creates one that survives
// scene loads. Once any T is destroyed it hands out none for the rest of the
// run, so callers must check for none when they may run late (shutdown).
// Users find it with instanceOf<T>(), like every other manager.
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Runtime.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

namespace limber {

template <class T>
class Singleton : public Component {
public:
    // Kept for scene bindings; it has nothing to do.
    void Create() {}

    void onDestroy() override { applicationIsQuitting = true; }

private:
    template <class U>
    friend U* instanceOf();

    static T* Instance() {
        if (applicationIsQuitting) {
            Log::warning("[Singleton] Instance '" + typeName() +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        Ref<T>& held = _instance.value();
        if (T* existing = held.get()) return existing;

        Runtime* runtime = Runtime::current();
        if (!LIMBER_CHECK(runtime, "a Singleton was asked for outside a run")) return nullptr;
        auto found = runtime->findObjectsOfType<T>();
        held.reset(found.empty() ? nullptr : found.front());
        if (found.size() > 1) {
            Log::error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                       "Reopening the scene might fix it.");
            return held.get();
        }
        if (!held) {
            SceneObject* object = runtime->createObject("(singleton) " + typeName());
            // Its creation moment runs inside addComponent, before Instance returns.
            held.reset(object->addComponent<T>());
            runtime->dontDestroyOnLoad(object);
            Log::info("[Singleton] An instance of " + typeName() + " is needed in the scene, so '" + object->name() +
                      "' was created as an object that survives scene loads.");
        } else {
            Log::info("[Singleton] Using instance already created: " + held->sceneObject().name());
        }
        return held.get();
    }

    static std::string typeName() {
        const ComponentType* type = ComponentRegistry::instance().find(typeid(T));
        return type ? type->name() : typeid(T).name();
    }

    // Each run starts with no instance and without the quitting state.
    static inline PerRun<Ref<T>> _instance;
    // Recursive, as the creation moment of T may itself ask for Instance.
    static inline std::recursive_mutex _lock;
    static inline PerRun<bool> applicationIsQuitting{false};
};

} // namespace limber
