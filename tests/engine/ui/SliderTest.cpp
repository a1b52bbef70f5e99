/*
 * Sends pointer events through the input system and steps the world, so that slider values and
 * handler calls are tested along the whole path from finger to component. Events wait until the
 * step and are then delivered in the order they were sent. The slider tests record each change
 * notification in a list, and a small drag handler logs the calls it gets, so missing, doubled or
 * misordered calls show up when the lists are compared.
 */
#include "engine/input/InputSystem.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace limber {

// A drag area of the kind a game screen reads (a spinner, a colour square).
class DragArea : public Component, public PointerHandler {
public:
    std::vector<std::string> seen;
    glm::vec2 dragged{0.f};
    void onPointerDown(const UiPointer& p) override { seen.push_back("down " + std::to_string(int(p.position.x))); }
    // Adds up the steps and not the positions, so a lost or repeated move changes the total.
    void onPointerDrag(const UiPointer& p) override { dragged += p.delta; }
    void onPointerUp(const UiPointer&, bool over) override { seen.push_back(over ? "up over" : "up outside"); }
    void onPointerCancel(int) override { seen.push_back("cancel"); }
};

namespace {

class SliderTest : public ::testing::Test {
protected:
    // The members declared below are already constructed when this runs, so the runtime and the
    // world can be used here.
    void SetUp() override {
        canvas = test::makeCanvas(rt);
        // 400 px wide, from x = 200 to 600, y = 180 to 220.
        SceneObject* s = rt.createObject("Volume", canvas);
        s->addComponent<RectTransform>()->set({0, 0}, {0, 0}, {400, 200}, {400, 40});
        s->addComponent<Image>();
        SceneObject* fill = rt.createObject("Fill", s);
        auto* fillRect = fill->addComponent<RectTransform>();
        // Anchored over the full height but with no width of its own; the slider moves the
        // horizontal anchors to show the value.
        fillRect->set({0, 0}, {0, 1}, {0, 0}, {0, 0});
        fill->addComponent<Image>()->raycastTarget = false;
        slider = s->addComponent<Slider>();
        slider->fillRect = fillRect;
        // Reads the value back from the slider, so the list also shows that it is already updated
        // when listeners are told.
        slider->onValueChanged.addListener([this] { values.push_back(slider->value()); });
    }
    test::TestWorld world;
    Runtime& rt = world.runtime();
    InputSystem& input = InputSystem::of(rt);
    SceneObject* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    input.pointerDown(0, {300, 200});
    world->step();
    // 100 of 400 pixels from the left edge: 0.25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    input.pointerMove(0, {500, 400}); // off the slider: it still follows along its axis
    world->step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // The move and the release fall in the same step. The point lies at 1.75 of the width and is
    // clamped to 1, and the release at the same place adds no further notification to the list.
    input.pointerMove(0, {900, 200});
    input.pointerUp(0, {900, 200});
    world->step();
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.f}));
    Rect fill = slider->fillRect->screenRect();
    EXPECT_FLOAT_EQ(fill.width, 400.f);
    input.pointerMove(0, {200, 200}); // the finger is up: nothing follows
    world->step();
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
}

TEST_F(SliderTest, RangeRoundingAndDirection) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    slider->setValue(42.f);
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    // No third entry appears in the list, but the fill still follows: 5 of 10 puts its right
    // anchor at 0.5.
    slider->setValueWithoutNotify(5.f);
    EXPECT_EQ(values, (std::vector<float>{3.f, 10.f}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);

    slider->direction = Slider::Direction::RightToLeft;
    slider->wholeNumbers = false;
    input.pointerDown(0, {300, 200});
    world->step();
    // From the right, x = 300 is three quarters of the way along, 7.5 of 10, and the fill runs
    // from anchor 0.25 to the right edge.
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);

    // Turned off while the finger is still down; otherwise the move to 550 would set 1.25.
    slider->interactable = false;
    input.pointerMove(0, {550, 200});
    world->step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

TEST(UiPointer, AHandlerKeepsItsFingerUntilUp) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    SceneObject* canvas = test::makeCanvas(rt);
    Image* image = test::makeImage(rt, canvas, "Spinner", {640, 360}, {200, 200});
    auto* area = image->sceneObject().addComponent<DragArea>();
    InputSystem& input = InputSystem::of(rt);

    // The image covers x 540 to 740, so 1000 is outside it and 610 inside. All eight events are
    // handed over in a single step, which shows that separate presses do not run into each other.
    input.pointerDown(1, {600, 360});
    input.pointerMove(1, {650, 380});
    input.pointerMove(1, {1000, 380}); // far outside: drags still come
    input.pointerUp(1, {1000, 380});
    input.pointerDown(2, {600, 360});
    input.pointerUp(2, {610, 360});
    input.pointerDown(3, {600, 360});
    input.pointerCancel(3);
    world->step();
    EXPECT_EQ(area->dragged, glm::vec2(410, 20)) << "the last 10 px come with the second finger's up";
    EXPECT_EQ(area->seen, (std::vector<std::string>{"down 600", "up outside", "down 600", "up over", "down 600", "cancel"}));

    // Adds a new "down" to the log, so the last entry can be a "cancel" only if this press was
    // cancelled; the late release must not add an "up".
    input.pointerDown(4, {600, 360});
    world->step();
    image->sceneObject().setActive(false);
    input.pointerUp(4, {600, 360});
    world->step();
    EXPECT_EQ(area->seen.back(), "cancel") << "switched off while held";
}

} // namespace
} // namespace limber
