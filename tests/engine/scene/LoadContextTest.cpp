#include "engine/scene/LoadContext.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Paths of a file name the object registered last under them, also when a reference has
// already looked one up before more objects of the file were built.
TEST(LoadContext, APathNamesTheObjectRegisteredLastUnderIt) {
    test::TestWorld world;
    SceneObject* first = world->createObject("Knob");
    SceneObject* second = world->createObject("Knob");
    SceneObject* third = world->createObject("Knob");
    LoadContext ctx("test.json", nullptr);
    ctx.registerObject("Panel/Knob", first);
    ctx.registerObject("Panel", second);
    ctx.registerObject("Panel/Knob", second);
    EXPECT_EQ(ctx.findObject("Panel/Knob"), second);
    EXPECT_EQ(ctx.findObject("Panel"), second);
    EXPECT_EQ(ctx.findObject("Panel/Dial"), nullptr);
    ctx.registerObject("Panel/Knob", third);
    ctx.registerObject("Panel/Dial", first);
    EXPECT_EQ(ctx.findObject("Panel/Knob"), third);
    EXPECT_EQ(ctx.findObject("Panel/Dial"), first);
}

} // namespace
} // namespace limber
