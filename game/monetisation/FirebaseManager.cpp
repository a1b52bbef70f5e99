#include "game/monetisation/FirebaseManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"

namespace limber {

LIMBER_COMPONENT(FirebaseManager) {}

// Each run starts without an instance.
void FirebaseManager::registerReset() {
    static const bool registered = [] {
        Runtime::addStaticReset([] { instance.reset(); });
        return true;
    }();
    (void)registered;
}

FirebaseManager* FirebaseManager::Instance() {
    registerReset();
    if (FirebaseManager* live = instance.get()) return live;
    Runtime* runtime = Runtime::current();
    if (!runtime) return nullptr;
    SceneObject* object = runtime->createObject("FirebaseManager");
    // Its creation moment makes it the instance.
    object->addComponent<FirebaseManager>();
    return instance.get();
}

void FirebaseManager::onCreate() {
    registerReset();
    if (instance && instance.get() != this) {
        runtime().destroyImmediate(&sceneObject());
        return;
    }
    instance.reset(this);
    runtime().dontDestroyOnLoad(&sceneObject());
}

} // namespace limber
