// Running tweens and dragging a handle are per-frame work: once warmed up they
// must not touch the heap.
#include "engine/input/DragTranslate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Selectable.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// The vector object and its 100-int buffer are two separate allocations, hence at least 2. Were
// the counter blind, the zero counts in the tests below would pass without proving anything.
TEST(NoAllocation, TheCounterSeesAllocations) {
    test::AllocationCounter counter;
    auto p = std::make_unique<std::vector<int>>(100);
    EXPECT_GE(counter.count(), 2u);
}

TEST(NoAllocation, SteppingTweensAndRestartingThem) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    TweenSystem& tweens = TweenSystem::of(rt);
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = rt.createObject("T" + std::to_string(i));
        objects.push_back(o);
        Tweens::moveTo(o->transform(), {float(i), 1, 0}, 0.7).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutQuad);
        Tweens::scaleTo(o->transform(), 1.2f, 0.3).setLoops(-1, LoopType::Restart).setDelay(0.01 * i);
    }
    Image* bar = rt.createObject("Bar")->addComponent<Image>();
    auto frame = [&] {
        // The kill comes first so that one fill tween at most exists for the bar; without it each
        // frame would add another and the pool would keep growing.
        Tweens::killTweensOf(*bar);
        Tweens::fillTo(*bar, 0.5f, 0.15).setEase(Ease::OutCubic);
        tweens.step(1.0 / 60, 1.0 / 60);
    };
    // Ten frames cover about 0.17 s, while the scale delays reach 0.39 s, so the later tweens
    // begin their first play inside the counted stretch.
    for (int i = 0; i < 10; ++i) frame();

    test::AllocationCounter counter;
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(counter.count(), 0u);
    // 40 endless moves, 40 endless scales and the bar's latest fill make 81.
    EXPECT_EQ(tweens.activeCount(), 81);
}

TEST(NoAllocation, DraggingAHandle) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    SceneObject* cam = rt.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();
    SceneObject* handle = rt.createObject("Handle");
    handle->addComponent<Selectable>();
    handle->addComponent<DragTranslate>();
    InputSystem& input = InputSystem::of(rt);
    int ups = 0;
    input.onFingerUp([&](const Finger&) { ++ups; });
    input.pointerDown(0, {640, 360});
    input.beforeUpdate();
    for (int i = 0; i < 5; ++i) {
        input.pointerMove(0, {640.f + i, 360});
        input.beforeUpdate();
    }

    // Counting starts after the press and five moves, so first-use growth is left out, while the
    // release below is still counted.
    test::AllocationCounter counter;
    for (int i = 0; i < 200; ++i) {
        input.pointerMove(0, {650.f + i, 360.f + i * 0.5f});
        input.beforeUpdate();
    }
    input.pointerUp(0, {900, 400});
    input.beforeUpdate();
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(ups, 1);
    EXPECT_GT(handle->transform().position().x, 3.f);
}

} // namespace
} // namespace limber
