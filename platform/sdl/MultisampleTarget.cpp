/*
 * Keeps a framebuffer with multisampled colour and depth renderbuffers, and copies its colour into
 * an ordinary framebuffer. A frame goes through ensure(), bind(), the drawing and then resolve(),
 * where ensure() has to return true before the other two have buffers to work on. The size and
 * sample count last asked for are remembered together with a refusal, so repeating a request costs
 * no GL calls whether it succeeded or failed.
 */
#include "platform/sdl/MultisampleTarget.h"

#include "platform/sdl/GlApi.h"

#include <algorithm>

namespace limber {

namespace {
// The colour format of a framebuffer, so that the resolve copies like to like. Offscreen
// targets are RGBA8 textures; a window's format is asked for (desktop OpenGL converts).
GLenum colorFormatOf(unsigned framebuffer) {
    if (framebuffer != 0 || !glContextIsEs()) return GL_RGBA8;
    GLint previous = 0;
    // Asking about the window's buffers needs framebuffer 0 bound for drawing, so the caller's
    // draw binding is saved here and put back below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    GLint red = 0, green = 0, blue = 0, alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &green);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, &blue);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    // A window with 10-bit colour and 2-bit alpha, for example, falls through to 0, which ensure()
    // takes as a refusal.
    if (red == 8 && green == 8 && blue == 8) return alpha == 8 ? GL_RGBA8 : alpha == 0 ? GL_RGB8 : 0;
    if (red == 5 && green == 6 && blue == 5 && alpha == 0) return GL_RGB565;
    return 0; // none that a renderbuffer can match
}
} // namespace

MultisampleTarget::~MultisampleTarget() { release(); }

void MultisampleTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    samples_ = 0;
}

bool MultisampleTarget::ensure(int width, int height, int samples, unsigned destination) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compares the samples asked for, not those obtained: with 8 asked and a limit of 4, comparing
    // against samples_ would rebuild the buffers at every call.
    if (width == width_ && height == height_ && samples == asked_ && (fbo_ || refused_)) return fbo_ != 0;
    release();
    width_ = width;
    height_ = height;
    asked_ = samples;
    // Set before anything can fail, so that each early return leaves the refusal on record; only a
    // complete framebuffer clears it.
    refused_ = true;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 with a limit of 4 gives 4. A result below 2 is refused, as one sample has
    // nothing to average.
    int count = std::min(samples, static_cast<int>(most));
    GLenum format = colorFormatOf(destination);
    if (count < 2 || format == 0) return false;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // The depth buffer takes the same count as the colour buffer: a framebuffer whose attachments
    // differ in samples is not complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        // Frees the names but keeps the size, the request and refused_, so the next identical call
        // returns false at once.
        release();
        return false;
    }
    samples_ = count;
    refused_ = false;
    return true;
}

void MultisampleTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void MultisampleTarget::resolve(unsigned destination) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // Both rectangles are equal because a multisampled blit cannot scale in OpenGL ES. Only colour
    // is copied; the destination's depth stays as it was.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

} // namespace limber
