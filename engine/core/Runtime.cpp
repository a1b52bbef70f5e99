/*
 * Runs one game from construction to shutdown: it owns the scenes, scene objects and component
 * lists, and drives them frame by frame. A call to step advances the clock, then lets systems,
 * starting components, updates, routines and late updates take their turns before destruction,
 * scene loading and the end of the frame. Destruction has two stages: the moments run and handles
 * go dead first, and memory is released later by freeGraveyard, so raw pointers in the lists
 * outlive the callbacks that destroy their targets. Scene loads asked for by loadScene likewise
 * wait until the frame's work is done. Callbacks may create, destroy, pause or load while a loop
 * is running, which is why flags are set before calls and lists are swapped or walked by index.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Check.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/settings/StoredSettings.h"

#include <algorithm>

namespace limber {

namespace {
// Starts at the object itself and climbs to the root, because destroying an ancestor takes its
// whole subtree along.
bool destroyPendingAbove(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->isBeingDestroyed()) return true;
    return false;
}
} // namespace

namespace {
// The Runtime constructed last. A newer one overwrites it, so an older one must check that it is
// still current before clearing it.
Runtime* currentRuntime = nullptr;
// A function-local static is built on first use, so a PerRun made during static initialisation of
// another source file can register before this file's own globals are ready.
std::vector<std::function<void()>>& staticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

Runtime* Runtime::current() { return currentRuntime; }

// Nothing removes a callback again, so whatever it captures has to live as long as Runtimes are
// still made or shut down.
void Runtime::addStaticReset(std::function<void()> reset) { staticResets().push_back(std::move(reset)); }

Runtime::Runtime() : Runtime(RuntimeOptions{}) {}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::make_unique<RuntimeOptions>(std::move(options))), routines_(time_) {
    currentRuntime = this;
    // Statics return to their initial values before assets, settings and scenes are built, so
    // nothing made below sees a value from the previous run.
    for (auto& reset : staticResets()) reset();
    // The lambda holds this, so the destructor has to take the clock away again. It reads the real
    // time, which also advances in held frames.
    Log::setClock([this] { return time_.realtimeSinceStartup; });
    assets_ = std::make_unique<AssetLibrary>(AssetLibrary::locate(options_->assetsDir));
    // The default is written back into the options, so they name the folder that is really in use.
    if (options_->dataDir.empty()) options_->dataDir = StoredSettings::defaultDataDir();
    settings_ = std::make_unique<StoredSettings>(options_->dataDir);
    auto persistent = std::make_unique<Scene>();
    persistent->name = "DontDestroyOnLoad";
    persistent->persistent = true;
    persistent->handle = nextSceneHandle_++;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    // Gives createObject an active scene to put objects in before the first load. It isn't
    // persistent, so the first loadSceneNow removes it.
    auto empty = std::make_unique<Scene>();
    empty->name = "Untitled";
    empty->handle = nextSceneHandle_++;
    activeScene_ = empty.get();
    scenes_.push_back(std::move(empty));
    components_.reserve(1024);
    updaters_.reserve(1024);
    lateUpdaters_.reserve(1024);
    startQueue_.reserve(256);
    startBatch_.reserve(256);
}

Runtime::~Runtime() {
    // Runs while current() can still return this Runtime, so quit, destroy and release callbacks
    // can reach it. If a newer Runtime has taken over, its pointer and its log clock are left
    // alone.
    shutdown();
    if (currentRuntime == this) {
        currentRuntime = nullptr;
        Log::setClock({});
    }
}

// May be called by hand before the destructor; the flag makes the second call do nothing. Quit
// moments come first, while objects are whole, then settings, routines, objects and finally the
// modules.
void Runtime::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // What the quit moments keep is flushed with the rest.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Walked by index with the size read anew, because a quit moment may attach components and
        // make the vector reallocate.
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled() && c->started_) c->onApplicationQuit();
    }
    settings_->flush();
    routines_.clear();
    // Roots first, newest last, so that each object's children go with it.
    for (auto& o : objects_)
        if (o && o->isAlive() && !o->parent()) destroyNow(o.get());
    freeGraveyard();
    objects_.clear();
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    // Newest first: later modules may use earlier ones while they go.
    auto modules = std::move(modules_);
    // The list has been moved to a local, so a release callback that adopts another module can't
    // disturb the iteration.
    modules_.clear();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        // The release callback runs while the module still exists; the Runtime's share of
        // ownership is dropped only afterwards.
        it->release(*this);
        it->module.reset();
    }
    // Done a second time here so that statics don't hold on to this run's values until the next
    // Runtime is made.
    for (auto& reset : staticResets()) reset();
}

void Runtime::adoptModule(std::shared_ptr<void> module, std::function<void(Runtime&)> release) {
    modules_.push_back({std::move(module), std::move(release)});
}

// Keeps systems_ sorted by frame slot without duplicates. upper_bound puts a newcomer behind those
// of the same slot, so equals run in the order they joined: with slots A, B, B a new B lands at
// index 3. During a phase, one inserted at or before the cursor waits for the next phase, while
// one inserted after it is still called in this one.
void Runtime::addSystem(RuntimeSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->frameSlot(),
                               [](FrameSlot slot, RuntimeSystem* s) { return slot < s->frameSlot(); });
    // Joining before the system being called: the phase's cursor moves with it.
    if (inSystemPhase_ && at - systems_.begin() <= systemCursor_) ++systemCursor_;
    systems_.insert(at, system);
}

void Runtime::removeSystem(RuntimeSystem* system) {
    auto at = std::find(systems_.begin(), systems_.end(), system);
    if (at == systems_.end()) return;
    // Stepping back lets the loop's increment land on the right system: if the one at index 2
    // removes itself, the cursor drops to 1, rises to 2 and finds the system that moved into the
    // gap.
    if (inSystemPhase_ && at - systems_.begin() <= systemCursor_) --systemCursor_;
    systems_.erase(at);
}

// Systems may join or leave while a phase runs (a trigger moment that creates an
// animated object, say): each remaining system is called exactly once.
template <class F>
void Runtime::forEachSystem(F&& call) {
    // A phase may start inside another (a pause raised by a system): the outer one carries on after it.
    const long outerCursor = systemCursor_;
    const bool outerPhase = inSystemPhase_;
    inSystemPhase_ = true;
    // The cursor is signed because removing the system at index 0 during its own call takes it to
    // -1 before the increment. The size is read each turn since the list may change.
    for (systemCursor_ = 0; systemCursor_ < static_cast<long>(systems_.size()); ++systemCursor_)
        call(*systems_[static_cast<size_t>(systemCursor_)]);
    systemCursor_ = outerCursor;
    inSystemPhase_ = outerPhase;
}

// ---- objects ---------------------------------------------------------------

SceneObject* Runtime::newObject(std::string name, SceneObject* parent, Scene* scene) {
    // objects_ owns the object through a unique_ptr, so its address stays the same when the vector
    // grows. The caller still has to set constructed_ and call refreshActive.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* o = objects_.back().get();
    ++objectsCreated_;
    // A child takes its parent's scene, whatever scene was passed in; the argument counts for
    // roots alone.
    o->scene_ = parent ? parent->scene_ : scene;
    if (parent) {
        o->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o->transform_);
    }
    return o;
}

SceneObject* Runtime::createObject(std::string name, SceneObject* parent) {
    SceneObject* o = newObject(std::move(name), parent, activeScene_);
    o->constructed_ = true;
    o->refreshActive(parent ? parent->activeInHierarchy() : true);
    return o;
}

void Runtime::componentAttached(Component& c) {
    components_.push_back(&c);
    // A component without a type, or whose type isn't yet known to lack an update, is listed; step
    // drops it later if its call turns out to do nothing.
    if (!c.type_ || !c.type_->noUpdate) updaters_.push_back(&c);
    if (!c.type_ || !c.type_->noLateUpdate) lateUpdaters_.push_back(&c);
}

void Runtime::activateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        // Set before the call, so that an activation caused by onCreate itself doesn't run it
        // twice.
        c.created_ = true;
        c.onCreate();
        // onCreate may have destroyed the component or switched its object off. In the second case
        // onEnable waits for the next activation, and onCreate isn't repeated.
        if (c.destroyed_ || !c.object_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledMomentRan_) {
        // Pairs each onEnable with one onDisable: deactivateComponent runs the latter when this
        // flag is set and clears it.
        c.enabledMomentRan_ = true;
        c.onEnable();
        // A component switched off and on again before its start keeps its one place in the queue.
        if (!c.started_ && !c.queuedForStart_) {
            c.queuedForStart_ = true;
            startQueue_.push_back(&c);
        }
    }
}

void Runtime::deactivateComponent(Component& c) {
    if (c.enabledMomentRan_) {
        c.enabledMomentRan_ = false;
        c.onDisable();
    }
    // Comes after onDisable, so routines started there are stopped too. Pending invokes survive
    // being disabled; they are cancelled on destruction.
    routines_.stopAll(&c);
}

// Only queues: the object stays alive and usable until flushDestroyed near the end of the frame.
// The pending flag turns repeated requests into one.
void Runtime::destroy(SceneObject* object) {
    if (!object || !object->isAlive() || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Runtime::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // Components have no pending flag, so one may be queued twice; flushDestroyed skips the second
    // entry because destroyed_ is set by then.
    componentDestroyQueue_.push_back(component);
}

// The disable and destroy moments run before this returns, but the memory stays until
// freeGraveyard.
void Runtime::destroyImmediate(SceneObject* object) {
    if (!object || !object->isAlive()) return;
    destroyNow(object);
}

void Runtime::destroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    destroyComponentNow(component);
}

void Runtime::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    deactivateComponent(*c);
    // Set before onDestroy, so a request in there to destroy the same component does nothing.
    // Handles stay alive until markDead, which lets onDestroy still use them.
    c->destroyed_ = true;
    if (c->created_) c->onDestroy();
    // Repeated because onDestroy may have started routines of its own.
    routines_.stopAll(c);
    routines_.cancelInvoke(c, {});
    c->markDead();
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Leaves the object's list at once but keeps the memory, since components_, the update
        // lists and the start queue may still hold its raw pointer.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
    objectsDirty_ = true;
}

void Runtime::destroyNow(SceneObject* object) {
    if (!object->isAlive()) return;
    // Switching it off first gives every component its disabled moment.
    if (object->activeInHierarchy_) {
        object->activeSelf_ = false;
        object->refreshActive(false);
    }
    if (subtreeDepth_ == subtreeLists_.size()) subtreeLists_.emplace_back();
    // Each nesting level has its own list: the outer call uses list 0, and a destroyImmediate made
    // from an onDestroy uses list 1, so the inner call doesn't overwrite the walk in progress.
    std::vector<SceneObject*>& subtree = subtreeLists_[subtreeDepth_++];
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{subtreeDepth_};
    subtree.clear();
    object->forEachDescendant([&](SceneObject& o) { subtree.push_back(&o); });
    // All destroy moments of the subtree run before the next loop marks anything dead, so a
    // component's onDestroy can still reach parents, children and siblings through handles.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            deactivateComponent(*c);
            c->destroyed_ = true;
            if (c->created_) c->onDestroy();
            routines_.stopAll(c.get());
            routines_.cancelInvoke(c.get(), {});
        }
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) c->markDead();
        o->markDead();
    }
    object->transform_.detachFromParent();
    objectsDirty_ = true;
}

void Runtime::flushDestroyed() {
    // Destruction moments may ask for more destruction; those finish in this frame too,
    // up to a depth no sound chain reaches. Beyond it the rest waits for the next frame.
    constexpr int maxRounds = 8;
    flushingDestroyed_ = true;
    // Clears the flag on every way out, including the early return below; otherwise freeGraveyard
    // would refuse to free from then on.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{flushingDestroyed_};
    // Rounds 0 to 7 do work; requests still queued when round reaches 8 fail the check and stay
    // queued. If A's onDestroy asks for B's object and B's asks for C's, that takes three rounds
    // at most.
    for (int round = 0; !destroyQueue_.empty() || !componentDestroyQueue_.empty(); ++round) {
        if (!LIMBER_CHECK(round < maxRounds, "destruction moments still ask for more destruction after 8 rounds"))
            return;
        // Swapped with lists kept for the purpose, so that both keep their room.
        std::swap(componentDestroyQueue_, componentsDestroying_);
        componentDestroyQueue_.clear();
        for (Component* c : componentsDestroying_)
            if (!c->destroyed_) destroyComponentNow(c);
        componentsDestroying_.clear();
        // Swapped after the components have gone, so an object that one of them asks to destroy
        // goes in this same round. A component asked for by an object waits for the next round.
        std::swap(destroyQueue_, objectsDestroying_);
        destroyQueue_.clear();
        for (SceneObject* o : objectsDestroying_)
            if (o->isAlive()) destroyNow(o);
        objectsDestroying_.clear();
    }
}

void Runtime::freeGraveyard() {
    // While flushDestroyed works through its lists (a destruction moment that loads
    // a scene at once), their objects stay; the memory goes at the end of the frame.
    if (!objectsDirty_ || flushingDestroyed_) return;
    // Everything destroyed is already dead to handles and queries; memory goes now,
    // after every moment of the frame has run.
    auto gone = [](Component* c) { return c->destroyed_; };
    // Destruction still asked for of what a scene unload has just destroyed: nothing
    // is left to do, and the queues must not outlive the memory.
    std::erase_if(componentDestroyQueue_, gone);
    std::erase_if(destroyQueue_, [](SceneObject* o) { return !o->isAlive(); });
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone), startQueue_.end());
    // The owners go last: the filters above read destroyed_ through raw pointers, which must still
    // point at live memory.
    componentGraveyard_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->isAlive(); }), objects_.end());
    objectsDirty_ = false;
}

// Moves the whole tree, up to its root, because unloadScenes decides by the root's scene; marking
// a child alone wouldn't save it from its parent's destruction.
void Runtime::dontDestroyOnLoad(SceneObject* object) {
    if (!object || !object->isAlive()) return;
    SceneObject* root = object;
    while (root->parent()) root = root->parent();
    root->forEachDescendant([&](SceneObject& o) { o.scene_ = persistentScene_; });
}

// A plain name matches the first active object in objects_, at any depth. With a slash, the first
// part must name a root: "Canvas/Panel/Title" splits at index 6, then "Panel/Title" is looked up
// below "Canvas". If that fails, or finds something inactive, later roots of the same name are
// tried.
SceneObject* Runtime::find(std::string_view pathOrName) const {
    bool isPath = pathOrName.find('/') != std::string_view::npos;
    for (auto& o : objects_) {
        if (!o || !o->isAlive() || !o->activeInHierarchy()) continue;
        if (!isPath) {
            if (o->name() == pathOrName) return o.get();
            continue;
        }
        if (o->parent()) continue;
        auto slash = pathOrName.find('/');
        if (o->name() != pathOrName.substr(0, slash)) continue;
        Transform* t = o->transform().find(pathOrName.substr(slash + 1));
        if (t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
    }
    return nullptr;
}

std::vector<SceneObject*> Runtime::rootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && o->isAlive() && !o->parent()) out.push_back(o.get());
    return out;
}

// Includes inactive objects and those whose destruction is queued, since both are still alive.
std::vector<SceneObject*> Runtime::allObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && o->isAlive()) out.push_back(o.get());
    return out;
}

size_t Runtime::objectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o && o->isAlive(); }));
}

// ---- templates --------------------------------------------------------------

SceneObject* Runtime::instantiateDescription(const Template& templ, SceneObject* parent, const std::string& name,
                                             const glm::vec3* position, const glm::quat* rotation) {
    SceneObject* o = SceneBuilder(*this, *assets_).buildTemplate(templ, parent, activeScene_);
    if (!o) return nullptr;
    // Name and placement are set before refreshActive, so the first moments of the new components
    // already see them.
    o->name_ = name;
    if (position) o->transform_.setPosition(*position);
    if (rotation) o->transform_.setRotation(*rotation);
    std::vector<SceneObject*> built;
    o->forEachDescendant([&](SceneObject& x) { built.push_back(&x); });
    // The whole tree is marked before refreshActive, so no component wakes in a half-finished
    // copy.
    for (SceneObject* x : built) x->constructed_ = true;
    o->refreshActive(parent ? parent->activeInHierarchy() : true);
    return o;
}

SceneObject* Runtime::instantiate(const Template& templ, SceneObject* parent) {
    if (!templ.valid) {
        Log::error("Template \"" + templ.name + "\" could not be read; nothing was created");
        return nullptr;
    }
    return instantiateDescription(templ, parent, templ.root.name + "(Clone)", nullptr, nullptr);
}

SceneObject* Runtime::instantiate(const Template& templ, const glm::vec3& position, const glm::quat& rotation,
                                  SceneObject* parent) {
    if (!templ.valid) {
        Log::error("Template \"" + templ.name + "\" could not be read; nothing was created");
        return nullptr;
    }
    return instantiateDescription(templ, parent, templ.root.name + "(Clone)", &position, &rotation);
}

// ---- scenes ----------------------------------------------------------------

const std::vector<std::string>& Runtime::buildList() const { return assets_->buildList(); }

// Records the request; a later one in the same frame replaces it. The load happens at the end of a
// step that isn't held.
void Runtime::loadScene(const std::string& name) { pendingScene_ = name; }

void Runtime::loadScene(int buildIndex) {
    // An index out of range leaves an earlier request in place.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList().size())) {
        Log::error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildList()[static_cast<size_t>(buildIndex)];
}

// Destroys at once rather than through the queue, sparing trees in the persistent scene. The
// active scene is gone afterwards, so the caller must set a new one before objects are created.
void Runtime::unloadScenes() {
    for (auto& o : objects_)
        if (o && o->isAlive() && !o->parent() && o->scene_ != persistentScene_) destroyNow(o.get());
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return !s->persistent; }), scenes_.end());
    activeScene_ = nullptr;
}

bool Runtime::loadSceneNow(const std::string& name) {
    // Read before anything is unloaded, so an unknown name leaves the present scene running.
    auto desc = assets_->loadScene(name);
    if (!desc) {
        Log::error("Scene \"" + name + "\" is not in the build");
        return false;
    }
    unloadScenes();
    freeGraveyard();
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->buildIndex = assets_->buildIndexOf(name);
    scene->handle = nextSceneHandle_++;
    activeScene_ = scene.get();
    scenes_.push_back(std::move(scene));

    std::vector<SceneObject*> roots = SceneBuilder(*this, *assets_).buildScene(*desc, activeScene_);
    // Every root's tree is marked before the first is activated, so early onCreate calls find the
    // scene complete. The alive check below covers roots destroyed by an earlier root's moments.
    for (SceneObject* r : roots) r->forEachDescendant([](SceneObject& x) { x.constructed_ = true; });
    for (SceneObject* r : roots)
        if (r->isAlive()) r->refreshActive(true);
    Log::info("Loaded scene " + name);
    return true;
}

void Runtime::applyPendingLoad() {
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    // Cleared before loading, so a loadScene called while the new scene wakes counts as a new
    // request and is kept for a later frame.
    pendingScene_.reset();
    loadSceneNow(name);
}

// ---- frames ----------------------------------------------------------------

void Runtime::step() { step(options_->fixedDelta); }

void Runtime::step(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    if (realDelta > options_->maxDelta) realDelta = options_->maxDelta;
    ++time_.frameCount;
    if (paused()) {
        // While held, real time alone moves on; time and unscaledTime stand still.
        time_.realtimeSinceStartup += realDelta;
        return heldStep();
    }
    time_.unscaledDeltaTime = realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup += realDelta;
    time_.time += time_.deltaTime;

    forEachSystem([](RuntimeSystem& s) { s.beforeUpdate(); });

    // Components enabled during this pass start next frame.
    std::swap(startQueue_, startBatch_);
    for (Component* c : startBatch_) {
        // Cleared before the checks, so a component skipped for being inactive can be queued again
        // by activateComponent.
        c->queuedForStart_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue; // queued again when next enabled
        if (destroyPendingAbove(c->object_)) continue; // it goes at the end of this frame: it never starts
        c->started_ = true;
        c->onStart();
    }
    startBatch_.clear();

    // Components added during a pass wait for the next; kinds with nothing to do
    // each frame leave the list after their first call.
    bool idle = false;
    size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) {
            c->onUpdate();
            idle |= c->noUpdate_;
        }
    }
    // Removal waits until the pass is over, so the indexes hold. The type is tested as well, which
    // also drops listed components of a kind found to have no update.
    if (idle) std::erase_if(updaters_, [](Component* c) { return c->noUpdate_ || (c->type_ && c->type_->noUpdate); });
    routines_.tick();
    forEachSystem([](RuntimeSystem& s) { s.afterRoutines(); });
    idle = false;
    count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) {
            c->onLateUpdate();
            idle |= c->noLateUpdate_;
        }
    }
    if (idle)
        std::erase_if(lateUpdaters_, [](Component* c) { return c->noLateUpdate_ || (c->type_ && c->type_->noLateUpdate); });
    forEachSystem([](RuntimeSystem& s) { s.afterLateUpdate(); });
    flushDestroyed();
    freeGraveyard();
    // Comes after destruction, so the old scene's queued requests are settled first, and before
    // endFrame, which then sees the new scene. Its components start next frame.
    applyPendingLoad();
    forEachSystem([](RuntimeSystem& s) { s.endFrame(); });
}

// A frame without starts, updates, routines or late updates. Queued destruction is still carried
// out, but a pending scene load waits for a frame that isn't held.
void Runtime::heldStep() {
    time_.unscaledDeltaTime = 0;
    time_.deltaTime = 0;
    // A system may resume the game part-way; the rest of this frame stays held.
    auto run = [this](void (RuntimeSystem::*moment)()) {
        forEachSystem([moment](RuntimeSystem& s) {
            if (s.runsWhilePaused()) (s.*moment)();
        });
    };
    run(&RuntimeSystem::beforeUpdate);
    run(&RuntimeSystem::afterRoutines);
    run(&RuntimeSystem::afterLateUpdate);
    flushDestroyed();
    freeGraveyard();
    run(&RuntimeSystem::endFrame);
}

void Runtime::runFor(double seconds) {
    // Rounds to the nearest whole frame: with a fixedDelta of 0.25, 0.6 seconds gives 2.4 and runs
    // 2 frames, while 0.7 gives 2.8 and runs 3. A quit request ends the run early.
    long long frames = static_cast<long long>(seconds / options_->fixedDelta + 0.5);
    for (long long i = 0; i < frames && !quitRequested_; ++i) step();
}

void Runtime::runFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

bool Runtime::runUntil(const std::function<bool()>& done, double maxSeconds) {
    // Counted in real time, so that a wait ends also while an ad holds the game.
    double end = time_.realtimeSinceStartup + maxSeconds;
    while (!done()) {
        // The condition is tested before the time limit, so one that comes true in the last frame
        // still counts. The epsilon keeps rounding in the summed clock from costing an extra
        // frame.
        if (time_.realtimeSinceStartup + Time::epsilon >= end || quitRequested_) return false;
        step();
    }
    return true;
}

void Runtime::setPaused(bool paused, PauseReason reason) {
    bool was = this->paused();
    auto bit = static_cast<unsigned>(reason);
    // Each reason holds its own bit, so the game resumes when the last is cleared: with bits 1 and
    // 2 set the value is 3, and clearing 1 leaves 2 and the game still held. Callbacks run only
    // when the overall state changes.
    pauseReasons_ = paused ? (pauseReasons_ | bit) : (pauseReasons_ & ~bit);
    if (this->paused() == was) return;
    paused = this->paused();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) c->onApplicationPause(paused);
    }
    forEachSystem([paused](RuntimeSystem& s) { s.onPause(paused); });
    // Follows the pause moments, so settings they change are written too.
    if (paused) settings_->flush();
}

} // namespace limber
