/*
 * Pins down when a component's moments run and in which order, through creation, switching,
 * destruction and pause. Recorder components append "label.moment" to a global journal, and the
 * tests drive the world with step() and compare the whole journal. Creation and enabling happen
 * inside addComponent on an active object, start waits for a frame, and a queued destruction is
 * carried out at the end of one. Other tests cover handles, component searches and the saving of
 * settings on a pause.
 */
#include "engine/core/FieldCodec.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/settings/StoredSettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Global, because components made anywhere in a test must write to the same list in the order they
// are called.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string label = "r";
    void onCreate() override { journal.push_back(label + ".create"); }
    void onEnable() override { journal.push_back(label + ".enable"); }
    void onStart() override { journal.push_back(label + ".start"); }
    void onUpdate() override {
        if (logUpdates) journal.push_back(label + ".update");
    }
    void onLateUpdate() override {
        if (logUpdates) journal.push_back(label + ".late");
    }
    void onDisable() override { journal.push_back(label + ".disable"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
    // Off by default, so that tests about other moments are not filled with an entry for each
    // frame.
    bool logUpdates = false;
};

LIMBER_COMPONENT(Recorder) { type.field("label", &Recorder::label).field("logUpdates", &Recorder::logUpdates); }

using Journal = std::vector<std::string>;

class MomentOrder : public ::testing::Test {
protected:
    // Without this, entries of an earlier test would stand ahead of this one's.
    void SetUp() override { journal.clear(); }
    // The label is set after addComponent returns. On an active object the create and enable
    // entries are therefore already written as "r."; on an inactive one those moments are still to
    // come and carry the given label.
    Recorder* make(SceneObject* o, const std::string& label) {
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        return r;
    }
    test::TestWorld world;
};

TEST_F(MomentOrder, FullLifeOfOneComponent) {
    SceneObject* o = world->createObject("A");
    auto* r = o->addComponent<Recorder>();
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable"})) << "creation and enabled run inside addComponent";
    r->logUpdates = true;
    world->step();
    world->step();
    world->destroy(o);
    EXPECT_TRUE(r->isAlive()) << "destruction waits for the end of the frame";
    world->step();
    // The third update and late entries belong to the frame in which destruction was already
    // queued: the object still gets that whole frame, then disable and destroy. Start appears once
    // for the three frames.
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "r.start", "r.update", "r.late", "r.update", "r.late",
                                "r.update", "r.late", "r.disable", "r.destroy"}));
}

// A copy made and replaced before its first frame (two quick presses of one
// button) must not act on its first frame: it is gone at the end of it.
TEST_F(MomentOrder, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    SceneObject* parent = world->createObject("P");
    // The child gets its recorder before the parent does, so the parent-first order at the end
    // comes from the hierarchy and not from the order of adding.
    make(world->createObject("C", parent), "c");
    make(parent, "p");
    world->destroy(parent);
    world->step();
    // The whole subtree is disabled before its first destroy moment runs, parent before child in
    // both passes.
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "r.create", "r.enable", "p.disable", "c.disable", "p.destroy", "c.destroy"}))
        << "created and switched on inside addComponent, then gone without a first frame";
}

TEST_F(MomentOrder, SwitchingRunsThroughActiveDescendantsOnly) {
    SceneObject* root = world->createObject("Root");
    SceneObject* child = world->createObject("Child", root);
    SceneObject* off = world->createObject("Off", root);
    // Switched off before it gets a recorder, so that recorder is not even created yet.
    off->setActive(false);
    SceneObject* grandchild = world->createObject("Grand", child);
    make(root, "root");
    make(child, "child");
    make(off, "off");
    make(grandchild, "grand");
    journal.clear();

    root->setActive(false);
    // Off has no entry, as it was inactive already.
    EXPECT_EQ(journal, (Journal{"root.disable", "child.disable", "grand.disable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // The object's own switch is untouched by its ancestor's, so switching the root on again
    // brings it back.
    EXPECT_TRUE(grandchild->activeSelf());
    journal.clear();
    root->setActive(true);
    // Only enable runs again; creation happens once. Off stays out because its own switch is still
    // off.
    EXPECT_EQ(journal, (Journal{"root.enable", "child.enable", "grand.enable"}));
    journal.clear();
    off->setActive(true);
    EXPECT_EQ(journal, (Journal{"off.create", "off.enable"})) << "creation waits until the object is first active";
}

TEST_F(MomentOrder, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    SceneObject* o = world->createObject("A");
    o->setActive(false);
    auto* r = make(o, "r");
    // Set while the object is inactive, before the component has had any moment.
    r->setEnabled(false);
    o->setActive(true);
    world->step();
    // Activating the object creates the component even though it is disabled; enable and start
    // wait for its own switch.
    EXPECT_EQ(journal, (Journal{"r.create"}));
    r->setEnabled(true);
    world->step();
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "r.start"}));
}

// Switched off again before its first frame, a component waits to start until it
// is on; switched back on in the same frame, it starts on the next as if never off.
TEST_F(MomentOrder, OnAndOffBeforeTheFirstFrameStartsOnlyWhileOn) {
    auto* off = make(world->createObject("Off"), "off");
    off->setEnabled(false);
    auto* back = make(world->createObject("Back"), "back");
    back->setEnabled(false);
    back->setEnabled(true);
    world->step();
    // (Each is labelled once added: its first two moments carry the default label.)
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "off.disable", "r.create", "r.enable", "back.disable",
                                "back.enable", "back.start"}));
    journal.clear();
    world->step();
    EXPECT_TRUE(journal.empty()) << "still off: never started";
    off->setEnabled(true);
    world->step();
    EXPECT_EQ(journal, (Journal{"off.enable", "off.start"}));
}

TEST_F(MomentOrder, StartRunsOnTheFrameAfterCreationDuringAFrame) {
    struct Spawner : Component {
        void onUpdate() override {
            if (!spawned) {
                spawned = true;
                // Added in the middle of the updates, so create and enable run here at once. The
                // flag above keeps it to one, as this method runs each frame.
                auto* r = sceneObject().addComponent<Recorder>();
                r->label = "late";
                // Logging is on from the start, so a missing "late.update" after the first step
                // means there was no call, not merely no entry.
                r->logUpdates = true;
            }
        }
        bool spawned = false;
    };
    world->createObject("A")->addComponent<Spawner>();
    world->step();
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable"})) << "a component made during the updates starts next frame";
    world->step();
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "late.start", "late.update", "late.late"}));
}

TEST_F(MomentOrder, HandlesReadAsNotAliveAfterDestruction) {
    SceneObject* o = world->createObject("A");
    SceneObject* child = world->createObject("B", o);
    auto* r = make(child, "r");
    Ref<SceneObject> ref(o);
    Ref<SceneObject> childRef(child);
    Ref<Recorder> compRef(r);
    Ref<Recorder> none;
    EXPECT_FALSE(none);
    // Takes the child and its component along, and the handles report it at once, before any step.
    world->destroyImmediate(o);
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(childRef.alive());
    EXPECT_FALSE(compRef.alive());
    EXPECT_EQ(journal.back(), "r.destroy");
    // Even a search that includes inactive objects no longer finds it.
    EXPECT_EQ(world->findObjectOfType<Recorder>(true), nullptr);
    world->step(); // memory goes at the end of the frame; the handles stay safe
    EXPECT_FALSE(compRef.alive());
}

TEST_F(MomentOrder, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = world->createObject("A");
    auto* r = make(o, "r");
    world->destroy(r);
    // The destruction is only queued until this frame ends.
    world->step();
    EXPECT_TRUE(o->isAlive());
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "r.destroy");
}

TEST_F(MomentOrder, FindingComponents) {
    SceneObject* root = world->createObject("Root");
    SceneObject* a = world->createObject("A", root);
    SceneObject* b = world->createObject("B", a);
    auto* deep = make(b, "deep");
    // B's own switch stays on, but with A off it is inactive in the hierarchy, and that is what
    // the searches go by.
    a->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects, here and in the world's searches below.
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(world->findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world->findObjectOfType<Recorder>(true), deep);
    a->setActive(true);
    auto* top = make(root, "top");
    // The search upwards begins at the object itself: B finds its own recorder, while A has none
    // and goes on to the root's.
    EXPECT_EQ(b->getComponentInParent<Recorder>(), deep);
    EXPECT_EQ(a->getComponentInParent<Recorder>(), top);
    EXPECT_EQ(world->findObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(world->find("Root/A/B"), b);
    // A bare name finds an object at any depth, without its path.
    EXPECT_EQ(world->find("B"), b);
    EXPECT_EQ(b->path(), "Root/A/B");
}

TEST_F(MomentOrder, PauseAndResumeReachActiveComponents) {
    struct Pausable : Component {
        void onApplicationPause(bool p) override { seen.push_back(p); }
        std::vector<bool> seen;
    };
    auto* p = world->createObject("A")->addComponent<Pausable>();
    world->setPaused(true);
    // Pausing twice is one change of state, so the component hears of it once.
    world->setPaused(true);
    world->setPaused(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

// A pause (the app sent to the background, where a phone may end it) writes the
// stored settings to disk at once.
TEST(RuntimePause, APauseWritesTheStoredSettingsToDisk) {
    // Declared before the runtime, so the folder object outlives it.
    test::TempDir data;
    RuntimeOptions options;
    options.dataDir = data.path();
    options.assetsDir = test::fixtureAssets();
    Runtime rt(options);
    rt.settings().setInt("TotalCoins", 42);
    rt.step();
    rt.setPaused(true);
    // A second store opened on the same folder sees only what is on disk. The runtime is still
    // running, so the value cannot come from a save at shutdown.
    EXPECT_EQ(StoredSettings(data.path()).getInt("TotalCoins"), 42) << "read back from the file";
    rt.setPaused(false);
}

} // namespace
} // namespace limber
