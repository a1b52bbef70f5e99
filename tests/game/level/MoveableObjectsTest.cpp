/*
 * Drives the dragging of props with simulated fingers and checks where the props end up, alone and
 * together with LimitConstraints. The fixture sets up a camera and props, mover() adds the
 * component under test and waits out its gathering delay, and drag() feeds it one pointer event
 * per frame between screen points that screenOf() projects from the world. Props have to be
 * created before mover(), or they are not there when the candidates are gathered. The last test
 * needs no world and checks the sweep as plain arithmetic.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/Selectable.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/level/LimitConstraints.h"
#include "game/level/SelectMoveableObject.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// A camera 10 units in front of the origin, looking at it; props on the z = 0 plane.
class MoveableObjects : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::of(world.runtime()).setSize(1280, 720);
        SceneObject* c = world->createObject("Main Camera");
        c->setTag("MainCamera");
        c->transform().setPosition({0, 0, 10});
        c->transform().setEulerAngles({0, 180, 0});
        camera = c->addComponent<Camera>();
        // Half speed is what the expected numbers below rest on: a prop covers 0.5 units for each
        // unit the finger travels in the z = 0 plane.
        level = &world.startLevel([](LevelManager& l) { l.moveSpeed = 0.5f; });
    }
    Selectable* prop(const std::string& name, const glm::vec3& at) {
        SceneObject* o = world->createObject(name);
        o->transform().setPosition(at);
        return o->addComponent<Selectable>();
    }
    void mover() {
        world->createObject("Mover")->addComponent<SelectMoveableObject>();
        world.runGameTime(0.25); // candidates are gathered after 0.2 s
    }
    glm::vec2 screenOf(const glm::vec3& p) {
        const glm::vec3 s = camera->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    // Down, one move per frame along the way, up.
    void drag(int finger, const glm::vec2& from, const glm::vec2& to, int steps = 4) {
        InputSystem& input = InputSystem::of(world.runtime());
        input.pointerDown(finger, from);
        world->step();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floating point. With four steps the finger is at 1/4,
            // 1/2, 3/4 and then exactly at the end, so letting go adds no further travel.
            input.pointerMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
            world->step();
        }
        input.pointerUp(finger, to);
        world->step();
    }
    test::LevelWorld world;
    Camera* camera = nullptr;
    LevelManager* level = nullptr;
};

TEST_F(MoveableObjects, APressAnywhereGrabsTheNearestAndMovesItAtHalfTheFingersSpeed) {
    Selectable* left = prop("Left", {-2, 0, 0});
    Selectable* right = prop("Right", {2, 0, 0});
    mover();
    const glm::vec2 far = screenOf({-6, 3, 0}); // nowhere near either, closer to the left one
    // The prop plane faces the camera squarely, so one world unit has the same screen length
    // everywhere on it. Twice that length at half speed takes the left prop from x = -2 to -1.
    drag(0, far, far + (screenOf({1, 0, 0}) - screenOf({0, 0, 0})) * 2.f);
    EXPECT_NEAR(left->transform().position().x, -1, 1e-3) << "two units of finger, one of prop";
    EXPECT_EQ(right->transform().position(), glm::vec3(2, 0, 0));
    EXPECT_FALSE(left->isSelected()) << "let go with the finger";
}

TEST_F(MoveableObjects, TiesGoToTheEarlierCandidateAndSwitchedOffOnesAreSkipped) {
    Selectable* first = prop("First", {-1, 0, 0});
    Selectable* second = prop("Second", {1, 0, 0});
    mover();
    // One unit above the midpoint, the finger is equally far from both props. Dragging it up one
    // unit lifts the grabbed prop by about 0.5, hence the bound of 0.4.
    const glm::vec2 middle = screenOf({0, 1, 0});
    const glm::vec2 up = screenOf({0, 2, 0});
    drag(0, middle, up);
    EXPECT_GT(first->transform().position().y, 0.4f);
    EXPECT_EQ(second->transform().position().y, 0);
    first->sceneObject().setActive(false);
    drag(0, middle, up);
    EXPECT_GT(second->transform().position().y, 0.4f);
}

TEST_F(MoveableObjects, NothingMovesBeforeTheCandidatesAreGatheredNorForASecondFinger) {
    Selectable* box = prop("Box", {0, 0, 0});
    world->createObject("Mover")->addComponent<SelectMoveableObject>();
    // Four frames in all: down, two moves and up.
    drag(0, screenOf({0, 0, 0}), screenOf({1, 0, 0}), 2); // within the first 0.2 s
    EXPECT_EQ(box->transform().position(), glm::vec3(0));
    world.runGameTime(0.25);
    InputSystem& input = InputSystem::of(world.runtime());
    input.pointerDown(0, screenOf({3, 3, 0}));
    world->step();
    // Finger 0 is still down during this whole drag, which would otherwise lift the box by a unit.
    drag(1, screenOf({0, 0, 0}), screenOf({0, 2, 0}));
    input.pointerUp(0, screenOf({3, 3, 0}));
    world->step();
    EXPECT_EQ(box->transform().position(), glm::vec3(0)) << "the first finger held still; the second is ignored";
}

TEST_F(MoveableObjects, ManualLimitsClampADragAndTheSweepIgnoresDrags) {
    Selectable* box = prop("Box", {0, 1, 0});
    auto* limits = box->sceneObject().addComponent<LimitConstraints>();
    limits->minX = -1;
    limits->maxX = 1;
    limits->minY = 1;
    limits->maxY = 1;
    mover();
    // Without limits the box would go 4 to the right and 1 up, to (4, 2).
    drag(0, screenOf({0, 1, 0}), screenOf({8, 3, 0}));
    EXPECT_EQ(box->transform().position(), glm::vec3(1, 1, 0)) << "stopped at maxX, kept on its shelf";

    limits->Setbool(true);
    limits->speed = 1;
    world->step();
    drag(0, screenOf({1, 1, 0}), screenOf({1, 4, 0}));
    // Read after the drag's last frame, because the sweep places the box from the clock and not
    // from where it was before.
    const double t = world->time().time;
    EXPECT_NEAR(box->transform().position().x, LimitConstraints::sweep(-1, 1, t, 1), 1e-5);
    EXPECT_EQ(box->transform().position().y, 1) << "an empty range sits at its min";
}

TEST(LimitSweep, TravelsFromMinToMaxAndBackInStepWithTheClock) {
    struct Case {
        double t;
        float expected;
    };
    // min 2, max 5, 1.5 units a second: 2 s out, 2 s back.
    const Case cases[] = {{0, 2}, {1, 3.5f}, {2, 5}, {3, 3.5f}, {4, 2}, {5, 3.5f}, {-1, 3.5f}};
    // The round trip takes 4 s, so 5 s gives the same place as 1 s, and -1 s the same as 3 s.
    for (const Case& c : cases) EXPECT_NEAR(LimitConstraints::sweep(2, 5, c.t, 1.5f), c.expected, 1e-5) << c.t;
    // A range without length has a round trip of 0 s, so it can't go through the usual wrapping of
    // time and must give its min exactly.
    EXPECT_EQ(LimitConstraints::sweep(3, 3, 7.3, 2), 3);
    EXPECT_EQ(LimitConstraints::sweep(4, 1, 7.3, 2), 4) << "an inverted range sits at its min";
}

} // namespace
} // namespace limber
