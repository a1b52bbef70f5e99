#include "engine/input/InputSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class Fingers : public ::testing::Test {
protected:
    void SetUp() override {
        input.onFingerDown([this](const Finger& f) { downs.push_back(f); });
        input.onFingerUp([this](const Finger& f) { ups.push_back(f); });
    }
    test::TestWorld world;
    Runtime& rt = world.runtime();
    InputSystem& input = InputSystem::of(rt);
    std::vector<Finger> downs, ups;
};

TEST_F(Fingers, EventsArriveAtTheNextFrameWithTheirPositions) {
    input.pointerDown(2, {100, 200});
    EXPECT_TRUE(downs.empty()) << "delivered at the start of the next frame";
    world->step();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].id, 2);
    EXPECT_EQ(downs[0].screenPosition, glm::vec2(100, 200));
    EXPECT_FALSE(downs[0].startedOverUi);
    EXPECT_EQ(input.fingerCount(), 1);
    EXPECT_EQ(input.finger(2)->phase, Finger::Phase::Began);

    world->step();
    EXPECT_EQ(input.finger(2)->phase, Finger::Phase::Stationary);
    input.pointerMove(2, {150, 260});
    world->step();
    EXPECT_EQ(input.finger(2)->phase, Finger::Phase::Moved);
    EXPECT_FLOAT_EQ(input.finger(2)->travel(), glm::length(glm::vec2(50, 60)));

    input.pointerUp(2, {160, 270});
    world->step();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].id, 2);
    EXPECT_EQ(ups[0].screenPosition, glm::vec2(160, 270));
    EXPECT_EQ(ups[0].startScreenPosition, glm::vec2(100, 200));
    EXPECT_EQ(ups[0].phase, Finger::Phase::Ended);
    EXPECT_EQ(input.fingerCount(), 0);
    ASSERT_NE(input.finger(2), nullptr) << "an ended finger is seen for the rest of its frame";
    world->step();
    EXPECT_EQ(input.finger(2), nullptr);
}

// "Mouse X" sums every move of the frame (three events, one frame), follows the
// primary finger only, and reads 0 in a frame without movement; the primary
// button's release is seen in the frame it came up and not after.
TEST_F(Fingers, MouseAxisIsThePrimaryFingersMovementOfTheFrame) {
    EXPECT_EQ(input.axis("Mouse X"), 0.f);
    input.pointerDown(0, {100, 100});
    input.pointerDown(3, {500, 500});
    world->step();
    EXPECT_EQ(input.axis("Mouse X"), 0.f) << "going down is no movement";
    for (float x : {110.f, 130.f, 160.f}) input.pointerMove(0, {x, 95});
    input.pointerMove(3, {900, 500});
    world->step();
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 6.f);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -0.5f);
    EXPECT_FALSE(input.pointerButtonUp(0));
    world->step();
    EXPECT_EQ(input.axis("Mouse X"), 0.f) << "a still frame";
    input.pointerUp(0, {140, 95});
    world->step();
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), -2.f) << "the last move of the release counts";
    EXPECT_TRUE(input.pointerButtonUp(0));
    EXPECT_FALSE(input.pointerButtonUp(1));
    world->step();
    EXPECT_FALSE(input.pointerButtonUp(0)) << "finger 3 is the primary now and still down";
    EXPECT_EQ(input.axis("Mouse Wheel"), 0.f);
    EXPECT_TRUE(world.log().contains("There is no input axis \"Mouse Wheel\"", LogLevel::Warning));
}

TEST_F(Fingers, SeveralFingersAndStrayEvents) {
    input.pointerMove(7, {1, 1}); // never went down
    input.pointerUp(8, {1, 1});
    input.pointerDown(1, {10, 10});
    input.pointerDown(2, {20, 20});
    world->step();
    EXPECT_EQ(input.fingerCount(), 2);
    EXPECT_EQ(input.primaryFinger()->id, 1);
    EXPECT_TRUE(ups.empty());

    input.pointerDown(1, {30, 30}); // a finger going down twice: the first touch ends
    input.pointerCancel(2);
    world->step();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].id, 1);
    EXPECT_EQ(ups[1].phase, Finger::Phase::Canceled);
    EXPECT_EQ(downs.size(), 3u);
    EXPECT_EQ(input.fingerCount(), 1);
    EXPECT_EQ(input.finger(1)->screenPosition, glm::vec2(30, 30));
}

TEST_F(Fingers, AFingerOnTheUiIsMarkedAndPressesIt) {
    SceneObject* canvas = test::makeCanvas(rt);
    Button* button = test::makeButton(rt, canvas, "Pause", {100, 100}, {80, 80});
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });

    input.pointerDown(0, {100, 100});
    input.pointerDown(1, {600, 400});
    world->step();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_TRUE(downs[0].startedOverUi);
    EXPECT_FALSE(downs[1].startedOverUi);
    input.pointerUp(0, {110, 90});
    world->step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ups[0].startedOverUi);
}

TEST_F(Fingers, ListenersMayUnsubscribeWhileCalled) {
    int calls = 0, other = 0;
    int id = 0;
    id = input.onFingerDown([&](const Finger&) {
        ++calls;
        input.unsubscribe(id);
        input.onFingerDown([&](const Finger&) { ++other; }); // from the next event on
    });
    input.pointerDown(0, {1, 1});
    input.pointerDown(1, {1, 1});
    world->step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(downs.size(), 2u);
}

} // namespace
} // namespace limber
