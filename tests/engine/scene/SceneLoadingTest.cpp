#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/core/FieldCodec.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace limber {
namespace {

class SceneProbe : public Component {
public:
    std::string label;
    int count = 0;
    float speed = 0;
    glm::vec3 offset{0.f};
    bool survive = false;
    Ref<SceneObject> other;
    Ref<SceneProbe> probe;
    std::vector<Ref<SceneObject>> many;
    EventList onPoke;
    int bumped = 0;
    inline static std::vector<std::string> created;

    void onCreate() override {
        created.push_back(label);
        if (survive) runtime().dontDestroyOnLoad(&sceneObject());
    }
    void Bump(int by) { bumped += by; }
};

LIMBER_COMPONENT(SceneProbe) {
    type.field("label", &SceneProbe::label)
        .field("count", &SceneProbe::count)
        .field("speed", &SceneProbe::speed)
        .field("offset", &SceneProbe::offset)
        .field("survive", &SceneProbe::survive)
        .field("other", &SceneProbe::other)
        .field("probe", &SceneProbe::probe)
        .field("many", &SceneProbe::many)
        .field("onPoke", &SceneProbe::onPoke)
        .operation("Bump", &SceneProbe::Bump);
}

SceneProbe* probeNamed(Runtime& rt, const std::string& label) {
    for (auto* p : rt.findObjectsOfType<SceneProbe>(true))
        if (p->label == label) return p;
    return nullptr;
}

struct SceneLoading : ::testing::Test {
    void SetUp() override { SceneProbe::created.clear(); }
    test::TestWorld world;
};

TEST_F(SceneLoading, FieldsReferencesAndEventsComeFromTheFile) {
    ASSERT_TRUE(world->loadSceneNow("First"));
    EXPECT_TRUE(world.log().contains("Loaded scene First", LogLevel::Info));
    EXPECT_EQ(world->activeScene()->name, "First");
    EXPECT_EQ(world->activeScene()->buildIndex, 0);

    SceneProbe* root = probeNamed(world.runtime(), "root");
    SceneProbe* child = probeNamed(world.runtime(), "child");
    ASSERT_TRUE(root && child);
    EXPECT_EQ(root->count, 7);
    EXPECT_FLOAT_EQ(root->speed, 2.5f);
    EXPECT_EQ(root->offset, glm::vec3(1, 0, 0));
    EXPECT_EQ(root->other.get(), &child->sceneObject());
    EXPECT_EQ(root->probe.get(), child);
    ASSERT_EQ(root->many.size(), 2u);
    EXPECT_EQ(root->many[0]->name(), "Keeper");
    EXPECT_EQ(root->many[1].get(), &root->sceneObject());
    EXPECT_NEAR(root->transform().forward().x, 1.f, 1e-5f);

    root->onPoke.invoke();
    EXPECT_EQ(child->bumped, 5);
    EXPECT_FALSE(child->sceneObject().activeSelf()) << "calls run in list order";
    EXPECT_EQ(world.log().lines().size(), 1u) << "a good file logs nothing but the load";
}

TEST_F(SceneLoading, NestedTemplatesResolveInsideThemselvesAndTakeOverrides) {
    ASSERT_TRUE(world->loadSceneNow("First"));
    SceneObject* placed = world->find("Root/PlacedWidget");
    ASSERT_NE(placed, nullptr);
    SceneProbe* widget = placed->getComponent<SceneProbe>();
    SceneProbe* knob = placed->transform().find("Knob")->sceneObject().getComponent<SceneProbe>();
    EXPECT_EQ(widget->other.get(), &knob->sceneObject());
    EXPECT_EQ(knob->label, "overridden");
    EXPECT_EQ(knob->other->name(), "Root") << "an override's references resolve in the outer file";
    EXPECT_EQ(placed->transform().localPosition(), glm::vec3(0, 1, 0));
    // A placing override moves and turns the template's object (a level's camera) and keeps its components.
    EXPECT_EQ(knob->transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_NEAR(knob->transform().localRotation().y, std::sqrt(0.5f), 1e-5f);
}

TEST_F(SceneLoading, APlacedTemplateAddsComponentsAndChildrenOfItsOwn) {
    ASSERT_TRUE(world->loadSceneNow("First"));
    SceneObject* placed = world->find("Root/PlacedWidget");
    ASSERT_NE(placed, nullptr);
    SceneProbe* added = probeNamed(world.runtime(), "added");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(&added->sceneObject(), placed) << "on the copy's root, after the template's own";
    EXPECT_EQ(placed->getComponent<SceneProbe>()->label, "widget");
    EXPECT_EQ(added->other.get(), &placed->transform().find("Knob")->sceneObject()) << "references reach into the copy";
    SceneProbe* extra = probeNamed(world.runtime(), "extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->transform().parent(), &placed->transform());
    EXPECT_EQ(extra->other->name(), "Root");
    EXPECT_NE(std::find(SceneProbe::created.begin(), SceneProbe::created.end(), "added"), SceneProbe::created.end())
        << "created with the scene";
}

TEST_F(SceneLoading, LoadingReplacesTheSceneAndKeepsSurvivors) {
    world->loadSceneNow("First");
    Ref<SceneObject> keeper(world->find("Keeper"));
    Ref<SceneObject> root(world->find("Root"));
    world->loadScene(1); // by build index, at the end of the frame
    EXPECT_TRUE(root.alive());
    world->step();
    EXPECT_FALSE(root.alive());
    EXPECT_TRUE(keeper.alive());
    EXPECT_EQ(world->activeScene()->name, "Second");
    EXPECT_TRUE(world.log().contains("Loaded scene Second", LogLevel::Info));
    EXPECT_NE(probeNamed(world.runtime(), "second"), nullptr);
    world->loadScene("First");
    world->step();
    EXPECT_EQ(world->findObjectsOfType<SceneProbe>().size(), 7u + 1u) << "a second keeper arrives with the scene";
}

TEST_F(SceneLoading, TemplateCopiesAreDeepNamedAndCreatedInsideTheCall) {
    auto templ = world->assets().loadTemplate("Widget");
    ASSERT_TRUE(templ && templ->valid);
    SceneObject* a = world->instantiate(*templ);
    EXPECT_EQ(SceneProbe::created, (std::vector<std::string>{"widget", "knob"}));
    SceneObject* b = world->instantiate(*templ, glm::vec3(4, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a->name(), "Widget(Clone)");
    EXPECT_EQ(b->transform().position(), glm::vec3(4, 0, 0));
    SceneProbe* knobB = b->transform().find("Knob")->sceneObject().getComponent<SceneProbe>();
    EXPECT_EQ(knobB->other.get(), b) << "references point into the copy, not the first one";
    knobB->label = "changed";
    EXPECT_EQ(a->transform().find("Knob")->sceneObject().getComponent<SceneProbe>()->label, "knob");
}

// Copies after the first few take the values decoded for an earlier one: each must
// still get the file's values as its own, and references into itself.
TEST_F(SceneLoading, EveryCopyOfATemplateGetsTheFileValuesAsItsOwn) {
    auto templ = world->assets().loadTemplate("Widget");
    ASSERT_TRUE(templ && templ->valid);
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 5; ++i) {
        copies.push_back(world->instantiate(*templ));
        if (i == 2) { // an edited copy changes nothing of those after it
            SceneProbe* edited = copies.back()->getComponent<SceneProbe>();
            edited->label = "edited";
            edited->count = 99;
            edited->offset.x = 7.f;
            edited->many.clear();
        }
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        SceneProbe* p = copies[i]->getComponent<SceneProbe>();
        SceneObject* knob = &copies[i]->transform().find("Knob")->sceneObject();
        if (i == 2) {
            EXPECT_EQ(p->label, "edited");
            EXPECT_EQ(p->count, 99);
            EXPECT_TRUE(p->many.empty());
            continue;
        }
        EXPECT_EQ(p->label, "widget");
        EXPECT_EQ(p->count, 3);
        EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
        EXPECT_EQ(p->other.get(), knob);
        ASSERT_EQ(p->many.size(), 1u);
        EXPECT_EQ(p->many[0].get(), knob);
        EXPECT_EQ(knob->getComponent<SceneProbe>()->other.get(), copies[i]);
    }
}

TEST_F(SceneLoading, ResourcesListTemplatesByComponentKind) {
    auto found = world->assets().templatesWith(*ComponentRegistry::instance().find("SceneProbe"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name, "Widget");
}

TEST_F(SceneLoading, BadFilesAreReportedWithFileAndPlaceAndNeverCrash) {
    ASSERT_TRUE(world->loadSceneNow("Broken"));
    const std::string file = "assets/scenes/Broken.json: ";
    for (const char* expected : {
             "objects[0].components[0].type: unknown component type \"NoSuchComponent\"",
             "objects[0].components[1].fields.nosuchfield: unknown field of SceneProbe",
             "objects[0].components[1].fields.onPoke[0].call: unknown operation \"NoSuchOperation\" of SceneProbe",
             "objects[1].template: unknown template \"NoSuchTemplate\"",
             "objects[2].wat: unknown key",
             "objects[0].components[1].fields.count: expected a number",
             "objects[0].components[1].fields.other: reference \"Nowhere/At/All\" names no object in this file",
             "objects[3].overrides[0]: an override names a \"component\" and its \"fields\", or a \"position\" or \"rotation\"",
             "objects[3].overrides[1].position: expected an array of 3 numbers within \u00b11e6",
         })
        EXPECT_TRUE(world.log().contains(file + expected, LogLevel::Error)) << expected;
    SceneProbe* kept = probeNamed(world.runtime(), "kept");
    ASSERT_NE(kept, nullptr) << "the rest of the file still loads";
    EXPECT_FALSE(kept->other);
    EXPECT_NE(world->find("B"), nullptr);

    EXPECT_FALSE(world->loadSceneNow("Missing"));
    EXPECT_TRUE(world.log().contains("Scene \"Missing\" is not in the build", LogLevel::Error));
    auto loop = world->assets().loadTemplate("Loop");
    ASSERT_TRUE(loop);
    world->instantiate(*loop); // a template that contains itself stops with an error
    auto truncated = world->assets().loadTemplate("Truncated");
    ASSERT_TRUE(truncated);
    EXPECT_FALSE(truncated->valid);
    EXPECT_EQ(world->instantiate(*truncated), nullptr);
    EXPECT_TRUE(world.log().containsSubstring("Truncated.json: not valid JSON"));
}

} // namespace
} // namespace limber
