// Cameras that draw into textures: a live one each frame, and captures that are
// kept while the scene they came from changes. Skips without a GL 3.3 context.
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/OffscreenFrames.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace limber {
namespace {

constexpr int width = 640;
constexpr int height = 360;
constexpr int stageLayer = 30;
// Far below the origin the main camera looks at, so stage objects stay out of its view.
const glm::vec3 stage{0, -200, 0};

// Sets up a main camera with a black background and a canvas of the screen's size. Tests add a
// cube and a second camera on the stage, show the resulting textures as pictures on the canvas,
// and read pixels from the finished frame.
class CameraTargets : public test::OffscreenSuite<> {
protected:
    void setUpScene() override {
        Screen::of(world.runtime()).setSize(width, height);
        test::addMainCamera(world.runtime(), {0, 0, -4}, {0, 0, 0}, {0, 0, 0, 1});
        canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>()->referenceResolution = {width, height};
    }

    // A cube on the stage layer, far from the main camera's view.
    MeshRenderer* stageCube(glm::vec4 color) {
        SceneObject* o = world->createObject("Cube");
        o->setLayer(stageLayer);
        o->transform().setPosition(stage);
        auto* r = o->addComponent<MeshRenderer>();
        MeshShape s;
        s.kind = ShapeKind::Box;
        s.size = {1, 1, 1};
        r->setShape(s);
        // Kept in the fixture so that a test can recolour the cube later through the shared
        // material. A second cube would replace this pointer.
        material = std::make_shared<Material>("Cube_Outfit");
        material->setColor(color);
        r->setSharedMaterial(material);
        return r;
    }
    // Stands three units in front of the cube and looks straight at it, so the cube covers the
    // centre of the picture and the blue background its corners.
    Camera* stageCamera(const std::string& target) {
        SceneObject* o = world->createObject("Stage Camera");
        o->setLayer(stageLayer);
        o->transform().setPosition(stage + glm::vec3(0, 0, -3));
        o->transform().lookAt(stage);
        o->setActive(false); // fields first, as a scene file sets them
        auto* c = o->addComponent<Camera>();
        c->targetTexture = target;
        c->targetSize = {64, 64};
        c->backgroundColor = {0, 0, 1, 1};
        // One bit per layer: with stageLayer 30 only bit 30 is set, so this camera draws nothing
        // from the other layers.
        c->cullingMask = 1u << stageLayer;
        // The camera first becomes active here, when its target name, size and mask are already
        // set. The first test relies on this, as it reads target() before any frame is drawn.
        o->setActive(true);
        return c;
    }
    // A UI picture of a texture by name over the given fraction of the screen.
    void picture(const std::string& texture, glm::vec2 from, glm::vec2 to) {
        SceneObject* o = world->createObject("Picture " + texture, canvas);
        // Both corners are fractions with zero offsets. From {0.6, 0.2} to {0.9, 0.8} the picture
        // spans pixels 384 to 576 across and 72 to 288 in height.
        o->addComponent<RectTransform>()->set(from, to, {0, 0}, {0, 0});
        o->addComponent<RawImage>()->texture = texture;
    }
    // Steps the world before drawing, so objects and changes made since the last frame are taken
    // up.
    Texture frame(const char* label) {
        world->step();
        return test::renderFrame(offscreen(), world.runtime(), width, height, label);
    }
    // Takes fractions of the frame, so (0.75, 0.5) reads pixel (480, 180). Both must stay below 1,
    // as 1 would give a pixel just past the edge.
    static glm::vec4 at(const Texture& t, float fx, float fy) {
        return t.getPixel(static_cast<int>(fx * width), static_cast<int>(fy * height));
    }

    test::TestWorld world;
    SceneObject* canvas = nullptr;
    std::shared_ptr<Material> material;
};

TEST_F(CameraTargets, ATargetCameraDrawsIntoItsTextureAndNotOnTheScreen) {
    stageCube({1, 0, 0, 1});
    Camera* camera = stageCamera("Preview");
    ASSERT_TRUE(camera->target());
    EXPECT_EQ(world->assets().get<Texture>("Preview"), camera->target()) << "shown by name";
    EXPECT_FLOAT_EQ(camera->aspect(), 1.f) << "the texture's shape, not the screen's";
    picture("Preview", {0.6f, 0.2f}, {0.9f, 0.8f});
    Texture t = frame("camera_target");
    // The picture starts at pixel (384, 72), so the corner sample at (390, 79) lies just inside
    // it, clear of the cube.
    glm::vec4 centre = at(t, 0.75f, 0.5f), corner = at(t, 0.61f, 0.22f);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.b, 0.2f) << "the cube at the picture's centre";
    EXPECT_GT(corner.b, 0.9f) << "the stage camera's background around it";
    // Adding blue and red catches both the stage background and the red cube if either leaked onto
    // the screen.
    EXPECT_LT(at(t, 0.3f, 0.5f).b + at(t, 0.3f, 0.5f).r, 0.05f) << "the screen itself stays the main camera's";

    material->setColor({0, 1, 0, 1});
    Texture next = frame("camera_target_next");
    EXPECT_GT(at(next, 0.75f, 0.5f).g, 0.3f) << "a live target follows the scene each frame";
}

TEST_F(CameraTargets, CapturesAreKeptWhileTheStageChanges) {
    stageCube({1, 0, 0, 1});
    Camera* camera = stageCamera("");
    // An explicit capture() still draws with a disabled camera, while the ordinary frame leaves it
    // out.
    camera->setEnabled(false); // serves captures only
    auto red = std::make_shared<Texture>(64, 64);
    auto green = std::make_shared<Texture>(64, 64);
    world->assets().add<Texture>("Red", red);
    world->assets().add<Texture>("Green", green);
    offscreen().renderer().capture(world.runtime(), *camera, red);
    // The capture above has already drawn the red cube, so recolouring the shared material now
    // affects only the next one.
    material->setColor({0, 1, 0, 1});
    offscreen().renderer().capture(world.runtime(), *camera, green);
    EXPECT_TRUE(red->drawnByCamera);
    // White differs from both captures: had either texture been drawn again for the frame, its low
    // green or low red check below would fail.
    material->setColor({1, 1, 1, 1});
    picture("Red", {0.1f, 0.2f}, {0.4f, 0.8f});
    picture("Green", {0.6f, 0.2f}, {0.9f, 0.8f});
    Texture t = frame("captures");
    glm::vec4 left = at(t, 0.25f, 0.5f), right = at(t, 0.75f, 0.5f);
    EXPECT_GT(left.r, 0.3f);
    EXPECT_LT(left.g, 0.1f) << "the first capture keeps the red cube";
    EXPECT_GT(right.g, 0.3f);
    EXPECT_LT(right.r, 0.1f) << "the second keeps the green one";
    EXPECT_GT(at(t, 0.11f, 0.22f).b, 0.9f) << "with the stage camera's background";
}

TEST_F(CameraTargets, AStageIsLitOnlyByLightsOnTheLayersItsCameraDraws) {
    stageCube({1, 1, 1, 1});
    Camera* camera = stageCamera("");
    camera->setEnabled(false);
    auto unlit = std::make_shared<Texture>(64, 64);
    auto lit = std::make_shared<Texture>(64, 64);
    SceneObject* levelSun = world->createObject("Level Sun"); // layer 0, not drawn by the stage camera
    levelSun->transform().lookAt({0, 0, 1});
    levelSun->addComponent<Light>()->intensity = 3.f;
    offscreen().renderer().capture(world.runtime(), *camera, unlit);
    // The same light moves to the stage's layer, so the layer is the only difference between the
    // two captures.
    levelSun->setLayer(stageLayer);
    offscreen().renderer().capture(world.runtime(), *camera, lit);
    world->assets().add<Texture>("Unlit", unlit);
    world->assets().add<Texture>("Lit", lit);
    picture("Unlit", {0.1f, 0.2f}, {0.4f, 0.8f});
    picture("Lit", {0.6f, 0.2f}, {0.9f, 0.8f});
    Texture t = frame("stage_lights");
    // The two pictures are compared with each other, so the check does not depend on how bright
    // the cube is without this light.
    EXPECT_GT(at(t, 0.75f, 0.5f).r, at(t, 0.25f, 0.5f).r + 0.1f)
        << "the level's light reaches the stage only once it is on the stage's layer";
}

// A live target camera draws only when its picture would change: a frame that changes
// nothing on the stage keeps the texture as it is, and any change draws it again.
struct StageChange {
    // Becomes part of the test's name, so it must be unique and use only letters and digits.
    const char* name;
    std::function<void(SceneObject& cube, Material& material, Camera& camera)> change;
    std::function<bool(glm::vec4 centre)> shows; // the picture's centre after the change
};

class CameraTargetChanges : public CameraTargets, public testing::WithParamInterface<StageChange> {};

TEST_P(CameraTargetChanges, AnUnchangedStageIsNotDrawnAgainAndAChangedOneIs) {
    SceneObject& cube = stageCube({1, 0, 0, 1})->sceneObject();
    Camera* camera = stageCamera("Preview");
    picture("Preview", {0.6f, 0.2f}, {0.9f, 0.8f});
    frame("stage_first");
    // Must be read before the next frame, whose count is compared with it. The first frame
    // includes drawing the stage into its texture; the main camera's and the canvas's work is the
    // same in both.
    const int drawn = offscreen().renderer().stats().drawCalls;
    Texture same = frame("stage_same");
    EXPECT_LT(offscreen().renderer().stats().drawCalls, drawn) << "the unchanged stage is not drawn again";
    EXPECT_GT(at(same, 0.75f, 0.5f).r, 0.3f) << "and its picture is kept";

    // The change goes straight to the live objects and nothing asks for a redraw, so the renderer
    // has to notice it by itself.
    GetParam().change(cube, *material, *camera);
    Texture changed = frame("stage_changed");
    glm::vec4 centre = at(changed, 0.75f, 0.5f);
    EXPECT_TRUE(GetParam().shows(centre)) << "the picture is drawn again with the change: " << centre.r << " " << centre.g << " " << centre.b;
}

// Each case alters one kind of input: material, object position, camera direction or active state.
// Moving the one-unit cube by 0.8 puts its near side at 0.3 from the middle, so the centre shows
// the blue background.
INSTANTIATE_TEST_SUITE_P(
    Changes, CameraTargetChanges,
    testing::Values(
        StageChange{"Recoloured", [](SceneObject&, Material& m, Camera&) { m.setColor({0, 1, 0, 1}); },
                    [](glm::vec4 c) { return c.g > 0.3f && c.r < 0.1f; }},
        StageChange{"Moved", [](SceneObject& cube, Material&, Camera&) { cube.transform().setPosition(stage + glm::vec3(0.8f, 0, 0)); },
                    [](glm::vec4 c) { return c.b > 0.9f && c.r < 0.1f; }},
        StageChange{"CameraTurned",
                    [](SceneObject&, Material&, Camera& camera) {
                        // Seen from three units away, the new line of sight is already about 0.83
                        // to the side at the cube's front face, beyond its half width of 0.5, so
                        // the centre turns blue.
                        camera.transform().lookAt(stage + glm::vec3(1, 0, 0));
                    },
                    [](glm::vec4 c) { return c.b > 0.9f && c.r < 0.1f; }},
        StageChange{"Hidden", [](SceneObject& cube, Material&, Camera&) { cube.setActive(false); },
                    [](glm::vec4 c) { return c.b > 0.9f && c.r < 0.1f; }}),
    [](const testing::TestParamInfo<StageChange>& param) { return std::string(param.param.name); });

} // namespace
} // namespace limber
