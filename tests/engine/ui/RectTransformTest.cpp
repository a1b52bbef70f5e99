/*
 * Checks how anchors, offsets and pivots become pixel rectangles, how a canvas picks its scale
 * from the screen size, and how the two combine. Most tests build a world and a canvas, place
 * elements and read the rectangle back at once, because it is worked out from the current values;
 * the tests that involve tweens or a resize step the world first. Unless a test sets another size,
 * the numbers assume a 1280x720 screen at scale 1, with the origin at the bottom left and y
 * pointing up.
 */
#include "engine/tween/Tweens.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Allows a thousandth of a pixel, because the rectangles come out of float matrix and anchor sums;
// the text names the table row in a failure.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, position, sizeDelta, pivot;
    Rect expected; // pixels on a 1280x720 screen at scale 1
};

TEST(RectTransform, LaysOutInsideTheCanvas) {
    // Size is the parent's size times the anchor span, plus sizeDelta; the pivot then sits at the
    // anchor point plus the position. For the top-right corner the pivot lands on (1270, 710), and
    // taking off 100x50 gives (1170, 660). For the left column the height is 720 - 100 = 620
    // around y = 360, so it starts at 50.
    const LayoutCase cases[] = {
        {"centred point", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {.5f, .5f}, {590, 310, 100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 20}, {50, 40}, {0, 0}, {10, 20, 50, 40}},
        {"top-right corner", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}, {1170, 660, 100, 50}},
        {"pivot at its corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {0, 0}, {640, 360, 100, 100}},
        {"full stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}, {0, 0, 1280, 720}},
        {"stretch with margins", {0, 0}, {1, 1}, {0, 0}, {-20, -40}, {.5f, .5f}, {10, 20, 1260, 680}},
        {"stretch, off-centre pivot", {0, 0}, {1, 1}, {5, 0}, {-20, 0}, {0, 0}, {5, 0, 1260, 720}},
        {"top bar", {0, 1}, {1, 1}, {0, 0}, {0, 80}, {.5f, 1}, {0, 640, 1280, 80}},
        {"left column", {0, 0}, {0, 1}, {30, 0}, {60, -100}, {0, .5f}, {30, 50, 60, 620}},
    };
    for (const auto& c : cases) {
        // A new world for each row, so no earlier box or canvas can influence the next result.
        test::TestWorld world;
        SceneObject* canvas = test::makeCanvas(world.runtime());
        SceneObject* o = world->createObject("Box", canvas);
        auto* r = o->addComponent<RectTransform>();
        r->set(c.anchorMin, c.anchorMax, c.position, c.sizeDelta, c.pivot);
        expectRect(r->screenRect(), c.expected, c.name);
    }
}

TEST(RectTransform, NestedElementsFollowTheirParent) {
    test::TestWorld world;
    SceneObject* canvas = test::makeCanvas(world.runtime());
    SceneObject* panel = world->createObject("Panel", canvas);
    auto* p = panel->addComponent<RectTransform>();
    p->set({0, 0}, {1, 1}, {0, 0}, {-200, -100}); // 100 px margin left/right, 50 top/bottom
    SceneObject* child = world->createObject("Child", panel);
    auto* c = child->addComponent<RectTransform>();
    c->set({0.5f, 0}, {1, 0.5f}, {0, 0}, {0, 0}); // the panel's bottom-right quarter
    // The panel is 1080x620 at (100, 50). Its right half starts at 100 + 540 = 640 and its lower
    // half is 310 high.
    expectRect(c->screenRect(), {640, 50, 540, 310}, "quarter of the panel");

    SceneObject* grandchild = world->createObject("Dot", child);
    auto* g = grandchild->addComponent<RectTransform>();
    g->set({1, 1}, {1, 1}, {-5, -5}, {10, 10}, {1, 1});
    // The quarter's top-right corner is (1180, 360); 5 in from it, less the dot's own 10x10, gives
    // (1165, 345).
    expectRect(g->screenRect(), {1165, 345, 10, 10}, "corner of the quarter");

    // Scale and move of the parent carry the children, about the parent's pivot.
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    // Halved about the panel's centre (640, 360): the left edge at 640 stays, the bottom moves
    // from 50 to 360 - 155 = 205, and the size becomes 270x155.
    expectRect(c->screenRect(), {640, 205, 270, 155}, "scaled panel");
    // A stretched child resizes with its parent.
    p->sizeDelta = {0, 0};
    // The panel is now 1280x720 before scaling, so its quarter is 640x360, halved to 320x180, with
    // the bottom at 360 - 180.
    expectRect(c->screenRect(), {640, 180, 320, 180}, "panel grown");
}

TEST(RectTransform, ObjectWithoutRectParentCountsAsAPoint) {
    test::TestWorld world;
    SceneObject* canvas = test::makeCanvas(world.runtime());
    SceneObject* plain = world->createObject("Group", canvas); // no RectTransform
    // Measured from the canvas centre, so the group sits at (740, 360). With no rectangle to
    // stretch over, the anchors add nothing and sizeDelta is the whole size, centred there: 740 -
    // 20 = 720 and 360 - 10 = 350.
    plain->transform().setLocalPosition({100, 0, 0});
    SceneObject* o = world->createObject("Box", plain);
    auto* r = o->addComponent<RectTransform>();
    r->set({0, 0}, {1, 1}, {0, 0}, {40, 20});
    expectRect(r->screenRect(), {720, 350, 40, 20}, "stretch over an empty rectangle");
}

struct ScaleCase {
    const char* name;
    int screenW, screenH;
    Canvas::ScaleMode mode;
    float match;
    float expectedScale;
};

TEST(Canvas, ScalesWithTheScreen) {
    // Matching the width gives 720 / 1280 = 0.5625 and matching the height 1280 / 720 = 1.778.
    // Half way blends them as a ratio, √(0.5625 · 1.778) = 1; a plain average would give 1.17.
    const ScaleCase cases[] = {
        {"reference size", 1280, 720, Canvas::ScaleMode::ScaleWithScreenSize, 0.f, 1.f},
        {"twice the size", 2560, 1440, Canvas::ScaleMode::ScaleWithScreenSize, 0.f, 2.f},
        {"portrait, match width", 720, 1280, Canvas::ScaleMode::ScaleWithScreenSize, 0.f, 0.5625f},
        {"portrait, match height", 720, 1280, Canvas::ScaleMode::ScaleWithScreenSize, 1.f, 1280.f / 720.f},
        {"portrait, halfway", 720, 1280, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1.f},
        {"constant pixel size", 2560, 1440, Canvas::ScaleMode::ConstantPixelSize, 0.f, 1.f},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        Screen::of(world.runtime()).setSize(c.screenW, c.screenH);
        SceneObject* canvasObject = test::makeCanvas(world.runtime());
        auto* canvas = canvasObject->getComponent<Canvas>();
        canvas->scaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f) << c.name;

        auto* r = test::makeBox(world.runtime(), canvasObject, "Box", {0, 0}, {100, 100})->getComponent<RectTransform>();
        // Replaces the placement makeBox gave it with one centred on the screen, so the expected
        // rectangle depends on nothing but the screen size and the scale.
        r->set({.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
        float side = 100.f * c.expectedScale;
        expectRect(r->screenRect(), {c.screenW / 2.f - side / 2, c.screenH / 2.f - side / 2, side, side}, c.name);
        // A full-stretch element always covers the screen.
        auto* full = test::makeBox(world.runtime(), canvasObject, "Full", {0, 0}, {0, 0})->getComponent<RectTransform>();
        // Size in canvas units is the screen divided by the scale, so the scale cancels out and
        // the pixels match the screen in every row.
        full->set({0, 0}, {1, 1}, {0, 0}, {0, 0});
        expectRect(full->screenRect(), {0, 0, float(c.screenW), float(c.screenH)}, c.name);
    }
}

// A canvas that keeps its reference in view scales as the blend says on screens of the
// reference's shape, and no further than the turned reference fits on a phone's long screen.
TEST(Canvas, KeepsItsReferenceInViewOnALongScreen) {
    const struct {
        int screenW, screenH;
        float expectedScale;
    } cases[] = {
        {1280, 720, 1.f}, {720, 1280, 1.f}, {2560, 1440, 2.f}, {844, 390, 390.f / 720.f}, {390, 844, 390.f / 720.f},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        Screen::of(world.runtime()).setSize(c.screenW, c.screenH);
        auto* canvas = test::makeCanvas(world.runtime())->getComponent<Canvas>();
        canvas->referenceResolution = {720.f, 1280.f};
        canvas->matchWidthOrHeight = 0.5f;
        canvas->keepReferenceInView = true;
        EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f) << c.screenW << "x" << c.screenH;
        // The canvas in its own units, 1558x720 on the 844x390 screen. Comparing the short side
        // with 720 and the long one with 1280 lets the reference be turned; the 0.01 takes up
        // rounding.
        Rect units = canvas->localRect();
        EXPECT_GE(std::min(units.width, units.height), 720.f - 0.01f) << c.screenW << "x" << c.screenH;
        EXPECT_GE(std::max(units.width, units.height), 1280.f - 0.01f) << c.screenW << "x" << c.screenH;
    }
}

TEST(RectTransform, WorldPositionIsScreenPixels) {
    test::TestWorld world;
    Screen::of(world.runtime()).setSize(2560, 1440); // scale 2
    SceneObject* canvas = test::makeCanvas(world.runtime());
    SceneObject* coin = test::makeBox(world.runtime(), canvas, "Coin", {100, 100}, {20, 20});
    SceneObject* counter = test::makeBox(world.runtime(), canvas, "Counter", {1000, 600}, {50, 50});
    // Lets the layout write the transforms before their positions are read: 100 canvas units at
    // scale 2 are 200 pixels.
    world->step();
    EXPECT_NEAR(coin->transform().position().x, 200.f, 1e-3f);
    EXPECT_NEAR(coin->transform().position().y, 200.f, 1e-3f);

    // A move tween of one element onto another lands on it, and layout keeps it there.
    Tweens::moveTo(coin->transform(), counter->transform().position(), 0.5);
    world->runFor(0.6);
    Rect a = coin->getComponent<RectTransform>()->screenRect();
    Rect b = counter->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(a.center().x, b.center().x, 1e-2f);
    EXPECT_NEAR(a.center().y, b.center().y, 1e-2f);
    // The tween moved the transform in pixels, to 2000, yet the anchored position reads 1000
    // canvas units: the move was carried back into the layout values, or the next layout would
    // have pulled the coin back.
    EXPECT_NEAR(coin->getComponent<RectTransform>()->anchoredPosition.x, 1000.f, 1e-2f);
}

TEST(RectTransform, TurnedElementsGiveTheirCorners) {
    test::TestWorld world;
    SceneObject* canvas = test::makeCanvas(world.runtime());
    SceneObject* o = test::makeBox(world.runtime(), canvas, "Needle", {640, 360}, {100, 20});
    o->transform().setLocalEulerAngles({0, 0, 90});
    auto corners = o->getComponent<RectTransform>()->screenCorners();
    // Turned a quarter anticlockwise about its centre: its bottom-left corner goes to the bottom-right.
    EXPECT_NEAR(corners[0].x, 650.f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 310.f, 1e-3f);
    expectRect(o->getComponent<RectTransform>()->screenRect(), {630, 310, 20, 100}, "bounding box");
}

TEST(RectTransform, ScreenResizeRelaysOut) {
    test::TestWorld world;
    SceneObject* canvas = test::makeCanvas(world.runtime());
    // Keeps one unit at one pixel, so the box stays 10x10 and the resize shows in its position
    // alone.
    canvas->getComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    SceneObject* o = world->createObject("Corner", canvas);
    auto* r = o->addComponent<RectTransform>();
    r->set({1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
    // Lays out once at the old size, so the second step has to notice the change and not merely do
    // a first layout.
    world->step();
    Screen::of(world.runtime()).setSize(720, 1280);
    world->step();
    expectRect(r->screenRect(), {710, 1270, 10, 10}, "top-right after rotating to portrait");
}

} // namespace
} // namespace limber
