#include "engine/anim/Animator.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/creator/CharacterSpinner.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace limber {
namespace {

// The game's rig on a turntable area that covers the screen.
class Spinner : public ::testing::Test {
protected:
    void SetUp() override {
        auto templ = world->assets().loadTemplate("CharacterRig");
        ASSERT_TRUE(templ && templ->valid);
        rig = world->instantiate(*templ);
        SceneObject* canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>();
        SceneObject* area = world->createObject("SpinArea", canvas);
        area->addComponent<RectTransform>()->set({0, 0}, {1, 1}, {0, 0}, {0, 0});
        area->addComponent<Image>()->color = {1, 1, 1, 0};
        spinner = area->addComponent<CharacterSpinner>();
        spinner->character = Ref<SceneObject>(rig);
        world->runFrames(2);
        ASSERT_NE(spinner->animator(), nullptr) << "found on the rig at the first frame";
    }
    // Heading of the rig's forward about +y, in degrees.
    float heading() {
        glm::vec3 f = rig->transform().localRotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // A stroke of `pixels` a frame across the area for `frames` frames, released in its last frame.
    void stroke(float pixels, int frames) {
        InputSystem& input = InputSystem::of(world.runtime());
        glm::vec2 p{640, 360};
        input.pointerDown(0, p);
        world->step();
        for (int i = 0; i < frames - 1; ++i) {
            p.x += pixels;
            input.pointerMove(0, p);
            world->step();
        }
        p.x += pixels;
        input.pointerUp(0, p);
        world->step();
    }
    bool dizzy() { return spinner->animator()->getBool("Dizzy"); }

    test::TestWorld world{test::gameAssets()};
    SceneObject* rig = nullptr;
    CharacterSpinner* spinner = nullptr;
};

TEST_F(Spinner, DragsToTheRightAndLeftTurnTheCharacterOppositeWays) {
    float start = heading();
    stroke(8, 5);
    float right = heading() - start;
    EXPECT_LT(right, -10.f) << "a drag to the right turns it clockwise seen from above (the factor is -5)";
    EXPECT_NEAR(spinner->spinDir, -4.f * (1.f - 1.f / 60), 1e-3f) << "8 pixels read 0.8 on the axis";
    EXPECT_FALSE(spinner->isSpinning()) << "the release ends the drag";
    world->runFor(6);
    EXPECT_LT(std::abs(spinner->spinDir), 0.01f) << "the spin decays";
    float rested = heading();
    stroke(-8, 5);
    EXPECT_GT(heading() - rested, 10.f);
    EXPECT_FALSE(dizzy()) << "4 degrees a frame is not fast enough";
}

// Dizzy is judged from half a second after the last drag frame on, while the
// spin is at least 5 degrees a frame either way, and clears once it decays.
TEST_F(Spinner, FastSpinTurnsDizzyHalfASecondAfterTheDragAndClearsAsItDecays) {
    for (float pixels : {30.f, -30.f}) {
        SCOPED_TRACE(pixels);
        stroke(pixels, 10); // 3 on the axis: 15 degrees a frame
        EXPECT_FALSE(dizzy());
        // The half second runs from the last drag frame's own step: 30 steps in all.
        world->runFrames(28);
        EXPECT_FALSE(dizzy()) << "not yet half a second";
        world->step();
        EXPECT_TRUE(dizzy()) << "half a second after the last drag frame";
        EXPECT_EQ(spinner->animator()->currentState(), "Dizzy");
        int frames = 0;
        while (std::abs(spinner->spinDir) >= 5.f && frames < 600) {
            EXPECT_TRUE(dizzy());
            world->step();
            ++frames;
        }
        EXPECT_GT(frames, 30);
        EXPECT_FALSE(dizzy()) << "cleared in the frame the spin fell below 5";
        world->runFor(1);
        EXPECT_EQ(spinner->animator()->currentState(), "Idle");
    }
}

// A drag that goes on keeps the timer at half a second: no dizziness mid-drag.
TEST_F(Spinner, NoDizzinessWhileTheDragGoesOn) {
    InputSystem& input = InputSystem::of(world.runtime());
    glm::vec2 p{100, 360};
    input.pointerDown(0, p);
    for (int i = 0; i < 60; ++i) {
        p.x += 15;
        input.pointerMove(0, p);
        world->step();
        ASSERT_FALSE(dizzy()) << i;
    }
    EXPECT_TRUE(spinner->isSpinning());
    input.pointerUp(0, p);
    world->step();
}

} // namespace
} // namespace limber
