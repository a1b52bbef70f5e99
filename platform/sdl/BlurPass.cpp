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

void BlurPass::plan(float radiusPixels, int& passes, float& spacing) {
    // Passes add up like variances: n passes of spread s give s * sqrt(n).
    float sigma = std::max(0.f, radiusPixels) * 0.5f / 2.f; // half resolution, radius ~ 2 sigma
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
    int passes = 1;
    float spacing = 0.f;
    plan(std::max(0.f, amount) * static_cast<float>(height) / 25.f, passes, spacing);
    int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    half_[0].ensure(hw, hh, false);
    half_[1].ensure(hw, hh, false);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);

    half_[0].bind();
    copy(source, stats);
    if (spacing > 0.01f) {
        blur_.use();
        for (int p = 0; p < passes; ++p) {
            half_[1].bind();
            glBindTexture(GL_TEXTURE_2D, half_[0].colorTexture());
            glUniform2f(stepLocation_, spacing / static_cast<float>(hw), 0.f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            half_[0].bind();
            glBindTexture(GL_TEXTURE_2D, half_[1].colorTexture());
            glUniform2f(stepLocation_, 0.f, spacing / static_cast<float>(hh));
            glDrawArrays(GL_TRIANGLES, 0, 3);
            stats.add(2);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, width, height);
    copy(half_[0].colorTexture(), stats);
    glBindVertexArray(0);
}

} // namespace limber
