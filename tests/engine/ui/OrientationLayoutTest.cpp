/*
 * Turns a test screen from landscape to portrait and back and checks that the matching stored
 * placement is copied into the element's rect transform.
 */
#include "engine/ui/OrientationLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// A panel down the right side in landscape and along the bottom in portrait,
// following the screen when it turns.
TEST(OrientationLayout, PlacesTheElementForTheScreensOrientation) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    Screen::of(rt).setSize(1280, 720);
    SceneObject* canvas = test::makeCanvas(rt);
    SceneObject* panel = rt.createObject("Panel", canvas);
    auto* rect = panel->addComponent<RectTransform>();
    auto* layout = panel->addComponent<OrientationLayout>();
    layout->portrait = {{0, 0}, {1, 0}, {0, 100}, {0, 200}, {0.5f, 0.5f}};
    // Anchored to the right edge with its centre 150 in and a width of 300, so it fills the last
    // 300 units.
    layout->landscape = {{1, 0}, {1, 1}, {-150, 0}, {300, 0}, {0.5f, 0.5f}};
    // Applied by hand, so the first check needs no frame; after a resize, a world step brings the
    // change.
    layout->apply();
    // Compares exactly, since the values are copied and not computed; the pivot is not compared.
    auto placedAs = [&](const RectPlacement& p) {
        return rect->anchorMin == p.anchorMin && rect->anchorMax == p.anchorMax && rect->anchoredPosition == p.anchoredPosition &&
               rect->sizeDelta == p.sizeDelta;
    };
    EXPECT_TRUE(placedAs(layout->landscape));

    Screen::of(rt).setSize(720, 1280);
    world->step();
    EXPECT_TRUE(placedAs(layout->portrait));
    Screen::of(rt).setSize(1280, 720);
    world->step();
    EXPECT_TRUE(placedAs(layout->landscape));
}

} // namespace
} // namespace limber
