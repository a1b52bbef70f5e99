#include "engine/core/FieldCodec.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/Selectable.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <fstream>
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace limber {

// Records the numbers a scene binds to selection.
class SelectRecorder : public Component {
public:
    std::vector<int> selected;
    int deselected = 0;
    void OnSelect(int n) { selected.push_back(n); }
    void OnDeselect() { ++deselected; }
};

LIMBER_COMPONENT(SelectRecorder) {
    type.operation("OnSelect", &SelectRecorder::OnSelect).operation("OnDeselect", &SelectRecorder::OnDeselect);
}

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// A camera 10 units back looking along +Z, so the origin is at the screen's centre.
class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* c = rt.createObject("Camera");
        c->setTag("MainCamera");
        c->transform().setLocalPosition({0, 0, -10});
        camera = c->addComponent<Camera>();
    }
    Selectable* handle(const std::string& name, glm::vec3 position, bool drag = true) {
        SceneObject* o = rt.createObject(name);
        o->transform().setLocalPosition(position);
        auto* s = o->addComponent<Selectable>();
        if (drag) o->addComponent<DragTranslate>();
        return s;
    }
    glm::vec2 screenOf(const Selectable* s) const { return glm::vec2(camera->worldToScreenPoint(s->transform().position())); }

    test::TestWorld world;
    Runtime& rt = world.runtime();
    InputSystem& input = InputSystem::of(rt);
    Camera* camera = nullptr;
};

TEST_F(Selection, TheNearestWithinItsRadiusIsPicked) {
    Selectable* a = handle("A", {0, 0, 0});
    Selectable* b = handle("B", {3, 0, 0});
    Selectable* far = handle("Far", {0, 0, 40}); // on the same screen point as A
    glm::vec2 pa = screenOf(a), pb = screenOf(b);
    ASSERT_GT(pb.x - pa.x, 100.f);

    struct Case {
        const char* name;
        glm::vec2 point;
        Selectable* expected;
    };
    const Case cases[] = {
        {"on A and Far: the earlier wins the tie", pa, a},
        {"nearer A", pa + glm::vec2(20, 10), a},
        {"nearer B", pb - glm::vec2(30, 0), b},
        {"beyond every radius", pa + glm::vec2(0, 200), nullptr},
        {"between, out of reach of both", (pa + pb) * 0.5f, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(input.pick(c.point, *camera), c.expected) << c.name;
    b->pickRadius = 100.f;
    EXPECT_EQ(input.pick((pa + pb) * 0.5f, *camera), b) << "B's own radius reaches";
    a->sceneObject().setActive(false);
    EXPECT_EQ(input.pick(pa, *camera), far) << "an inactive object is not picked";
    far->transform().setLocalPosition({0, 0, -20});
    EXPECT_EQ(input.pick(pa, *camera), nullptr) << "behind the camera";
}

TEST_F(Selection, ASphereCatchesTheRayBeyondTheRadius) {
    Selectable* a = handle("A", {0, 0, 0});
    a->pickRadius = 0.f;
    a->sphereRadius = 0.5f;
    glm::vec2 edge = glm::vec2(camera->worldToScreenPoint({0.45f, 0, -0.1f}));
    EXPECT_EQ(input.pick(edge, *camera), a);
    glm::vec2 outside = glm::vec2(camera->worldToScreenPoint({0.6f, 0, 0}));
    EXPECT_EQ(input.pick(outside, *camera), nullptr);
}

TEST_F(Selection, OneSelectedAtATime) {
    Selectable* a = handle("A", {0, 0, 0});
    Selectable* b = handle("B", {2, 0, 0});
    b->deselectOnEmptyPress = false;
    std::vector<std::string> events;
    a->onSelect.addListener([&] { events.push_back("select A"); });
    a->onDeselect.addListener([&] { events.push_back("deselect A"); });
    b->onSelect.addListener([&] { events.push_back("select B"); });
    b->onDeselect.addListener([&] { events.push_back("deselect B"); });

    ScriptedPointer& script = ScriptedPointer::of(rt);
    script.press(screenOf(a));
    world->step();
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(a->isSelfSelected());
    EXPECT_EQ(a->selectingFinger(), -1) << "the finger came up; the selection stays";
    script.press(screenOf(a));
    script.press(screenOf(b));
    world->step();
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    script.press({5, 5}); // nothing there, but B keeps its selection
    world->step();
    EXPECT_TRUE(b->isSelected());
    b->deselectOnEmptyPress = true;
    script.press({5, 5});
    world->step();
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(events, (std::vector<std::string>{"select A", "select A", "deselect A", "select B", "deselect B"}));

    a->setSelfSelected(true);
    EXPECT_TRUE(a->isSelfSelected());
    a->setSelfSelected(false);
    EXPECT_FALSE(a->isSelected());
}

TEST_F(Selection, TheUiBlocksSelection) {
    Selectable* a = handle("A", {0, 0, 0});
    SceneObject* canvas = test::makeCanvas(rt);
    test::makeImage(rt, canvas, "Panel", {640, 360}, {50, 50});
    ScriptedPointer::of(rt).press(screenOf(a));
    world->step();
    EXPECT_FALSE(a->isSelected());
}

TEST_F(Selection, DraggingKeepsTheObjectUnderTheFingerAtItsDepth) {
    Selectable* a = handle("A", {1, 0.5f, 2});
    a->pickRadius = 40.f;
    float depth = camera->depthOf(a->transform().position());
    glm::vec2 start = screenOf(a) + glm::vec2(5, -3); // grabbed a little off-centre
    input.pointerDown(0, start);
    world->step();
    ASSERT_TRUE(a->isSelected());
    for (glm::vec2 step : {glm::vec2(40, 0), glm::vec2(80, 30), glm::vec2(200, -120)}) {
        input.pointerMove(0, start + step);
        world->step();
        EXPECT_NEAR(camera->depthOf(a->transform().position()), depth, 1e-4f);
        glm::vec2 at = screenOf(a);
        EXPECT_NEAR(at.x + 5, start.x + step.x, 1e-2f);
        EXPECT_NEAR(at.y - 3, start.y + step.y, 1e-2f);
    }
    glm::vec3 held = a->transform().position();
    input.pointerDown(1, {50, 50}); // another finger neither grabs nor moves it
    input.pointerMove(1, {90, 90});
    world->step();
    EXPECT_TRUE(near(a->transform().position(), held));
    EXPECT_FALSE(a->isSelected()) << "the second finger pressed on nothing";
}

TEST_F(Selection, TheLastMoveCountsBeforeFingerUpListeners) {
    Selectable* a = handle("A", {0, 0, 0});
    glm::vec3 seenAtUp{};
    input.onFingerUp([&](const Finger&) { seenAtUp = a->transform().position(); });
    input.pointerDown(0, {640, 360});
    input.pointerUp(0, {740, 360}); // no move event between
    world->step();
    EXPECT_GT(seenAtUp.x, 0.5f);
    EXPECT_TRUE(near(seenAtUp, a->transform().position()));
}

TEST_F(Selection, ADragThresholdHoldsSmallMovesBack) {
    Selectable* a = handle("A", {0, 0, 0});
    a->sceneObject().getComponent<DragTranslate>()->dragThreshold = 20.f;
    input.pointerDown(0, {640, 360});
    input.pointerMove(0, {650, 360});
    world->step();
    EXPECT_TRUE(near(a->transform().position(), {0, 0, 0}));
    input.pointerMove(0, {670, 360});
    world->step();
    EXPECT_NEAR(screenOf(a).x, 670.f, 1e-2f) << "past the threshold it catches up with the finger";
}

TEST_F(Selection, DeselectOnUpAndSwitchingOff) {
    Selectable* a = handle("A", {0, 0, 0});
    a->deselectOnUp = true;
    ScriptedPointer::of(rt).press({640, 360});
    world->step();
    EXPECT_FALSE(a->isSelected());

    a->deselectOnUp = false;
    input.pointerDown(0, {640, 360});
    world->step();
    a->sceneObject().setActive(false);
    a->sceneObject().setActive(true);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->selectingFinger(), -1) << "switched off: the finger lets go";
    input.pointerMove(0, {700, 360});
    world->step();
    EXPECT_TRUE(near(a->transform().position(), {0, 0, 0}));
}

TEST_F(Selection, SceneBindingsPassTheHandleNumber) {
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    std::ofstream(assets.path() / "scenes" / "Pose.json") << R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Targets", "components": [{"type": "SelectRecorder"}]},
      {"name": "Hand", "position": [0, 0, 0], "components": [
         {"type": "Selectable", "fields": {"pickRadius": 30,
            "onSelect": [{"target": "Targets", "component": "SelectRecorder", "call": "OnSelect", "arg": 3}],
            "onDeselect": [{"target": "Targets", "component": "SelectRecorder", "call": "OnDeselect"}]}},
         {"type": "DragTranslate"}]}
    ]})";
    test::TestWorld sceneWorld(assets.path());
    ASSERT_TRUE(sceneWorld->loadSceneNow("Pose"));
    auto* recorder = sceneWorld->find("Targets")->getComponent<SelectRecorder>();
    ScriptedPointer::of(sceneWorld.runtime()).dragAt(0, 0, {640, 360}, {700, 300}, 0.1);
    sceneWorld->runFor(0.3);
    EXPECT_EQ(recorder->selected, std::vector<int>{3});
    sceneWorld->find("Hand")->getComponent<Selectable>()->deselect();
    EXPECT_EQ(recorder->deselected, 1);
    Camera* cam = Camera::main(sceneWorld.runtime());
    glm::vec3 at = cam->worldToScreenPoint(sceneWorld->find("Hand")->transform().position());
    EXPECT_NEAR(at.x, 700.f, 1e-2f);
    EXPECT_NEAR(at.y, 300.f, 1e-2f);
}

} // namespace
} // namespace limber
