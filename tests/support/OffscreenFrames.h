#pragma once
// Offscreen frames for the renderer's tests: one GL context per test suite
// (opening one is slow), and frames kept as LABEL.png in the folder that
// LIMBER_RENDER_TEST_OUTPUT names, when it names one.
#include "platform/sdl/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace limber::test {

Texture renderFrame(OffscreenRenderer& renderer, Runtime& runtime, int width, int height, const std::string& label);

// The scene's main camera ("Main Camera", tagged as the main one) at `position`, looking at `target`,
// clearing to `background`.
Camera* addMainCamera(Runtime& runtime, glm::vec3 position, glm::vec3 target, glm::vec4 background);

// The contrast ratio of two colours (sRGB), from 1 (the same) to 21 (black on white).
double contrast(glm::vec3 a, glm::vec3 b);

// A fixture for the tests of a suite that draws offscreen: the GL context opens
// once for the suite and each test skips when none could be had. The suite
// builds its scene in setUpScene(), which runs only when there is a context.
template <class Base = ::testing::Test>
class OffscreenSuite : public Base {
public:
    static void SetUpTestSuite() { renderer_ = OffscreenRenderer::create(&skipReason_); }
    static void TearDownTestSuite() { renderer_.reset(); }

protected:
    void SetUp() final {
        if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 context: " << skipReason_;
        setUpScene();
    }
    virtual void setUpScene() {}

    static OffscreenRenderer& offscreen() { return *renderer_; }

private:
    static inline std::unique_ptr<OffscreenRenderer> renderer_;
    static inline std::string skipReason_; // why there is no renderer
};

} // namespace limber::test
