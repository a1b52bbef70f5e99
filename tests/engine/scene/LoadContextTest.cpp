#include "engine/scene/LoadContext.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// A registration's path is the one it is registered below, a slash and its name; a path
// names the object registered last under it, also when a reference has already looked
// one up before more objects of the file were built.
TEST(LoadContext, APathNamesTheObjectRegisteredLastUnderIt) {
    test::TestWorld world;
    SceneObject* first = world->createObject("Knob");
    SceneObject* second = world->createObject("Knob");
    SceneObject* third = world->createObject("Knob");
    LoadContext ctx("test.json", nullptr);
    const int panel = ctx.registerObject(-1, "Panel", first);
    const int knob = ctx.registerObject(panel, "Knob", first);
    ctx.registerObject(knob, "Tip", third);
    const int again = ctx.registerObject(-1, "Panel", second);
    ctx.registerObject(again, "Knob", second);
    EXPECT_EQ(ctx.findObject("Panel/Knob"), second);
    EXPECT_EQ(ctx.findObject("Panel"), second);
    EXPECT_EQ(ctx.findObject("Panel/Knob/Tip"), third);
    EXPECT_EQ(ctx.findObject("Knob"), nullptr);
    EXPECT_EQ(ctx.findObject("Panel/Dial"), nullptr);
    ctx.registerObject(panel, "Knob", third);
    ctx.registerObject(again, "Dial", first);
    EXPECT_EQ(ctx.findObject("Panel/Knob"), third);
    EXPECT_EQ(ctx.findObject("Panel/Dial"), first);
}

} // namespace
} // namespace limber
