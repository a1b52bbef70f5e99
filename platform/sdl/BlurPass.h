#pragma once
// The blur post-process: a separable Gaussian at half resolution (a quarter for
// wide blurs), repeated for stronger blurs, then stretched back over the destination.
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/ShaderProgram.h"

namespace limber {

class BlurPass {
public:
    BlurPass() = default;
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    // Builds the shaders; the first apply does it when nobody did. False (logged) when
    // one does not build; asking again gives the same answer.
    bool init();
    // Draws `source` (a full-size colour texture) blurred by `amount` into the
    // framebuffer `destination` of the given size. Amount 1 blurs with a radius of
    // about a twenty-fifth of the height; 0 copies.
    void apply(unsigned source, int width, int height, float amount, unsigned destination, FrameStats& stats);
    // Copies a texture over the whole destination viewport.
    void copy(unsigned source, FrameStats& stats);

    // Passes, tap spacing (in texels of the blurred picture) and how many times smaller
    // than the destination that picture is (2 or 4), for a blur radius in full-size pixels.
    static void plan(float radiusPixels, int& passes, float& spacing, int& scale);

private:
    enum class State { NotBuilt, Built, Failed };
    State state_ = State::NotBuilt;
    ShaderProgram blur_, copy_;
    int stepLocation_ = -1;
    unsigned vao_ = 0;
    RenderTarget half_;     // the way down to a quarter
    RenderTarget small_[2]; // the picture blurred, back and forth
};

} // namespace limber
