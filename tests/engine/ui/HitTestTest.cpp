/*
 * Checks which graphic lies under a screen point and how presses become button clicks. The tests
 * call the UI system directly, without input events or frames, so a changed flag or a moved finger
 * has to take effect at the very next call. Hit testing mirrors the drawing order: among the
 * graphics that accept the pointer, the one drawn last at the point wins. The click tests build on
 * the same fixture and add two buttons whose listeners count clicks.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class HitTest : public ::testing::Test {
protected:
    test::TestWorld world;
    Runtime& rt = world.runtime();
    UiSystem& ui = UiSystem::of(rt);
};

TEST_F(HitTest, TopmostInDrawingOrderWins) {
    SceneObject* canvas = test::makeCanvas(rt);
    // Back covers x 300 to 500 and Front 350 to 550, both y 300 to 500. Child is centred at (350,
    // 350) and covers 330 to 370 on both axes, so the points below pick out each overlap.
    Image* back = test::makeImage(rt, canvas, "Back", {400, 400}, {200, 200});
    Image* front = test::makeImage(rt, canvas, "Front", {450, 400}, {200, 200}); // later sibling
    Image* child = test::makeImage(rt, &back->sceneObject(), "Child", {50, 50}, {40, 40}); // bottom-left of Back

    EXPECT_EQ(ui.raycast({320, 400}), back);   // only Back there
    EXPECT_EQ(ui.raycast({420, 400}), front);  // overlap: the later sibling
    EXPECT_EQ(ui.raycast({540, 400}), front);
    EXPECT_EQ(ui.raycast({340, 340}), child);  // a child draws over its parent
    EXPECT_EQ(ui.raycast({360, 360}), front);  // ... but under its parent's later sibling
    EXPECT_EQ(ui.raycast({700, 400}), nullptr);

    std::vector<Graphic*> order;
    ui.collectDrawOrder(order);
    // Depth first, parent before children, siblings in order: Child comes right after Back
    // although it was created after Front.
    EXPECT_EQ(order, (std::vector<Graphic*>{back, child, front}));
}

TEST_F(HitTest, SkipsWhatIsOffOrNotATarget) {
    SceneObject* canvas = test::makeCanvas(rt);
    Image* back = test::makeImage(rt, canvas, "Back", {400, 400}, {200, 200});
    Image* front = test::makeImage(rt, canvas, "Front", {400, 400}, {200, 200});
    // Front must win to begin with, or the checks that fall back to Back would prove nothing. Each
    // switch is put back before the next is tried, except raycastTarget, which stays off so that
    // the label can be told from the image on the same object.
    ASSERT_EQ(ui.raycast({400, 400}), front);

    front->sceneObject().setActive(false);
    EXPECT_EQ(ui.raycast({400, 400}), back) << "inactive object";
    front->sceneObject().setActive(true);

    front->setEnabled(false);
    EXPECT_EQ(ui.raycast({400, 400}), back) << "disabled graphic";
    front->setEnabled(true);

    front->raycastTarget = false;
    EXPECT_EQ(ui.raycast({400, 400}), back) << "not a raycast target";

    auto* label = front->sceneObject().addComponent<Text>();
    EXPECT_EQ(ui.raycast({400, 400}), back) << "texts let the pointer through by default";
    label->raycastTarget = true;
    EXPECT_EQ(ui.raycast({400, 400}), label);

    canvas->setActive(false);
    EXPECT_EQ(ui.raycast({400, 400}), nullptr) << "canvas off";
    EXPECT_FALSE(ui.isPointerOverUi({400, 400}));
}

TEST_F(HitTest, CanvasesStackBySortingOrder) {
    // The popup's canvas is made first, so creation order would put it underneath; its sorting
    // order of 5 is what lifts it above the other.
    SceneObject* high = test::makeCanvas(rt, "Popup", 5);
    SceneObject* low = test::makeCanvas(rt, "Hud", 0);
    Image* popup = test::makeImage(rt, high, "Panel", {640, 360}, {300, 300});
    Image* hud = test::makeImage(rt, low, "Bar", {640, 360}, {1280, 100});
    EXPECT_EQ(ui.raycast({640, 360}), popup);
    // The new order applies to the next raycast without a frame in between.
    high->getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(ui.raycast({640, 360}), hud);
    std::vector<Graphic*> order;
    ui.collectDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Graphic*>{popup, hud}));
}

class Clicks : public HitTest {
protected:
    void SetUp() override {
        canvas = test::makeCanvas(rt);
        a = test::makeButton(rt, canvas, "A", {200, 200}, {100, 100});
        b = test::makeButton(rt, canvas, "B", {500, 200}, {100, 100});
        a->onClick.addListener([this] { ++clicksA; });
        b->onClick.addListener([this] { ++clicksB; });
    }
    // Presses and releases pointer 0 with nothing in between; the two points may lie on different
    // buttons.
    void tap(glm::vec2 down, glm::vec2 up) {
        ui.pointerDown(0, down);
        ui.pointerUp(0, up);
    }
    SceneObject* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
};

TEST_F(Clicks, DownAndUpOnTheSameButton) {
    // A covers 150 to 250 on both axes, so the finger moves but comes up on the same button, which
    // still counts as a click.
    tap({200, 200}, {230, 180});
    EXPECT_EQ(clicksA, 1);
    tap({200, 200}, {500, 200}); // slid onto another button
    tap({500, 200}, {900, 600}); // slid off
    tap({900, 600}, {500, 200}); // came up on a button without going down on it
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(Clicks, PressedStateFollowsTheFinger) {
    // Two pointers are held at once under their own ids, so lifting 3 ends the press on A and
    // leaves B pressed until 4 is cancelled.
    ui.pointerDown(3, {200, 200});
    EXPECT_TRUE(a->pressed());
    ui.pointerDown(4, {500, 200});
    ui.pointerUp(3, {200, 200});
    EXPECT_FALSE(a->pressed());
    EXPECT_TRUE(b->pressed());
    ui.pointerCancel(4);
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0) << "a cancelled press does not click";
}

TEST_F(Clicks, OnlyActiveInteractableButtonsClick) {
    a->interactable = false;
    tap({200, 200}, {200, 200});
    EXPECT_EQ(clicksA, 0);
    EXPECT_TRUE(ui.isPointerOverUi({200, 200})) << "a disabled button still blocks";
    a->interactable = true;

    ui.pointerDown(0, {200, 200});
    a->sceneObject().setActive(false);
    a->sceneObject().setActive(true);
    a->interactable = false;
    ui.pointerUp(0, {200, 200});
    EXPECT_EQ(clicksA, 0) << "made non-interactable while held";

    a->interactable = true;
    // The button is active and interactable again, so here the inactive object alone keeps the
    // release from clicking.
    ui.pointerDown(0, {200, 200});
    a->sceneObject().setActive(false);
    ui.pointerUp(0, {200, 200});
    EXPECT_EQ(clicksA, 0) << "switched off while held";
}

TEST_F(Clicks, ALabelOnAButtonPassesThePressToIt) {
    Text* label = test::makeBox(rt, &a->sceneObject(), "Label", {50, 50}, {80, 30})->addComponent<Text>();
    label->raycastTarget = true;
    // Makes sure the label, and not the button's own image, is what the pointer hits; otherwise
    // the click would not show that a press is handed up to the parent.
    ASSERT_EQ(ui.raycast({200, 200}), label);
    tap({200, 200}, {200, 200});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(Clicks, AButtonClickedAwayDuringItsClickIsSafe) {
    // Listeners run in the order they were added, so the count goes up before this one destroys
    // the button in the middle of its own click event. From then on the pointer a is dead, and the
    // test reads nothing but the counter.
    a->onClick.addListener([this] { rt.destroyImmediate(&a->sceneObject()); });
    tap({200, 200}, {200, 200});
    EXPECT_EQ(clicksA, 1);
    // Nothing is left at this point to take the press, so the count stays at 1.
    tap({200, 200}, {200, 200});
    EXPECT_EQ(clicksA, 1);
}

} // namespace
} // namespace limber
