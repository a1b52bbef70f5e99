#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(ScriptedPointer, PathSuffixesMatchWholeNames) {
    struct Case {
        const char* path;
        const char* suffix;
        bool matches;
    };
    const Case cases[] = {
        {"Canvas/Panel/Next", "Next", true},
        {"Canvas/Panel/Next", "Panel/Next", true},
        {"Canvas/Panel/Next", "Canvas/Panel/Next", true},
        {"Canvas/MyPanel/Next", "Panel/Next", false},
        {"Canvas/Panel/NextButton", "Next", false},
        {"Next", "Canvas/Next", false},
        {"Canvas/Next", "", false},
        {"Canvas/Panel/Next", "/Next", false},
        {"Canvas/Panel/Next", "l/Next", false},
        {"Canvas/Panel/Next", "Panel/Next/", false},
        {"Canvas/Panel/Next", "Root/Canvas/Panel/Next", false},
    };
    test::TestWorld world;
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptedPointer::pathEndsWith(c.path, c.suffix), c.matches) << c.path << " / " << c.suffix;
        // The same answer from the objects themselves, with no path built.
        SceneObject* leaf = nullptr;
        std::string_view rest = c.path;
        while (!rest.empty()) {
            auto slash = rest.find('/');
            leaf = world->createObject(std::string(rest.substr(0, slash)), leaf);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        EXPECT_EQ(ScriptedPointer::pathEndsWith(*leaf, c.suffix), c.matches) << "object " << c.path << " / " << c.suffix;
    }
}

class Script : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = test::makeCanvas(rt);
        panel = test::makeBox(rt, canvas, "Panel", {640, 360}, {600, 400});
        next = test::makeButton(rt, panel, "Next", {500, 100}, {100, 60});
        next->onClick.addListener([this] { clicks.push_back(rt.time().unscaledTime); });
    }
    test::TestWorld world;
    Runtime& rt = world.runtime();
    SceneObject* canvas = nullptr;
    SceneObject* panel = nullptr;
    Button* next = nullptr;
    std::vector<double> clicks;
};

TEST_F(Script, FindsTheActiveButtonByPath) {
    EXPECT_EQ(ScriptedPointer::findButton(rt, "Panel/Next"), next);
    auto centre = ScriptedPointer::buttonCentre(rt, "Next");
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, glm::vec2(840, 260));
    EXPECT_EQ(ScriptedPointer::findButton(rt, "Missing"), nullptr);
    // A second button under the same path on a higher canvas is the topmost.
    SceneObject* popup = test::makeCanvas(rt, "Canvas", 3);
    SceneObject* popupPanel = test::makeBox(rt, popup, "Panel", {640, 360}, {600, 400});
    Button* top = test::makeButton(rt, popupPanel, "Next", {300, 200}, {100, 60});
    EXPECT_EQ(ScriptedPointer::findButton(rt, "Panel/Next"), top);
    popup->setActive(false);
    EXPECT_EQ(ScriptedPointer::findButton(rt, "Panel/Next"), next);
    panel->setActive(false);
    EXPECT_EQ(ScriptedPointer::findButton(rt, "Next"), nullptr);
}

TEST_F(Script, ClicksAtTheirTimeEvenWithTimeStopped) {
    rt.setTimeScale(0);
    ScriptedPointer& script = ScriptedPointer::of(rt);
    script.clickAt(0.5, "Panel/Next");
    EXPECT_FALSE(script.idle());
    world->runFor(0.45);
    EXPECT_TRUE(clicks.empty());
    world->runFor(0.1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0], 0.5, 1.0 / 60);
    EXPECT_TRUE(script.idle());
}

TEST_F(Script, AMissingButtonIsLoggedNotClicked) {
    panel->setActive(false);
    ScriptedPointer::of(rt).clickAt(0.1, "Next");
    world->runFor(0.2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(world.log().contains("No active button matches \"Next\"", LogLevel::Warning));
}

TEST_F(Script, StrokesAndSinglePointsInOrder) {
    InputSystem& input = InputSystem::of(rt);
    std::vector<std::string> seen;
    input.onFingerDown([&](const Finger& f) { seen.push_back("down " + std::to_string(f.id)); });
    input.onFingerUp([&](const Finger& f) {
        seen.push_back("up " + std::to_string(f.id) + " at " + std::to_string(int(f.screenPosition.x)));
    });
    int moves = 0;
    input.onFingerMove([&](const Finger& f) {
        if (f.id == 1) ++moves;
    });
    ScriptedPointer& script = ScriptedPointer::of(rt);
    script.dragAt(0.1, 1, {100, 100}, {400, 100}, 0.25);
    script.downAt(0.2, 2, {50, 50});
    script.upAt(0.3, 2, {60, 50});
    script.pressAt(0.5, {840, 260}, 3);
    world->runFor(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "down 2", "up 2 at 60", "up 1 at 400", "down 3", "up 3 at 840"}));
    EXPECT_GE(moves, 14);
    EXPECT_EQ(clicks.size(), 1u);
}

// Widget gestures land on fractions of the element's rectangle, found when they
// start, so they follow the layout of the moment.
TEST_F(Script, WidgetGesturesLandOnFractionsOfTheElement) {
    InputSystem& input = InputSystem::of(rt);
    std::vector<glm::vec2> downs, ups;
    input.onFingerDown([&](const Finger& f) { downs.push_back(f.screenPosition); });
    input.onFingerUp([&](const Finger& f) { ups.push_back(f.screenPosition); });
    ScriptedPointer& script = ScriptedPointer::of(rt);
    script.pressWidgetAt(0.1, "Canvas/Panel", {1, 1});
    script.dragWidgetAt(0.2, "Panel/Next", {0, 0.5f}, {1, 0.5f}, 0.1);
    script.pressWidgetAt(0.4, "Panel/Missing", {0.5f, 0.5f});
    world->runFor(0.15);
    rt.find("Canvas/Panel")->getComponent<RectTransform>()->anchoredPosition += glm::vec2(10, 0);
    world->runFor(0.4);
    ASSERT_EQ(downs.size(), 2u);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(downs[0], glm::vec2(940, 560)) << "the panel's top-right corner";
    EXPECT_EQ(downs[1], glm::vec2(800, 260)) << "Next's left edge, moved with its panel";
    EXPECT_EQ(ups[1], glm::vec2(900, 260));
    EXPECT_TRUE(world.log().contains("No active widget matches \"Panel/Missing\"", LogLevel::Warning));
}

} // namespace
} // namespace limber
