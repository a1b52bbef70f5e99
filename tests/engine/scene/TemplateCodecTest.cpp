/*
 * Exercises reading a shared Template pointer from JSON through readField, with names resolved
 * against a test world's asset library and problems counted on a LoadContext.
 */
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/TemplateCodec.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace limber {
namespace {

TEST(TemplateCodec, NamesATemplateByNameOrAssetObject) {
    test::TestWorld world;
    LoadContext ctx("scene.json", &world->assets());
    std::shared_ptr<const Template> a, b;
    readField(a, nlohmann::json("Widget"), ctx);
    readField(b, nlohmann::json{{"asset", "Widget"}}, ctx);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->valid);
    // Equal shared pointers mean one object, so the plain name and the object form must reach the
    // same template, not two copies.
    EXPECT_EQ(a, b) << "read once, shared";
    EXPECT_EQ(ctx.errorCount(), 0);
}

TEST(TemplateCodec, NullIsNoneAndBadValuesAreErrors) {
    test::TestWorld world;
    LoadContext ctx("scene.json", &world->assets());
    // Starts from a loaded template, so the null read has to clear the pointer rather than leave
    // it as it was.
    std::shared_ptr<const Template> t = world->assets().loadTemplate("Widget");
    readField(t, nlohmann::json(nullptr), ctx);
    EXPECT_FALSE(t);
    EXPECT_EQ(ctx.errorCount(), 0);
    for (const nlohmann::json& bad : {nlohmann::json("NoSuchTemplate"), nlohmann::json(3), nlohmann::json{{"ref", "X"}}}) {
        readField(t, bad, ctx);
        EXPECT_FALSE(t) << bad.dump();
    }
    EXPECT_EQ(ctx.errorCount(), 3);
    EXPECT_TRUE(world.log().containsSubstring("no template named \"NoSuchTemplate\""));
}

} // namespace
} // namespace limber
