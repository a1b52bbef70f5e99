#include "platform/sdl/BlurPass.h"

#include "platform/sdl/ShaderSources.h"

#include <algorithm>
#include <cmath>
#include "platform/sdl/GlApi.h"

namespace limber {

namespace {
// Spread of one pass of the 9-tap kernel, in taps.
constexpr float kernelSigma = 1.8f;
constexpr float maxSpacing = 1.5f;
constexpr int maxPasses = 12;
// The least spread (in quarter-size texels) blurred at a quarter of the size.
constexpr float minQuarterSigma = 1.5f;
} // namespace

BlurPass::~BlurPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool BlurPass::init() {
    if (state_ != State::NotBuilt) return state_ == State::Built;
    state_ = State::Failed;
    if (!blur_.build("blur", shaders::screenVertex, shaders::blurFragment)) return false;
    if (!copy_.build("copy", shaders::screenVertex, shaders::copyFragment)) return false;
    stepLocation_ = blur_.uniform("uStep");
    blur_.use();
    glUniform1i(blur_.uniform("uSource"), 0);
    copy_.use();
    glUniform1i(copy_.uniform("uSource"), 0);
    glGenVertexArrays(1, &vao_);
    state_ = State::Built;
    return true;
}

void BlurPass::plan(float radiusPixels, int& passes, float& spacing, int& scale) {
    // Radius ~ 2 sigma. A wide blur loses nothing drawn at a quarter of the size: it is
    // smooth over more than the texels it gives up.
    const float sigmaFull = std::max(0.f, radiusPixels) * 0.5f;
    scale = sigmaFull >= 4.f * minQuarterSigma ? 4 : 2;
    const float sigma = sigmaFull / static_cast<float>(scale);
    // Passes add up like variances: n passes of spread s give s * sqrt(n).
    float perPass = kernelSigma * maxSpacing;
    passes = std::clamp(static_cast<int>(std::ceil((sigma / perPass) * (sigma / perPass))), 1, maxPasses);
    spacing = sigma / (kernelSigma * std::sqrt(static_cast<float>(passes)));
}

void BlurPass::copy(unsigned source, FrameStats& stats) {
    copy_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.add(1);
}

void BlurPass::apply(unsigned source, int width, int height, float amount, unsigned destination, FrameStats& stats) {
    if (!init()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    int passes = 1, scale = 2;
    float spacing = 0.f;
    plan(std::max(0.f, amount) * static_cast<float>(height) / 25.f, passes, spacing, scale);
    const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    const int bw = std::max(1, width / scale), bh = std::max(1, height / scale);
    small_[0].ensure(bw, bh, false);
    small_[1].ensure(bw, bh, false);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);

    // Halved once or twice by bilinear copies (each averages 2x2 texels).
    if (scale == 4) {
        half_.ensure(hw, hh, false);
        half_.bind();
        copy(source, stats);
        small_[0].bind();
        copy(half_.colorTexture(), stats);
    } else {
        small_[0].bind();
        copy(source, stats);
    }
    if (spacing > 0.01f) {
        blur_.use();
        for (int p = 0; p < passes; ++p) {
            small_[1].bind();
            glBindTexture(GL_TEXTURE_2D, small_[0].colorTexture());
            glUniform2f(stepLocation_, spacing / static_cast<float>(bw), 0.f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            small_[0].bind();
            glBindTexture(GL_TEXTURE_2D, small_[1].colorTexture());
            glUniform2f(stepLocation_, 0.f, spacing / static_cast<float>(bh));
            glDrawArrays(GL_TRIANGLES, 0, 3);
            stats.add(2);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, width, height);
    copy(small_[0].colorTexture(), stats);
    glBindVertexArray(0);
}

} // namespace limber
