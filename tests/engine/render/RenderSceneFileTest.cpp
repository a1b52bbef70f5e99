/*
 * Writes scene files as JSON into a temporary asset folder, loads them into a test world and reads
 * the resulting components back. The first test covers valid fields for meshes, materials, lights,
 * markers, particles, blur and skinning. The second feeds in bad values and checks that each is
 * logged while the neighbouring fields still take effect.
 */
#include "engine/render/BlurEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteMarker.h"
#include "tests/support/AssetFolder.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

using nlohmann::json;

TEST(RenderSceneFile, DrawablesAreSetFromSceneFiles) {
    test::AssetFolder assets;
    assets.writeScene("Room", json::parse(R"({"objects": [
      {"name": "Floor", "layer": 3, "components": [{"type": "MeshRenderer", "fields": {
          "shape": {"kind": "Plane", "size": [6, 1, 4]},
          "materials": [{"name": "Floor_Outfit", "_Color": [0.2, 0.3, 0.4], "_Glossiness": 0.1}, null]}}]},
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "fields": {"intensity": 0.8, "color": [1, 1, 0.9, 1]}}]},
      {"name": "Handle", "components": [{"type": "SpriteMarker", "fields": {"color": [1, 1, 1, 0.8], "size": 0.2, "shape": "Ring"}}]},
      {"name": "Confetti", "components": [{"type": "ParticleEffect", "fields": {"playOnEnable": false, "burst": 12,
          "colors": [[1, 0, 0, 1], [0, 1, 0, 1]]}}]},
      {"name": "Camera", "components": [{"type": "BlurEffect", "fields": {"blurAmount": 0.5}}]},
      {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {
          "shape": {"kind": "Capsule", "from": [0, 0, 0], "to": [0, 1, 0], "radius": 0.2},
          "bones": [{"ref": "Floor"}], "blendShapeWeights": [25]}}]}
    ]})"));
    // Declared after the folder and so destroyed before it, which keeps the folder object alive
    // for as long as the world exists.
    test::TestWorld world(assets.path());
    ASSERT_TRUE(world->loadSceneNow("Room"));
    EXPECT_FALSE(world.log().containsSubstring("Room.json")) << "no errors expected";

    // The component pointer is tested first, so sharedMesh() is not called through null when the
    // lookup fails.
    auto* floor = world->find("Floor")->getComponent<MeshRenderer>();
    ASSERT_TRUE(floor && floor->sharedMesh());
    EXPECT_EQ(floor->sharedMesh()->name, "Plane");
    // The null in the JSON list keeps its slot, giving two entries with the second one empty, so
    // later materials would not shift down.
    ASSERT_EQ(floor->sharedMaterials().size(), 2u);
    EXPECT_EQ(floor->sharedMaterials()[0]->name(), "Floor_Outfit");
    EXPECT_EQ(floor->sharedMaterials()[0]->color(), glm::vec4(0.2f, 0.3f, 0.4f, 1.f)) << "three numbers: opaque";
    EXPECT_FLOAT_EQ(floor->sharedMaterials()[0]->getFloat("_Glossiness"), 0.1f);
    EXPECT_EQ(floor->sharedMaterials()[1], nullptr);

    EXPECT_FLOAT_EQ(world->find("Sun")->getComponent<Light>()->intensity, 0.8f);
    auto* marker = world->find("Handle")->getComponent<SpriteMarker>();
    EXPECT_EQ(marker->shape, MarkerShape::Ring);
    EXPECT_FLOAT_EQ(marker->size, 0.2f);
    auto* confetti = world->find("Confetti")->getComponent<ParticleEffect>();
    // playOnEnable is false, so nothing is playing until the operation is called by name. No frame
    // runs between that call and the count, which therefore equals the burst of 12.
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_EQ(confetti->colors.size(), 2u);
    EXPECT_TRUE(confetti->callOperation("play"));
    EXPECT_EQ(confetti->particles().size(), 12u);
    EXPECT_FLOAT_EQ(world->find("Camera")->getComponent<BlurEffect>()->blurAmount, 0.5f);
    auto* body = world->find("Body")->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bones.size(), 1u);
    // The "ref" in the file names another object in the same scene, and the bone must resolve to
    // that very object.
    EXPECT_EQ(body->bones[0].get(), world->find("Floor"));
    EXPECT_FLOAT_EQ(body->blendShapeWeight(0), 25.f);
    // Asking for the base type must return the derived component, so code that looks for a
    // MeshRenderer also finds skinned ones.
    EXPECT_EQ(world->find("Body")->getComponent<MeshRenderer>(), body) << "a skinned renderer is a renderer";
}

TEST(RenderSceneFile, BadValuesAreReportedAndTheRestLoads) {
    test::AssetFolder assets;
    assets.writeScene("Broken", json::parse(R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "fields": {
          "shape": {"kind": "Teapot"},
          "material": {"name": "A_Outfit", "_MainTex": "NoSuchTexture", "_Color": [1, 0, 0, 1], "_Bad": {"x": 1}}}}]},
      {"name": "B", "components": [{"type": "SpriteMarker", "fields": {"shape": "Star", "size": 0.5}}]}
    ]})"));
    test::TestWorld world(assets.path());
    ASSERT_TRUE(world->loadSceneNow("Broken"));
    // Three separate faults sit in object A: an unknown shape kind, a missing texture and an
    // object given as a material value. Each must leave its own message, so the first must not end
    // the loading.
    EXPECT_TRUE(world.log().containsSubstring("unknown value \"Teapot\""));
    EXPECT_TRUE(world.log().containsSubstring("no texture named \"NoSuchTexture\""));
    EXPECT_TRUE(world.log().containsSubstring("expected a number, a colour or a texture name"));
    auto* a = world->find("A")->getComponent<MeshRenderer>();
    // The material survives its two bad entries: the colour is applied and the texture slot stays
    // unset.
    ASSERT_TRUE(a->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(a->sharedMaterial()->hasTexture("_MainTex"));
    EXPECT_FLOAT_EQ(world->find("B")->getComponent<SpriteMarker>()->size, 0.5f);
    // Nothing is asserted afterwards; the point is that frames run with a renderer whose shape was
    // refused.
    world->runFrames(3);
}

} // namespace
} // namespace limber
