#pragma once
// The engine's main loop and the owner of every scene object.
//
// Order of one frame (step):
//   1. time advances (scaled by timeScale; a fixed 1/60 s step or the real clock)
//   2. systems: beforeUpdate   (SdkCallbacks, Input, Physics: trigger and collision moments)
//   3. first-frame moment (onStart) of components enabled since the last frame,
//      except those whose object is to be destroyed at the end of this frame
//   4. onUpdate of every active, enabled, started component, in creation order
//   5. timed routines resumed, delayed calls fired
//   6. systems: afterRoutines  (Overlays, Tweens)
//   7. onLateUpdate
//   8. systems: afterLateUpdate (Animation: animators, then inverse kinematics; UiLayout; Audio)
//   9. objects destroyed during the frame: onDisable, onDestroy, freed
//  10. a requested scene load: old scene objects destroyed, new ones created, "Loaded scene NAME"
//  11. systems: endFrame      (drawing reads the finished frame)
// Within each phase the systems run in the order of their FrameSlot
// (engine/core/RuntimeSystem.h), never in the order they were first used. A
// system added during a phase joins it when its slot is still to come.
//
// While the runtime is paused, a frame still runs, held: game time, unscaled
// time and the time scale stand still (delta times read 0), no component gets
// a moment and no routine resumes; only the systems that runsWhilePaused()
// (input for the UI, the SDK pump, the ad overlay, layout) do their steps, and
// real time since start-up advances. That is what a full-screen ad drawn by the
// engine itself needs: the ad counts down and can be closed, the game under it
// is frozen as a phone's game is behind an ad.
//
// The moments each component receives, and their rules: engine/core/Moments.md.
#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace limber {

class AssetLibrary;
class StoredSettings;
struct RuntimeOptions; // engine/core/RuntimeOptions.h
struct Template;

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool persistent = false; // the scene of objects that survive scene loads
};

// Why the game is paused; the pause moments come when the first reason starts
// and when the last one ends.
enum class PauseReason : unsigned { Background = 1, FullScreenAd = 2 };

class Runtime {
public:
    explicit Runtime();
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    RoutineScheduler& routines() { return routines_; }
    AssetLibrary& assets() { return *assets_; }
    StoredSettings& settings() { return *settings_; }
    const RuntimeOptions& options() const { return *options_; }

    // Objects.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* instantiate(const Template& templ, SceneObject* parent = nullptr);
    SceneObject* instantiate(const Template& templ, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    void destroy(SceneObject* object);              // at the end of the frame
    void destroy(Component* component);
    void destroyImmediate(SceneObject* object);     // now; memory is freed at the end of the frame
    void destroyImmediate(Component* component);
    void dontDestroyOnLoad(SceneObject* object);

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->object_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        findObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps, which allocates nothing once it is big enough.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->object_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    // An active object by name or by a path of names from a root ("Canvas/Panel").
    SceneObject* find(std::string_view pathOrName) const;
    std::vector<SceneObject*> rootObjects() const;
    std::vector<SceneObject*> allObjects() const;
    size_t objectCount() const;
    // Objects created since the runtime started: a cache of look-ups knows from it
    // that something new may match.
    std::uint64_t objectsCreated() const { return objectsCreated_; }

    // Scenes. A load requested during a frame happens at the end of that frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    bool loadSceneNow(const std::string& name);
    const Scene* activeScene() const { return activeScene_; }
    const std::vector<std::string>& buildList() const;
    bool sceneLoadPending() const { return pendingScene_.has_value(); }

    // Frames.
    void step();                    // one fixed step
    void step(double realDelta);    // one frame of the given real length
    void runFor(double seconds);    // fixed steps for this much unscaled time
    void runFrames(int frames);
    bool runUntil(const std::function<bool()>& done, double maxSeconds);
    // Pause moments; stored settings are flushed on pause.
    void setPaused(bool paused, PauseReason reason = PauseReason::Background);
    bool paused() const { return pauseReasons_ != 0; }
    bool pausedFor(PauseReason reason) const { return (pauseReasons_ & static_cast<unsigned>(reason)) != 0; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void shutdown();                // flushes settings and destroys everything; also done by the destructor

    // Services the platform provides (device, audio backend, SDKs); game code asks by interface type.
    // The runtime does not own them.
    template <class T>
    void provide(T* service) {
        services_[typeid(T)] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() || !it->second ? nullptr : static_cast<T*>(it->second);
    }
    // A service the caller cannot do without: none is a wiring fault (a debug build stops).
    template <class T>
    T* require() const {
        T* found = service<T>();
        if (!found) detail::serviceMissing(typeid(T), __FILE__, __LINE__);
        return found;
    }

    // Systems are kept sorted by their frame slot.
    void addSystem(RuntimeSystem* system);
    void removeSystem(RuntimeSystem* system);
    const std::vector<RuntimeSystem*>& systems() const { return systems_; }

    // Engine modules (runtimeModule) owned by this runtime; `release` runs when it shuts down.
    void adoptModule(std::shared_ptr<void> module, std::function<void(Runtime&)> release);

    // Each new runtime runs these first, so that static state starts afresh every run.
    // Registered by PerRun and StaticInstance; use those rather than this.
    static void addStaticReset(std::function<void()> reset);

    // Used by SceneObject and Component.
    void componentAttached(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);

private:
    friend class SceneBuilder;
    SceneObject* newObject(std::string name, SceneObject* parent, Scene* scene);
    SceneObject* instantiateDescription(const Template& templ, SceneObject* parent, const std::string& name,
                                        const glm::vec3* position, const glm::quat* rotation);
    void destroyNow(SceneObject* object);
    void destroyComponentNow(Component* c);
    void flushDestroyed();
    void freeGraveyard();
    void applyPendingLoad();
    template <class F>
    void forEachSystem(F&& call);
    void unloadScenes();
    void heldStep();

    std::unique_ptr<RuntimeOptions> options_;
    Time time_;
    RoutineScheduler routines_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<StoredSettings> settings_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::optional<std::string> pendingScene_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // The components whose kinds may do something each frame, in creation order.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> startQueue_, startBatch_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<SceneObject*> objectsDestroying_; // what flushDestroyed works through
    std::vector<Component*> componentsDestroying_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    // destroyNow's lists of a subtree, kept so that a large one is not grown again at each
    // destruction; one per level, as a destruction moment may destroy more at once.
    std::deque<std::vector<SceneObject*>> subtreeLists_;
    size_t subtreeDepth_ = 0;
    std::vector<RuntimeSystem*> systems_;
    struct AdoptedModule {
        std::shared_ptr<void> module;
        std::function<void(Runtime&)> release;
    };
    std::vector<AdoptedModule> modules_;
    long systemCursor_ = 0; // while a phase runs: the index of the system it is calling
    bool inSystemPhase_ = false;
    std::unordered_map<std::type_index, void*> services_;
    unsigned pauseReasons_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool objectsDirty_ = false;
    bool flushingDestroyed_ = false;
    std::uint64_t objectsCreated_ = 0;
};

} // namespace limber
