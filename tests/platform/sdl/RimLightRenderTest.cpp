// The rim a light gives a character: lit from behind, the character's outline
// brightens with the light's rim while the middle of the body, facing the
// camera, stays as it was. Skips without a GL context.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace limber {
namespace {

constexpr int width = 320;
constexpr int height = 480;

class RimLight : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        auto templ = world->assets().loadTemplate("CharacterRig");
        ASSERT_TRUE(templ && templ->valid);
        world->instantiate(*templ, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        // The character faces -z (towards the camera at -z) in the rig's own pose.
        camera = test::addMainCamera(world.runtime(), {0, 0.9f, -3.2f}, {0, 0.9f, 0}, {0.1f, 0.1f, 0.1f, 1.f});
        camera->fieldOfView = 40.f;
        SceneObject* l = world->createObject("Back light");
        l->transform().setPosition({0, 2, 2});
        l->transform().lookAt({0, 0.9f, 0}); // shining towards the camera, from behind the character
        light = l->addComponent<Light>();
        light->ambient = {0.3f, 0.3f, 0.3f, 1.f};
        world->step();
    }
    Texture frame(float rim) {
        light->rim = rim;
        return test::renderFrame(offscreen(), world.runtime(), width, height, "rim_" + std::to_string(static_cast<int>(rim * 10)));
    }
    static float brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.f; }

    test::TestWorld world{test::gameAssets()};
    Camera* camera = nullptr;
    Light* light = nullptr;
};

TEST_F(RimLight, OutlinesTheCharacterFromBehindAndLeavesItsMiddle) {
    Texture none = frame(0.f), rim = frame(1.5f);
    int brighter = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (brightness(rim.getPixel(x, y)) > brightness(none.getPixel(x, y)) + 0.1f) ++brighter;
    EXPECT_GT(brighter, 150) << "pixels along the outline";
    // The chest, facing the camera: no rim there.
    glm::vec3 chest = camera->worldToScreenPoint({0.f, 1.15f, 0.f});
    glm::vec4 a = none.getPixel(static_cast<int>(chest.x), static_cast<int>(chest.y));
    glm::vec4 b = rim.getPixel(static_cast<int>(chest.x), static_cast<int>(chest.y));
    EXPECT_GT(std::abs(brightness(a) - brightness(camera->backgroundColor)), 0.05f) << "the body is there";
    EXPECT_NEAR(brightness(b), brightness(a), 0.03f);
}

} // namespace
} // namespace limber
