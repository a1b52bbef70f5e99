#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace limber {
namespace {

// Cameras, draw lists and engine modules belong to one runtime: a second
// runtime neither sees them nor frees them, starting or shutting down.
TEST(RuntimeState, ASecondRuntimeNeitherSeesNorFreesTheFirstOnesState) {
    test::TestWorld first;
    SceneObject* view = first->createObject("View");
    view->setTag("MainCamera");
    Camera* camera = view->addComponent<Camera>();
    MeshRenderer* body = first->createObject("Body")->addComponent<MeshRenderer>();
    InputSystem* input = &InputSystem::of(first.runtime());

    auto second = std::make_unique<test::TestWorld>();
    EXPECT_EQ(Camera::main(second->runtime()), nullptr);
    EXPECT_TRUE(RenderList<MeshRenderer>::items(second->runtime()).empty());
    EXPECT_NE(&InputSystem::of(second->runtime()), input);
    second.reset();

    EXPECT_EQ(Camera::main(first.runtime()), camera);
    ASSERT_EQ(RenderList<MeshRenderer>::items(first.runtime()).size(), 1u);
    EXPECT_EQ(RenderList<MeshRenderer>::items(first.runtime()).front(), body);
    EXPECT_EQ(first->service<InputSystem>(), input);
    first->step();
}

} // namespace
} // namespace limber
