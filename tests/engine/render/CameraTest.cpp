/*
 * Checks how a camera maps between world points and screen pixels, in both directions and along
 * rays, and how the main camera and the drawing order are chosen. A test makes its own TestWorld,
 * places cameras in it through makeCamera, then compares worldToScreenPoint, its inverse and the
 * matrices with one another. Screen points carry pixels in x and y and the distance ahead in z.
 * The main camera is asked for without naming a runtime, so the tests on it depend on which
 * cameras are live at that moment.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace limber {
namespace {

// Compares component by component against an absolute tolerance, so pixel values in the hundreds
// need a larger eps than world positions do.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

Camera* makeCamera(Runtime& rt, const std::string& name, glm::vec3 position, glm::vec3 euler) {
    SceneObject* o = rt.createObject(name);
    o->transform().setLocalPosition(position);
    o->transform().setLocalEulerAngles(euler);
    return o->addComponent<Camera>();
}

TEST(Camera, ScreenAxesFollowTheCamera) {
    test::TestWorld world;
    Camera* cam = makeCamera(world.runtime(), "Cam", {0, 0, 0}, {0, 0, 0});
    // The screen here is 1280 by 720, so a point on the axis lands at its middle, 640 and 360, and
    // z stays 10 in world units.
    glm::vec3 ahead = cam->worldToScreenPoint({0, 0, 10});
    EXPECT_TRUE(near(ahead, {640, 360, 10}));
    EXPECT_GT(cam->worldToScreenPoint({1, 0, 10}).x, 640.f) << "+X is to the right";
    EXPECT_GT(cam->worldToScreenPoint({0, 1, 10}).y, 360.f) << "+Y is up: origin bottom-left";
    EXPECT_LT(cam->worldToScreenPoint({0, 0, -5}).z, 0.f) << "behind the camera";
    // At the vertical field's edge the point is at the top of the screen.
    float top = 10.f * std::tan(glm::radians(30.f));
    // With half a field of 30 degrees, the upper edge at distance 10 is 10 * tan(30°), about 5.77.
    EXPECT_NEAR(cam->worldToScreenPoint({0, top, 10}).y, 720.f, 1e-2f);
    // In GL eye space the camera looks down -Z.
    glm::vec4 eye = cam->viewMatrix() * glm::vec4(0, 0, 10, 1);
    // World +Z is ahead, so the view matrix has to flip the sign: 10 ahead becomes -10.
    EXPECT_NEAR(eye.z, -10.f, 1e-4f);
}

struct RoundTripCase {
    const char* name;
    Camera::Projection projection;
    glm::vec3 position, euler;
    int screenW, screenH;
    glm::vec3 world;
};

TEST(Camera, WorldToScreenToWorldRoundTrips) {
    const RoundTripCase cases[] = {
        {"straight ahead", Camera::Projection::Perspective, {0, 0, 0}, {0, 0, 0}, 1280, 720, {0.5f, -0.3f, 4}},
        {"turned and raised", Camera::Projection::Perspective, {1, 3, -6}, {20, 35, 0}, 1280, 720, {2, 1, 2}},
        {"rolled, portrait", Camera::Projection::Perspective, {0, 1, -3}, {10, 0, 30}, 720, 1280, {0.2f, 1.4f, 0.5f}},
        {"looking back", Camera::Projection::Perspective, {0, 0, 5}, {0, 180, 0}, 1280, 720, {1, 1, -2}},
        {"orthographic", Camera::Projection::Orthographic, {0, 2, -10}, {15, -20, 0}, 1280, 720, {3, -1, 4}},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        // The size goes in before any mapping is asked for, because pixels and aspect depend on
        // it.
        Screen::of(world.runtime()).setSize(c.screenW, c.screenH);
        Camera* cam = makeCamera(world.runtime(), "Cam", c.position, c.euler);
        cam->projection = c.projection;
        glm::vec3 screen = cam->worldToScreenPoint(c.world);
        EXPECT_GT(screen.z, 0.f) << c.name;
        EXPECT_TRUE(near(cam->screenToWorldPoint(screen), c.world)) << c.name;
        // The ray through the pixel passes through the point.
        Ray ray = cam->screenPointToRay(glm::vec2(screen));
        // This is the distance along the ray to the spot nearest the point, which holds for a
        // direction of unit length; the next check then measures how far the ray misses by.
        float along = glm::dot(c.world - ray.origin, ray.direction);
        EXPECT_TRUE(near(ray.point(along), c.world)) << c.name;
        // Same as the matrices a renderer uses.
        glm::vec4 clip = cam->viewProjectionMatrix() * glm::vec4(c.world, 1);
        // Clip x over w runs from -1 to 1, so 0 maps to half the width, 640 of 1280.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * c.screenW, screen.x, 1e-2f) << c.name;
    }
}

TEST(Camera, ScreenToWorldKeepsTheDepth) {
    test::TestWorld world;
    Camera* cam = makeCamera(world.runtime(), "Cam", {0, 1, -4}, {10, 20, 0});
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(100, 650)}) {
        glm::vec3 w = cam->screenToWorldPoint(p.x, p.y, 7.5f);
        EXPECT_NEAR(cam->depthOf(w), 7.5f, 1e-4f);
        EXPECT_TRUE(near(cam->worldToScreenPoint(w), {p.x, p.y, 7.5f}, 1e-2f));
    }
}

TEST(Camera, MainIsTheTaggedActiveCamera) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = makeCamera(rt, "Depth", {}, {});
    Camera* tagged = makeCamera(rt, "Main", {}, {});
    tagged->sceneObject().setTag("MainCamera");
    // The tag outranks age: the untagged camera was made first.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->sceneObject().setActive(false);
    EXPECT_EQ(Camera::main(), first) << "no active tagged camera: the first active one";
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->setEnabled(true);
    // The tagged camera is still inactive, so destroying this one leaves none to fall back on.
    rt.destroyImmediate(&first->sceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, CullingMaskAndDrawingOrder) {
    test::TestWorld world;
    Camera* a = makeCamera(world.runtime(), "A", {}, {});
    Camera* b = makeCamera(world.runtime(), "B", {}, {});
    a->depth = 2;
    b->cullingMask = 1u << 3;
    EXPECT_TRUE(b->drawsLayer(3));
    EXPECT_FALSE(b->drawsLayer(0));
    // The mask has 32 bits, so layer 40 must be refused before shifting: a shift that wide is
    // undefined.
    EXPECT_FALSE(b->drawsLayer(40));
    std::vector<Camera*> order;
    Camera::activeCameras(world.runtime(), order);
    // Lower depth draws first, although A was created first and was given 2.
    EXPECT_EQ(order, (std::vector<Camera*>{b, a}));
}

} // namespace
} // namespace limber
